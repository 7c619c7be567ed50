/*
 * Forwards two named layout actions to other systems: one asks the app root to switch to battle
 * mode, the other asks the monster management screen to show its preparation view.
 */
#include "campaign/screens/MonsterBattlePrepUI.h"

#include "app/modes/Bootstrap.h"
#include "campaign/teams/MonsterTeamController.h"
#include "campaign/teams/MonsterTeamControllerWithPreviews.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(MonsterBattlePrepUI);

void MonsterBattlePrepUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_BattlePrepPanel", m_BattlePrepPanel)
      .Add("m_BattlePrepMonsterManagementPanel", m_BattlePrepMonsterManagementPanel);
  fields.Add("m_MonsterTeamController", m_MonsterTeamController)
      .Add("m_MonsterTeamControllwerWithPreviews", m_MonsterTeamControllwerWithPreviews);
  fields.Action("StartBattle", this, &MonsterBattlePrepUI::StartBattle);
  fields.Action("ShowBattlePrepMenuManagement", this, &MonsterBattlePrepUI::ShowBattlePrepMenuManagement);
}

void MonsterBattlePrepUI::StartBattle() {
  // Without a Bootstrap instance the press does nothing.
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Battle);
}

void MonsterBattlePrepUI::ShowBattlePrepMenuManagement() {
  // The screen is looked up, not created, so the press has an effect when the menu manager already
  // holds the management screen and is ignored otherwise.
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MonsterManagementUI>())
    screen->ShowBattlePrepMenuManagement();
}
