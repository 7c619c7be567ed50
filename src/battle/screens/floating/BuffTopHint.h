#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine
class GlissaAlpha;
class GlissaPosition;

// The name of a buff that has just taken hold, rising and fading over its monster once, then gone. The rise
// starts lower the farther the monster stands from the camera, so hints over near and far monsters look
// alike on screen.
class BuffTopHint : public FloatUI {
 public:
  // How long the hint outlives its `Duration` before it is destroyed.
  static constexpr float kLinger = 0.1f;

  void Describe(engine::Fields& fields) override;

  // Shows the hint of that buff over `target`, as a child of `parent` (the damage-number layer). A buff
  // without a list row shows nothing and the hint goes at once.
  void Show(AILib::eSovoBuff buffId, engine::SceneObject& target, engine::SceneObject& parent);

  engine::Ref<engine::Label> TextBuffHint;
  float Duration = 0;
  engine::Ref<GlissaAlpha> TweenAlpha;
  engine::Ref<GlissaPosition> TweenPos;
  float TweenDur = 1.6f;
  float TweenHeight = 30;
  engine::Vec3 TweenPosFrom{0, 120, 0};
  float PosOffset = 0.1f;

 private:
  engine::Task DestroyLater(float seconds);
};
