/*
 * Builds one night scene with two lights and two cameras, then compares the draw passes made for
 * each camera. The plain camera gets the scene's own colours; the one with a StudioLight gets the
 * constant ambient, light colour and direction, while shadows and intensity stay as the scene has
 * them. The ambient values live in the shared current RenderSettings, so the test copies them
 * first and writes them back last.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/RenderSettingConstants.h"
#include "render/StudioLight.h"

namespace {

using C = RenderSettingConstants;

// A town at night: the sun low and navy, the ambient dark, and two cameras, the town's and a preview's.
TEST(StudioLightTest, APreviewCameraDrawsInTheDayLookWhileTheTownKeepsItsNight) {
  engine::Scene scene;
  const engine::Color navy(0.1f, 0.12f, 0.3f);
  const engine::Color nightAmbient(0.15f, 0.15f, 0.35f);
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  const engine::RenderSettings saved = settings;
  settings.ambientLight = nightAmbient;
  settings.ambientIntensity = 0.5f;

  auto& sun = scene.Create("Sun").AddComponent<engine::Light>();
  sun.SetColor(navy);
  sun.SetShadows(engine::ShadowMode::eHard);
  sun.SetShadowStrength(0.4f);
  sun.Object().SetEulerAngles({-10, 40, 0});
  auto& highlight = scene.Create("Highlight").AddComponent<engine::Light>();
  highlight.SetColor(navy);
  // Bit 5 alone gives the mask 32. Both passes still list this light, so the loop below checks the
  // override on a masked light as well as on the sun.
  highlight.SetCullingMask(1u << 5);

  auto& town = scene.Create("Town").AddComponent<engine::Camera>();
  auto& preview = scene.Create("Preview").AddComponent<engine::Camera>();
  StudioLight::Give(preview);
  StudioLight::Give(preview);  // once is enough
  EXPECT_EQ(preview.Object().GetComponents<StudioLight>().size(), 1u);

  const engine::DrawPass night = engine::RenderPipeline::BuildPass(town);
  EXPECT_EQ(night.ambient, nightAmbient * 0.5f);
  ASSERT_EQ(night.lights.size(), 2u);
  EXPECT_EQ(night.lights[0].color, navy);

  const glm::vec3 day = (engine::Quat::Euler(C::DIR_LIGHT_EULAR) * engine::Vec3::Forward()).Glm();
  const engine::DrawPass studio = engine::RenderPipeline::BuildPass(preview);
  EXPECT_EQ(studio.ambient, C::AMBIENT_LIGHT_COLOR * 0.5f) << "the scene's intensity still applies";
  ASSERT_EQ(studio.lights.size(), 2u);
  for (size_t i = 0; i < studio.lights.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(studio.lights[i].color, C::DIR_LIGHT_COLOR);
    // The direction comes out of rotation arithmetic, so it is compared within a tolerance, while
    // the colours must match exactly.
    EXPECT_LT(glm::distance(studio.lights[i].direction, day), 1e-5f);
    EXPECT_EQ(studio.lights[i].shadows, night.lights[i].shadows);
    EXPECT_EQ(studio.lights[i].shadowStrength, night.lights[i].shadowStrength);
    EXPECT_EQ(studio.lights[i].intensity, night.lights[i].intensity);
  }
  // Without this gap between the two directions, the loop's comparison would hold even if no light
  // had been turned.
  EXPECT_GT(glm::distance(night.lights[0].direction, day), 0.1f) << "the town's sun still turns";

  preview.Object().GetComponent<StudioLight>()->SetEnabled(false);
  EXPECT_EQ(engine::RenderPipeline::BuildPass(preview).ambient, nightAmbient * 0.5f)
      << "switched off, the preview takes the scene's light again";
  settings = saved;
}

}  // namespace
