#pragma once

#include "engine/scene/Math.h"

// Records the device's screen at start-up and can lower the rendering resolution by a fraction of it.
class ResolutionManager {
 public:
  static constexpr int kMinHeight = 360;
  static constexpr int kFullHdHeight = 1080;
  static constexpr int kFullHdCapUpTo = 1279;
  static constexpr float kAspectTolerance = 0.02f;

  static ResolutionManager& Instance();

  // Once, from the logo scene: the aspect ratio, a log line about the device, and the first screen size.
  void Init();
  // Renders at `percent` of the first screen height (at least 360, and 1081 to 1279 become 1080), at the
  // screen's aspect ratio.
  void ChangeResolutionByPercent(float percent);
  void BypassGameSettingResolutionOverride() { bypassGameSettingResolutionOverride = true; }
  // Strictly within 0.02 of the target.
  static bool isAspectRatio(float aspectRatio, float targetRatio);
  void updateAspectRatio();

  float aspectRatio = 1.6f;
  bool bypassGameSettingResolutionOverride = false;
  static inline engine::Vec2 defaultResolution{-1, -1};
};
