#include <gtest/gtest.h>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "foundation/DebugInfo.h"

namespace {

TEST(DebugInfoTest, TogglesHideAndRestoreWhatTheyFound) {
  engine::Scene scene;
  auto& world = scene.Create("world");
  auto& weather = scene.Create("weather", &world);
  auto& terrain = scene.Create("terrain");
  auto& ground = scene.Create("Ground_base", &terrain);
  auto& fx = scene.Create("fx");
  auto& sparks = scene.Create("sparks", &fx);
  auto& system = sparks.AddComponent<engine::ParticleSystem>();
  auto& info = scene.Create("debug").AddComponent<DebugInfo>();

  info.ShowWeather(false);
  info.ShowTerrain(false);
  info.ShowParticle(false);
  EXPECT_FALSE(weather.ActiveSelf());
  EXPECT_FALSE(ground.ActiveSelf());
  EXPECT_FALSE(fx.ActiveSelf()) << "the particle system's parent is hidden";
  info.ShowWeather(true);
  info.ShowTerrain(true);
  info.ShowParticle(true);
  EXPECT_TRUE(weather.ActiveSelf());
  EXPECT_TRUE(ground.ActiveSelf());
  EXPECT_TRUE(fx.ActiveSelf()) << "found again although it was hidden";

  info.EnableShadow(false);
  EXPECT_EQ(system.ShadowCastingMode(), engine::ShadowCasting::eOff);
  EXPECT_FALSE(system.ReceiveShadows());
  info.EnableShadow(true);
  EXPECT_EQ(system.ShadowCastingMode(), engine::ShadowCasting::eOn);
}

}  // namespace
