#pragma once

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
}
class BuildingHandler;

// A one-line notice of a building's new level ("House Lv.3") that goes by itself a moment after it shows;
// each showing starts the count again.
class ScreenHandler_BuildingLevelUpUI : public ScreenHandlerUI5 {
 public:
  static constexpr float DELAY_TIME = 2.3f;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void InitInfo(BuildingHandler& handler);
  void OnScreenShow() override;
  void OnUpdate() override;

  engine::Ref<engine::Label> Info;
  float m_CurTime = 0;
  bool m_Show = false;
};
