/*
 * Shows the level-up popup and then hands control to whatever the level-up held back. RefreshUI
 * sets the level and starts Reveal, a coroutine that may first wait for a building's completion,
 * then shows the rewards and plays two animations in turn. Confirm, CloseWindow and the back key
 * all end in OnClickConfirm, which runs ContinueAfterLevelUp and closes the popup. Flags in
 * CityStatsManager steer both halves: one delays the reveal, others choose what follows, and each
 * is cleared once it has been acted on.
 */
#include "shop/rewards/PlayerLevelUpUI.h"

#include "app/modes/Bootstrap.h"
#include "base/Format.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_BuildingUnlock.h"
#include "collection/model/Cards.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "protocol/session/ProfileCommands.h"
#include "ui/ButtonComponents.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(PlayerLevelUpReward);
TORV_COMPONENT(PlayerLevelUpUI);
TORV_SCREEN(PlayerLevelUpUI, "PlayerLevelUpUI");

using TorvProtocol::GeneralCardData;
using TorvProtocol::R_GetUpgradeRewards;

namespace {

// An amount of zero or less hides the item, so a grant of Gold 500 and Faith 0 shows the gold item
// with 500 and no faith item.
void ShowReward(const engine::Ref<PlayerLevelUpReward>& item, int32_t amount) {
  if (!item) return;
  item->Object().SetActive(amount > 0);
  if (amount > 0) item->SetNum(amount);
}

}  // namespace

// --- one reward
// ----------------------------------------------------------------------------------------------

void PlayerLevelUpReward::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("ImageIcon", ImageIcon).Add("TextNum", TextNum);
}

void PlayerLevelUpReward::SetNum(int num) {
  ShowText(TextNum.Get(), base::Format("{0}", num));
}

void PlayerLevelUpReward::SetRewardData(const GeneralCardData& card) {
  // A temporary GeneralCard is built only to find the icon for the card's id; the count is taken
  // straight from the record.
  const GeneralCard item(card.Id, card.Num);
  if (ImageIcon) ImageIcon->SetSprite(item.Icon());
  SetNum(card.Num);
}

// --- the popup
// -----------------------------------------------------------------------------------------------

void PlayerLevelUpUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel).Add("RewardGold", RewardGold).Add("RewardFaith", RewardFaith);
  fields.Add("RewardDiamond", RewardDiamond).Add("RewardMedal", RewardMedal).Add("RewardList", RewardList);
  fields.Add("Anim", Anim).Add("BtnConfirm", BtnConfirm).Add("Sound", Sound).Add("TxtLevel", TxtLevel);
  fields.Action("OnClickConfirm", this, &PlayerLevelUpUI::OnClickConfirm);
  fields.Action("CloseWindow", this, &PlayerLevelUpUI::CloseWindow);
}

void PlayerLevelUpUI::RefreshUI(const R_GetUpgradeRewards& reply) {
  CityStatsManager::getInst()->IsPlayLevUp = false;
  // The level comes from CityStatsManager, not from the reply, so it is the level held there when
  // the popup is refreshed.
  ShowText(TxtLevel.Get(), base::Format("{0}", CityStatsManager::getInst()->PlayerLevel()));
  // Parts the reply lacks become an empty ResData or an empty card list, so Reveal need not test
  // for them.
  StartTask(Reveal(reply.sAddSource.value_or(TorvProtocol::ResData{}),
                   reply.sCards.value_or(std::vector<GeneralCardData>{})));
}

// Both parameters are taken by value because the coroutine goes on after RefreshUI has returned,
// when the reply it was given may no longer exist.
engine::Task PlayerLevelUpUI::Reveal(TorvProtocol::ResData gained, std::vector<GeneralCardData> cards) {
  CityStatsManager& stats = *CityStatsManager::getInst();
  // Only outside battle does a finished building hold the popup back: the panel stays hidden for
  // 2.5 seconds and is then shown. In battle the popup appears at once.
  if (Bootstrap::sCurrentMode != eGameMode::Battle && stats.BuildingComplete) {
    if (m_PopPanel) m_PopPanel->HidePanel(true);
    co_await engine::Seconds(kAfterBuildingSeconds);
  }
  if (Sound) Sound->PlaySoundDelay();
  // Cleared after the test above and on both paths, so one completed building delays one popup at
  // most.
  stats.BuildingComplete = false;
  if (m_PopPanel) m_PopPanel->ShowPanel(false, true);
  if (Anim) Anim->Play("levelup2");

  ShowReward(RewardGold, gained.Gold);
  ShowReward(RewardFaith, gained.Faith);
  ShowReward(RewardDiamond, gained.Diamond);
  ShowReward(RewardMedal, gained.Medals);
  if (!cards.empty()) {
    // Cards fill the slots in order and spare slots are hidden. With 2 cards and 4 slots, slots 0
    // and 1 are filled, 2 and 3 hidden; cards beyond the last slot are not shown.
    for (size_t j = 0; j < RewardList.size(); ++j) {
      if (!RewardList[j]) continue;
      RewardList[j]->Object().SetActive(j < cards.size());
      if (j < cards.size()) RewardList[j]->SetRewardData(cards[j]);
    }
  }

  // The second animation starts 0.34 seconds after the first was started, by the clock and not by
  // the first one's end.
  co_await engine::Seconds(kSecondBeatSeconds);
  if (Anim) Anim->Play("levelup3");
}

// Takes the first case that applies and returns, so the order is a priority: battle, city hall,
// residence, then the building's tutorial hook. It is static and works from shared state alone, so
// it needs no open popup.
void PlayerLevelUpUI::ContinueAfterLevelUp() {
  CityStatsManager& stats = *CityStatsManager::getInst();
  // The city flags are left untouched here, so a city hall or residence upgrade stays pending for
  // a later call outside battle.
  if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    if (auto* result = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BattleResultUI>())
      result->CheckShowStarAward();
    return;
  }
  if (stats.IsCityHallUpComplete) {
    // Cleared before the menu is created, so the notice is used up even if CreateMenu returns
    // null.
    stats.IsCityHallUpComplete = false;
    if (auto* unlock = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BuildingUnlock>(true)) {
      unlock->ShowScreen();
      unlock->RefreshUI(false);
    }
    return;
  }
  if (stats.IsResidenceUpComplete) {
    // The check needs both population figures, so it must come before they are set to zero.
    stats.CheckMaxPopLv(stats.curPopulation, stats.lastPopulation, false);
    stats.IsResidenceUpComplete = false;
    stats.curPopulation = 0;
    stats.lastPopulation = 0;
    return;
  }
  if (BuildingHandler* building = BuildingHandlerManager::instance().GetHandler(stats.CurUpBuilding))
    building->TriggerTutor();
}

void PlayerLevelUpUI::OnClickConfirm() {
  // The follow-up is started before the popup closes.
  ContinueAfterLevelUp();
  MenuManagerTorv::Instance()->CloseMenu<PlayerLevelUpUI>(0);
}

void PlayerLevelUpUI::CloseWindow() {
  OnClickConfirm();
}

// Returning true marks the key as handled. Going through the confirm keeps the back key from
// skipping the follow-up.
bool PlayerLevelUpUI::HandleDeviceBack() {
  OnClickConfirm();
  return true;
}
