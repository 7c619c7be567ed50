// The daily missions' countdown and the do-it shortcuts that lead the player to where a mission's task is
// done.

#include <ctime>

#include "base/Format.h"
#include "city/scene/RegionManager.h"
#include "city/screens/ScreenHandler_UnlockRegionUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Label.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/MenuManager.h"

namespace {

constexpr int kDailyResetHour = 5;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;
constexpr int64_t kDay = 86400;

std::string TwoDigits(int64_t value) {
  return base::Format("{0:00}", value);
}

}  // namespace

int64_t MissionsManager::GetLeftTimeTS(int) {
  std::time_t now = static_cast<std::time_t>(engine::WallClock::NowSeconds());
  std::tm target{};
  localtime_r(&now, &target);
  if (target.tm_hour >= kDailyResetHour) ++target.tm_mday;  // mktime carries over months and years
  target.tm_hour = kDailyResetHour;
  target.tm_min = 0;
  target.tm_sec = 0;
  target.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&target)) - static_cast<int64_t>(now);
}

std::string MissionsManager::LeftTimeText(int64_t seconds) {
  int64_t hours = seconds % kDay / kHour;
  int64_t minutes = seconds % kHour / kMinute;
  int64_t rest = seconds % kMinute;
  const TextManager& texts = TextManager::GetInstance();
  if (seconds >= kHour) {
    return base::Format("{0}{1} {2}{3}", TwoDigits(hours), texts.GetText("BuildUI_Times_Hour"),
                        TwoDigits(minutes), texts.GetText("BuildUI_Times_Miuntes"));
  }
  if (seconds >= kMinute) return base::Format("{0}m {1}s", TwoDigits(minutes), TwoDigits(rest));
  return base::Format("{0}s", TwoDigits(rest));
}

void MissionsManager::SetLeftTime(int category, engine::Label& text, int64_t& lastSeconds) {
  int64_t span = GetLeftTimeTS(category);
  if (span <= 0 || span == lastSeconds) return;
  lastSeconds = span;
  text.SetText(LeftTimeText(span));
}

// The land screen for the first region that can be opened next; nothing when every region is open.
void MissionsManager::OpenUnlockRegion() {
  RegionManager* regions = RegionManager::Instance();
  const int32_t idx = regions->GetUnlockableRegionIdx();
  if (idx < 0) return;
  if (auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_UnlockRegionUI>(true)) {
    screen->InitInfo(idx, regions->GetUnlockOrder());
    screen->ShowScreen();
  }
}

void MissionsManager::DoItConifrmCallBack(const ConfigLib::MissionData* row) {
  CurMissionSlot = row;
  if (!row) return;
  switch (MISSION_TYPE(row->TypeID)) {
    case MISSION_TYPE::BUILD_ROAD:
    case MISSION_TYPE::UPGRADE_ROAD:
      // PENDING(shop): close MissionsUI
      // PENDING(city-screens): the right-hand build menu opens its road panel in build (1) or upgrade (2)
      // mode
      break;
    case MISSION_TYPE::DEMOLISH_ROAD:
      // PENDING(shop): hide MissionsUI
      // PENDING(city-screens): an existing right-hand build menu opens its road panel in demolish mode
      break;
    case MISSION_TYPE::AMOUNT_OF_BUILDING:
      // PENDING(shop): hide MissionsUI
      // PENDING(city-screens): the right-hand build menu opens its build list at the menu category of
      // TargetId
      break;
    case MISSION_TYPE::UPGRADE_BUILDING:
      // PENDING(city-screens): with BuildingHandlerManager::CheckNeedUpgradeCityHall(TargetId) a yes/no box
      // of PopupText whose yes runs GoToCityHall; otherwise hide MissionsUI and focus the highest TargetId
      break;
    case MISSION_TYPE::AMOUNT_OF_AREA:
      // PENDING(shop): hide MissionsUI
      OpenUnlockRegion();
      break;
    case MISSION_TYPE::REACH_PVE_LEVEL:
    case MISSION_TYPE::NUMBER_OF_PVE_BATTLES:
    case MISSION_TYPE::COLLECT_STAR_PVE:
      GoToPveUI();
      break;
    case MISSION_TYPE::NUMBER_OF_PVP_BATTLES:
      // PENDING(modes): with PVPManager::CheckPVPCost hide MissionsUI and press PvP in the battle-mode
      // selection; otherwise a yes/no icon box ("gold", PopupText) whose buttons only close it
      break;
    case MISSION_TYPE::UPGRADE_GUARDIAN_TO_LEVEL:
    case MISSION_TYPE::AWAKEN_GUARDIAN_TO_TIER:
    case MISSION_TYPE::EVOLVE_GUARDIAN_TO_TIER:
      // PENDING(collection-screens): close MissionsUI; BuildingHandlerManager::ShowMonsterUI
      break;
    case MISSION_TYPE::UPGRADE_TRAINER_TO_LEVEL:
      // PENDING(collection-screens): hide MissionsUI; the trainer-card screen listing all cards
      break;
    case MISSION_TYPE::GET_AMOUNT_OF_RESOURCE:
    case MISSION_TYPE::COLLECT_AMOUNT_OF_RESOURCE:
      // PENDING(city-screens): TargetId 63 focuses the highest shrine (4), 62 the highest city hall (1)
      break;
    case MISSION_TYPE::LOOT_AMOUNT_OF_RESOURCE:
      // PENDING(modes): the battle-mode selection from the main screen
      break;
    case MISSION_TYPE::POPULATION_REACH:
      HandlePopulationOperationd();
      break;
    case MISSION_TYPE::FACEBOOK_LINK:
    case MISSION_TYPE::FACEBOOK_SHARE:
      // PENDING(city-screens): close MissionsUI; the side menu's options panel
      break;
    case MISSION_TYPE::BUY_TRAINER:
      GoToTrainerShop();
      break;
  }
}

void MissionsManager::GoToPveUI(const std::string& levelId) {
  // PENDING(modes): hide MissionsUI; with a level the PvE map opens at it (PveUI::GotoLevel); the battle-mode
  // selection from the main screen presses PvE
  (void)levelId;
}

void MissionsManager::GoToBuildingList(int buildingId) {
  // PENDING(city-screens): hide MissionsUI; the right-hand build menu opens its build list at the building's
  // category
  (void)buildingId;
}

void MissionsManager::GoToCityHall() {
  // PENDING(city-screens): hide MissionsUI and focus the highest city hall (building id 1)
}

void MissionsManager::GoToTrainerShop() {
  // PENDING(shop): close MissionsUI; the shop screen (sorting order 200) jumps to the trainer-card tab at the
  // faith row (ShopData::SetJumpPos(eCard, Faith))
}

void MissionsManager::HandlePopulationOperationd() {
  // PENDING(city-screens): fewer houses than the city hall allows opens the house build list
  // (GoToBuildingList(2)); else the first house that can grow is focused; else a yes/no box of PopupText
  // whose yes runs GoToCityHall
}
