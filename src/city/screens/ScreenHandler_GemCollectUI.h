#pragma once

#include <cstdint>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Math.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Button;
}

// The bubble over a gem factory that holds finished gems: one gem icon a finished slot, in a small
// cluster; a press on any of them collects every finished gem of the factory.
class ScreenHandler_GemCollectUI : public FloatUIHandler {
 public:
  // How far above the building's top the cluster stands.
  static constexpr float kLiftAboveRoof = 1.2f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnLateFrame() override;

  // Shows one icon a finished slot (slot -> gem id, in the map's order) and lays them out by their count.
  void SetIcons(const base::OrderedMap<int32_t, int32_t>& data);
  void Collect();

  // The offset of icon `index` from the centre when `count` icons show; (0, 0) outside the table.
  static engine::Vec2 IconOffset(int count, int index);

  std::vector<engine::Ref<engine::Button>> BtnCollect;
  engine::Vec3 m_BtnLocPos{0, 0, 0};
};
