/*
 * Runs the PvP decision countdown as a single shared screen. Show fades the screen in and, once
 * the fade is done, starts a task that on each frame reads the acting monster's decision timer,
 * turns it into a text and colours through LookFor, and puts them on the label. The task ends by
 * itself when the turn or the battle ends or the time is used up, so callers only ever call Show.
 */
#include "battle/screens/BattleRemainedUI.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/driver/TorvATBDemo.h"
#include "campaign/BattleStatsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "simulation/battle/SovoConstants.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(BattleRemainedUI);
TORV_SCREEN(BattleRemainedUI, "BattleRemainedUI");

namespace {

constexpr engine::Color kYellow{1, 0.922f, 0.016f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

}  // namespace

void BattleRemainedUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_LeftText", m_LeftText).Add("m_CanvasGroup", m_CanvasGroup);
}

void BattleRemainedUI::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0);
}

// Makes the screen on first use and again after UnLoad. Without a menu manager it returns null,
// and the next call tries again.
BattleRemainedUI* BattleRemainedUI::getInstance() {
  if (!uiInst || bDestroyed) {
    MenuManagerTorv* menus = MenuManagerTorv::Instance();
    uiInst = engine::Ref<BattleRemainedUI>(menus ? menus->CreateMenu<BattleRemainedUI>(true) : nullptr);
    bDestroyed = false;
  }
  return uiInst.Get();
}

void BattleRemainedUI::UnLoad() {
  if (MenuManagerTorv* menus = MenuManagerTorv::Instance()) menus->RemoveMenu<BattleRemainedUI>();
  uiInst = {};
  bDestroyed = true;
}

// Colour and outline depend on the share of time left, not on seconds. With 4 of 20 left the share
// is 0.2: the text is one fifth of the way from yellow to white, and the red outline swings by 3
// at frequency 4. With 8 left it swings by 1.5 at 2, and from 10 up the outline is black and
// still. A waiting time of zero counts as no time left.
BattleRemainedUI::Look BattleRemainedUI::LookFor(double left, double waitingTime) {
  Look look;
  const double share = waitingTime != 0 ? left / waitingTime : 0;
  look.text = base::Format("0:{0:00.00}", left);
  look.color = engine::Color::Lerp(kYellow, kWhite, std::clamp(static_cast<float>(share), 0.0f, 1.0f));
  if (share < 0.5) {
    look.outline = kRed;
    look.outlineAmplitude = share < 0.25 ? 3.0f : 1.5f;
    look.outlineFrequency = share < 0.25 ? 4.0f : 2.0f;
  } else {
    look.outline = kBlack;
  }
  return look;
}

void BattleRemainedUI::Show() {
  if (BattleStatsManager::instance().BattleMode() != eBattleMode::Pvp) return;
  if (!IsVisible()) SetVisible(true);
  if (!m_CanvasGroup) return;
  engine::FadeTo(*m_CanvasGroup, 1.0f, kFadeSeconds)
      ->OnComplete([self = engine::Ref<BattleRemainedUI>(this)] {
        // The screen may be gone by the time the fade completes, so the reference is tested before
        // the task starts on it.
        if (self) self->StartTask(self->Countdown());
      });
}

engine::Task BattleRemainedUI::Countdown() {
  const float y0 = m_LeftText ? m_LeftText->ShadowOffset().y : 0;
  while (true) {
    TorvATBDemo* driver = TorvATBDemo::Instance();
    ATBattleManager* manager = ATBattleManager::instance();
    ATBMonsterInfo* acting = manager ? manager->CurTurnATBMonsterInfo().Get() : nullptr;
    const bool running = driver && driver->GetCurState() == TorvATBDemo::eTorvDemoGameState::InGame;
    const double waited = acting ? acting->MonParam().m_Info.m_ATBInfo.m_DecisionTimer.floatValue() : 0;
    // A timer at zero counts as no running decision, so the countdown fades out then too.
    if (!running || !acting || waited <= 0) {
      if (m_LeftText) m_LeftText->SetText("0:0.00");
      if (m_CanvasGroup) engine::FadeTo(*m_CanvasGroup, 0.0f, kFadeSeconds);
      co_return;
    }
    const double waitingTime = AILib::SovoConstants::DECISION_WAITING_TIME();
    const double left = waitingTime - waited;
    const bool over = left < 0;
    if (over) SetVisible(false);
    if (m_LeftText) {
      const Look look = LookFor(left, waitingTime);
      m_LeftText->SetText(look.text);
      m_LeftText->SetColor(look.color);
      // Only x swings; y0 keeps the label's own vertical offset. Unscaled time keeps the shake's
      // pace independent of the battle's speed.
      const float x = look.outlineAmplitude > 0
                          ? look.outlineAmplitude * std::sin(GetTime().UnscaledNow() * look.outlineFrequency)
                          : 1.0f;
      m_LeftText->SetShadow(true, look.outline, {x, y0});
    }
    if (over) co_return;
    co_await engine::NextFrame();
  }
}
