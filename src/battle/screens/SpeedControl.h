#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Label;
}

// The battle-speed toggle: 1, then doubling up to the maximum, then back to 1. In a battle the last speed
// chosen is stored for the player and taken up again by the next battle; a replay always starts at 1 and
// stores nothing.
class SpeedControl {
 public:
  SpeedControl(engine::Label* text, int32_t maxSpeed);

  void ChangeSpeed();
  // Applies the current speed to the battle time.
  void SetSpeed();

  int32_t Speed() const { return m_Speed; }
  int32_t MaxSpeed() const { return m_MaxSpeed; }
  static std::string Caption(int32_t speed);

 private:
  void ShowCaption();

  engine::Ref<engine::Label> m_Text;
  int32_t m_Speed = 1;
  int32_t m_MaxSpeed;
};
