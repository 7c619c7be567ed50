#pragma once

#include "campaign/PVEManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// The attack button of the level details and of the raid screen. A press acts on the last start check the
// attack team ran: a refusal says why (a toast, or the offer to buy stamina or keys), anything else sends
// the start and switches to the battle.
class BattlePrepBtn : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void OpenBattlePrep();
  void PVPAttack();
  void DoAttack();
  void GotoShopBuyStamina();
  // The shop opened from a missing stamina or key: the battle screens step aside (and the jump is marked
  // under way) until it closes, which brings them back and ends the jump.
  static void StepAsideForShop(bool pvp);
  static void BackFromShop();

  // What a press does for a start-check result; the refusals are shown, a start is sent.
  enum class eAttackAnswer { Start, Toast, BuyBox };
  static eAttackAnswer AnswerFor(CHECK_BATTLE_RESULT result);
  // The start itself, once the check has passed: lab buffs cleared; for a raid the shield ended, a key
  // charged, the raid announced and the opponent's lab buffs asked; the stamina of a campaign level; then
  // the switch to the battle.
  static void StartBattle();

  engine::Ref<engine::SceneObject> m_AttackBtn;

 private:
  static void SetBattleScreensActive(bool pvp, bool active);
};
