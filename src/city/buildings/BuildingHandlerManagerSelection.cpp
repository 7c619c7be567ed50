// Which building is selected, and the buttons of the action popup for its state and kind.

#include <algorithm>
#include <array>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "input/TorvCamController.h"
#include "protocol/records/ProgressRecords.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

BuildingHandler* BuildingHandlerManager::SelectedBuilding() const {
  return m_SelectedBuilding.Get();
}

// Null deselects. The call is ignored while the road editor is active, and choosing the selected
// building again does nothing unless it waits to be unveiled.
void BuildingHandlerManager::SetSelectedBuilding(BuildingHandler* value) {
  if (const SovoRoadEditor* roads = SovoRoadEditor::Instance(); roads && roads->IsInActiveMode()) return;
  // A building that finished while it stayed selected is unveiled by the next tap on it all the same.
  const bool ready = value && value->BuildingState() == eBuildingState::ReadyToNormal;
  if (value == m_SelectedBuilding.Get() && !ready) return;
  // The old building lets go before the field changes, so SelectedBuilding() still returns it
  // during its OnUnSelect.
  if (BuildingHandler* previous = m_SelectedBuilding.Get()) {
    previous->OnUnSelect();
    ClearPopupButtons();
  }
  // A finished building is unveiled instead of selected: the selection is already empty when
  // GoToNormal runs, and neither of the two selection events is raised here.
  if (ready) {
    m_SelectedBuilding = nullptr;
    GoToNormal(*value);
    return;
  }
  // Set before OnSelect and the event, so that code they call finds the new building through
  // SelectedBuilding().
  m_SelectedBuilding = value;
  if (value) {
    value->OnSelect();
    RefreshPopupButtons(*value);
    OnSelectBuilding.Raise();
  } else {
    OnDeselectBuilding.Raise();
  }
}

namespace {

// The pause before the camera sets off for the monster dorm.
constexpr float kDormFocusDelay = 0.2f;

// Reuses the kept popup; when the ref is empty or holds another type, a new one is created and
// kept in its place. The callers check the result for null.
ScreenHandler_StructurePopupUI* Popup(engine::Ref<engine::Component>& kept) {
  if (auto* popup = dynamic_cast<ScreenHandler_StructurePopupUI*>(kept.Get())) return popup;
  auto* made = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_StructurePopupUI>(true);
  kept = made;
  return made;
}

}  // namespace

// Builds the popup anew from the building's present state and level, so it has to be called again
// when the state changes under a selected building, as EndMove does after a drag.
void BuildingHandlerManager::RefreshPopupButtons(BuildingHandler& handler) {
  ClearPopupButtons();
  ScreenHandler_StructurePopupUI* popup = Popup(m_PopupUI);
  if (!popup) return;
  const ConfigLib::BuildingCommonData* row = handler.CommonData();
  // Without a table row the name stays empty, but the level and the buttons are still set.
  const std::string name = row ? TextManager::GetInstance().GetText(row->NameTag) : std::string();
  popup->SetText(handler.BuildingState() != eBuildingState::Init, name, handler.Level());
  for (ePopupButton button : PopupButtonsFor(handler)) {
    // The action takes the building from its argument and captures only the button and the
    // registry, so the registry must outlive the popup's buttons.
    popup->AddButton(
        button, [this, button](BuildingHandler* building) { RunPopupAction(button, building); }, &handler);
  }
  popup->ShowScreen();
}

// Goes through Popup(), so clearing creates the popup if there was none yet.
void BuildingHandlerManager::ClearPopupButtons() {
  if (ScreenHandler_StructurePopupUI* popup = Popup(m_PopupUI)) popup->Reset();
}

// The handler may be null: information and upgrade are skipped then, while the other actions pass
// it on and leave the decision to the method they call.
void BuildingHandlerManager::RunPopupAction(ePopupButton button, BuildingHandler* handler) {
  // True only with a handler present, which is why the trainer card case may dereference it
  // without a check of its own.
  const bool building = handler && handler->BuildingState() == eBuildingState::Building;
  switch (button) {
    case ePopupButton::Info:
      if (handler) ShowBuildingInfo(*handler);
      break;
    case ePopupButton::Upgrade:
      if (handler) ShowBuildingUpgrade(*handler);
      break;
    case ePopupButton::Collect:
      CollectRes(handler);
      break;
    case ePopupButton::InstantFinish:
      SpeedUpEstablishOrUpgrade(handler);
      break;
    case ePopupButton::Cancel:
      CancelUpgrade(handler);
      break;
    case ePopupButton::TrainerCard:
      // While the lab is built its button shows what the lab will do.
      if (building) {
        ShowBuildingInfo(*handler);
      } else {
        ShowTrainerCardsUI(handler);
      }
      break;
    case ePopupButton::PlaceMonster:
      PlaceMonsterScreen(handler);
      break;
    case ePopupButton::MonsterManagement:
      ShowMonsterUI(handler);
      break;
    case ePopupButton::GemFactory:
      ShowGemFactoryUI(handler);
      break;
    case ePopupButton::RequestMonster:
      RequestMonsterScreen(handler);
      break;
    case ePopupButton::Quest:
      break;
  }
}

void BuildingHandlerManager::OnClosePopup() {
  MsgBox::Instance().CloseMsgBox();
}

// --- the screens that work on a building -------------------------------------------------------------

namespace {

// The tutorial's steps that open the monster screens before it is over.
constexpr int kMonsterScreenSubStep = 852;
// Compared with CurStep(), while the two single constants around it are compared with
// CurSubStep(); the numbers are not interchangeable.
constexpr int kMonsterScreenSteps[] = {310, 315};
constexpr int kDefendersSubStep = 552;

bool TutorialsOver() {
  return TutorialManager::Instance()->AllFinished();
}

}  // namespace

void BuildingHandlerManager::ShowTrainerCardsUI(BuildingHandler* handler) {
  if (!handler || !TutorialsOver()) return;
  ScreenHandler_TrainerCardsUI::OpenAll();
}

void BuildingHandlerManager::ShowMonsterUI(BuildingHandler* handler) {
  TutorialManager& tutorial = *TutorialManager::Instance();
  const int step = tutorial.CurStep();
  const bool stepAllows = std::find(std::begin(kMonsterScreenSteps), std::end(kMonsterScreenSteps), step) !=
                          std::end(kMonsterScreenSteps);
  // The missions' shortcut comes without a dorm: it opens the screen as the dorm does.
  (void)handler;
  // Any one of the three conditions is enough. A refused call returns before the selection is
  // touched, so the popup stays open on its building.
  if (!(tutorial.AllFinished() || tutorial.CurSubStep() == kMonsterScreenSubStep || stepAllows)) return;
  ScreenHandler_MonsterManagementUI::Open();
  SetSelectedBuilding(nullptr);
}

void BuildingHandlerManager::PlaceMonsterScreen(BuildingHandler* handler) {
  (void)handler;
  // Past this check the work is left to the main screen's own icon handler, so the popup button
  // and the icon act alike; without a main screen nothing happens.
  if (!TutorialsOver() && TutorialManager::Instance()->CurSubStep() != kDefendersSubStep) return;
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->OnClickDefendingMonsterIcon();
}

void BuildingHandlerManager::RequestMonsterScreen(BuildingHandler* handler) {
  (void)handler;
  // Stricter than PlaceMonsterScreen: no tutorial step opens this one early.
  if (!TutorialsOver()) return;
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->OnClickMonsterRequestIcon();
}

void BuildingHandlerManager::BlockMonsterScreen(const std::string& msgID) {
  MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText(msgID));
}

// Buttons are added to the popup in the order they are pushed here. A factory below its top level
// in Normal gets Info, Upgrade, Collect; at the top level it gets Info and Collect. States other
// than Normal and Building, such as Init, Moving and ReadyToNormal, give an empty list.
std::vector<ePopupButton> BuildingHandlerManager::PopupButtonsFor(const BuildingHandler& handler) {
  const auto id = static_cast<eBuildingID>(handler.BId());
  std::vector<ePopupButton> buttons;
  switch (handler.BuildingState()) {
    case eBuildingState::Normal:
      buttons.push_back(ePopupButton::Info);
      if (!handler.IsMaxLevel()) buttons.push_back(ePopupButton::Upgrade);
      if (id == eBuildingID::City_Hall || id == eBuildingID::Factory || id == eBuildingID::Shrine)
        buttons.push_back(ePopupButton::Collect);
      if (id == eBuildingID::RuneResearchLab) buttons.push_back(ePopupButton::TrainerCard);
      // The booth also asks the alliance for a monster; the popup checks whether the player may.
      if (id == eBuildingID::MonsterBooth)
        buttons.insert(buttons.end(), {ePopupButton::PlaceMonster, ePopupButton::RequestMonster});
      if (id == eBuildingID::MonsterDorm) buttons.push_back(ePopupButton::MonsterManagement);
      if (id == eBuildingID::GemFactory) buttons.push_back(ePopupButton::GemFactory);
      break;
    case eBuildingState::Building: {
      buttons.insert(buttons.end(), {ePopupButton::Info, ePopupButton::InstantFinish, ePopupButton::Cancel});
      // The hall keeps Collect while it is built, without a look at InFunction; the factory and
      // the shrine have it only in Normal.
      if (id == eBuildingID::City_Hall) buttons.push_back(ePopupButton::Collect);
      // The research lab's button opens the information screen while it is built.
      if (id == eBuildingID::RuneResearchLab) buttons.push_back(ePopupButton::TrainerCard);
      // An upgrade keeps the building in service; a first construction does not.
      const bool functions = handler.InFunction();
      if (id == eBuildingID::MonsterBooth && functions) buttons.push_back(ePopupButton::PlaceMonster);
      if (id == eBuildingID::MonsterDorm && functions) buttons.push_back(ePopupButton::MonsterManagement);
      // A gem factory being upgraded gets Info, InstantFinish, Cancel, GemFactory; during its
      // first construction only the first three.
      if (id == eBuildingID::GemFactory && functions) buttons.push_back(ePopupButton::GemFactory);
      break;
    }
    default:
      break;
  }
  return buttons;
}

void BuildingHandlerManager::SelectMonsterDorm() {
  const std::vector<BuildingHandler*> dorms = GetOneTypeOfBuildingList(eBuildingID::MonsterDorm, true);
  // With no dorm in function the present selection stays as it is.
  if (!dorms.empty()) SetSelectedBuilding(dorms.front());
}

// Needs both a dorm in function and a camera controller. The selection hangs on the end of the
// flight, so without the camera nothing is selected either.
void BuildingHandlerManager::FocusOnMonsterDormForUpgradeUI() {
  const std::vector<BuildingHandler*> dorms = GetOneTypeOfBuildingList(eBuildingID::MonsterDorm, true);
  if (dorms.empty() || !m_CamController) return;
  // The dorm is looked up again when the flight lands: the one flown to may be gone by then.
  m_CamController->StartAutoFocus(
      dorms.front()->MyTransform().Position(), [this] { SelectMonsterDorm(); }, kDormFocusDelay);
}

// The cast of a null pointer is null, so an empty selection answers false.
bool BuildingHandlerManager::IsSelBuildingBuff() const {
  return dynamic_cast<const BuffHanlder*>(m_SelectedBuilding.Get()) != nullptr;
}

// Either sign is enough: the build menu is open, or a new building is still waiting to be added.
bool BuildingHandlerManager::IsInEstablishMode() const {
  if (const auto* bottom = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>();
      bottom && bottom->IsBuildUIOpen())
    return true;
  return static_cast<bool>(ToBeAddObj);
}

// The number passed in by OpenBuildingListAutoSelected is a menu type, despite the parameter's
// name. 7 gives MISC, while 3 to 5 and anything above 10 give NULL_TYPE, on which the caller does
// nothing.
UI_MAIN_BUILDING_MENU_TYPE BuildingHandlerManager::CheckBuildInUIType(int32_t buildingID) {
  if (buildingID == 1) return UI_MAIN_BUILDING_MENU_TYPE::RESOURCES;
  if (buildingID == 2) return UI_MAIN_BUILDING_MENU_TYPE::PUBLIC_SERVICES;
  if (buildingID >= 6 && buildingID <= 10) return UI_MAIN_BUILDING_MENU_TYPE::MISC;
  return UI_MAIN_BUILDING_MENU_TYPE::NULL_TYPE;
}

void BuildingHandlerManager::OpenBuildingListAutoSelected(int32_t buildingMenuType) {
  const UI_MAIN_BUILDING_MENU_TYPE type = CheckBuildInUIType(buildingMenuType);
  if (type == UI_MAIN_BUILDING_MENU_TYPE::NULL_TYPE) return;
  auto* menu = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_RightMenuUI>();
  // Only switches the page of a right menu that is already visible; it does not open one.
  if (!menu || !menu->IsVisible()) return;
  if (type == UI_MAIN_BUILDING_MENU_TYPE::RESOURCES) {
    menu->ShowResourcesBuildings();
  } else if (type == UI_MAIN_BUILDING_MENU_TYPE::PUBLIC_SERVICES) {
    menu->ShowServiceBuildings();
  } else {
    menu->ShowMiscPanel();
  }
}

// True when the hall is too low for the next level: if that needs hall 6 and the hall counts as 5,
// the answer is yes. A hall at 6 that still waits to be unveiled counts as 5 too. No such
// building, or no next level, gives false.
bool BuildingHandlerManager::CheckNeedUpgradeCityHall(int32_t buildID) {
  const BuildingHandler* building = GetHighestLevelBuildingByID(buildID);
  if (!building) return false;
  // The row of the level the upgrade builds names the hall level it needs, as the upgrade screen reads it.
  const ConfigLib::BuildingLevelData* next = building->GetNextLevelInfo();
  return next && next->CHLevelRequired > GetCityHallLevel();
}

// --- feedback bubbles ------------------------------------------------------------------------------------

void BuildingHandlerManager::CalcMaxFeedbackBubble() {
  // In other modes the limits from the last count stay in force.
  if (Bootstrap::sCurrentMode != eGameMode::Building) return;
  std::array<int32_t, 4> counts{0, 0, 0, 0};
  for (const auto& [uid, house] : HouseHandlerDic) {
    if (!house) continue;
    const int32_t status = house->GetHouseStatusIdx();
    // The status is used as an index, so a house whose value lies outside 0 to 3 is left out of
    // the count.
    if (status >= 0 && status < static_cast<int32_t>(counts.size())) ++counts[static_cast<size_t>(status)];
  }
  // Each limit is a share of the houses in that status, cut to a whole number but at least 1. With
  // a ratio of 0.25, 30 houses give 7.5 and so 7, while 3 houses give 0, raised to 1.
  for (size_t status = 0; status < counts.size(); ++status)
    m_MaxFeedbackBubbleNum[status] =
        std::max(1, static_cast<int32_t>(static_cast<float>(counts[status]) * m_FeedbackBubbleRatio[status]));
  // Must follow the loop, which has just written a share here: status 0 is held to one bubble
  // however many houses are in it.
  m_MaxFeedbackBubbleNum[0] = 1;
}

void BuildingHandlerManager::ParseFeedbackDatas(const std::vector<TorvProtocol::BubbleData>& datas) {
  for (const TorvProtocol::BubbleData& data : datas) {
    auto found = HouseHandlerDic.find(data.BUId);
    // Data for a house no longer in the map is skipped, and the rest of the list is still handed
    // out.
    if (found != HouseHandlerDic.end() && found->second) found->second->SetPvpFeedbackBubble(data);
  }
}

void BuildingHandlerManager::GetFeedbackRwd(int32_t uId, int32_t rwdId, int32_t rwdNum,
                                            const TorvProtocol::TrainerCardInfo* tcInfo) {
  auto found = HouseHandlerDic.find(uId);
  if (found != HouseHandlerDic.end() && found->second) found->second->PopupFeedbackRwd(rwdId, rwdNum, tcInfo);
}

// Searches with find, so that asking does not create an empty list. The limit itself counts as
// full: with a limit of 2, two open bubbles answer true.
bool BuildingHandlerManager::BubbleReachMaxNum(int32_t idx) const {
  auto found = m_CurFeedbackBubble.find(idx);
  if (found == m_CurFeedbackBubble.end() || found->second.empty()) return false;
  return static_cast<int32_t>(found->second.size()) >= m_MaxFeedbackBubbleNum.at(static_cast<size_t>(idx));
}

// The list for a status is made on first use. A house already in it is not added again, so the
// size that BubbleReachMaxNum compares is a number of houses.
void BuildingHandlerManager::AddFeedbackBubble(int32_t idx, int32_t uId) {
  std::list<int32_t>& open = m_CurFeedbackBubble[idx];
  if (std::find(open.begin(), open.end(), uId) == open.end()) open.push_back(uId);
}

// The caller does not say under which status the house was entered, so it is taken out of every
// list; where it is absent, remove does nothing.
void BuildingHandlerManager::DelFeedbackBubble(int32_t uId) {
  for (auto& [status, open] : m_CurFeedbackBubble)
    open.remove(uId);
}

// --- unlocked needs ------------------------------------------------------------------------------------

namespace {

// Reaching the unlock level is enough: a row with level 4 is open at hall 4. A missing row keeps
// the need locked. The level comes from GetCityHallLevel, so a hall not yet unveiled counts one
// lower, and the registry cannot be const.
bool HallReaches(BuildingHandlerManager& registry, eBuildingID id) {
  const ConfigLib::BuildingCommonData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(static_cast<int>(id));
  return row && registry.GetCityHallLevel() >= row->UnlockLevel;
}

}  // namespace

// Each need here and below follows the unlock level of one building, except clean, which either of
// two opens. Nothing is stored, so the answer follows the hall if its level changes.
bool BuildingHandlerManager::UnlockNeedForWater() {
  return HallReaches(*this, eBuildingID::WaterPumpStationLarge);
}
bool BuildingHandlerManager::UnlockNeedForPower() {
  return HallReaches(*this, eBuildingID::PowerPlantFusion);
}
bool BuildingHandlerManager::UnlockNeedForFireProtection() {
  return HallReaches(*this, eBuildingID::FireStation);
}
bool BuildingHandlerManager::UnlockNeedForSafety() {
  return HallReaches(*this, eBuildingID::PoliceStation);
}
bool BuildingHandlerManager::UnlockNeedForClean() {
  // The lower of the two unlock levels.
  return HallReaches(*this, eBuildingID::Factory) || HallReaches(*this, eBuildingID::PowerPlantFusion);
}
bool BuildingHandlerManager::UnlockNeedForHealth() {
  return HallReaches(*this, eBuildingID::Hospital);
}
bool BuildingHandlerManager::UnlockNeedForEducation() {
  return HallReaches(*this, eBuildingID::University);
}
