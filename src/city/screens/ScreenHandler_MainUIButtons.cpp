// What the main screen's buttons open: the menus, the ranking, the logs, the shop at a tab, the purchases
// of each counter, the missions and rewards, the collection and the alliance's monster loans.

#include "city/screens/ScreenHandler_MainUI.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/modes/Bootstrap.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/WebView.h"
#include "app/sound/SovoSound.h"
#include "campaign/defence/ScreenHandler_DefendingGuardians.h"
#include "campaign/logs/BattleLogUI.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "collection/items/ItemsData.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/services/Store.h"
#include "foundation/DebugUtils.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/rewards/ScreenHandler_NovicePackageUI.h"
#include "shop/rewards/SignInManager.h"
#include "shop/rewards/signin/MonthRewardsUI.h"
#include "social/alliance/ScreenHandler_AllianceUI.h"
#include "social/alliance/UIMonsterRequest.h"
#include "social/details/PlayerDetailsUI.h"
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"
#include "ui/MenuManager.h"
#include "ui/UI_Event.h"
#include "ui/boxes/MsgBox.h"

namespace {

// The shop opened from here draws above the main screen's own boxes.
constexpr int32_t kShopSortingOrder = 400;
// Shared by the log lines of the monster loan, from the request to either outcome, so they stand
// out together in the log.
const engine::Color kAllianceLog = engine::Color::Hex(0xFFD35C);
// The builders' hut, where more builders are bought.
constexpr int kBuilderHutId = 51;

}  // namespace

// Works as a toggle. FindMenu only looks the menu up, so checking its state creates nothing; the
// menu's own state picks the branch, not showLeftMenu, which can lag behind when the menu closes
// some other way.
void ScreenHandler_MainUI::OnClickLeftMenuIcon() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  auto* menu = menus->FindMenu<ScreenHandler_LeftMenuUI>();
  // A menu still closing counts as closed: the button opens it again at once.
  if (!menu || !menu->UIEnabled() || menu->IsHidden()) {
    // Read again only by the closing branch below: it plays the deselect sound while this is set,
    // then clears it. A menu found open with the flag clear is hidden without that sound.
    showLeftMenu = true;
    // The button's own sound plays with its click.
    if ((menu = menus->CreateMenu<ScreenHandler_LeftMenuUI>(true))) menu->ShowScreen();
    // Opening the menu drops the selected building; closing it leaves the selection alone.
    BuildingHandlerManager::instance().SetSelectedBuilding(nullptr);
    return;
  }
  // Reached only with a menu that exists, is enabled and is not already hiding.
  menu->HideScreen();
  if (showLeftMenu) {
    SovoSound::Instance().PlaySoundFx(SoundDefine::general_button_deselect_002);
    showLeftMenu = false;
  }
}
// Battle and the shop are also opened from code: while the tutorial's lock holds, they open only when the
// step lets them through, however they are asked.
bool ScreenHandler_MainUI::LockedByTutorial(const engine::Ref<engine::SceneObject>& button) {
  // A bound button is judged by UI_Event for that very object, so a step can let one button
  // through and hold the rest. With no button bound there is nothing to ask about, and the global
  // flag alone decides: while sDisableEvent is true, the action is refused.
  return button ? UI_Event::LockedOut(*button) : UI_Event::sDisableEvent;
}

void ScreenHandler_MainUI::OnClickRightMenuIcon() {
  if (auto* menu = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_RightMenuUI>(true))
    menu->ShowScreen();
}
// The ranking is shown by activating its object directly, not through ShowScreen as most menus
// here are.
void ScreenHandler_MainUI::OnClickLeaderboardIcon() {
  if (auto* ranking = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeaderboardUI>(true))
    ranking->Object().SetActive(true);
}
// The games service is optional: where none is installed, the tap does nothing.
void ScreenHandler_MainUI::OnClickAchievementsIcon() {
  if (engine::GamesService* games = engine::Services::Installed().games) games->ShowAchievements();
}
void ScreenHandler_MainUI::OnClickBattleLogIcon() {
  if (auto* logs = MenuManagerTorv::Instance()->CreateMenu<BattleLogUI>(true)) logs->ShowScreen();
}
// OnDisplayPlayerDetailsPanel returns nothing, so the panel it creates is fetched again with
// FindMenu. That call has to come first, or the lookup could find no panel to fill.
void ScreenHandler_MainUI::OnDisplayPlayerStatsPanel() {
  OnDisplayPlayerDetailsPanel();
  PlayerDetailsUI* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>();
  if (!details) return;
  // Raised only after the panel is known to exist, because this method has no step of its own that
  // takes the hint down.
  MsgBox::Instance().OpenWaitingHint();
  if (Bootstrap::sCurrentMode == eGameMode::Visit) {
    // On a visit the panel describes the city's owner, so it takes the friend's id and turns the
    // alliance button off; in every other mode it takes the player's own id.
    details->OnUpdatePlayerInfo(AccountManager::instance().FriendAccountInfo().UId, true);
    details->OnUpdateAllianceButton(false);
  } else {
    details->OnUpdatePlayerInfo(AccountManager::instance().AccountInfo().mUId(), true);
    details->OnUpdateAllianceButton(true);
  }
}
void ScreenHandler_MainUI::OnClickBuyDiamond() {
  OpenShopAt(ShopData::eShopTab::eTreasure, ShopData::kJumpDiamonds);
}
// Builders are not sold through a shop row like the other counters: this leads to the building
// list at the hut, id 51.
void ScreenHandler_MainUI::OnClickBuyConstruction() {
  MissionsManager::getInst()->GoToBuildingList(kBuilderHutId);
}
void ScreenHandler_MainUI::OnClickBuyGold() {
  OpenShopAt(ShopData::eShopTab::eTreasure, ShopData::kJumpGold);
}
void ScreenHandler_MainUI::OnClickBuyFaith() {
  OpenShopAt(ShopData::eShopTab::eTreasure, ShopData::kJumpFaith);
}
void ScreenHandler_MainUI::OnClickBuyStamina() {
  OpenShopAt(ShopData::eShopTab::eTreasure, ShopData::kJumpStamina);
}
void ScreenHandler_MainUI::OnClickBuyKey() {
  OpenShopAt(ShopData::eShopTab::eTreasure, ShopData::kJumpKeys);
}
// The lock is tested before CreateMenu, so a refused call leaves no menu behind. The battle mode
// screen then handles the tap itself.
void ScreenHandler_MainUI::OnClickAttackIcon() {
  if (LockedByTutorial(BtnAttack)) return;
  if (auto* modes = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_SelectBattleModeUI>(true))
    modes->OnClickAttackIcon();
}
// Only sends the request, marked as coming from a tap; the calendar is not opened here but by
// OpenDailyReward.
void ScreenHandler_MainUI::OnClickRewardIcon() {
  NetworkGame::RequestSignawardGetDays(SignInManager::CLICK_UI);
}
void ScreenHandler_MainUI::OnClickAnnouncement() {
  if (auto* announcement = MenuManagerTorv::Instance()->CreateMenu<TheannouncementUI>(false))
    announcement->SetVisible(true);
}
void ScreenHandler_MainUI::OnClickAllianceIcon() {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_AllianceUI>(true);
  if (!screen) return;
  screen->ShowScreen();
  screen->ShowMyAlliance();
}
void ScreenHandler_MainUI::OnClickShopIcon() {
  if (LockedByTutorial(BtnShop)) return;
  OpenShop();
}
// The sorting order is set before the shop is shown, so it already lies above the main screen when
// it appears. Callers must check for null.
ShopData* ScreenHandler_MainUI::OpenShop() {
  ShopData* shop = MenuManagerTorv::Instance()->CreateMenu<ShopData>(true);
  if (!shop) return nullptr;
  shop->SetSortingOrder(kShopSortingOrder);
  shop->ShowScreen();
  return shop;
}
// The jump is applied to a shop that is already open. A tap on the gold counter, for example,
// arrives as eTreasure with kJumpGold; if no shop could be made, the jump is dropped.
void ScreenHandler_MainUI::OpenShopAt(ShopData::eShopTab tab, int32_t type) {
  if (ShopData* shop = OpenShop()) shop->SetJumpPos(tab, type);
}
void ScreenHandler_MainUI::OnClickCardManagementIcon() {
  if (auto* items = MenuManagerTorv::Instance()->CreateMenu<ItemsData>(true)) items->ShowScreen();
}
// The product is looked up afresh on each tap, so an offer the store no longer returns opens
// nothing. Init comes before ShowScreen so that the screen has its id and price when it appears.
void ScreenHandler_MainUI::OnClickBuyNovicePackage() {
  const engine::StoreProduct* product = NovicePackageProduct();
  if (!product) return;
  if (auto* offer = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_NovicePackageUI>(true)) {
    offer->Init(product->id, product->priceText);
    offer->ShowScreen();
  }
}
void ScreenHandler_MainUI::OnClickMissions() {
  MissionsManager::getInst()->OpenMissionsUI();
}
// Draws from the sign-in reply SignInManager already holds and asks the server for nothing.
void ScreenHandler_MainUI::OpenDailyReward() {
  if (auto* calendar = MenuManagerTorv::Instance()->CreateMenu<MonthRewardsUI>(true))
    calendar->RefreshUI(SignInManager::getInst()->m_R_SignawardGetDays, true, false);
}
// Switches the game straight to battle mode, while OnClickAttackIcon goes through the mode
// selection screen.
void ScreenHandler_MainUI::OnClickAttack() {
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Battle);
}
void ScreenHandler_MainUI::OnClickMonstersIcon() {
  ScreenHandler_MonsterManagementUI::Open();
}
void ScreenHandler_MainUI::OnClickAbout() {
  MenuManagerTorv::Instance()->CreateMenu<UIAbout>(true);
}
// Uses the same row value as OnClickBuyDiamond; the department is what tells the two jumps apart.
void ScreenHandler_MainUI::GotoShopDrawMonster() {
  OpenShopAt(ShopData::eShopTab::eMonster, ShopData::kJumpDiamonds);
}
void ScreenHandler_MainUI::OnDisplayPlayerDetailsPanel() {
  MenuManagerTorv::Instance()->CreateMenu<PlayerDetailsUI>(true);
}
void ScreenHandler_MainUI::OnClickDefendingMonsterIcon() {
  if (auto* editor = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_DefendingGuardians>(true))
    editor->ShowScreen();
}
void ScreenHandler_MainUI::OnClickMonsterRequestIcon() {
  RequestGetReinforecementInfo();
}
void ScreenHandler_MainUI::RequestGetReinforecementInfo() {
  DebugUtils::LogWithColor("Alliance::Getting Reinforecement Info", kAllianceLog);
  auto request = std::make_shared<TorvProtocol::R_AllianceGetReinforecementInfo>();
  // The reply arrives later, when this screen may already be destroyed. The callback therefore
  // captures a Ref and tests it, and a late reply is ignored.
  engine::Ref<ScreenHandler_MainUI> self(this);
  // The handler must be in place before the request is queued. The cast is to a reference, so a
  // reply of another type would throw std::bad_cast instead of giving null.
  request->m_pFunc = [self](TorvRequest& reply) {
    if (self)
      self->Response_GetReinforecementInfo(
          dynamic_cast<TorvProtocol::R_AllianceGetReinforecementInfo&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(request, true);
}
void ScreenHandler_MainUI::Response_GetReinforecementInfo(
    TorvProtocol::R_AllianceGetReinforecementInfo& reply) {
  // A loan counts only when the record is present and its Id is not 0. A missing record and one
  // with Id 0 both mean nothing is borrowed and lead to the request screen; an Id of 7 would lead
  // to the refusal.
  if (reply.sReinforcement && reply.sReinforcement->Id != 0) {
    DebugUtils::LogWithColor("Alliance::Found Reinforecement Info", kAllianceLog);
    MsgBox::Instance().OpenPopupMsg("You can only borrow one monster at a time!!!");
    return;
  }
  DebugUtils::LogWithColor("Alliance::No Reinforcement been made before", kAllianceLog);
  if (auto* request = MenuManagerTorv::Instance()->CreateMenu<UIMonsterRequest>(true)) request->ShowScreen();
}
