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
  eye.SetPosition({0, 2, -10});
  Camera& camera = eye.AddComponent<Camera>();

  SceneObject& house = library.Instantiate(scene, "House");
  auto* tower = house.Find("Tower")->GetComponent<MeshFilter>();
  ASSERT_NE(tower, nullptr);
  EXPECT_NEAR(tower->SharedMesh()->LocalBounds().Size().y, 2, 1e-4f);
  EXPECT_NEAR(tower->SharedMesh()->LocalBounds().Size().x, 0.6f, 0.02f);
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
    FAIL() << "a donut was built";
  } catch (const TemplateError& error) {
    EXPECT_NE(std::string(error.what()).find("bad.xml:2"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace engine
