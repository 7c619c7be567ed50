#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

// The bubble over a visited city's patrolling monster: its level and a star for each of its stars. It
// floats just over the monster's head, however big the monster is.
class ScreenHandler_MonsterStatUI : public FloatUIHandler {
 public:
  // The head's height over the feet, in body radii.
  static constexpr float kHeadRadii = 1.8f;

  void Describe(engine::Fields& fields) override;
  void OnLateFrame() override;
  void ShowScreen() override;
  void SetData(int32_t level, int32_t starsNum);

  engine::Ref<engine::Label> TxtLv;
  std::vector<engine::Ref<engine::SceneObject>> Stars;
};
