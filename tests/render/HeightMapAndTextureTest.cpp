/*
 * Checks the bounds of the battlefield height map and the components that move a material's
 * texture offset or colour. The height map is one instance for the whole process and keeps the
 * first bounds it is given, so its checks form one sequence in which the order of the steps
 * matters. The animation tests build a scene of their own, step it by fixed frames and read the
 * outcome from the material the renderer draws with at that moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/SovoHeightMap.h"
#include "render/TextureAnimation.h"

namespace {

// The bounds are set once a run, by whichever battle comes first, so both ways of setting them are held in
// one test: tests of one program share the process, and in any other order the second would see the first's.
TEST(SovoHeightMapTest, BoundsComeOnceFromTheFirstBattleMapAndNoHeightIsEverFound) {
  SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::None,
                                          std::make_unique<SovoPlatform_GamePlay>(), false);
  SovoHeightMap& map = SovoHeightMap::Instance();
  EXPECT_FALSE(map.GetHeight(0.0f, 0.0f)) << "no bounds yet";
  map.InitHeightMapInfo();  // the simulation's battle map: unset, it is 64 by 64, with no progression offset
  ASSERT_NE(map.HeightMap(), nullptr);
  // The map's 64 units run from 0 to 64, and the bounds add 20 below and 10 above.
  EXPECT_EQ(map.HeightMap()->m_Start, (engine::Vec2{-20, -20}));
  EXPECT_EQ(map.HeightMap()->m_End, (engine::Vec2{74, 74}));
  map.InitHeightMapInfo(100, 100, 3);  // set once a run
  EXPECT_EQ(map.HeightMap()->m_End, (engine::Vec2{74, 74}));
  EXPECT_EQ(map.GetStepsCountX(), 32);
  EXPECT_EQ(map.GetStepsCountZ(), 32);
  // The span of 94 is cut into 32 steps of 2.9375, so step 16 lies at 27 and step 8 at 3.5.
  EXPECT_EQ(map.GetPosition(16, 8), (engine::Vec2{-20 + 16 * 94.0f / 32, -20 + 8 * 94.0f / 32}));
  EXPECT_FALSE(map.LoadHeightMap("Ground"));
  // One point lies inside the bounds, one below -20 and one far past 74: with no heights loaded,
  // being in range makes no difference.
  for (engine::Vec3 at : {engine::Vec3{0, 0, 0}, engine::Vec3{-30, 0, 0}, engine::Vec3{1e9f, 0, 0}}) {
    EXPECT_FALSE(map.GetHeight(at));
    EXPECT_EQ(map.GetHeight(at).value_or(0), 0.0f);
  }
  EXPECT_FALSE(map.GetHeight(0, 0));
  map.ClearHeightMap();
  EXPECT_NE(map.HeightMap(), nullptr) << "the bounds stay";
}

engine::SceneObject& Textured(engine::Scene& scene) {
  engine::SceneObject& object = scene.Create("Water");
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
      engine::Material::Create(engine::Shader::kUnlit));
  return object;
}

TEST(TextureAnimationTest, AScrollingTextureWrapsItsOffsetPastOne) {
  for (float speed : {0.6f, -0.6f}) {
    SCOPED_TRACE(speed);
    engine::Scene scene;
    engine::SceneObject& water = Textured(scene);
    auto shared = water.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    auto& scroll = water.AddComponent<Script_UVAnimation>();
    scroll.uvOffsetSpeed = {speed, 0};
    // Two seconds in all: 0.6 reaches 1.2 and wraps to 0.2, -0.6 reaches -1.2 and wraps to -0.2,
    // so the sign is kept.
    for (int i = 0; i < 60; ++i)
      scene.Frame(1.0f / 30);
    EXPECT_NEAR(scroll.Offset().x, speed / 3, 1e-3f) << "1.2 after two seconds, wrapped";
    auto own = water.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    EXPECT_NE(own, shared);
    EXPECT_NEAR(own->MainTextureOffset().x, speed / 3, 1e-3f);
    EXPECT_EQ(shared->MainTextureOffset().x, 0) << "the shared material is left alone";
  }
}

TEST(TextureAnimationTest, AColourAnimationWithoutARendererSwitchesOffAndOneWithOnePushesItsColour) {
  engine::Scene scene;
  auto& lonely = scene.Create("Empty").AddComponent<Script_ColorAnimation>();
  EXPECT_FALSE(lonely.Enabled());
  scene.Frame(1.0f / 30);

  engine::SceneObject& shield = Textured(scene);
  auto& tint = shield.AddComponent<Script_ColorAnimation>();
  tint.m_Alpha = 0.5f;
  // The alpha set before is not touched by SetRGB, and the pushed colour joins the two.
  tint.SetRGB(0.2f, 0.4f, 1);
  scene.Frame(1.0f / 30);
  EXPECT_EQ(shield.GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor("_TintColor"),
            engine::Color(0.2f, 0.4f, 1, 0.5f));
}

TEST(TextureAnimationTest, ScrollUVFollowsTheTimeSinceTheStart) {
  engine::Scene scene;
  engine::SceneObject& belt = Textured(scene);
  belt.AddComponent<ScrollUV>();
  // One second in all, in which the default speeds move both axes by 0.1.
  for (int i = 0; i < 30; ++i)
    scene.Frame(1.0f / 30);
  glm::vec2 offset = belt.GetComponent<engine::MeshRenderer>()->SharedMaterial()->MainTextureOffset();
  EXPECT_NEAR(offset.x, 0.1f, 1e-4f);
  EXPECT_NEAR(offset.y, 0.1f, 1e-4f);
}

}  // namespace
