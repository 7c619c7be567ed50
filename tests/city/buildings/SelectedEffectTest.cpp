/*
 * Instantiates the selection outline and the construction scaffolds from content templates into a
 * bare scene and checks the geometry that results: arrow positions, mesh bounds, material
 * ownership and what rays hit. The outline tests set a size, switch the outline on and then read
 * its transforms, mesh or build count. The scaffold tests set a height first, because the roof
 * checks and the ray casts depend on where that call puts the roof.
 */
#include <gtest/gtest.h>

#include "city/buildings/ScaffoldHandler.h"
#include "city/buildings/SelectedEffect.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/SovoLayerManager.h"
#include "support/battle/ContentBattle.h"

namespace {

// The shipped outline and construction pieces, made from the content folder's templates.
class Looks : public ::testing::Test {
 protected:
  Looks() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    m_Scene.SetTemplates(&m_Library);
  }
  // The scene holds a pointer to this library, so the library is declared first: members are
  // destroyed in reverse order, and the scene is gone before its templates are.
  engine::TemplateLibrary m_Library;
  engine::Scene m_Scene;
};

TEST_F(Looks, TheOutlineFramesATwoByThreeFootprintWithAnArrowBesideEachSide) {
  auto& outline = *m_Scene.Instantiate("SelectedEffect").GetComponent<SelectedEffect>();
  engine::SceneObject& building = m_Scene.Create("building");
  building.SetLocalPosition({12, 0, 7});
  // The quarter turn does not alter the expected arrow positions or mesh bounds below, since both
  // are read in local space. Only the position checks are in world space, and a turn about the
  // building's own origin does not shift that origin.
  building.SetLocalEulerAngles({0, 90, 0});
  outline.SetParent(&building);
  outline.SetSize({2, 3});
  outline.SetEnableAll(true);
  EXPECT_TRUE(outline.EnableAll());
  EXPECT_EQ(outline.Object().Position(), engine::Vec3(12, 0, 7)) << "it follows the building";
  // Each arrow stands half a cell outside its side: the 2-wide side gives 2 / 2 + 0.5 = 1.5 along
  // x, the 3-deep side 3 / 2 + 0.5 = 2 along z.
  const std::pair<const char*, engine::Vec3> arrows[] = {
      {"1", {0, 0, -2}}, {"2", {-1.5f, 0, 0}}, {"3", {0, 0, 2}}, {"4", {1.5f, 0, 0}}};
  for (const auto& [name, at] : arrows)
    EXPECT_EQ(outline.ArrowObj()->Find(name)->LocalPosition(), at) << name;
  // The frame reaches 0.1 past the footprint on each side: 2 / 2 + 0.1 = 1.1 along x and 3 / 2 +
  // 0.1 = 1.6 along z.
  const engine::Bounds frame =
      outline.LineObj()->GetComponent<engine::MeshFilter>()->SharedMesh()->LocalBounds();
  EXPECT_NEAR(frame.Min().x, -1.1f, 1e-4f);
  EXPECT_NEAR(frame.Max().x, 1.1f, 1e-4f);
  EXPECT_NEAR(frame.Min().z, -1.6f, 1e-4f);
  EXPECT_NEAR(frame.Max().z, 1.6f, 1e-4f);
  EXPECT_NEAR(outline.LineObj()->Position().y, SelectedEffect::SHIFT_IN_POSITION, 1e-5f);
}

TEST_F(Looks, TheLinesAreRebuiltOnlyWhenTheFootprintChanges) {
  auto& outline = *m_Scene.Instantiate("SelectedEffect").GetComponent<SelectedEffect>();
  // Taken as a baseline, so that any build made while the template was instantiated is not
  // counted.
  const int atStart = outline.LineBuilds();
  for (int i = 0; i < 2; ++i) {
    outline.SetSize({2, 2});
    outline.SetEnableAll(true);
    // Hiding the outline between the passes shows that the built frame outlives a switch-off.
    outline.SetEnableAll(false);
  }
  EXPECT_EQ(outline.LineBuilds(), atStart + 1) << "two 2 x 2 buildings in a row share one frame";
  // The packaged line material is not there in a test: any shared one shows the same.
  auto* renderer = outline.LineObj()->GetComponent<engine::Renderer>();
  // The field and the renderer start from the same material, so a colour written straight into it
  // would show up in the last check through the field.
  outline.LineSharedMaterial = engine::DefaultMaterial();
  renderer->SetSharedMaterial(outline.LineSharedMaterial);
  outline.SetLineColor({1, 0, 0, 1});
  EXPECT_TRUE(renderer->OwnsMaterial()) << "the colour goes on the renderer's own copy";
  EXPECT_EQ(renderer->SharedMaterial()->MainColor(), engine::Color(1, 0, 0, 1));
  EXPECT_NE(outline.LineSharedMaterial->MainColor(), engine::Color(1, 0, 0, 1)) << "the shared one stays";
}

TEST_F(Looks, AScaffoldRoofRisesAndTakesOneCollider) {
  auto& scaffold = *m_Scene.Instantiate("Scaffold_23").GetComponent<ScaffoldHandler>();
  ASSERT_NE(scaffold.Roof(), nullptr);
  scaffold.SetHeight(0.5f);
  // The second call has to replace the first: a height that added up would put the roof at 2.0,
  // and a collider added per call would make the count below 2.
  scaffold.SetHeight(1.5f);
  EXPECT_NEAR(scaffold.Roof()->Position().y, 1.5f, 1e-5f);
  EXPECT_EQ(scaffold.Roof()->GetComponentsInChildren<engine::BoxCollider>(true).size(), 1u);
}

// The veil's template turns it on its side (its up is the world's forward); its roof still has to take the
// taps on the cloth, from the city's slanted camera, and none beside the footprint.
TEST_F(Looks, AVeilTakesTheTapsOnItsClothAndNoneBesideIt) {
  engine::SceneObject& building = m_Scene.Create("Building1");
  building.SetLocalPosition({25, 0, 23});
  engine::SceneObject& veil = m_Scene.Instantiate("Veil_44");
  // The template's own turn is saved before the parenting and written back after it, so the veil
  // stands on the building with exactly that local rotation.
  const engine::Quat turn = veil.LocalRotation();
  veil.SetParent(&building, false);
  veil.SetLocalPosition({0, 0, 0});
  veil.SetLocalRotation(turn);
  veil.GetComponent<ScaffoldHandler>()->SetHeight(4.2f);
  const uint32_t buildings = engine::LayerMask(SovoLayerManager::Instance().BuildingLayer());

  const engine::Vec3 eye{44.3f, 34.7f, -15.6f};
  const engine::Vec3 ground{25, 0.5f, 23};
  // The ray is aimed at a point only 0.5 above the ground, so a hit higher than 1.0 means that the
  // roof stopped it on the way down.
  auto hit = engine::Physics::Raycast(m_Scene, {eye, (ground - eye).Normalized()}, engine::Physics::kInfinity,
                                      buildings);
  ASSERT_TRUE(hit) << "the camera's ray to the footprint's middle";
  EXPECT_EQ(hit->collider->Object().Name(), "roof");
  EXPECT_GT(hit->point.y, 1.0f);

  auto top =
      engine::Physics::Raycast(m_Scene, {{25, 20, 23}, {0, -1, 0}}, engine::Physics::kInfinity, buildings);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 4.2f + 0.3f, 0.05f) << "the roof's top, its knot included";
  // The four points lie 3.5 cells from the building's centre at (25, 23), one on each side, so a
  // collider reaching too far in a single direction is caught as well.
  for (const engine::Vec3 beside : {engine::Vec3{28.5f, 20, 23}, engine::Vec3{21.5f, 20, 23},
                                    engine::Vec3{25, 20, 26.5f}, engine::Vec3{25, 20, 19.5f}})
    EXPECT_FALSE(
        engine::Physics::Raycast(m_Scene, {beside, {0, -1, 0}}, engine::Physics::kInfinity, buildings))
        << beside.x << ", " << beside.z;
}

}  // namespace
