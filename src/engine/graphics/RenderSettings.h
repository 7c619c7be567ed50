#pragma once

#include "engine/graphics/Color.h"

namespace engine {

enum class ShadowQuality : uint8_t { eDisable, eHardOnly, eAll };
enum class ShadowResolution : uint8_t { eLow, eMedium, eHigh, eVeryHigh };

// The scene's light that does not come from a light: ambient colour and intensity.
struct RenderSettings {
  Color ambientLight = Color(0.9f, 0.8f, 0.8f);
  Color ambientSkyColor = Color(1, 0.97f, 0.9f);
  float ambientIntensity = 1;

  static RenderSettings& Current();
};

// What the device may afford: shadows and their reach and sharpness, vertical sync, soft particles.
struct QualitySettings {
  ShadowQuality shadows = ShadowQuality::eAll;
  ShadowResolution shadowResolution = ShadowResolution::eMedium;
  float shadowDistance = 100;
  int vSyncCount = 1;
  bool softParticles = false;

  int ShadowMapSize() const;
  static QualitySettings& Current();
};

}  // namespace engine
