/*
 * Builds objects from XML templates and checks the meshes and draws that come of them. Sources go
 * into a TemplateLibrary by name, an instance goes into a Scene, and the results are read from its
 * MeshFilter or from the pass built for a camera in that scene. Two ways to a single draw are
 * covered: StillModel merges separate child parts when a frame runs, while ModelMesh has its one
 * mesh as soon as it is instantiated. The last test follows a shared mesh through copying,
 * destruction and rebuilding.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {
namespace {

// Three parts keep the default shader and can merge whatever their shape or colour; the glass
// names a transparent one and stays apart.
constexpr const char* kHouse = R"xml(
<Object with="StillModel">
  <Primitive name="Walls" m_Size="2 1.5 2" m_Color="#FFF1D6" position="0 0.75 0"/>
  <Primitive name="Roof" m_Shape="eWedge" m_Size="2.3 0.9 2.3" m_Color="#D9653B" position="0 1.95 0"/>
  <Primitive name="Tower" m_Shape="eCylinder" m_Size="0.6 2 0.6" m_Segments="8" position="1.2 1 0"/>
  <Primitive name="Glass" m_Shape="eSphere" m_Shader="Engine/Lit Transparent" position="0 3 0"/>
</Object>)xml";

TEST(ModelTemplate, PrimitivePartsBuildTheirMeshesAndStillPartsMergeIntoOneDrawAMaterial) {
  Screen::SetWindowPixels(1280, 720);
  Scene scene;
  TemplateLibrary library;
  library.AddSource("House", kHouse, "house.xml");
  SceneObject& eye = scene.Create("Eye");
  // Ten units back along z and facing the house at the origin, so its parts are in view and
  // counted in the pass.
  eye.SetPosition({0, 2, -10});
  Camera& camera = eye.AddComponent<Camera>();

  SceneObject& house = library.Instantiate(scene, "House");
  auto* tower = house.Find("Tower")->GetComponent<MeshFilter>();
  ASSERT_NE(tower, nullptr);
  EXPECT_NEAR(tower->SharedMesh()->LocalBounds().Size().y, 2, 1e-4f);
  EXPECT_NEAR(tower->SharedMesh()->LocalBounds().Size().x, 0.6f, 0.02f);
  // No frame has run yet, so the three opaque parts are still three draws; the frame below brings
  // them down to one.
  EXPECT_EQ(RenderPipeline::BuildPass(camera).opaque.size(), 3u);

  scene.Frame(1.0f / 30);
  EXPECT_EQ(house.GetComponent<StillModel>()->MergedParts(), 3);  // the glass has a material of its own
  DrawPass pass = RenderPipeline::BuildPass(camera);
  ASSERT_EQ(pass.opaque.size(), 1u);
  EXPECT_EQ(pass.transparent.size(), 1u);
}

TEST(ModelTemplate, AnUnknownShapeFailsWithFileAndLine) {
  Scene scene;
  TemplateLibrary library;
  library.AddSource("Bad", "<Object>\n  <Primitive m_Shape=\"eDonut\"/>\n</Object>", "bad.xml");
  try {
    library.Instantiate(scene, "Bad");
    // Without this the test would pass when nothing is thrown.
    FAIL() << "a donut was built";
  } catch (const TemplateError& error) {
    EXPECT_NE(std::string(error.what()).find("bad.xml:2"), std::string::npos) << error.what();
  }
}

// A model mesh joins its placed shapes into one mesh in the object's own space: here a z-up model, a box on
// the ground and a cylinder turned to stand along z.
TEST(ModelTemplate, AModelMeshIsOneMeshOfItsPlacedShapes) {
  Screen::SetWindowPixels(1280, 720);
  Scene scene;
  TemplateLibrary library;
  library.AddSource("Silo", R"xml(
<Object rotation="-90 0 0" with="ModelMesh">
  <Field name="m_Parts[]" m_Shape="eBox" m_Size="2 1 0.5" m_Color="#FFF1D6" m_At="0 0 0.25"/>
  <Field name="m_Parts[]" m_Shape="eCylinder" m_Size="0.6 3 0.6" m_At="0.5 0 2" m_Turn="90 0 0"/>
  <Field name="m_Parts[]" m_Shape="eCone" m_Size="1 1 1" m_At="-0.5 0 4" m_Turn="90 0 0" m_Segments="100000"/>
</Object>)xml",
                    "silo.xml");
  SceneObject& eye = scene.Create("Eye");
  eye.SetPosition({0, 2, -10});
  Camera& camera = eye.AddComponent<Camera>();

  SceneObject& silo = library.Instantiate(scene, "Silo");
  const Mesh& mesh = *silo.GetComponent<MeshFilter>()->SharedMesh();
  Bounds bounds = mesh.LocalBounds();
  // The box is 0.5 deep along z and centred at 0.25, so it rests on 0. The cone is 1 tall and
  // centred at 4, so its tip is at 4.5.
  EXPECT_NEAR(bounds.Min().z, 0, 1e-4f);
  EXPECT_NEAR(bounds.Max().z, 4.5f, 1e-4f) << "the cone's tip, turned to point along z";
  EXPECT_NEAR(bounds.Size().x, 2, 1e-4f);
  EXPECT_NEAR(bounds.Size().y, 1, 1e-4f);
  // The cone asks for 100000 segments, far more than this count would allow.
  EXPECT_LT(mesh.Vertices().size(), 1000u) << "a shape's segments are bounded";
  EXPECT_EQ(RenderPipeline::BuildPass(camera).opaque.size(), 1u) << "one draw for the whole model";
  // Forward is the object's z axis in the world, which the turn of -90 about x points up.
  EXPECT_NEAR(silo.Forward().y, 1, 1e-4f) << "the root stands the model's z up";
}

TEST(ModelTemplate, ASharedModelMeshIsOneMeshForEveryLiveCopyOfTheSameParts) {
  Scene scene;
  TemplateLibrary library;
  const std::string car = R"xml(
<Object with="ModelMesh" m_Shared="SHARED">
  <Field name="m_Parts[]" m_Shape="eBox" m_Size="0.13 0.045 0.26" m_Color="COLOUR"/>
</Object>)xml";
  auto source = [&car](std::string shared, std::string colour) {
    std::string text = car;
    // Both placeholders are six letters long, hence the 6. The search minds case, so it passes
    // over m_Shared and finds the value.
    text.replace(text.find("SHARED"), 6, shared);
    text.replace(text.find("COLOUR"), 6, colour);
    return text;
  };
  library.AddSource("Red", source("true", "#E5533D"), "red.xml");
  library.AddSource("Blue", source("true", "#27365B"), "blue.xml");
  library.AddSource("Own", source("false", "#E5533D"), "own.xml");
  auto mesh = [&](std::string_view name) {
    // Each call adds one more live copy to the scene, so the checks below compare meshes of
    // separate objects.
    return library.Instantiate(scene, name).GetComponent<MeshFilter>()->SharedMesh();
  };
  std::shared_ptr<Mesh> red = mesh("Red");
  EXPECT_EQ(mesh("Red"), red);
  EXPECT_NE(mesh("Blue"), red) << "other parts, another mesh";
  EXPECT_NE(mesh("Own"), mesh("Own")) << "a model that does not share builds its own";
  // The id is kept instead of the pointer: holding the mesh would keep it alive, and a new mesh
  // could land at a freed one's address.
  const uint64_t id = red->GpuId();
  while (SceneObject* copy = scene.Find("Red(Clone)"))
    scene.DestroyImmediate(*copy);
  // The test's own reference must go as well as the copies, or the mesh would live on and not be
  // built again.
  red.reset();
  scene.Frame(1.0f / 30);  // a destroyed object's memory lives until the frame's end
  EXPECT_NE(mesh("Red")->GpuId(), id) << "once the last copy went, the next one builds the mesh again";
}

}  // namespace
}  // namespace engine
