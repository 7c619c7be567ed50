#include "engine/physics/Spin.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace engine {

void Spin::AddTorque(Vec3 torque) {
  m_AngularVelocity += torque / (m_Inertia > 0 ? m_Inertia : 1.0f);
}

void Spin::Describe(Fields& fields) {
  fields.Add("m_AngularVelocity", m_AngularVelocity).Add("m_Drag", m_Drag).Add("m_Inertia", m_Inertia);
}

void Spin::OnFrame() {
  float dt = GetTime().DeltaTime();
  if (dt <= 0) return;
  if (m_AngularVelocity.SqrMagnitude() < kRestSpeed * kRestSpeed) {
    m_AngularVelocity = Vec3::Zero();
    return;
  }
  Object().Rotate(m_AngularVelocity * dt);
  // Exponential decay, so the result does not depend on how the time is cut into frames.
  if (m_Drag > 0) m_AngularVelocity *= std::exp(-m_Drag * dt);
}

TORV_ENGINE_COMPONENT(Spin);

}  // namespace engine
