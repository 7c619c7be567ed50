// The result screen's ways out: play again with the same team, return to the city, and the hand-off to the
// level-up and star award screens once the reward row has been shown.

#include <cmath>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "app/tutorial/TutorialStep.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/ResultManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "campaign/results/StarAwardUI.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"

namespace {

// A repeat costs this share of the level's stamina, rounded up.
constexpr float kRepeatStaminaShare = 0.2f;

// Meant for a check that has already failed. Every result other than the two named here gets the
// stamina text, and SUCCESS would get it too, so callers must test for success first.
const char* FailureTextKey(CHECK_BATTLE_RESULT result) {
  switch (result) {
    case CHECK_BATTLE_RESULT::EVENT_NOT_AVAILABLE:
      return "PvE_MSG_LevelNotAvailable";
    case CHECK_BATTLE_RESULT::TRAINER_FULL:
      return "PvE_MSG_TrainerFull";
    default:
      return "PvE_MSG_NotEnoughStamina";
  }
}

// Serves both as the return button's last step and as the callback given to the failure message.
// Without a Bootstrap instance it does nothing.
void GoToCity() {
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Building);
}

// Gives null both for an unset button and for a button without an image, so one test in the caller
// covers both cases.
engine::UIImage* ButtonImage(const engine::Ref<engine::Button>& button) {
  return button ? button->Object().GetComponent<engine::UIImage>() : nullptr;
}

// The reward block's items, trainer cards and monsters into the player's collections, as the star award
// screen puts them there when it fills its rows.
void CreditStarBlock(const std::optional<TorvProtocol::PveStarData>& block) {
  // A reply need not carry all three star blocks. An absent one is skipped, so callers can pass
  // each block without looking first.
  if (!block) return;
  CardManager& cards = CardManager::Instance();
  // Resources among them are not items: they come with the server's totals in the result's reply.
  for (const auto* list : {&block->StarCards, &block->StarMCards})
    if (*list)
      for (const TorvProtocol::GeneralCardData& card : **list)
        if (card.Id >= ItemSlotBase::kFirstItemId) cards.AddCards(card);
  if (block->StarTrainerCards) {
    // New trainer cards are added with the force flag for as long as the tutorial is unfinished,
    // the same rule AddTrainerCard follows for ordinary rewards.
    const bool force = !TutorialManager::Instance()->AllFinished();
    for (const TorvProtocol::TrainerCardInfo& card : *block->StarTrainerCards)
      cards.AddTrainerCard(&card, force);
    // Runs once, after the whole list is in, so that the analysis sees all the new cards together.
    cards.Analy_AllTrainers();
  }
  if (block->StarMonsters) {
    MonsterInfoLibrary& monsters = MonsterInfoLibrary::instance();
    for (const TorvProtocol::MonsterData& monster : *block->StarMonsters) {
      monsters.AddOneMonster(monster);
      monsters.Analy_AllMonsters();
    }
  }
}

}  // namespace

// The kind of the current level decides which reply is looked at, and there is no fallback: an
// event level whose event reply holds no star reward gives null even if m_PVEResult is set.
// Without a current level the ordinary reply is used. The pointer belongs to the screen's own
// result member, so it must not be kept beyond it.
const TorvProtocol::BattleRewardReply* ScreenHandler_BattleResultUI::StarRewardReply() const {
  const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData;
  if (level && level->IsEvent == 1) {
    if (m_EventPveResult && ResultManager::CheckHaveStarReward(*m_EventPveResult))
      return m_EventPveResult.get();
  } else if (m_PVEResult && ResultManager::CheckHaveStarReward(*m_PVEResult)) {
    return m_PVEResult.get();
  }
  return nullptr;
}

// --- play again -------------------------------------------------------------------------------------------

void ScreenHandler_BattleResultUI::onClickPlayAgain() {
  SetShown(m_PlayAgainRoot, true);
  const CHECK_BATTLE_RESULT check = checkPlayAgainStatus();
  // The colour only tells the player how things stand when the panel opens. onConfirmPlayAgain
  // runs the check again and does not rely on this result.
  if (engine::UIImage* image = ButtonImage(m_BtnConfirmAgain)) {
    if (check == CHECK_BATTLE_RESULT::SUCCESS)
      UIUtility::RestoreColor(image);
    else
      UIUtility::ChangeToGrey(image);
  }
  const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData;
  const int32_t need = level ? level->StaminaCost : 0;
  if (m_TextStamina)
    ShowText(m_TextStamina.Get(), ClientUtils::GetStandardDualValueStringWithColor(
                                      CurrencyManager::Instance()->CurStaminaInfo().Points(), need));
}

// Checks the same saved team that SetMonsterInfo draws in the team row, so the answer is about the
// monsters the player sees.
CHECK_BATTLE_RESULT ScreenHandler_BattleResultUI::checkPlayAgainStatus() {
  return PVEManager::getInst()->CheckStartBattle(SavedTeamInfo::instance().GetMonsterIds(0, true), true);
}

void ScreenHandler_BattleResultUI::onConfirmPlayAgain() {
  SetShown(m_PlayAgainRoot, false);
  // Stamina or the event's availability may have changed while the panel was open, so the answer
  // is asked for anew at the moment of confirming.
  const CHECK_BATTLE_RESULT check = checkPlayAgainStatus();
  if (check == CHECK_BATTLE_RESULT::SUCCESS) {
    playAgain();
    return;
  }
  // The text is fetched here and copied into the lambda, because with a mask the lambda is handed
  // to Play and may run after this method has returned.
  const std::string text = TextManager::GetInstance().GetText(FailureTextKey(check));
  auto openMessage = [text] {
    if (auto* box = MenuManagerTorv::Instance()->CreateMenu<SimpleMsgUI>(true))
      box->RefreshUI(text, GoToCity);
  };
  // The mask is optional. Without it the message opens at once, so a failed repeat still tells the
  // player why.
  if (!m_FullScreenMask) {
    openMessage();
    return;
  }
  m_FullScreenMask->Object().SetActive(true);
  m_FullScreenMask->Play(openMessage);
}

void ScreenHandler_BattleResultUI::onCancelPlayAgain() {
  SetShown(m_PlayAgainRoot, false);
}

void ScreenHandler_BattleResultUI::playAgain() {
  BattleStatsManager& record = BattleStatsManager::instance();
  const ConfigLib::LevelData* current = record.m_CurLevelData;
  const bool isEvent = current && current->IsEvent == 1;
  // The level is looked up by id and by the event flag together. If no row is found no charge is
  // requested, but the steps below still run.
  if (const ConfigLib::LevelData* level =
          ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType(record.PveLevelId(), isEvent))
    NetworkGame::RequestCostStamina(RepeatStaminaCharge(level->StaminaCost));
  // Must come before the mode change: a player who repeats the level straight away may never have
  // seen the award screen, which would otherwise have put the star rewards into the collections.
  CreditStarRewardsOnLeave();
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Battle);
}

// Rounding up means that any level with a cost above zero charges at least 1. A cost of 12 gives
// 2.4 and is charged as 3, while a cost of 0 stays 0.
int32_t ScreenHandler_BattleResultUI::RepeatStaminaCharge(int32_t staminaCost) {
  return static_cast<int32_t>(std::ceil(static_cast<float>(staminaCost) * kRepeatStaminaShare));
}

// --- return -----------------------------------------------------------------------------------------------

void ScreenHandler_BattleResultUI::ClickReturnButton() {
  TutorialManager& tutorial = *TutorialManager::Instance();
  // At this tutorial step the press is swallowed before anything is credited, so a later press
  // that does leave still finds the star rewards uncredited.
  if (!tutorial.AllFinished() && tutorial.CurSubStep() == TutorialStep::FIRST_PVE::LAST_DIALOGUE) return;
  CreditStarRewardsOnLeave();
  GoToCity();
}

// --- hand-offs --------------------------------------------------------------------------------------------

engine::Task ScreenHandler_BattleResultUI::StarAwardHandOff() {
  // SetRewardCards must have run before this starts, since it works out the time the whole reward
  // row needs. An earlier start would wait for a stale length.
  co_await engine::Seconds(m_fTrainerTotalTime);
  CityStatsManager& stats = *CityStatsManager::getInst();
  // A level-up takes precedence. On that branch only its rewards are requested, and the star award
  // is not opened from here.
  if (stats.IsPlayLevUp)
    NetworkGame::RequestGetPlayerLevUpRewards();
  else
    CheckShowStarAward();
}

// Returns true only when the award screen has taken over. Each refusal comes before the credited
// flag is set, so CreditStarRewardsOnLeave can still deliver the rewards.
bool ScreenHandler_BattleResultUI::CheckShowStarAward() {
  if (BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp) return false;
  const TorvProtocol::BattleRewardReply* reply = StarRewardReply();
  if (!reply || m_ResultType != RESULT_TYPE::PVE) return false;
  if (m_StarRewardsCredited) return false;
  StarAwardUI* award = StarAwardUI::getInstance();
  if (!award) return false;
  // The award screen puts the rewards into the collections as it fills its rows.
  m_StarRewardsCredited = true;
  // StarRewardReply returns the base type, while RefreshUI is given the full event or ordinary
  // result. Comparing the pointers tells which of the two members the reply came from.
  if (m_EventPveResult && reply == m_EventPveResult.get())
    award->RefreshUI(*m_EventPveResult, m_PveClientResult);
  else
    award->RefreshUI(*m_PVEResult, m_PveClientResult);
  ClearStepFun(&ScreenHandler_BattleResultUI::ShowPlayerInfoStep2);
  return true;
}

// The counterpart of CheckShowStarAward for a player who leaves without the award screen. Both
// share m_StarRewardsCredited, so whichever comes first delivers the rewards and the other does
// nothing.
void ScreenHandler_BattleResultUI::CreditStarRewardsOnLeave() {
  if (m_StarRewardsCredited || m_ResultType != RESULT_TYPE::PVE) return;
  const TorvProtocol::BattleRewardReply* reply = StarRewardReply();
  if (!reply) return;
  // Set before the blocks are credited, so a second way out taken afterwards cannot add the same
  // rewards again.
  m_StarRewardsCredited = true;
  CreditStarBlock(reply->sFirstStarRewards);
  CreditStarBlock(reply->sSecondStarRewards);
  CreditStarBlock(reply->sThirdStarRewards);
}

// Pauses the running sequence only while this screen is visible. ResumeTween is the other half and
// plays it on without that test.
void ScreenHandler_BattleResultUI::PlayerLevelUp() {
  if (IsVisible() && m_Seq) m_Seq->Pause();
}

void ScreenHandler_BattleResultUI::ResumeTween() {
  if (m_Seq) m_Seq->Play();
}
