/*
 * Hands out one shared, changeable instance of each settings struct, made on first use, and turns
 * the shadow resolution level into a size.
 */
#include "engine/graphics/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
  static RenderSettings s_Settings;
  return s_Settings;
}

QualitySettings& QualitySettings::Current() {
  static QualitySettings s_Settings;
  return s_Settings;
}

int QualitySettings::ShadowMapSize() const {
  switch (shadowResolution) {
    case ShadowResolution::eLow:
      return 1024;
    case ShadowResolution::eMedium:
      return 2048;
    case ShadowResolution::eHigh:
      return 3072;
    case ShadowResolution::eVeryHigh:
      return 4096;
  }
  // Only a value outside the enum gets here.
  return 2048;
}

}  // namespace engine
