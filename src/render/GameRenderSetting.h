#pragma once

#include <glm/mat4x4.hpp>

#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "render/RenderSettingConstants.h"

namespace engine {
class Light;
}

// Holds the scene's main directional light and the light of the highlighted layers. When it wakes it gives
// the scene the fixed look; when it starts, the shadow quality and resolution the player chose (kept in the
// device's settings). The options screen changes them through it.
class GameRenderSetting : public MonoSingleton<GameRenderSetting> {
 public:
  // The ambient colour of the first scene of the run; the battle models light themselves with it.
  static engine::Color InitialAmbient() { return s_InitialAmbient; }
  static int DefaultWidth() { return s_DefaultWidth; }
  static int DefaultHeight() { return s_DefaultHeight; }

  static int GetShadowQualityFromPrefs();
  static int GetScreenResolutionFromPrefs();
  // Applies a level and stores it; a value outside 0..2 is stored as it is.
  void SetShadowQuality(int level);
  void SetScreenResolution(int level);
  void ApplyConstants();
  // Projects a point along d onto the plane y = h: the flat shadows of the toon shaders.
  static glm::mat4 GetShadowMatrix(engine::Vec3 d, float h);
  // The size a level renders at, from the screen size at the start of the run.
  static std::pair<int, int> ResolutionFor(int level, int startWidth, int startHeight);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  engine::Ref<engine::Light> m_DirLight;
  engine::Ref<engine::Light> m_HighLightDirLight;

 private:
  static inline int s_DefaultWidth = 0;
  static inline int s_DefaultHeight = 0;
  static inline engine::Color s_InitialAmbient{0, 0, 0, 0};
};
