/*
 * Drives one monster's panel from that monster's own events. RegisterATBattleMonsterInfo fills the
 * static parts once and subscribes to the HP, break and state events, which then move the bars and
 * switch the panel between full and mini. Init has to run before that switching works, because
 * ShowFull and ShowMini return at once until it has. A tap goes the other way, from the panel to
 * the battle manager.
 */
#include "battle/screens/MonsterInfoUI.h"

#include "base/Format.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/BattleRemainedUI.h"
#include "battle/screens/BuffUIController.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/widgets/Sliders.h"

TORV_COMPONENT(MonsterInfoUI);

void MonsterInfoUI::Describe(engine::Fields& fields) {
  MonsterSlotBase::Describe(fields);
  fields.Add("m_BuffUIController", m_BuffUIController)
      .Add("m_Revealer", m_Revealer)
      .Add("m_MyTurnRevealer", m_MyTurnRevealer)
      .Add("m_HPSlider", m_HPSlider)
      .Add("m_BreakSlider", m_BreakSlider)
      .Add("m_SelectedEffect", m_SelectedEffect)
      .Add("m_StarTxt", m_StarTxt);
}

void MonsterInfoUI::Init() {
  if (m_Revealer) m_Revealer->Init(false);
  if (m_Button) {
    // Removing before adding leaves one subscription however often Init runs, so a tap is not
    // handled twice.
    m_Button->OnClick.Remove(this, &MonsterInfoUI::OnClicked);
    m_Button->OnClick.Add(this, &MonsterInfoUI::OnClicked);
  }
  m_Initialized = true;
}

void MonsterInfoUI::RegisterATBattleMonsterInfo(ATBMonsterInfo& monInfo) {
  m_RegisterdMonInfo = engine::Ref<ATBMonsterInfo>(&monInfo);
  if (m_StarTxt) m_StarTxt->SetText(base::Format("{0}", monInfo.Stars));
  SetAwakeLevel(monInfo.AwakenLevel);
  SetProfession(int(monInfo.MonsterClass()));
  SetLevel(monInfo.Level);
  SetIcon(monInfo.Icon);
  SetName(monInfo.Name());
  if (m_HPSlider) {
    // The range is set before the value, so the current HP is measured against this monster's
    // maximum: 300 of 1200 stands at a quarter.
    if (engine::Slider* bar = m_HPSlider->Slider()) bar->SetRange(0, monInfo.MaxHP());
    m_HPSlider->Value = monInfo.CurrentHP();
  }
  monInfo.OnHPChanged.Add(this, &MonsterInfoUI::OnHPChanged);
  if (m_BuffUIController) m_BuffUIController->RegisterMonsterInfo(monInfo);
  if (m_BreakSlider && m_BreakSlider->Slider()) m_BreakSlider->Slider()->SetRange(0, monInfo.MaxBreak());
  monInfo.OnBreakChanged.Add(this, &MonsterInfoUI::OnBreakChanged);
  monInfo.OnStateChanged.Add(this, &MonsterInfoUI::OnMonInfoStateChanged);
}

void MonsterInfoUI::OnHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue) {
  (void)monster;
  (void)prevValue;
  if (m_HPSlider) m_HPSlider->Value = neoValue;
}

void MonsterInfoUI::OnBreakChanged(ATBMonsterInfo& monster, float neoValue, float prevValue) {
  (void)monster;
  (void)prevValue;
  if (m_BreakSlider) m_BreakSlider->Value = neoValue;
}

void MonsterInfoUI::OnMonInfoStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo,
                                          ATBMonsterInfo::eState old) {
  ATBattleManager* manager = ATBattleManager::instance();
  // The new state is tested first. Entering MyTurn makes this monster the current one, leaving it
  // clears the manager's current monster, and a change between two other states does nothing here.
  if (neo == ATBMonsterInfo::eState::MyTurn) {
    if (manager) manager->SetCurTurnATBMonsterInfo(engine::Ref<ATBMonsterInfo>(&monster));
    if (BattleRemainedUI* countdown = BattleRemainedUI::getInstance()) countdown->Show();
    ShowFull();
  } else if (old == ATBMonsterInfo::eState::MyTurn) {
    if (manager) manager->SetCurTurnATBMonsterInfo({});
    ShowMini();
  }
}

void MonsterInfoUI::ShowPanel() {
  if (m_Revealer) m_Revealer->ShowPanel();
}

void MonsterInfoUI::SetRevealerTime(float seconds) {
  if (m_Revealer) m_Revealer->m_RevealTime = seconds;
}

void MonsterInfoUI::ShowFull() {
  // Before Init neither the revealer nor the listeners of OnShowFull hear of the call.
  if (!m_Initialized) return;
  if (m_MyTurnRevealer) m_MyTurnRevealer->ShowPanel();
  if (m_SelectedEffect)
    m_SelectedEffect->SetActive(true);
  else
    DebugUtils::Error("m_SelectedEffect is null");
  // Raised last, so listeners find the panel's own parts already switched.
  OnShowFull.Raise(*this);
}

void MonsterInfoUI::ShowMini() {
  if (!m_Initialized) return;
  if (m_MyTurnRevealer) m_MyTurnRevealer->HidePanel();
  if (m_SelectedEffect) m_SelectedEffect->SetActive(false);
  OnShowMini.Raise(*this);
}

void MonsterInfoUI::OnClicked() {
  ATBattleManager* manager = ATBattleManager::instance();
  // Without a registered monster there is nothing to hand over and the tap is dropped.
  if (manager && m_RegisterdMonInfo) manager->OnMonsterClicked(m_RegisterdMonInfo, false, false);
}
