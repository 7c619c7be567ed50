/*
 * Fills a button with a monster's name and icon and passes its clicks first to the battle manager,
 * then to OnClicked listeners; parts absent from the template are skipped.
 */
#include "battle/screens/TargetButtonUI.h"

#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(TargetButtonUI);

void TargetButtonUI::Describe(engine::Fields& fields) {
  fields.Add("m_IconMon", m_IconMon)
      .Add("m_NameMon", m_NameMon)
      .Add("m_ButtonMon", m_ButtonMon)
      .Add("m_Revealer", m_Revealer);
}

void TargetButtonUI::RegisterMonInfo(ATBMonsterInfo& monInfo) {
  m_MonInfo = engine::Ref<ATBMonsterInfo>(&monInfo);
  if (m_NameMon) m_NameMon->SetText(monInfo.Name());
  if (m_IconMon) m_IconMon->SetSprite(monInfo.Icon);
  if (m_ButtonMon) {
    // Removing first keeps a single subscription when the button is registered again for another
    // monster; otherwise one click could run OnClick twice.
    m_ButtonMon->OnClick.Remove(this, &TargetButtonUI::OnClick);
    m_ButtonMon->OnClick.Add(this, &TargetButtonUI::OnClick);
  }
}

void TargetButtonUI::DeregisterMonInfo() {
  m_MonInfo = {};
  if (m_NameMon) m_NameMon->SetText(kNoName);
  if (m_IconMon) m_IconMon->SetSprite(nullptr);
  if (m_ButtonMon) m_ButtonMon->OnClick.Remove(this, &TargetButtonUI::OnClick);
}

void TargetButtonUI::OnClick() {
  TriggerOnClick();
}

void TargetButtonUI::TriggerOnClick() {
  ATBattleManager* manager = ATBattleManager::instance();
  if (manager && m_MonInfo) manager->OnMonsterClicked(m_MonInfo, false, false);
  // Raised even when there is no manager or registered monster, so listeners can't take it as
  // proof that a target was chosen.
  OnClicked.Raise(*this);
}

void TargetButtonUI::Unclick() {
  if (m_NameMon && m_MonInfo) m_NameMon->SetText(m_MonInfo->Name());
}
