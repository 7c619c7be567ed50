/*
 * Hangs the selector on its target and animates a separate model object below it. SetTarget places
 * the component's own object, while OnFrame changes only m_TheModel's local transform, so the two
 * never overwrite each other.
 */
#include "battle/control/indicators/SelectorAnimator.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace {
constexpr float kSpinDegreesPerSecond = 180;
constexpr float kBobFrequency = 8;
constexpr float kBobHeight = 0.33f;
// The selector's height over its target's ground point.
constexpr float kHeightOverTarget = 5.88f;
constexpr float kScaleOnTarget = 1.5f;
}  // namespace

void SelectorAnimator::Describe(engine::Fields& fields) {
  fields.Add("m_TheModel", m_TheModel);
}

void SelectorAnimator::SetTarget(engine::SceneObject* target) {
  m_Target = target;
  // Clearing the target only forgets it; the selector stays under its old parent.
  if (!target) return;
  engine::SceneObject& self = Object();
  self.SetParent(target, false);
  self.SetLocalPosition({0, 0, 0});
  self.SetLocalScale({kScaleOnTarget, kScaleOnTarget, kScaleOnTarget});
  const engine::Vec3 at = target->Position();
  // Set after the parenting, in world space: y is 5.88 whatever the target's own height.
  self.SetPosition({at.x, kHeightOverTarget, at.z});
}

void SelectorAnimator::OnFrame() {
  engine::SceneObject* model = m_TheModel.Get();
  if (!model) return;
  const float t = GetTime().UnscaledNow();
  const float dt = GetTime().UnscaledDeltaTime();
  model->SetLocalRotation(model->LocalRotation() * engine::Quat::Euler(0, kSpinDegreesPerSecond * dt, 0));
  const float wave = std::sin(kBobFrequency * t);
  const engine::Vec3 local = model->LocalPosition();
  // The added kBobHeight keeps the model from dipping below its base: y runs from 0 to 0.66.
  model->SetLocalPosition({local.x, kBobHeight * wave + kBobHeight, local.z});
  // Maps the wave from -1..1 to 0..1. At the bottom the model is 1.25 wide and 0.75 tall, at the
  // top 0.75 wide and 2 tall.
  const float e = (wave + 1) / 2;
  model->SetLocalScale({1.25f - 0.5f * e, 0.75f + 1.25f * e, 1.25f - 0.5f * e});
}

TORV_COMPONENT(SelectorAnimator);
