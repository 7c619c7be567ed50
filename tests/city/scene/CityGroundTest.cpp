/*
 * Steps a small scene by hand to follow CityGround's delayed grey tint and the way back to the
 * ground's first material, then tries two edge cases of ColorableObject. A request changes the
 * ground's state at once, but the renderer's material changes only when enough frames have passed,
 * so the tests call Run between a request and the check of its result.
 */
#include <gtest/gtest.h>

#include "city/scene/CityGround.h"
#include "city/scene/ColorableObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/GlobalObjs.h"

namespace {

constexpr float kFrame = 1.0f / 30;

struct CityGroundTest : ::testing::Test {
  CityGroundTest() {
    // The packaged empty material that the tint is copied from.
    GlobalObjs::EmptyMat = engine::Material::Create(engine::Shader::kLit, "Empty");
    engine::SceneObject& object = scene.Create("Ground");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // A copy of its own, so that comparing pointers tells this ground's first material from the
    // shared default and from the tint.
    grass = std::make_shared<engine::Material>(*engine::DefaultMaterial());
    renderer.SetSharedMaterial(grass);
    ground = &object.AddComponent<CityGround>();
    part = &renderer;
  }
  // Advances in whole frames until the time is reached. 0.4 s takes about a dozen frames, enough
  // to get past the 0.3 s delay.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame)
      scene.Frame(kFrame);
  }

  engine::Scene scene;
  std::shared_ptr<engine::Material> grass;
  CityGround* ground = nullptr;
  engine::MeshRenderer* part = nullptr;
};

TEST_F(CityGroundTest, TheGroundGreysOutAfterADelayAndComesBack) {
  ground->SetGroundColor(CityGround::Ground | CityGround::Tree);
  EXPECT_EQ(ground->State(), CityGround::kTinted);
  EXPECT_EQ(part->SharedMaterial(), grass) << "the tint waits 0.3 s";
  Run(0.4f);
  ASSERT_NE(ground->TintMaterial(), nullptr);
  EXPECT_EQ(part->SharedMaterial(), ground->TintMaterial());
  ground->SetGroundColor(CityGround::Road);
  EXPECT_EQ(ground->Type(), CityGround::Ground | CityGround::Tree) << "a request while tinted is ignored";
  ground->RestoreGround();
  Run(0.4f);
  EXPECT_EQ(part->SharedMaterial(), grass);
  EXPECT_EQ(ground->State(), CityGround::kIdle);
  EXPECT_EQ(ground->Type(), CityGround::None);
}

TEST_F(CityGroundTest, ARestoreWhileIdleChangesNothingAndARestoreCancelsAPendingTint) {
  ground->RestoreGround();
  Run(0.4f);
  EXPECT_EQ(ground->State(), CityGround::kIdle);
  ground->SetGroundColor(CityGround::Ground);
  // No frame runs between the two calls, so the tint is still waiting. The run that follows goes
  // beyond the moment at which it would have been applied.
  ground->RestoreGround();
  Run(0.4f);
  EXPECT_EQ(part->SharedMaterial(), grass);
  EXPECT_EQ(ground->State(), CityGround::kIdle);
}

TEST(ColorableObject, TheBaseNameDropsEveryInstanceSuffix) {
  EXPECT_EQ(ColorableObject::BaseNameOf("House (Instance) (Instance)"), "House");
  EXPECT_EQ(ColorableObject::BaseNameOf("Road"), "Road");
}

TEST(ColorableObject, AnObjectWithoutAMeshHasNothingToSwitch) {
  engine::Scene scene;
  engine::SceneObject& bare = scene.Create("Bare");
  ColorableObject wrapped(bare);
  wrapped.SwitchToRedMaterial();
  wrapped.Destroy();
  // No frame has run since Destroy, and the wrapper still hands out the object it was made with.
  EXPECT_EQ(wrapped.obj(), &bare);
  EXPECT_TRUE(wrapped.BaseMaterialName().empty());
}

}  // namespace
