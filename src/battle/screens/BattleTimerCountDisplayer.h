#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/widgets/Counters.h"

namespace engine {
class Label;
}
class BexoTweenVisible;

// The battle screen's clock: the time left of the battle, or in long campaign levels the time played. A tap
// opens a small panel with the level's three star conditions.
class BattleTimerCountDisplayer : public TimerCountDisplayer {
 public:
  // Campaign levels this long or longer count the time played up instead of down.
  static constexpr int32_t kCountUpFromSeconds = 3600;
  static constexpr float kRedBelowSeconds = 60;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void UpdateDisplayText() override;

  void OnStarPanelClicked();
  void OnCloseStarPanel();
  void SyncWithATBattleManager() {}
  void DesyncWithATBattleManager() {}

  bool IsCountDown() const { return isCountDown; }
  // "minutes:seconds.hundredths", the seconds in two digits (125.5 s reads 2:05.50).
  static std::string CountDownText(float secondsLeft);
  static std::string CountUpText(int32_t elapsedSeconds);

  engine::Ref<BexoTweenVisible> m_StarTips;
  engine::Ref<engine::Label> m_StarTipsText1;
  engine::Ref<engine::Label> m_StarTipsText2;
  engine::Ref<engine::Label> m_StarTipsText3;

 private:
  bool isCountDown = true;
};
