/*
 * Applies the fixed look of the scene, then the shadow and resolution levels read from the
 * settings store. Waking sets the constants and records the starting screen size; the first frame
 * applies the stored levels on top, so it must come second. Each setter both applies its level and
 * writes it back. The first frame also hands the toon shaders their light scales and the matrix
 * for flat shadows.
 */
#include "render/GameRenderSetting.h"

#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/templates/Fields.h"

namespace {

using C = RenderSettingConstants;

constexpr float kShadowPlaneHeight = 0.1f;
// Rendering heights snap: never under 360, and a height just over 1080 is drawn at 1080.
constexpr int kMinHeight = 360;
// Both ends are included: 1200 becomes 1080, while 1080 and 1280 stay as they are.
constexpr int kSnapFrom = 1081;
constexpr int kSnapTo = 1279;
constexpr int kSnapHeight = 1080;

}  // namespace

void GameRenderSetting::OnCreate() {
  MonoSingleton::OnCreate();
  ApplyConstants();
  // Zero means not recorded yet. The values are static, so a later instance keeps the first size;
  // scaling from a fixed base stops repeated choices from compounding, such as 0.75 of an already
  // reduced 0.75.
  if (s_DefaultWidth == 0) s_DefaultWidth = engine::Screen::Width();
  if (s_DefaultHeight == 0) s_DefaultHeight = engine::Screen::Height();
  if (s_InitialAmbient.r == 0) s_InitialAmbient = engine::RenderSettings::Current().ambientLight;
}

void GameRenderSetting::OnFirstFrame() {
  // Runs after ApplyConstants and may override it: the High level turns soft particles back on.
  // When no level was stored, the default is applied and thereby saved.
  SetShadowQuality(GetShadowQualityFromPrefs());
  SetScreenResolution(GetScreenResolutionFromPrefs());
  engine::Shader::SetGlobalFloat("_ToonLitAmbientScale", C::TOON_LIT_AMBIENT_SCALE);
  engine::Shader::SetGlobalFloat("_ToonLitDiffuseScale", C::TOON_LIT_DIFFUSE_SCALE);
  // Without a main light, the direction comes from the same constant angles that ApplyConstants
  // gives the lights.
  engine::Vec3 forward = m_DirLight ? m_DirLight->Object().Forward()
                                    : engine::Quat::Euler(C::DIR_LIGHT_EULAR) * engine::Vec3::Forward();
  engine::Shader::SetGlobalMatrix("_ShadowProjector", GetShadowMatrix(forward, kShadowPlaneHeight));
}

void GameRenderSetting::ApplyConstants() {
  engine::QualitySettings& quality = engine::QualitySettings::Current();
  quality.vSyncCount = C::VSYNC;
  quality.shadowDistance = C::SHADOW_DISTANCE;
  quality.softParticles = false;
  // The device always fits its shadow map closely to the view, and models are rigid: no skin weights to set.
  for (engine::Light* light : {m_DirLight.Get(), m_HighLightDirLight.Get()}) {
    // Either light may be absent; the remaining settings still apply.
    if (!light) continue;
    light->Object().SetEulerAngles(C::DIR_LIGHT_EULAR);
    light->SetColor(C::DIR_LIGHT_COLOR);
  }
  if (m_DirLight) m_DirLight->SetShadowStrength(C::SHADOW_STRENGTH);
  if (m_HighLightDirLight) m_HighLightDirLight->SetShadows(engine::ShadowMode::eNone);
  engine::RenderSettings& scene = engine::RenderSettings::Current();
  scene.ambientLight = C::AMBIENT_LIGHT_COLOR;
  scene.ambientSkyColor = C::SKYBOX_LIGHT_COLOR;
}

int GameRenderSetting::GetShadowQualityFromPrefs() {
  return engine::Services::Settings().GetInt(C::PREFS_SHADOW, static_cast<int>(C::kDefaultShadowQuality));
}

int GameRenderSetting::GetScreenResolutionFromPrefs() {
  return engine::Services::Settings().GetInt(C::PREFS_SCREEN_RESOLUTION,
                                             static_cast<int>(C::kDefaultScreenResolution));
}

// The quality settings and the main light's own shadow mode change together. Without a main light
// the level still reaches the quality settings and is stored.
void GameRenderSetting::SetShadowQuality(int level) {
  engine::QualitySettings& quality = engine::QualitySettings::Current();
  engine::ShadowMode lightShadows = engine::ShadowMode::eNone;
  switch (level) {
    case static_cast<int>(RenderQualityLevel::High):
      quality.shadows = engine::ShadowQuality::eAll;
      quality.shadowResolution = engine::ShadowResolution::eHigh;
      quality.softParticles = true;
      lightShadows = engine::ShadowMode::eSoft;
      break;
    case static_cast<int>(RenderQualityLevel::Medium):
      quality.shadows = engine::ShadowQuality::eHardOnly;
      quality.shadowResolution = engine::ShadowResolution::eMedium;
      quality.softParticles = false;
      lightShadows = engine::ShadowMode::eHard;
      break;
    case static_cast<int>(RenderQualityLevel::Low):
      quality.shadows = engine::ShadowQuality::eDisable;
      quality.shadowResolution = engine::ShadowResolution::eLow;
      quality.softParticles = false;
      break;
    default:
      break;  // the quality stays; only the light's shadows go
  }
  if (engine::Light* light = m_DirLight.Get()) {
    light->SetShadows(lightShadows);
    light->SetShadowResolution(0);  // follows the quality settings
  }
  engine::Services::Settings().SetInt(C::PREFS_SHADOW, level);
}

// Any level other than High or Medium gets half size. Only the height is then limited; the width
// keeps its scaled value. A 2560 by 1600 screen at Medium scales to 1920 by 1200 and returns 1920
// by 1080; an 1136 by 640 screen at Low scales to 568 by 320 and returns 568 by 360.
std::pair<int, int> GameRenderSetting::ResolutionFor(int level, int startWidth, int startHeight) {
  float factor = level == static_cast<int>(RenderQualityLevel::High)     ? 1.0f
                 : level == static_cast<int>(RenderQualityLevel::Medium) ? 0.75f
                                                                         : 0.5f;
  int width = static_cast<int>(factor * static_cast<float>(startWidth));
  int height = static_cast<int>(factor * static_cast<float>(startHeight));
  if (height < kMinHeight) {
    height = kMinHeight;
  } else if (height >= kSnapFrom && height <= kSnapTo) {
    height = kSnapHeight;
  }
  return {width, height};
}

void GameRenderSetting::SetScreenResolution(int level) {
  auto [width, height] = ResolutionFor(level, s_DefaultWidth, s_DefaultHeight);
  engine::Screen::SetResolution(width, height, true);
  engine::Services::Settings().SetInt(C::PREFS_SCREEN_RESOLUTION, level);
}

// A point p slides along d by t = (h - p.y) / d.y until its height is h, so x becomes p.x - p.y *
// d.x / d.y + h * d.x / d.y, and z likewise. With d = (1, -2, 0) and h = 0.1, the point (3, 4.1,
// 5) has t = 2 and lands on (5, 0.1, 5): 3 + 2.05 - 0.05 = 5.
glm::mat4 GameRenderSetting::GetShadowMatrix(engine::Vec3 d, float h) {
  // A light that runs level with the ground throws no flat shadow: the plane is left as it is.
  if (d.y == 0) return glm::mat4(1);
  glm::mat4 m(0);  // glm is column-major: m[column][row]
  m[0][0] = 1;
  m[1][0] = -d.x / d.y;
  m[3][0] = d.x * h / d.y;
  // The input height has no part in the resulting y, which is h for a point with w = 1.
  m[3][1] = h;
  m[1][2] = -d.z / d.y;
  m[2][2] = 1;
  m[3][2] = d.z * h / d.y;
  return m;
}

void GameRenderSetting::Describe(engine::Fields& fields) {
  MonoSingleton::Describe(fields);
  fields.Add("m_DirLight", m_DirLight).Add("m_HighLightDirLight", m_HighLightDirLight);
}

TORV_COMPONENT(GameRenderSetting);
