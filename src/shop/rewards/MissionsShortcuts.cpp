// The daily missions' countdown and the do-it shortcuts that lead the player to where a mission's task is
// done.

#include <algorithm>
#include <ctime>

#include "base/Format.h"
#include "campaign/PVPManager.h"
#include "campaign/screens/PveListController.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/scene/RegionManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "city/screens/ScreenHandler_UnlockRegionUI.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Label.h"
#include "input/TorvCamController.h"
#include "shop/rewards/MissionCodes.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/rewards/MissionsUI.h"
#include "shop/screens/ShopData.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/MsgBox.h"

namespace {

// Local hour at which the daily missions reset. GetLeftTimeTS counts towards it.
constexpr int kDailyResetHour = 5;
using mission_codes::kDay;
using mission_codes::kHour;
using mission_codes::kMinute;
using mission_codes::TwoDigits;
// The city camera flies to a building this long after it is selected.
constexpr float kFocusDelay = 0.2f;
// Compared with a resource mission's TargetId to choose the building that the camera flies to.
constexpr int32_t kFaithResource = 63;
constexpr int32_t kGoldResource = 62;
// The trainer shop opened from a mission draws above the missions' own boxes.
constexpr int32_t kTrainerShopSortingOrder = 200;
constexpr const char* kGoldIcon = "gold";

// With create false, a menu that does not exist yields null instead of being made, so callers test
// the result in both cases.
ScreenHandler_RightMenuUI* RightMenu(bool create) {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return create ? menus->CreateMenu<ScreenHandler_RightMenuUI>(true)
                : menus->FindMenu<ScreenHandler_RightMenuUI>();
}

// The right-hand build menu with its road panel open and the road editor in the mode asked for.
void OpenRoads(ScreenHandler_RightMenuUI& menu, void (SovoRoadEditor::*mode)(bool)) {
  menu.ShowScreen();
  menu.ShowRoadsPanel(true);
  // mode is a pointer to one of the editor's mode setters, called with true, so this one function
  // serves building, upgrading and demolishing.
  if (SovoRoadEditor* roads = SovoRoadEditor::Instance()) (roads->*mode)(true);
}

// Selects the building and lets the camera fly to it.
void Focus(BuildingHandler* building) {
  // FocusHighest passes on whatever the registry finds, so having no such building is an ordinary
  // case and changes nothing.
  if (!building) return;
  BuildingHandlerManager::instance().SetSelectedBuilding(building);
  // The building stays selected even when there is no camera to move.
  if (TorvCamController* camera = TorvCamController::Instance())
    camera->StartAutoFocus(building->MyTransform().Position(), {}, kFocusDelay);
}

void FocusHighest(int32_t buildingId) {
  Focus(BuildingHandlerManager::instance().GetHighestLevelBuildingByID(buildingId));
}

// The choice of battle, opened as the main screen's attack button opens it; none without a main screen.
ScreenHandler_SelectBattleModeUI* OpenBattleModes() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  ScreenHandler_MainUI* main = menus->FindMenu<ScreenHandler_MainUI>();
  if (!main) return nullptr;
  // Going through the button's own handler keeps this path equal to a tap by the player. The
  // handler may leave no battle screen behind, so callers test the look-up's result.
  main->OnClickAttackIcon();
  return menus->FindMenu<ScreenHandler_SelectBattleModeUI>();
}

// The side menu opened on its options page: the mission's way to the social-network login.
void OpenOptions() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  auto* main = menus->FindMenu<ScreenHandler_MainUI>();
  if (!main) return;
  // The side menu is looked up only after this click, because the click is what opens it. The
  // options page then needs both the menu and its submenu controller.
  main->OnClickLeftMenuIcon();
  auto* menu = menus->FindMenu<ScreenHandler_LeftMenuUI>();
  if (menu && menu->m_LeftSubmenuController) menu->m_LeftSubmenuController->OnOptionsBtnClicked();
}

}  // namespace

int64_t MissionsManager::GetLeftTimeTS(int) {
  std::time_t now = static_cast<std::time_t>(engine::WallClock::NowSeconds());
  std::tm target{};
  localtime_r(&now, &target);
  // At 03:00 the target is 05:00 today, 7200 seconds away. At 06:30 the day goes up by one and the
  // target is 81000 seconds away, unless the clocks change in between. Exactly 05:00 already
  // counts as past, so the result does not become zero.
  if (target.tm_hour >= kDailyResetHour) ++target.tm_mday;  // mktime carries over months and years
  target.tm_hour = kDailyResetHour;
  target.tm_min = 0;
  target.tm_sec = 0;
  // Makes mktime work out whether summer time holds at the target. The value copied from the
  // present moment could shift the result by an hour when the clocks change before the reset.
  target.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&target)) - static_cast<int64_t>(now);
}

std::string MissionsManager::LeftTimeText(int64_t seconds) {
  int64_t hours = seconds % kDay / kHour;
  int64_t minutes = seconds % kHour / kMinute;
  int64_t rest = seconds % kMinute;
  const TextManager& texts = TextManager::GetInstance();
  // From an hour up, the unit words come from the text table, whereas the shorter forms use fixed
  // letters. Seconds are dropped here: 3725 seconds shows 01 hours and 02 minutes, without the
  // remaining 5 seconds.
  if (seconds >= kHour) {
    return base::Format("{0}{1} {2}{3}", TwoDigits(hours), texts.GetText("BuildUI_Times_Hour"),
                        TwoDigits(minutes), texts.GetText("BuildUI_Times_Miuntes"));
  }
  if (seconds >= kMinute) return base::Format("{0}m {1}s", TwoDigits(minutes), TwoDigits(rest));
  return base::Format("{0}s", TwoDigits(rest));
}

void MissionsManager::SetLeftTime(int category, engine::Label& text, double& lastSeconds) {
  int64_t span = GetLeftTimeTS(category);
  // lastSeconds is the caller's memory of one label, so each label needs its own. With a shared
  // one, the second label would be skipped because the first had already stored the same second.
  if (span <= 0 || static_cast<double>(span) == lastSeconds) return;
  lastSeconds = static_cast<double>(span);
  ShowText(&text, LeftTimeText(span));
}

// The land screen for the first region that can be opened next; nothing when every region is open.
void MissionsManager::OpenUnlockRegion() {
  RegionManager* regions = RegionManager::Instance();
  const int32_t idx = regions->GetUnlockableRegionIdx();
  if (idx < 0) return;
  if (auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_UnlockRegionUI>(true)) {
    // The region is handed over before the screen is shown, so it appears with its content in
    // place.
    screen->InitInfo(idx, regions->GetUnlockOrder());
    screen->ShowScreen();
  }
}

void MissionsManager::DoItConifrmCallBack(const ConfigLib::MissionData* row) {
  // Stored before the null test, so a null row also clears the last shortcut.
  // HandlePopulationOperationd takes its message text from here.
  CurMissionSlot = row;
  if (!row) return;
  switch (MISSION_TYPE(row->TypeID)) {
    case MISSION_TYPE::BUILD_ROAD:
    case MISSION_TYPE::UPGRADE_ROAD:
      CloseScreen();
      // Building and upgrading differ only in the editor mode, so they share this case and the
      // type picks the setter.
      if (ScreenHandler_RightMenuUI* menu = RightMenu(true))
        OpenRoads(*menu, MISSION_TYPE(row->TypeID) == MISSION_TYPE::BUILD_ROAD
                             ? &SovoRoadEditor::SetIsBuildMode
                             : &SovoRoadEditor::SetIsUpgradeMode);
      break;
    case MISSION_TYPE::DEMOLISH_ROAD:
      HideScreen();
      // Demolishing uses the menu only if it already exists, while the other road missions create
      // it.
      if (ScreenHandler_RightMenuUI* menu = RightMenu(false))
        OpenRoads(*menu, &SovoRoadEditor::SetIsDemolishMode);
      break;
    case MISSION_TYPE::AMOUNT_OF_BUILDING:
      HideScreen();
      // TargetId names a building for this type, and the building's table row tells which section
      // of the build menu to show.
      if (const ConfigLib::BuildingCommonData* building =
              ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(row->TargetId)) {
        if (ScreenHandler_RightMenuUI* menu = RightMenu(true)) menu->ShowBuildsByType(building->MenuType);
      }
      break;
    case MISSION_TYPE::UPGRADE_BUILDING:
      // When the city hall has to be upgraded first, flying to the building would not help, so the
      // box offers the way to the hall instead. The missions screen stays up behind it until
      // GoToCityHall hides it.
      if (BuildingHandlerManager::instance().CheckNeedUpgradeCityHall(row->TargetId)) {
        MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, "",
                                      TextManager::GetInstance().GetText(row->PopupText),
                                      [this] { GoToCityHall(); }, {});
      } else {
        HideScreen();
        FocusHighest(row->TargetId);
      }
      break;
    case MISSION_TYPE::AMOUNT_OF_AREA:
      HideScreen();
      OpenUnlockRegion();
      break;
    case MISSION_TYPE::REACH_PVE_LEVEL:
    case MISSION_TYPE::NUMBER_OF_PVE_BATTLES:
    case MISSION_TYPE::COLLECT_STAR_PVE:
      GoToPveUI();
      break;
    case MISSION_TYPE::NUMBER_OF_PVP_BATTLES:
      // The missions screen is hidden only when the check passes. Otherwise the box has two empty
      // callbacks, so it informs the player and leads nowhere.
      if (PVPManager::getInst()->CheckPVPCost()) {
        HideScreen();
        if (ScreenHandler_SelectBattleModeUI* modes = OpenBattleModes())
          modes->OnClickPvPBtn(nullptr, nullptr);
      } else {
        MsgBox::Instance().OpenMsgBoxWithIcon(eMsgStyle::YesNo, kGoldIcon, "",
                                              TextManager::GetInstance().GetText(row->PopupText), {}, {}, 0,
                                              0);
      }
      break;
    case MISSION_TYPE::UPGRADE_GUARDIAN_TO_LEVEL:
    case MISSION_TYPE::AWAKEN_GUARDIAN_TO_TIER:
    case MISSION_TYPE::EVOLVE_GUARDIAN_TO_TIER:
      CloseScreen();
      BuildingHandlerManager::instance().ShowMonsterUI(nullptr);
      break;
    case MISSION_TYPE::UPGRADE_TRAINER_TO_LEVEL:
      HideScreen();
      ScreenHandler_TrainerCardsUI::OpenAll();
      break;
    case MISSION_TYPE::GET_AMOUNT_OF_RESOURCE:
    case MISSION_TYPE::COLLECT_AMOUNT_OF_RESOURCE:
      // Faith leads to the shrine and gold to the city hall. Another TargetId has no building
      // assigned, and the missions screen stays as it is.
      if (row->TargetId == kFaithResource) {
        HideScreen();
        FocusHighest(static_cast<int32_t>(eBuildingID::Shrine));
      } else if (row->TargetId == kGoldResource) {
        HideScreen();
        FocusHighest(static_cast<int32_t>(eBuildingID::City_Hall));
      }
      break;
    case MISSION_TYPE::LOOT_AMOUNT_OF_RESOURCE:
      // Stops at the choice of battle and leaves the mode to the player, unlike the PvE and PvP
      // shortcuts, which go on to select one.
      OpenBattleModes();
      break;
    case MISSION_TYPE::POPULATION_REACH:
      HandlePopulationOperationd();
      break;
    case MISSION_TYPE::FACEBOOK_LINK:
    case MISSION_TYPE::FACEBOOK_SHARE:
      CloseScreen();
      OpenOptions();
      break;
    case MISSION_TYPE::BUY_TRAINER:
      GoToTrainerShop();
      break;
  }
}

void MissionsManager::GoToPveUI(const std::string& levelId) {
  if (OpenScreen()) HideScreen();
  if (!levelId.empty()) {
    // The map is made disabled and told its level first, so the target is already set when the PvE
    // button's handler runs below. An empty levelId skips this step.
    if (auto* map = MenuManagerTorv::Instance()->CreateMenu<PveUI>(false)) map->GotoLevel(levelId);
  }
  if (ScreenHandler_SelectBattleModeUI* modes = OpenBattleModes()) modes->OnClickPveBtn(nullptr, nullptr);
}

void MissionsManager::GoToBuildingList(int buildingId) {
  // The missions screen goes out of the way; made here, it is made disabled so that it never shows.
  if (MissionsUI* screen = MenuManagerTorv::Instance()->CreateMenu<MissionsUI>(OpenScreen() != nullptr))
    screen->SetVisible(false);
  const ConfigLib::BuildingCommonData* building =
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(buildingId);
  // By now the missions screen is already invisible, even when the id turns out to have no table
  // row.
  if (!building) return;
  if (ScreenHandler_RightMenuUI* menu = RightMenu(true)) {
    menu->ShowScreen();
    menu->ShowBuildsByType(building->MenuType);
  }
}

void MissionsManager::GoToCityHall() {
  HideScreen();
  FocusHighest(static_cast<int32_t>(eBuildingID::City_Hall));
}

void MissionsManager::GoToTrainerShop() {
  CloseScreen();
  ShopData* shop = MenuManagerTorv::Instance()->CreateMenu<ShopData>(true);
  if (!shop) return;
  // Set before the shop is shown, so that it does not first appear beneath a box. The jump to the
  // card tab follows once the shop is up.
  shop->SetSortingOrder(kTrainerShopSortingOrder);
  shop->ShowScreen();
  shop->SetJumpPos(ShopData::eShopTab::eCard, ShopData::kJumpFaith);
}

// Tries three ways to raise the population and takes the first that is open: build another house,
// upgrade an existing one, or offer the way to the city hall, whose level limits the other two.
void MissionsManager::HandlePopulationOperationd() {
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const std::vector<BuildingHandler*> houses = registry.GetOneTypeOfBuildingList(eBuildingID::House, true);
  const int32_t hall = registry.GetCityHallLevel();
  // A hall level past the row's list allows no more houses than none.
  size_t allowed = 0;
  // UnlockNum is indexed by hall level less one, so level 3 reads entry 2. Testing hall >= 1 first
  // keeps a negative number out of the cast to size_t, and the max does the same for a negative
  // table value, which would otherwise become a huge allowance.
  if (const ConfigLib::BuildingCommonData* row =
          ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(
              static_cast<int>(eBuildingID::House));
      row && hall >= 1 && static_cast<size_t>(hall - 1) < row->UnlockNum.size())
    allowed = static_cast<size_t>(std::max<int16_t>(0, row->UnlockNum.at(static_cast<size_t>(hall - 1))));
  // With 4 houses and 5 allowed, the build list opens. With 5 of 5, the search goes on to
  // upgrades.
  if (houses.size() < allowed) {
    GoToBuildingList(static_cast<int>(eBuildingID::House));
    // GoToBuildingList only makes the missions screen invisible, and may even have created it for
    // that, so it is closed afterwards.
    CloseScreen();
    return;
  }
  for (BuildingHandler* house : houses) {
    if (house->IsMaxLevel()) continue;
    const ConfigLib::BuildingLevelData* next = house->GetNextLevelInfo();
    // Takes the first house in the registry's order that the present hall allows to grow. At hall
    // level 5, a house whose next level requires 6 is passed over.
    if (next && next->CHLevelRequired <= hall) {
      Focus(house);
      CloseScreen();
      return;
    }
  }
  // Null when no shortcut has run since the last Clear, in which case the box opens without a
  // text.
  const std::string text =
      CurMissionSlot ? TextManager::GetInstance().GetText(CurMissionSlot->PopupText) : "";
  // Nothing has been hidden on this path so far. GoToCityHall does that if its callback runs.
  MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, "", text, [this] { GoToCityHall(); }, {});
}
