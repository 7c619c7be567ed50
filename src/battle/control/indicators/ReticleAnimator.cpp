/*
 * Switches on the screen clamping inherited from FloatUI at creation.
 */
#include "battle/control/indicators/ReticleAnimator.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"

void ReticleAnimator::OnCreate() {
  m_ClampToScreen = true;
}

TORV_COMPONENT(ReticleAnimator);
