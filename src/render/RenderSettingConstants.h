#pragma once

#include <string_view>

#include "base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"

// A quality level the player can choose for shadows and for the rendering resolution.
TORV_ENUM(RenderQualityLevel, int, Low = 0, Medium = 1, High = 2);

// The fixed look of every scene: light, ambient colours, shadows and the toon shaders' global factors.
struct RenderSettingConstants {
  static constexpr std::string_view PREFS_SHADOW = "shadowQuality";
  static constexpr std::string_view PREFS_SCREEN_RESOLUTION = "screenResolutionLevel";
  static constexpr float SHADOW_DISTANCE = 100;
  static constexpr float TOON_LIT_AMBIENT_SCALE = 0.7f;
  static constexpr float TOON_LIT_DIFFUSE_SCALE = 1.5f;
  static constexpr engine::Vec3 DIR_LIGHT_EULAR{50, 250, 0};
  static constexpr engine::Color DIR_LIGHT_COLOR{0.9f, 0.75f, 0.75f, 1};
  static constexpr engine::Color SKYBOX_LIGHT_COLOR{1, 0.97f, 0.9f, 1};
  static constexpr engine::Color AMBIENT_LIGHT_COLOR{0.9f, 0.8f, 0.8f, 1};
  static constexpr float SHADOW_STRENGTH = 1;
  static constexpr int VSYNC = 2;

  static constexpr RenderQualityLevel kDefaultShadowQuality = RenderQualityLevel::Medium;
  static constexpr RenderQualityLevel kDefaultScreenResolution = RenderQualityLevel::High;
};
