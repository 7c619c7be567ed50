/*
 * Copies the target's x and z each frame and holds y at m_Height, whatever the target's height;
 * without a target it stays put.
 */
#include "battle/control/indicators/TargetAnimator.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

void TargetAnimator::Describe(engine::Fields& fields) {
  fields.Add("m_Height", m_Height);
}

void TargetAnimator::OnFrame() {
  if (engine::SceneObject* target = m_Target.Get()) {
    const engine::Vec3 at = target->Position();
    Object().SetPosition({at.x, m_Height, at.z});
  }
}

TORV_COMPONENT(TargetAnimator);
