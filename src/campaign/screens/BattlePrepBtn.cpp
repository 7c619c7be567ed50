#include "campaign/screens/BattlePrepBtn.h"

#include <algorithm>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/BattleStatsManager.h"
#include "datatables/texts/TextManager.h"
#include "engine/templates/Fields.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(BattlePrepBtn);

namespace {

constexpr int32_t kOppDefeatedText = 877;
constexpr int32_t kEventClosedText = 861;
constexpr int32_t kTrainerFullText = 864;
constexpr int32_t kNoStaminaTitle = 865;
constexpr int32_t kNoStaminaText = 863;
constexpr int32_t kNoKeyTitle = 875;
constexpr int32_t kNoKeyText = 874;
constexpr int32_t kPvpBreakText = 1204;

void Toast(const std::string& text) {
  if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) pop->Show(text);
}

}  // namespace

void BattlePrepBtn::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_AttackBtn", m_AttackBtn);
  fields.Action("OpenBattlePrep", this, &BattlePrepBtn::OpenBattlePrep);
}

BattlePrepBtn::eAttackAnswer BattlePrepBtn::AnswerFor(CHECK_BATTLE_RESULT result) {
  switch (result) {
    case CHECK_BATTLE_RESULT::SUCCESS:
    case CHECK_BATTLE_RESULT::SUPPLIES_NOT_ENOUGH:
    case CHECK_BATTLE_RESULT::FIRST_PVE:
      return eAttackAnswer::Start;
    case CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH:
      return eAttackAnswer::BuyBox;
    default:
      return eAttackAnswer::Toast;
  }
}

void BattlePrepBtn::OpenBattlePrep() {
  // PENDING(tutorial): at step 810 a press with at most one monster in team 0 is ignored
  BattleStatsManager& battle = BattleStatsManager::instance();
  battle.LastShowSubLevl = -1;
  if (battle.BattleMode() == eBattleMode::Pvp)
    PVPAttack();
  else
    DoAttack();
}

void BattlePrepBtn::PVPAttack() {
  const BattleStatsManager& battle = BattleStatsManager::instance();
  if (!battle.IsPvpOpen()) {
    const int64_t left = std::max<int64_t>(0, battle.PvpBreakEndTime() - GameTime::GetSecTime());
    Toast(base::Format(TextManager::GetInstance().GetText(kPvpBreakText),
                       GameTime::SecondToString(static_cast<int32_t>(left))));
    return;
  }
  if (!TutorialManager::Instance()->AllFinished()) return;
  DoAttack();
}

void BattlePrepBtn::DoAttack() {
  const TextManager& texts = TextManager::GetInstance();
  const CHECK_BATTLE_RESULT result = PVEManager::getInst()->battleResult;
  switch (result) {
    case CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER:
      Toast(texts.GetText("Warning_NoMonsters"));
      return;
    case CHECK_BATTLE_RESULT::PVP_OPP_HAS_DEFEATED:
      Toast(texts.GetText(kOppDefeatedText));
      return;
    case CHECK_BATTLE_RESULT::EVENT_NOT_AVAILABLE:
      Toast(texts.GetText(kEventClosedText));
      return;
    case CHECK_BATTLE_RESULT::TRAINER_FULL:
      Toast(texts.GetText(kTrainerFullText));
      return;
    case CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH: {
      const bool pvp = BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp;
      MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, texts.GetText(pvp ? kNoKeyTitle : kNoStaminaTitle),
                                    texts.GetText(pvp ? kNoKeyText : kNoStaminaText),
                                    [this] { GotoShopBuyStamina(); }, {});
      return;
    }
    default:
      break;
  }
  if (AnswerFor(result) == eAttackAnswer::Start) StartBattle();
}

void BattlePrepBtn::StartBattle() {
  BattleStatsManager& battle = BattleStatsManager::instance();
  battle.ClearLabBuff();
  if (battle.BattleMode() == eBattleMode::Pvp) {
    // PENDING(pvp): shield end to 0, RequestCostKeys, RequestPvpStart, RequestGetLabBuff, revenge mark
  } else if (battle.BattleMode() == eBattleMode::Pve && battle.m_CurLevelData) {
    NetworkGame::RequestCostStamina(battle.m_CurLevelData->StaminaCost);
    // PENDING(analytics): "Pve_Start" / "Event_Start" with the level id and the three team ids
  }
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Battle);
}

void BattlePrepBtn::GotoShopBuyStamina() {
  // PENDING(shop): ShopManager's jump flag, the shop on its treasure tab at the stamina (65) or key (67) row
  PVEManager::getInst()->JumpToShop();
}
