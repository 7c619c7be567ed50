/*
 * Runs the city's main HUD: its gauges, menu buttons, red points, tutorial arrows, newcomer hints
 * and the entry to the community hub. OnScreenInit wires the screen once, OnScreenShow lays it out
 * for the player's own city or a visited one, and OnUpdate keeps the parts that change by
 * themselves up to date. While tutorials run, the step and sub-step decide which buttons stand and
 * which may be tapped. The left, right, bottom and gem factory menus call in to hide the HUD's
 * panels and bring them back. The hub starts on the first tap, as a task that spans several frames
 * and shares its progress through member flags.
 */
#include "city/screens/ScreenHandler_MainUI.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "app/modes/Bootstrap.h"
#include "app/shell/WebView.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/PVEManager.h"
#include "campaign/PVPManager.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/CityCounters.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_BuildingUnlock.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "collection/ui/StorableItems.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/Store.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/ProfileCommands.h"
#include "shop/currency/CurrencyCounters.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/mail/GiftMailManager.h"
#include "shop/mail/SysMailManager.h"
#include "shop/rewards/AchievementManager.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/rewards/PlayerLevelUpUI.h"
#include "shop/rewards/SignInManager.h"
#include "shop/store/IAPManager.h"
#include "shop/store/ShopManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/UI_Event.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScreenHandler_MainUI);
TORV_SCREEN(ScreenHandler_MainUI, "MainUI");

namespace {

// Seconds from OnScreenInit to the city music, counted down by frame time in OnUpdate.
constexpr float kBgmDelay = 0.5f;
// The offer button's caption: the price and the time the offer has left.
constexpr int kNovicePackageCaption = 1040;
// The community hub: the analytics event of a tap, the prefix of the player's id there, and its waits.
constexpr std::string_view kHubEvent = "Community_Hub";
constexpr std::string_view kHubUserPrefix = "torv_";
constexpr float kHubSettleSeconds = 0.5f;
// One-second waits InitHub allows for the login's answer before it gives up.
constexpr int kHubLoginRetries = 3;
// The value of a mission's Status that RefershMissionStatus counts as finished.
constexpr int kMissionFinished = 2;
// Sample content for development.
constexpr std::string_view kMenuTesterTemplate = "MenuTester";
constexpr std::string_view kNoShopTester = "ShopTester is not enabled for testing.";

// The tutorial's steps and sub-steps after which, or at which, the buttons come.
constexpr int kStatusSubStep = 183;
// Compared with a strict greater-than: the attack button is absent at step 74 and present from
// step 75.
constexpr int kAttackStep = 74;
// An exact match, unlike the step above: at sub-step 751 alone the attack button takes taps during
// the tutorial.
constexpr int kAttackSubStep = 751;
constexpr int kMissionSubStep = 1000;
constexpr int kMissionFrameSubStep = 1001;
constexpr float kMissionFrameAlpha = 0.4f;
constexpr float kMissionFrameHalfBlink = 0.3f;
// The shop button appears past 401, so it is already there at 402, the first sub-step that lets
// its tap through.
constexpr int kShopSubStep = 401;
constexpr int kShopTapSubStep = 402;
constexpr int kShopTapLaterSubStep = 902;
constexpr int kBuildSubStep = 201;
// The factory's and the depot's builds go anywhere by a road, so they are no placement waits; Build still has
// to take their tap.
constexpr int kFreeBuildSubSteps[] = {652, 702};
constexpr int kShopArrowStep = 40;
constexpr int kShopArrowLaterStep = 90;
// A newcomer's hints: the mission button until the second section or the first mission is done, then the
// shop's free draw.
constexpr int32_t kHintHighestSection = 2;
constexpr int32_t kHintMissionId = 58;
constexpr int32_t kHintMissionLevel = 1;

// A panel the template left unset is skipped, so callers can pass every panel without a check of
// their own.
void ShowPanel(const engine::Ref<CanvasGroupRevealer>& panel, bool immediately = false) {
  if (panel) panel->ShowPanel(immediately);
}

void HidePanel(const engine::Ref<CanvasGroupRevealer>& panel, bool immediately = false) {
  if (panel) panel->HidePanel(immediately);
}

// No tutorial manager counts as finished, so the HUD then opens in full instead of staying locked.
bool AllTutorialsFinished() {
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial == nullptr || tutorial->AllFinished();
}

// A limit of zero means faith cannot be stored yet, and the gauge stays hidden. Every place that
// brings the gauge back asks this first.
bool FaithStorable() {
  return CurrencyManager::Instance()->FaithLimit > 0;
}

}  // namespace

// Ties the names used by the screen's template to members and click actions. The strings are
// separate from the C++ names: renaming a member is harmless, but changing a string breaks the
// link for any template that uses the old one. A new button needs both its field and its action
// here.
void ScreenHandler_MainUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MainPanel", m_MainPanel).Add("m_MainTopRightPanel", m_MainTopRightPanel);
  fields.Add("m_MainBotRightPanel", m_MainBotRightPanel).Add("m_MainBotLeftPanel", m_MainBotLeftPanel);
  fields.Add("m_MainTopLeftPanel", m_MainTopLeftPanel).Add("m_LeftMenuIcon", m_LeftMenuIcon);
  fields.Add("LeftPanelRedPoint", LeftPanelRedPoint).Add("m_RightMenuIcon", m_RightMenuIcon);
  fields.Add("TxtCityName", TxtCityName).Add("TxtPlayerName", TxtPlayerName).Add("userPicture", userPicture);
  fields.Add("TxtPlayerLevel", TxtPlayerLevel).Add("AchNotification", AchNotification);
  fields.Add("GoldGauge", GoldGauge).Add("FaithGauge", FaithGauge).Add("DiamondGauge", DiamondGauge);
  fields.Add("TopLeftGroup", TopLeftGroup).Add("BtnReturnCity", BtnReturnCity);
  fields.Add("BtnPlayerStatus", BtnPlayerStatus).Add("BtnAttack", BtnAttack).Add("BtnReward", BtnReward);
  fields.Add("BtnAlliance", BtnAlliance).Add("BtnShop", BtnShop).Add("BtnInventory", BtnInventory);
  fields.Add("BtnMission", BtnMission)
      .Add("BtnHub", BtnHub)
      .Add("HubNewHint", HubNewHint)
      .Add("BtnNovicePackage", BtnNovicePackage);
  fields.Add("NotifyBtnGroup", NotifyBtnGroup).Add("TutorialArrowBuild", TutorialArrowBuild);
  fields.Add("TutorialArrowShop", TutorialArrowShop).Add("TutorialArrowAttack", TutorialArrowAttack);
  fields.Add("TutorialFrameMission", TutorialFrameMission).Add("HintMission", HintMission);
  fields.Add("HintShop", HintShop)
      .Add("ShopRedPoint", ShopRedPoint)
      .Add("m_MissionRedPoint", m_MissionRedPoint);
  fields.Add("m_MonthDayRewardRedPoint", m_MonthDayRewardRedPoint).Add("m_MissionAniNew", m_MissionAniNew);
  fields.Add("m_MissionAniFinished", m_MissionAniFinished).Add("MissionLight", MissionLight);
  fields.Add("m_playerExp", m_playerExp).Add("m_Text", m_Text).Add("m_LoadTesters", m_LoadTesters);
  fields.Action("OnClickLeftMenuIcon", this, &ScreenHandler_MainUI::OnClickLeftMenuIcon);
  fields.Action("OnClickRightMenuIcon", this, &ScreenHandler_MainUI::OnClickRightMenuIcon);
  fields.Action("OnClickLeaderboardIcon", this, &ScreenHandler_MainUI::OnClickLeaderboardIcon);
  fields.Action("OnClickAchievementsIcon", this, &ScreenHandler_MainUI::OnClickAchievementsIcon);
  fields.Action("OnClickBattleLogIcon", this, &ScreenHandler_MainUI::OnClickBattleLogIcon);
  fields.Action("OnDisplayPlayerStatsPanel", this, &ScreenHandler_MainUI::OnDisplayPlayerStatsPanel);
  fields.Action("OnClickBuyDiamond", this, &ScreenHandler_MainUI::OnClickBuyDiamond);
  fields.Action("OnClickBuyConstruction", this, &ScreenHandler_MainUI::OnClickBuyConstruction);
  fields.Action("OnClickBuyGold", this, &ScreenHandler_MainUI::OnClickBuyGold);
  fields.Action("OnClickBuyFaith", this, &ScreenHandler_MainUI::OnClickBuyFaith);
  fields.Action("OnClickBuyStamina", this, &ScreenHandler_MainUI::OnClickBuyStamina);
  fields.Action("OnClickBuyKey", this, &ScreenHandler_MainUI::OnClickBuyKey);
  fields.Action("OnClickAttackIcon", this, &ScreenHandler_MainUI::OnClickAttackIcon);
  fields.Action("OnClickRewardIcon", this, &ScreenHandler_MainUI::OnClickRewardIcon);
  fields.Action("OnClickAnnouncement", this, &ScreenHandler_MainUI::OnClickAnnouncement);
  fields.Action("OnClickAllianceIcon", this, &ScreenHandler_MainUI::OnClickAllianceIcon);
  fields.Action("OnClickShopIcon", this, &ScreenHandler_MainUI::OnClickShopIcon);
  fields.Action("OnClickCardManagementIcon", this, &ScreenHandler_MainUI::OnClickCardManagementIcon);
  fields.Action("OnClickBuyNovicePackage", this, &ScreenHandler_MainUI::OnClickBuyNovicePackage);
  fields.Action("OnClickMissions", this, &ScreenHandler_MainUI::OnClickMissions);
  fields.Action("OpenDailyReward", this, &ScreenHandler_MainUI::OpenDailyReward);
  fields.Action("OnClickReturnCity", this, &ScreenHandler_MainUI::OnClickReturnCity);
  fields.Action("OnClickAttack", this, &ScreenHandler_MainUI::OnClickAttack);
  fields.Action("OnClickMonstersIcon", this, &ScreenHandler_MainUI::OnClickMonstersIcon);
  fields.Action("OnClickHub", this, &ScreenHandler_MainUI::OnClickHub);
  fields.Action("onToggleSupplyAndKeyTimer", this, &ScreenHandler_MainUI::onToggleSupplyAndKeyTimer);
  fields.Action("OpenGroupBtns", this, &ScreenHandler_MainUI::OpenGroupBtns);
  fields.Action("CloseGroupBtns", this, &ScreenHandler_MainUI::CloseGroupBtns);
}

// Both popup events are static and outlive this screen, while their handlers capture it. They have
// to come off here, or the next popup to open or close would call into a destroyed screen.
void ScreenHandler_MainUI::OnDestroy() {
  ScreenHandler_StructurePopupUI::OnInitialized.RemoveAll(this);
  ScreenHandler_StructurePopupUI::OnDestroyed.RemoveAll(this);
  ScreenHandlerUI5::OnDestroy();
}

// --- set-up and showing ---------------------------------------------------------------------------------

void ScreenHandler_MainUI::OnScreenInit() {
  // A second run would add the popup handlers again and restart the music delay, so set-up happens
  // once per screen.
  if (m_Initialised) return;
  m_Initialised = true;
  SetShown(BtnHub, AllTutorialsFinished());
  // A missing panel is only logged and set-up goes on. The later code copes because its show and
  // hide helpers skip unset references.
  const std::pair<const bool, const char*> required[] = {
      {bool(m_MainPanel), "Main panel missing. Please set in editor."},
      {bool(m_MainTopRightPanel), "m_MainTopRightPanel missing. Please set in editor."},
      {bool(m_MainBotRightPanel), "m_MainBotRightPanel missing. Please set in editor."},
      {bool(m_MainBotLeftPanel), "m_MainBotLeftPanel missing. Please set in editor."},
      {bool(m_MainTopLeftPanel), "m_MainTopLeftPanel missing. Please set in editor."},
      {bool(m_LeftMenuIcon), "m_LeftMenuIcon missing. Please set in editor."},
      {bool(m_RightMenuIcon), "m_RightMenuIcon missing. Please set in editor."},
  };
  for (const auto& [present, message] : required) {
    if (!present) DebugUtils::Error(message);
  }
  // The main panel becomes the revealer that the base class works with when the whole screen is
  // shown or hidden.
  if (m_MainPanel) SetPrimaryRevealer(m_MainPanel.Get());
  // Every button of the HUD clicks through its template action: all of them wait for the tutorial's leave.
  UI_Event::LockButtonsUnder(Object());
  // Sample content is loaded only when the template's m_LoadTesters flag asks for it.
  if (m_LoadTesters) InitTesters();
  ScreenHandler_StructurePopupUI::OnInitialized.Add(
      this, [this](ScreenHandler_StructurePopupUI& popup) { RegisterStructurePopupUI(&popup); });
  ScreenHandler_StructurePopupUI::OnDestroyed.Add(
      this, [this](ScreenHandler_StructurePopupUI& popup) { DeregisterStructurePopupUI(&popup); });
  ShowAchNotification(AchievementManager::Instance()->HasCompletedAch());

  // The names come from the player's own account at home and from the visited player's data on a
  // visit. In other modes the labels keep what the template gave them.
  if (Bootstrap::sCurrentMode == eGameMode::Building) {
    const AccountInfo& account = AccountManager::instance().AccountInfo();
    if (TxtPlayerName) TxtPlayerName->SetText(account.mNickName());
    if (TxtCityName) TxtCityName->SetText(account.mCityName());
  } else if (Bootstrap::sCurrentMode == eGameMode::Visit) {
    const TorvProtocol::UserInfoData& visited = AccountManager::instance().FriendAccountInfo();
    if (TxtPlayerName) TxtPlayerName->SetText(visited.NickName.value_or(""));
    if (TxtCityName) TxtCityName->SetText(visited.CHName.value_or(""));
  }
  // The avatar and the population level come later with this request's reply; nothing below waits
  // for them.
  RequestGetUserInfoInDetail();

  CurrencyManager& currencies = *CurrencyManager::Instance();
  // The key count alone decides whether the timers are toggled here: with 3 keys of 5 they are,
  // with 5 of 5 they are not. The call reaches the supplies display too.
  if (currencies.Keys() < currencies.GetKeyMaxCount()) onToggleSupplyAndKeyTimer();
  SetShown(LeftPanelRedPoint, false);
  SetShown(BtnMission, AllTutorialsFinished());
  // The loop goes over addresses so that the references themselves are not copied. These objects
  // start hidden whatever the template says; the refresh methods turn them on when their
  // conditions hold.
  for (const auto* off : {&TutorialArrowBuild, &TutorialArrowShop, &TutorialArrowAttack,
                          &TutorialFrameMission, &BtnPlayerStatus, &HintMission, &HintShop}) {
    SetShown(*off, false);
  }
  SetShown(ShopRedPoint, AllTutorialsFinished() && ShopManager::Instance()->ShowRedPoint());
  PVPManager::getInst()->UpdateSearchCost();
  // The manager refreshes its missions first, because the next call reads its lists to set this
  // screen's marks.
  MissionsManager::getInst()->RefreshMissionStatus();
  RefershMissionStatus();
  SignInManager::getInst()->CheckSetRedPoint(&Object());
  m_PlayBgmTimer = kBgmDelay;
  CityStatsManager* stats = CityStatsManager::getInst();
  stats->SetPlayerExp(stats->PlayerExp());
}

// Runs after set-up and picks one of two layouts. Both set the return button explicitly, so
// neither depends on what the template or an earlier showing left.
void ScreenHandler_MainUI::OnScreenShow() {
  // On a visit the panels vanish at once, without a fade, and the method leaves before the
  // tutorial refresh. OnUpdate also leaves early outside Building mode, so its own refresh does
  // not bring the home buttons back.
  if (Bootstrap::sCurrentMode == eGameMode::Visit) {
    HidePanel(m_MainTopRightPanel, true);
    HidePanel(m_MainBotRightPanel, true);
    HidePanel(m_MainBotLeftPanel, true);
    SetShown(TopLeftGroup, false);
    SetShown(BtnReturnCity, true);
    SetShown(m_LeftMenuIcon, false);
    SetShown(BtnPlayerStatus, true);
    SetShown(BtnMission, false);
    SetShown(BtnReward, false);
    SetShown(GoldGauge, false);
    SetShown(FaithGauge, false);
    SetShown(DiamondGauge, false);
    return;
  }
  SetShown(BtnReturnCity, false);
  RefreshResGauge();
  RefreshUIForTutorial();
}

void ScreenHandler_MainUI::OnUpdate() {
  const float delta = GetTime().DeltaTime();
  // Zero or less means the delay is over. The music starts on the frame that crosses zero, and the
  // outer test keeps later frames from starting it again: from 0.5 at 0.2 a frame, that is the
  // third frame.
  if (m_PlayBgmTimer > 0) {
    m_PlayBgmTimer -= delta;
    if (m_PlayBgmTimer <= 0) SovoSound::Instance().PlayBGM(SovoSound::BGMType::City, nullptr, true);
  }
  // The tests below concern the player's own city. The offer button is hidden here because
  // RefreshNovicePackage, which otherwise decides it, is not reached in other modes.
  if (Bootstrap::sCurrentMode != eGameMode::Building) {
    SetShown(BtnNovicePackage, false);
    return;
  }
  m_UIUpdateTimer += delta;
  // The red points ask several managers, so they are refreshed at an interval and not on each
  // frame. The left menu's point stands for any one of three things: unread system mail, unread
  // gift mail or at least one alliance request.
  if (m_UIUpdateTimer > UI_UPDATE_INTERVAL) {
    CityStatsManager* stats = CityStatsManager::getInst();
    SetShown(LeftPanelRedPoint, SysMailManager::Instance()->UnreadMailNum() > 0 ||
                                    GiftMailManager::Instance()->UnreadMailNum() > 0 ||
                                    (stats && stats->RequestAboutAllianceNum() >= 1));
    SetShown(ShopRedPoint, ShopManager::Instance()->ShowRedPoint());
    // The timer restarts from zero, so time past the interval is dropped and not carried into the
    // next round.
    m_UIUpdateTimer = 0;
  }
  // The tutorial can move on at any moment, hence a refresh per frame while it runs. Once all
  // tutorials are finished this call stops, and the finished layout has to come from a call made
  // elsewhere, such as the one in OnScreenShow.
  if (!AllTutorialsFinished()) RefreshUIForTutorial();
  RefreshNovicePackage();
  RefreshNewcomerHints();
}

// Works out both hints afresh on each call and keeps no state, so a hint goes out on the first
// frame its condition fails.
void ScreenHandler_MainUI::RefreshNewcomerHints() {
  const bool done = AllTutorialsFinished();
  const int32_t highest = PVEManager::getInst()->GetPassHighestSid();
  const bool firstMissionDone = MissionsManager::getInst()->IsMissionFinished(
      kHintMissionId, kHintMissionLevel, int(MissionsManager::CATEGORY_TYPE::NORMAL));
  // The mission hint goes out only when section 2 has been passed and the first mission is done.
  // Having passed section 3 with that mission still open keeps it on.
  SetShown(HintMission, done && (highest < kHintHighestSection || !firstMissionDone));
  // The shop hint needs a free draw and the first mission done, and ends once a section above 2 is
  // passed. With that mission done and a draw ready, section 1 shows both hints, section 2 the
  // shop's alone and section 3 none.
  SetShown(HintShop, done && ShopManager::Instance()->HasFreeChance() && highest <= kHintHighestSection &&
                         firstMissionDone);
}

// Shows the offer while it has time and purchases left and the store can name a price. It runs
// each frame in the player's city, which is what makes the countdown in the caption move.
void ScreenHandler_MainUI::RefreshNovicePackage() {
  const TorvProtocol::NovicePackageData& offer = ShopManager::Instance()->NoviceData;
  const int64_t left = offer.EndTime - GameTime::GetSecTime();
  // The store is searched only for an offer that still stands; an expired or used-up one gives
  // null and hides the button.
  const engine::StoreProduct* product = left > 0 && offer.LeftTimes > 0 ? NovicePackageProduct() : nullptr;
  // A product without a price text is held back, since the caption would have a gap where the
  // price belongs.
  const bool shown = product && !product->priceText.empty();
  SetShown(BtnNovicePackage, shown);
  if (!shown || !BtnNovicePackage) return;
  // The caption is the button's child named Info; a template without it still shows the button.
  // The time left is 64-bit and is capped at INT32_MAX before the cast, so a far-off end time
  // cannot wrap to a negative one.
  if (engine::SceneObject* caption = BtnNovicePackage->Find("Info"))
    ShowText(
        caption->GetComponent<engine::Label>(),
        base::Format(TextManager::GetInstance().GetText(kNovicePackageCaption), product->priceText,
                     GameTime::SecondToString(static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX)))));
}

// Goes through the payment table and gives the first row of the novice type that the store has a
// product for. A row of that type unknown to the store does not end the search. Null means there
// is no store or no match.
const engine::StoreProduct* ScreenHandler_MainUI::NovicePackageProduct() {
  IAPManager* store = IAPManager::Instance();
  if (!store) return nullptr;
  for (const auto& [id, row] : IAPManager::GetAllPaymentTableDatas()) {
    if (row.Type != IAPManager::kNovicePackageType) continue;
    if (const engine::StoreProduct* product = store->FindProductByPId(row)) return product;
  }
  return nullptr;
}

// The HUD does not close on the back key but asks whether to quit the game. True is returned at
// once, before the player has answered.
bool ScreenHandler_MainUI::HandleDeviceBack() {
  const TextManager& texts = TextManager::GetInstance();
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, texts.GetText("General_Title_ExitGame"),
      texts.GetText("General_ConfirmationMSG_ExitGame"), [this] { onConfirmQuit(); },
      [] { MsgBox::Instance().CloseMsgBox(); });
  return true;
}

void ScreenHandler_MainUI::InitTesters() {
  // The template is looked up before it is instantiated, so a build without sample content gets a
  // warning and goes on without the tester.
  if (!GetScene().Templates() || !GetScene().Templates()->Has(kMenuTesterTemplate)) {
    DebugUtils::Warning("No sample-content template " + std::string(kMenuTesterTemplate));
    return;
  }
  engine::SceneObject& tester = GetScene().Instantiate(kMenuTesterTemplate);
  m_ItemPanelTester = tester.GetComponent<ItemPanelTester>();
}

// This and the three methods after it have no shop tester to work with: each logs the same warning
// and leaves the panel untouched.
void ScreenHandler_MainUI::PopulateShieldsPanel(CanvasGroupRevealer&) {
  DebugUtils::Warning(kNoShopTester);
}

void ScreenHandler_MainUI::ClearShieldsPanel(CanvasGroupRevealer&) {
  DebugUtils::Warning(kNoShopTester);
}

void ScreenHandler_MainUI::PopulateTreasuresPanel(CanvasGroupRevealer&) {
  DebugUtils::Warning(kNoShopTester);
}

void ScreenHandler_MainUI::ClearTreasuresPanel(CanvasGroupRevealer&) {
  DebugUtils::Warning(kNoShopTester);
}

void ScreenHandler_MainUI::onConfirmQuit() {
  GetScene().RequestQuit();
}

// Sets the whole HUD from the tutorial's step, sub-step and branch, with nothing carried over from
// the previous call but the finished-missions flag and the mission frame's blink. Repeated calls
// at the same step give the same layout, which lets OnUpdate call it on each frame.
void ScreenHandler_MainUI::RefreshUIForTutorial() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  // While a level-up or building-unlock window is open the HUD stays as it is, including the lock
  // on taps.
  if (menus->FindMenu<PlayerLevelUpUI>() || menus->FindMenu<ScreenHandler_BuildingUnlock>()) return;
  TutorialManager* tutorial = TutorialManager::Instance();
  const bool done = tutorial == nullptr || tutorial->AllFinished();
  // Without a tutorial manager both numbers take the all-finished value, so the comparisons below
  // read as they would after the last step.
  const int step = tutorial ? tutorial->CurStep() : TutorialManager::kAllFinishedStep;
  const int subStep = tutorial ? tutorial->CurSubStep() : TutorialManager::kAllFinishedStep;
  const bool branch = tutorial && tutorial->Branch() != eTutorialBranch::Main;
  // One static switch blocks UI events for as long as a tutorial is unfinished. Buttons the
  // current step needs are let through one by one below. In this method it is released only by a
  // run that finds the tutorials finished.
  UI_Event::sDisableEvent = !done;
  // The exemption is written on each refresh, true or false, so a button loses it again as soon as
  // its sub-step has passed.
  auto letThrough = [](const engine::Ref<engine::SceneObject>& object, bool through) {
    if (object) UI_Event::Get(*object).IgnoreDisable = through;
  };
  SetShown(BtnPlayerStatus, done || subStep > kStatusSubStep);
  SetShown(TopLeftGroup, done);
  // Side branches need the left menu and the inventory, so those two come back in a branch while
  // the main line keeps them hidden.
  SetShown(m_LeftMenuIcon, done || branch);
  SetShown(BtnAttack, done || step > kAttackStep);
  letThrough(BtnAttack, subStep == kAttackSubStep);
  SetShown(BtnReward, false);
  SetShown(BtnAlliance, false);
  SetShown(BtnMission, subStep > kMissionSubStep);
  SetShown(BtnInventory, done || branch);
  SetShown(BtnShop, subStep > kShopSubStep);
  letThrough(BtnShop, subStep == kShopTapSubStep || subStep == kShopTapLaterSubStep);
  SetShown(m_RightMenuIcon, subStep > kBuildSubStep);
  // Two kinds of moment need the build menu: a placement the tutorial itself waits for, and
  // sub-steps 652 and 702, which are not such waits and are therefore listed by hand. Both open
  // the right menu's icon to taps and call for the build arrow.
  const bool waitsForBuilding =
      tutorial &&
      (tutorial->IsInWaitBuild() || std::find(std::begin(kFreeBuildSubSteps), std::end(kFreeBuildSubSteps),
                                              subStep) != std::end(kFreeBuildSubSteps));
  letThrough(m_RightMenuIcon, waitsForBuilding);
  const ScreenHandler_RightMenuUI* right = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_RightMenuUI>();
  // The right menu counts as away when it does not exist, is disabled or is inactive in the scene.
  // The arrow points at the icon that opens it, so it would only be in the way once the menu is
  // up.
  const bool rightMenuAway = !right || !right->UIEnabled() || !right->Object().ActiveInHierarchy();
  SetShown(TutorialArrowBuild, waitsForBuilding && rightMenuAway);
  // The shop and attack arrows follow the same pattern: each stands at its step and goes while the
  // menu it leads to is open.
  SetShown(TutorialArrowShop, (step == kShopArrowStep || step == kShopArrowLaterStep) &&
                                  !MenuManagerTorv::Instance()->IsMenuEnabled<ShopData>());
  SetShown(TutorialArrowAttack,
           subStep == kAttackSubStep &&
               !MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_SelectBattleModeUI>());
  ShowMissionFrame(subStep == kMissionFrameSubStep);
  // A branch that opens after the glow went on puts it out until the branch ends.
  SetShown(MissionLight, m_MissionsFinished && done);
}

// Turns the blinking frame on or off and may be called on each frame. The frame's own active state
// tells whether the blink is already running.
void ScreenHandler_MainUI::ShowMissionFrame(bool shown) {
  if (!TutorialFrameMission) return;
  if (!shown) {
    // The endless tween has to be killed by hand; hiding the image alone would leave it running.
    // The handle is then cleared so that a later hide does not kill it twice.
    if (m_MissionFrameBlink) m_MissionFrameBlink->Kill();
    m_MissionFrameBlink = nullptr;
    TutorialFrameMission->SetActive(false);
    return;
  }
  // Without this check the per-frame refresh would start a new tween each time and the frame would
  // stay close to full alpha.
  if (TutorialFrameMission->ActiveSelf()) return;
  TutorialFrameMission->SetActive(true);
  if (auto* image = TutorialFrameMission->GetComponent<engine::UIImage>()) {
    // The alpha is put back to 1 first, because an earlier blink may have been stopped anywhere
    // between 1 and 0.4.
    image->SetColor(image->GetColor().WithAlpha(1));
    m_MissionFrameBlink = engine::FadeTo(*image, kMissionFrameAlpha, kMissionFrameHalfBlink);
    // Minus one repeats without end and yoyo runs each second pass backwards: 0.3 seconds down to
    // 0.4 and 0.3 back up, so a full blink takes 0.6 seconds.
    m_MissionFrameBlink->SetLoops(-1, engine::LoopType::eYoyo);
  }
}

// --- what others call -------------------------------------------------------------------------------------

void ScreenHandler_MainUI::RefreshResGauge() {
  SetShown(FaithGauge, FaithStorable());
}

// The level also picks the player's title: the config gives a text key for the level, and the text
// manager turns that key into the words shown. Each widget is optional and is skipped when unset.
void ScreenHandler_MainUI::SetPlayerLevelExp(int level, float expProgress) {
  if (TxtPlayerLevel) TxtPlayerLevel->SetText(base::Format("{0}", level));
  if (m_playerExp) m_playerExp->SetFillAmount(expProgress);
  if (m_Text) {
    std::string key = ConfigLib::ConfigLibInterface::Instance().GetPlayerTitleByLevel(level);
    m_Text->SetText(TextManager::GetInstance().GetText(key));
  }
}

void ScreenHandler_MainUI::ShowAchNotification(bool show) {
  SetShown(AchNotification, show);
}

void ScreenHandler_MainUI::SetRedPoint(bool visible) {
  SetShown(m_MissionRedPoint, visible);
}

void ScreenHandler_MainUI::SetMonthDayRedPoint(bool visible) {
  SetShown(m_MonthDayRewardRedPoint, visible);
}

// Goes through the normal and daily missions and reduces them to two facts: whether one is
// finished and whether one is unread. Missing lists and empty records are passed over, so no
// missions at all turns every mark off.
void ScreenHandler_MainUI::RefershMissionStatus() {
  bool finished = false;
  bool unread = false;
  {
    const MissionsManager* missions = MissionsManager::getInst();
    for (auto category : {MissionsManager::CATEGORY_TYPE::NORMAL, MissionsManager::CATEGORY_TYPE::DAILY}) {
      const MissionsManager::MissionList* list = missions->CurrentList(int(category));
      if (!list) continue;
      for (const MissionsManager::MissionRecord& mission : *list) {
        if (!mission) continue;
        finished = finished || mission->Status == kMissionFinished;
        unread = unread || mission->Readed == 0;
      }
    }
  }
  SetShown(m_MissionAniFinished, finished);
  // Kept for RefreshUIForTutorial, which sets the same light again without going through the
  // lists.
  m_MissionsFinished = finished;
  SetShown(MissionLight, finished && AllTutorialsFinished());
  // Finished outranks new: with one finished and one unread mission only the finished mark shows,
  // and the new mark returns once none is finished.
  SetShown(m_MissionAniNew, unread && !finished);
}

// Asks the server for the player's own details, on a visit too, since the id is taken from the own
// account.
void ScreenHandler_MainUI::RequestGetUserInfoInDetail() {
  auto request = std::make_shared<TorvProtocol::R_GetUserInfoInDetail>();
  request->cUid = AccountManager::instance().AccountInfo().mUId();
  // The reply can come after this screen has gone. The callback therefore holds a checked
  // reference and not a bare pointer, and drops a reply that finds no screen.
  engine::Ref<ScreenHandler_MainUI> self(this);
  request->m_pFunc = [self](TorvRequest& reply) {
    if (self) self->Response_GetUserInfoInDetail(dynamic_cast<TorvProtocol::R_GetUserInfoInDetail&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(request, true);
}

void ScreenHandler_MainUI::Response_GetUserInfoInDetail(TorvProtocol::R_GetUserInfoInDetail& reply) {
  // The level is stored before the portrait is looked at, so a template without a portrait still
  // gets it into the city's stats.
  CityStatsManager::getInst()->SetMaxPopLv(reply.sMaxPopLv);
  if (!userPicture) return;
  // An avatar the bundle does not hold keeps the portrait as it is.
  if (auto sprite = UIUtility::Sprite("avatar_" + std::to_string(reply.sAvatar),
                                      int(SovoAssetBundleType::SpriteAvatar)))
    userPicture->SetSprite(std::move(sprite));
}

// Looks for each display among the screen's children and toggles whichever exist; one may be
// missing without stopping the other.
void ScreenHandler_MainUI::onToggleSupplyAndKeyTimer() {
  engine::SceneObject& root = Object();
  if (auto* keys = root.GetComponentInChildren<KeysCountDisplayer>(true)) keys->ToggleDisplayerTimer();
  if (auto* supplies = root.GetComponentInChildren<SuppliesCountDisplayer>(true))
    supplies->ToggleDisplayerTimer();
}

void ScreenHandler_MainUI::OpenGroupBtns() {
  SetShown(NotifyBtnGroup, true);
}

void ScreenHandler_MainUI::CloseGroupBtns() {
  SetShown(NotifyBtnGroup, false);
}

// --- layering ---------------------------------------------------------------------------------------------

void ScreenHandler_MainUI::OnLeftUIShown() {
  if (m_LeftMenuIcon) {
    if (auto* revealer = m_LeftMenuIcon->GetComponent<CanvasGroupRevealer>()) revealer->ShowPanel();
  }
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  if (auto* right = menus->FindMenu<ScreenHandler_RightMenuUI>()) right->HideScreen();
  if (auto* bottom = menus->FindMenu<ScreenHandler_BottomMenuUI>()) bottom->HideScreen();
  // The top right panel goes at once while the other three leave through their usual transition.
  HidePanel(m_MainTopRightPanel, true);
  HidePanel(m_MainBotRightPanel);
  HidePanel(m_MainBotLeftPanel);
  HidePanel(m_MainTopLeftPanel);
}

// The reverse of OnLeftUIShown for the HUD's own panels. The right and bottom menus hidden there
// are not reopened.
void ScreenHandler_MainUI::OnLeftUIHidden() {
  if (m_LeftMenuIcon) {
    if (auto* revealer = m_LeftMenuIcon->GetComponent<CanvasGroupRevealer>()) revealer->HidePanel();
  }
  ShowPanel(m_MainTopRightPanel);
  ShowPanel(m_MainBotRightPanel);
  ShowPanel(m_MainBotLeftPanel);
  ShowPanel(m_MainTopLeftPanel);
}

void ScreenHandler_MainUI::OnRightUIShown() {
  if (auto* left = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuUI>()) left->HideScreen();
  if (auto* bottom = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>())
    bottom->HideScreen();
}

// Shares the left menu's way back, so a change to OnLeftUIHidden also changes what happens when
// the right menu closes. The faith gauge is then decided anew.
void ScreenHandler_MainUI::OnRightUIHidden() {
  OnLeftUIHidden();
  SetShown(FaithGauge, FaithStorable());
}

// The bottom menu also takes away the left menu's icon and the faith gauge. These are switched off
// as objects and not faded, so OnBottomUIHidden has to switch them on again.
void ScreenHandler_MainUI::OnBottomUIShown() {
  HidePanel(m_MainTopRightPanel, true);
  HidePanel(m_MainBotRightPanel);
  HidePanel(m_MainBotLeftPanel);
  HidePanel(m_MainTopLeftPanel);
  SetShown(m_LeftMenuIcon, false);
  SetShown(FaithGauge, false);
}

void ScreenHandler_MainUI::OnBottomUIHidden() {
  ShowPanel(m_MainTopRightPanel);
  ShowPanel(m_MainBotRightPanel);
  ShowPanel(m_MainBotLeftPanel);
  ShowPanel(m_MainTopLeftPanel);
  SetShown(m_LeftMenuIcon, true);
  // The gauge is not simply switched back on: a player who cannot store faith yet must not see it
  // after closing a menu.
  SetShown(FaithGauge, FaithStorable());
}

void ScreenHandler_MainUI::HideBottomUIs() {
  HidePanel(m_MainBotLeftPanel);
  HidePanel(m_MainBotRightPanel);
}

void ScreenHandler_MainUI::RestoreBottomUIs() {
  // While the resource panel is active the bottom panels stay hidden. This call then does nothing
  // and is not remembered, so they need another call once that panel has gone.
  if (ResourcePanelDetector::IsActive) return;
  ShowPanel(m_MainBotLeftPanel);
  ShowPanel(m_MainBotRightPanel);
}

// Switches three panels and the left menu's icon without a transition in either direction. The top
// left panel is not touched.
void ScreenHandler_MainUI::SetUIForGemFactory(bool gemUIShowing) {
  for (const auto* panel : {&m_MainTopRightPanel, &m_MainBotRightPanel, &m_MainBotLeftPanel}) {
    if (gemUIShowing) {
      HidePanel(*panel, true);
    } else {
      ShowPanel(*panel, true);
    }
  }
  SetShown(m_LeftMenuIcon, !gemUIShowing);
}

// The given panel and the HUD take turns: opening the panel hides this screen, and closing it
// brings the screen back. The panel's state is read before either changes.
void ScreenHandler_MainUI::TogglePanel(CanvasGroupRevealer& panel) {
  if (panel.IsHidden()) {
    panel.ShowPanel();
    HideScreen();
  } else {
    panel.HidePanel();
    ShowScreen();
  }
}

void ScreenHandler_MainUI::OnRestoreScreen(CanvasGroupRevealer& panel) {
  (void)panel;
  ShowScreen();
}

// Remembers the latest popup without owning it; a newer one simply replaces the older.
void ScreenHandler_MainUI::RegisterStructurePopupUI(ScreenHandler_StructurePopupUI* popup) {
  m_RegisteredPopupUI = popup;
}

void ScreenHandler_MainUI::DeregisterStructurePopupUI(ScreenHandler_StructurePopupUI* popup) {
  // Only the popup on record may clear the record. If A opens, then B, and A is destroyed
  // afterwards, the pointer still names B.
  if (m_RegisteredPopupUI == popup) m_RegisteredPopupUI = nullptr;
}

// --- the community hub -----------------------------------------------------------------------------------

void ScreenHandler_MainUI::InitHubOnTutorialEnd() {
  SetShown(BtnHub, true);
}

// The first tap starts the hub and opens its overlay from the task; later taps open the overlay
// directly, and do so only while the hub is available.
void ScreenHandler_MainUI::OnClickHub() {
  // Taps during the start-up are ignored, so a second waiting icon or task cannot begin. The flag
  // is set before the task starts, and InitHub clears it on each way out.
  if (m_HubRoutineRunning) return;
  AnalyticsManager::Instance().SetEvent(kHubEvent);
  // Coming back from the hub's overlay is not a reason to start the game again.
  Bootstrap::sSkipUnFocusReboot = true;
  if (!hubObj || !hub_inited) {
    m_HubRoutineRunning = true;
    MsgBox::Instance().OpenWaitingHint();
    StartTask(InitHub());
  } else if (hubObj->IsAvailable()) {
    hubObj->ShowOverlay();
  }
}

// Starts the hub, logs the player in and waits a short while for the answer before opening the
// overlay. Each co_await gives control back to the game, so the members it reads may change
// between its steps.
engine::Task ScreenHandler_MainUI::InitHub() {
  if (hubObj || hub_inited || !AllTutorialsFinished()) {
    // Nothing to start: the waiting icon the tap opened goes, and the next tap is taken again.
    MsgBox::Instance().CloseWaitingHint();
    m_HubRoutineRunning = false;
    co_return;
  }
  // Set before the first wait, so that another run in the meantime would stop at the check above.
  hub_inited = true;
  hubObj = &engine::Services::Hub();
  hubObj->Initialize();
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // The current availability is read once and the handler after it covers later changes; a hub
  // that was ready before the handler was added would otherwise go unnoticed.
  if (hubObj->IsAvailable()) SetShown(BtnHub, true);
  hubObj->OnAvailabilityChanged.Add(this, [this](bool available) { SetShown(BtnHub, available); });
  hubObj->OnActivityChanged.Add(this, [this](bool news) { SetShown(HubNewHint, news); });
  co_await engine::Seconds(kHubSettleSeconds);
  hubObj->SetLanguages({"en", "zh"});
  const int32_t uid = AccountManager::instance().AccountInfo().mUId();
  if (uid > 0) {
    // Cleared before the request and not after it, so an answer that comes during the call itself
    // is not wiped out.
    m_HubLogin = false;
    engine::Ref<ScreenHandler_MainUI> self(this);
    hubObj->LoginUser(
        std::string(kHubUserPrefix) + std::to_string(uid),
        [self](const std::optional<engine::CommunityHub::User>& user, const std::string& error) {
          if (self) self->OnLoginHub(user, error);
        });
  }
  int retries = 0;
  // The flag is checked at once and then after each wait. With no answer, retries goes 1, 2, 3
  // over three seconds, and the fourth check finds the limit and closes the waiting icon without
  // opening the hub.
  while (true) {
    // The hub may have become unavailable during the login, so this is asked again before the
    // overlay opens; if it has, the button goes instead.
    if (m_HubLogin) {
      MsgBox::Instance().CloseWaitingHint();
      if (hubObj && hubObj->IsAvailable()) {
        hubObj->ShowOverlay();
      } else {
        SetShown(BtnHub, false);
      }
      break;
    }
    if (retries >= kHubLoginRetries) {
      MsgBox::Instance().CloseWaitingHint();
      break;
    }
    ++retries;
    co_await engine::Seconds(1);
  }
  // Both breaks lead here, so the button takes taps again whether the login was answered or timed
  // out.
  m_HubRoutineRunning = false;
}

// Takes the login's answer, which may arrive after InitHub has stopped waiting. The nickname is
// sent only after a login without error and only when the hub holds a different one, which spares
// a needless update.
void ScreenHandler_MainUI::OnLoginHub(const std::optional<engine::CommunityHub::User>& user,
                                      const std::string& error) {
  const std::string nickname = AccountManager::instance().AccountInfo().mNickName();
  if (user && error.empty() && user->nickname != nickname && hubObj) hubObj->SetNickname(nickname);
  // Means that an answer has come, not that the login succeeded: an error ends InitHub's wait as
  // well.
  m_HubLogin = true;
}

// Leaves a visit by selecting Building mode; with no Bootstrap instance the tap does nothing.
void ScreenHandler_MainUI::OnClickReturnCity() {
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Building);
}
