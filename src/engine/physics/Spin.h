#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Turns its object at an angular velocity that torque speeds up and drag slows down: a wheel given a push, a
// coin that spins out. Runs on game time.
class Spin final : public Component {
 public:
  // Degrees a second about the object's own axes.
  Vec3 AngularVelocity() const { return m_AngularVelocity; }
  void SetAngularVelocity(Vec3 degreesPerSecond) { m_AngularVelocity = degreesPerSecond; }
  // Adds to the angular velocity at once (degrees a second per unit of inertia).
  void AddTorque(Vec3 torque);
  // The share of its speed it loses a second, 0 for none.
  float Drag() const { return m_Drag; }
  void SetDrag(float drag) { m_Drag = drag; }
  float Inertia() const { return m_Inertia; }
  void SetInertia(float inertia) { m_Inertia = inertia; }
  // Speeds below this stop the spin.
  static constexpr float kRestSpeed = 0.01f;

  void Describe(Fields& fields) override;
  void OnFrame() override;

 private:
  Vec3 m_AngularVelocity;
  float m_Drag = 0;
  float m_Inertia = 1;
};

}  // namespace engine
