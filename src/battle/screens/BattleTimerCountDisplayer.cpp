/*
 * Turns the simulation's remaining time into the clock's text, either counting down in hundredths
 * or counting whole seconds up, and fills and toggles the star condition panel. OnCreate chooses
 * the direction once from the battle mode and the init input; UpdateDisplayText follows that
 * choice and asks the simulation for a new reading at every call. The same reading is handed to
 * BattleStatsManager, whether or not there is a label to show it.
 */
#include "battle/screens/BattleTimerCountDisplayer.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleStatsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/widgets/Bexo.h"

TORV_COMPONENT(BattleTimerCountDisplayer);

namespace {

constexpr engine::Color kPlentyLeft{1, 1, 0.22f, 1};
constexpr engine::Color kLittleLeft{1, 0, 0.12f, 1};
constexpr float kFrozenBelowSeconds = 1.0f;

}  // namespace

void BattleTimerCountDisplayer::Describe(engine::Fields& fields) {
  TimerCountDisplayer::Describe(fields);
  fields.Add("m_StarTips", m_StarTips)
      .Add("m_StarTipsText1", m_StarTipsText1)
      .Add("m_StarTipsText2", m_StarTipsText2)
      .Add("m_StarTipsText3", m_StarTipsText3);
}

void BattleTimerCountDisplayer::OnCreate() {
  TimerCountDisplayer::OnCreate();
  if (auto* button = GetComponent<engine::Button>())
    button->OnClick.Add(this, &BattleTimerCountDisplayer::OnStarPanelClicked);
  if (m_StarTips) {
    if (auto* close = m_StarTips->GetComponent<engine::Button>())
      close->OnClick.Add(this, &BattleTimerCountDisplayer::OnCloseStarPanel);
  }
  const AILib::BattleInitInput input = SovoOstraLibInterface::Instance().BattleInitInput();
  // Holds the labels by address, so that one loop can fill them and skip any the layout leaves
  // unset.
  const std::pair<const engine::Ref<engine::Label>*, int32_t> stars[] = {{&m_StarTipsText1, input.m_Star1},
                                                                         {&m_StarTipsText2, input.m_Star2},
                                                                         {&m_StarTipsText3, input.m_Star3}};
  for (const auto& [label, condition] : stars)
    if (*label) (*label)->SetText(UIUtility::GetStarConditionText(condition));
  // A PvP battle counts down whatever its length. In the other modes 3599 s counts down and 3600 s
  // counts up.
  isCountDown = BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp ||
                input.m_DurationSeconds < kCountUpFromSeconds;
}

std::string BattleTimerCountDisplayer::CountDownText(float secondsLeft) {
  // Rounded to hundredths first, so that 59.999 s reads 1:00.00 and never 0:60.00.
  const int64_t hundredths = std::llround(std::max(secondsLeft, 0.0f) * 100.0);
  // 125.5 s is 12550 hundredths: 2 minutes, 550 / 100 = 5 seconds padded to 05, and 50 hundredths.
  const int64_t minutes = hundredths / 6000;
  const int64_t seconds = hundredths % 6000 / 100;
  return base::Format("{0}:{1}{2}.{3}{4}", minutes, seconds < 10 ? "0" : "", seconds,
                      hundredths % 100 < 10 ? "0" : "", hundredths % 100);
}

std::string BattleTimerCountDisplayer::CountUpText(int32_t elapsedSeconds) {
  // 3600 itself still goes through the formatter; from 3601 on the text stays the same.
  return elapsedSeconds <= kCountUpFromSeconds ? GameTime::SecondToString2(elapsedSeconds)
                                               : std::string("60:00+");
}

void BattleTimerCountDisplayer::UpdateDisplayText() {
  AILib::GameResult result;
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  if (!host.Platform()) return;  // no battle is set up
  AILib::SovoContextObject* context = host.ContextObj();
  if (!context || !AILib::SovoAILibInterface::Instance().GetGameResultInfo(context, result)) return;
  if (result.m_GameEnded) return;
  const float left = result.m_TimeLeft.floatValue();
  // Leaves before anything is stored or drawn, so the label and BattleStatsManager keep their last
  // value of 1 s or more.
  if (left < kFrozenBelowSeconds) return;
  // Comes before the label check, so the stored timer advances even without a label.
  BattleStatsManager::instance().SetBattleTimer(left);
  if (!m_DisplayText) return;
  if (isCountDown) {
    m_DisplayText->SetText(CountDownText(left));
    // The comparison is strict, so exactly 60 s is already red.
    m_DisplayText->SetColor(left > kRedBelowSeconds ? kPlentyLeft : kLittleLeft);
  } else {
    const int32_t duration = SovoOstraLibInterface::Instance().BattleInitInput().m_DurationSeconds;
    // The cast drops the fraction of the time left, which rounds the time played up: of 4000 s
    // with 3599.5 left, it shows 4000 - 3599 = 401.
    m_DisplayText->SetText(CountUpText(duration - static_cast<int32_t>(left)));
  }
}

void BattleTimerCountDisplayer::OnStarPanelClicked() {
  if (m_StarTips) m_StarTips->SetVisible(true, false);
}

void BattleTimerCountDisplayer::OnCloseStarPanel() {
  if (m_StarTips) m_StarTips->SetVisible(false, false);
}
