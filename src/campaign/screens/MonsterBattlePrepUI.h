#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CanvasGroupRevealer;
class MonsterTeamController;
class MonsterTeamControllerWithPreviews;

// The two buttons of the monster management screen's battle-preparation view: fight at once with the
// saved team, or show that view of the management screen. The panels and team rows are the layout's.
class MonsterBattlePrepUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // Switches to the battle without any start check.
  void StartBattle();
  void ShowBattlePrepMenuManagement();

  engine::Ref<CanvasGroupRevealer> m_BattlePrepPanel, m_BattlePrepMonsterManagementPanel;
  engine::Ref<MonsterTeamController> m_MonsterTeamController;
  engine::Ref<MonsterTeamControllerWithPreviews> m_MonsterTeamControllwerWithPreviews;
};
