/*
 * Handles the attack button of the battle screens: it checks whether a battle may start, explains
 * a refusal, and otherwise sends the start requests and switches to battle mode. OpenBattlePrep
 * leads to DoAttack, through PVPAttack in a raid, and DoAttack acts on the check result already
 * stored in PVEManager. When stamina or keys are short, the player can go to the shop instead. The
 * battle screens are then switched off and a flag in ShopManager remembers which set to bring
 * back, which BackFromShop does.
 */
#include "campaign/screens/BattlePrepBtn.h"

#include <algorithm>
#include <array>

#include "app/AnalyticsManager.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVPManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "campaign/screens/PveListController.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "shop/store/ShopManager.h"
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

// Tutorial steps whose lesson ends with the press on attack.
constexpr int32_t kFirstAttackStep = 75;
constexpr int32_t kTeamLessonStep = 810;

void Toast(const std::string& text) {
  if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) pop->Show(text);
}

// Whether battle preparation is open (made and not disabled), which is when a start is reported; its
// panels, not the screen itself, are what shows.
bool SelectorOpen() {
  const auto* selector = MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>();
  return selector && selector->Object().ActiveInHierarchy();
}

// "Monsters_1" to "Monsters_3": the team as last shown, 0 for an empty slot.
std::array<int32_t, SavedTeamInfo::NUM_MONSTERS_PER_TEAM> ShownTeam() {
  std::array<int32_t, SavedTeamInfo::NUM_MONSTERS_PER_TEAM> ids{};
  if (const MonsterSlotsController* slots = MonsterSlotsController::Instance)
    for (size_t i = 0; i < ids.size() && i < slots->curMonsterIds.size(); ++i)
      ids.at(i) = std::max(0, slots->curMonsterIds.at(i));
  return ids;
}

// Looks the screen up without creating it, so a screen that was never opened is skipped.
template <class Screen>
void SetScreenActive(bool active) {
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<Screen>()) screen->Object().SetActive(active);
}

}  // namespace

void BattlePrepBtn::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_AttackBtn", m_AttackBtn);
  fields.Action("OpenBattlePrep", this, &BattlePrepBtn::OpenBattlePrep);
}

// Sorts a check result into start, purchase box or message. Short supplies do not stop a battle,
// and a result not named here counts as a message, so a newly added one never starts a battle by
// default.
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
  // During this tutorial step a saved default team of one monster or none makes the press do
  // nothing.
  if (TutorialManager::Instance()->CurStep() == kTeamLessonStep &&
      SavedTeamInfo::instance().GetMonsterIds(MonsterSlotsController::DEFAULT_TEAM_IDX, true).size() <= 1)
    return;  // the lesson waits for the second monster
  BattleStatsManager& battle = BattleStatsManager::instance();
  // Reset on each press that gets past the tutorial check, before the mode is looked at.
  battle.LastShowSubLevl = -1;
  if (battle.BattleMode() == eBattleMode::Pvp)
    PVPAttack();
  else
    DoAttack();
}

// Raids have two conditions of their own ahead of the common checks: the season must be open and
// the tutorial finished. The second one refuses without a message.
void BattlePrepBtn::PVPAttack() {
  const BattleStatsManager& battle = BattleStatsManager::instance();
  if (!battle.IsPvpOpen()) {
    // Held at zero because the break may have run out by the clock while IsPvpOpen still says
    // closed; the message then shows no negative time.
    const int64_t left = std::max<int64_t>(0, battle.PvpBreakEndTime() - GameTime::GetSecTime());
    Toast(base::Format(TextManager::GetInstance().GetText(kPvpBreakText),
                       GameTime::SecondToString(static_cast<int32_t>(left))));
    return;
  }
  if (!TutorialManager::Instance()->AllFinished()) return;
  DoAttack();
}

// Does not run the check itself but reads the stored result, so that has to be up to date before
// the button is pressed.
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
    // One result covers both currencies: in a raid the box speaks of keys, otherwise of stamina.
    case CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH: {
      const bool pvp = BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp;
      // The box can outlive the button (its screen closed behind it).
      engine::Ref<BattlePrepBtn> self(this);
      MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, texts.GetText(pvp ? kNoKeyTitle : kNoStaminaTitle),
                                    texts.GetText(pvp ? kNoKeyText : kNoStaminaText),
                                    [self] {
                                      if (self) self->GotoShopBuyStamina();
                                    },
                                    {});
      return;
    }
    default:
      break;
  }
  // Results with their own case have returned by now. Any other result that is not a start ends
  // here without a message or a battle.
  if (AnswerFor(result) == eAttackAnswer::Start) StartBattle();
}

// Expects that the checks have passed, as it makes none of its own. Requests and analytics go out
// before the mode switch at the end, while the opponent, level and team are still those of the
// preparation screens.
void BattlePrepBtn::StartBattle() {
  BattleStatsManager& battle = BattleStatsManager::instance();
  // Cleared for both modes before anything else, so buffs from an earlier opponent cannot carry
  // over; in a raid the new ones are requested below.
  battle.ClearLabBuff();
  const auto team = ShownTeam();
  if (battle.BattleMode() == eBattleMode::Pvp) {
    // Read once so that the start request, the buff request and the analytics event all name the
    // same opponent.
    const int32_t opponent = battle.PvpOppData().Uid;
    CityStatsManager::getInst()->SetShieldTime(0);  // attacking ends the player's own shield
    NetworkGame::RequestCostKeys();
    NetworkGame::RequestPvpStart(opponent);
    NetworkGame::RequestGetLabBuff(opponent);
    const PVPManager::PVP_OPEN_TYPE open = PVPManager::getInst()->m_PVPOpenType;
    // Only raids opened as a revenge mark the current log entry as avenged.
    if (open == PVPManager::PVP_OPEN_TYPE::REVENGE_ENTER ||
        open == PVPManager::PVP_OPEN_TYPE::REVENGE_IN_GLOBAL)
      BattleLogManager::Instance()->SetCurLogRevenged();
    if (SelectorOpen())
      AnalyticsManager::Instance().SetEvent(AnalyticsManager::Pvp_Start, "Opponent_ID", opponent,
                                            "Monsters_1", team.at(0), "Monsters_2", team.at(1), "Monsters_3",
                                            team.at(2));
  } else if (battle.BattleMode() == eBattleMode::Pve) {
    // Without level data the battle counts as a normal campaign one. The flag selects the table
    // for the stamina cost as well as the analytics event.
    const bool isEvent = battle.m_CurLevelData && battle.m_CurLevelData->IsEvent == 1;
    const ConfigLib::LevelData* level =
        ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType(battle.PveLevelId(), isEvent);
    // If the level is not in the table no stamina request is sent, yet the battle still starts.
    if (level) NetworkGame::RequestCostStamina(level->StaminaCost);
    TutorialManager& tutorial = *TutorialManager::Instance();
    // Both steps wait for this press, so it is reported here, once the battle is really starting,
    // and not when the button is first pressed.
    if (tutorial.CurStep() == kFirstAttackStep || tutorial.CurStep() == kTeamLessonStep)
      tutorial.TriggerFinish(eTutorialFinishCond::ClickAttackPve, -1);
    if (SelectorOpen())
      AnalyticsManager::Instance().SetEvent(
          isEvent ? AnalyticsManager::Event_Start : AnalyticsManager::Pve_Start, "Level_ID",
          battle.PveLevelId(), "Monsters_1", team.at(0), "Monsters_2", team.at(1), "Monsters_3", team.at(2));
  }
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Battle);
}

// Called from the yes button of the purchase box, possibly some time after it opened, so the mode
// is read again here.
void BattlePrepBtn::GotoShopBuyStamina() {
  const bool pvp = BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp;
  ShopManager& shop = *ShopManager::Instance();
  // The flag is still set while the player is away in the shop, so a second confirmation does not
  // open it again.
  if (pvp ? shop.InPvpJumpToBuyKey : shop.InPveJumpToBuyStamina) return;
  // The shop opens on its treasure tab at the key row in a raid, else at the stamina row.
  ScreenHandler_MainUI* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
  ShopData* opened = main ? main->OpenShop() : nullptr;
  // The battle screens are hidden only once the shop has opened; otherwise the player would be
  // left with neither.
  if (!opened) return;
  opened->SetJumpPos(ShopData::eShopTab::eTreasure, pvp ? ShopData::kJumpKeys : ShopData::kJumpStamina);
  StepAsideForShop(pvp);
}

// The flag and the hiding belong together: BackFromShop restores only the screens whose flag is
// set.
void BattlePrepBtn::StepAsideForShop(bool pvp) {
  ShopManager& shop = *ShopManager::Instance();
  (pvp ? shop.InPvpJumpToBuyKey : shop.InPveJumpToBuyStamina) = true;
  SetBattleScreensActive(pvp, false);
}

// Can be called after any shop visit. With neither flag set it changes nothing, and clearing both
// flags allows the next trip.
void BattlePrepBtn::BackFromShop() {
  ShopManager& shop = *ShopManager::Instance();
  if (shop.InPveJumpToBuyStamina) SetBattleScreensActive(false, true);
  if (shop.InPvpJumpToBuyKey) SetBattleScreensActive(true, true);
  shop.InPveJumpToBuyStamina = false;
  shop.InPvpJumpToBuyKey = false;
}

void BattlePrepBtn::SetBattleScreensActive(bool pvp, bool active) {
  if (pvp) {
    SetScreenActive<PvpUI>(active);
  } else {
    SetScreenActive<PveUI>(active);
    SetScreenActive<LevelSelectUI>(active);
    SetScreenActive<MapDetailUI>(active);
  }
  // Battle preparation serves both modes, so it is switched along with either set.
  SetScreenActive<MonsterSelectorUI>(active);
}
