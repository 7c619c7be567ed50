#pragma once

#include <string>

#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

// The decision countdown of a PvP battle: when a monster's turn starts it fades in and counts down the time
// before the simulation decides for that monster, turning from white to yellow and shaking a red outline as
// the time runs out.
class BattleRemainedUI : public ScreenHandlerUI5 {
 public:
  static constexpr float kFadeSeconds = 0.2f;

  void Describe(engine::Fields& fields) override;
  void OnScreenShow() override;
  bool HandleDeviceBack() override { return false; }

  static BattleRemainedUI* getInstance();
  static void UnLoad();
  static bool IsLoaded() { return bool(uiInst); }

  void Show();

  // The countdown's text and colours for this many seconds left of the waiting time.
  struct Look {
    std::string text;
    engine::Color color;
    engine::Color outline;
    float outlineAmplitude = 0;  // 0: the outline stands still at x 1
    float outlineFrequency = 0;
  };
  static Look LookFor(double left, double waitingTime);

  engine::Ref<engine::Label> m_LeftText;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;

 private:
  engine::Task Countdown();

  static inline engine::Ref<BattleRemainedUI> uiInst;
  static inline bool bDestroyed = false;
};
