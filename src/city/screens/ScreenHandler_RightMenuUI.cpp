/*
 * Runs the city's build menu: a category tap either opens a sub-panel beside the buttons or hides
 * the menu and opens a list in the bottom menu. OnScreenInit wires the taps and fills two lists,
 * panels and button images, which ShowPanel walks by a common index. Road editing is a mode:
 * ShowRoadsPanel(bool) clears the main screen and stops traffic and patrols, and HideSubPanels
 * ends it. RefreshUIForTutorial sets the resources, service and misc buttons again on each update,
 * so a state given to them elsewhere does not last.
 */
#include "city/screens/ScreenHandler_RightMenuUI.h"

#include <initializer_list>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "city/ambience/PatrolManager.h"
#include "city/ambience/TrafficManager.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingListLoader.h"
#include "city/roads/InfoBarUI.h"
#include "city/roads/RoadsUIController.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UI_Event.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScreenHandler_RightMenuUI);
TORV_SCREEN(ScreenHandler_RightMenuUI, "RightMenuUI");

namespace {

// Roads open from this city hall level on.
constexpr int kRoadsHallLevel = 2;
constexpr int kUpgradeCityHallText = 1226;
// The monster tutorial branch starts from this city hall level when the city has no attacker lab.
constexpr int kAttackerLabTutorialHallLevel = 3;
const engine::Color kSelectedCategory{1, 235.0f / 255, 4.0f / 255, 1};

// The tutorial's steps and sub-steps at which the menu's buttons come or are let through.
constexpr int kResourcesStep = 19;
constexpr int kServiceStep = 29;
constexpr int kMiscStep = 44;
constexpr int kRoadsSubStep = 4102;
// Tested with >=, while the resources, service and misc steps are tested with >. Misc is usable
// above 44 and monster from 45 on, so both arrive at step 45.
constexpr int kMonsterStep = 45;
constexpr int kSpecialStep = 95;
// Tested with >, so the special category opens from step 95 on, which is also the value of
// kSpecialStep.
constexpr int kSpecialAfterStep = 94;
constexpr int kRoadArrowStep = 410;

// N is deduced from the braced list at the call, so a caller can pass {45, 80, 1310} without
// naming an array; an empty list does not compile.
template <size_t N>
bool OneOf(int value, const int (&values)[N]) {
  for (int v : values) {
    if (v == value) return true;
  }
  return false;
}

// Callers test the result for null, so the menu's own work goes on when no main screen is found.
ScreenHandler_MainUI* MainUI() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
}

// An empty reference gives an empty list, so the colour helpers need no test of their own.
std::vector<engine::UIImage*> Images(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponentsInChildren<engine::UIImage>(true) : std::vector<engine::UIImage*>{};
}

// A button that can be pressed with its own colours, or a grey one that cannot.
void SetUsable(const engine::Ref<engine::SceneObject>& button, bool usable) {
  if (!button) return;
  // Colour and interactability are set apart from each other: an object without a Button component
  // is still greyed or restored.
  if (auto* selectable = button->GetComponent<engine::Button>()) selectable->SetInteractable(usable);
  if (usable) {
    UIUtility::RestoreColor(Images(button));
  } else {
    UIUtility::ChangeToGrey(Images(button));
  }
}

// Exempts one button from UI_Event::sDisableEvent, which RefreshUIForTutorial keeps set while
// tutorials are running.
void LetThrough(const engine::Ref<engine::SceneObject>& button, bool through) {
  if (button) UI_Event::Get(*button).IgnoreDisable = through;
}

// A missing tutorial manager counts as finished tutorials. TutorialStep and TutorialSubStep follow
// the same rule by answering kAllFinishedStep.
bool TutorialsOver() {
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial == nullptr || tutorial->AllFinished();
}

int TutorialStep() {
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial ? tutorial->CurStep() : TutorialManager::kAllFinishedStep;
}

int TutorialSubStep() {
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial ? tutorial->CurSubStep() : TutorialManager::kAllFinishedStep;
}

int CityHallLevel() {
  return BuildingHandlerManager::instance().GetCityHallLevel();
}

}  // namespace

// m_RoadInfoPanel and m_CloseInfoBarBtn are not among the named fields, because GetBottomUI fills
// them from the bottom menu.
void ScreenHandler_RightMenuUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_RightMenuPanel", m_RightMenuPanel).Add("m_RoadsPanel", m_RoadsPanel);
  fields.Add("m_MiscPanel", m_MiscPanel).Add("m_ServicePanel", m_ServicePanel);
  fields.Add("m_RoadsBtn", m_RoadsBtn).Add("m_MiscBtn", m_MiscBtn).Add("m_ResourcesBtn", m_ResourcesBtn);
  fields.Add("m_ServiceBtn", m_ServiceBtn).Add("m_SafetyBtn", m_SafetyBtn).Add("m_WaterBtn", m_WaterBtn);
  fields.Add("m_PowerBtn", m_PowerBtn).Add("m_EducationAndHealthBtn", m_EducationAndHealthBtn);
  fields.Add("m_TechnologyBtn", m_TechnologyBtn).Add("m_CommercialBtn", m_CommercialBtn);
  fields.Add("m_DecorationBtn", m_DecorationBtn).Add("m_MonsterBtn", m_MonsterBtn);
  fields.Add("m_SpecialBtn", m_SpecialBtn).Add("m_CloseBGBtn", m_CloseBGBtn);
  fields.Add("TutorialArrowRoad", TutorialArrowRoad).Add("TutorialArrowRes", TutorialArrowRes);
  fields.Add("TutorialArrowService", TutorialArrowService).Add("TutorialArrowMisc", TutorialArrowMisc);
  fields.Add("TutorialArrowRoadBuild", TutorialArrowRoadBuild)
      .Add("TutorialArrowMonster", TutorialArrowMonster);
  fields.Add("TutorialArrowSpecial", TutorialArrowSpecial);
  fields.Action("ShowServicePanel", this, &ScreenHandler_RightMenuUI::ShowServicePanel);
  fields.Action("OnClickRightMenuIcon", this, &ScreenHandler_RightMenuUI::OnClickRightMenuIcon);
}

// --- screen hooks ------------------------------------------------------------------------------------------

void ScreenHandler_RightMenuUI::OnScreenInit() {
  // A missing reference is logged and set-up goes on, so the code further down has to test each
  // panel and button before using it. References outside this table, such as the sub-category
  // buttons, may be absent without a message.
  const std::pair<bool, const char*> required[] = {
      {bool(m_RoadsPanel), "Missing Roads panel. This is required. Please set in editor."},
      {bool(m_MiscPanel), "Missing Misc panel. This is required. Please set in editor."},
      {bool(m_ServicePanel), "Missing Service panel. This is required. Please set in editor."},
      {bool(m_RoadsBtn), "m_RoadsBtn is missing. This is required. Please set in editor."},
      {bool(m_MiscBtn), "m_MiscBtn is missing. This is required. Please set in editor."},
      {bool(m_ResourcesBtn), "m_ResourcesBtn is missing. This is required. Please set in editor."},
      {bool(m_ServiceBtn), "m_ServiceBtn is missing. This is required. Please set in editor."},
  };
  for (const auto& [present, message] : required) {
    if (!present) DebugUtils::Error(message);
  }
  // The null at index 2 has to stay. Without it the service panel would move to index 2, and
  // ShowPanel would colour the resources button for it.
  m_AllPanels = {m_RoadsPanel, m_MiscPanel, nullptr, m_ServicePanel};
  m_AllBtnImgs.clear();
  // A null image is appended as well, so a button without an "Image" child does not shift the
  // index of the buttons after it.
  for (const auto* button : {&m_RoadsBtn, &m_MiscBtn, &m_ResourcesBtn, &m_ServiceBtn}) {
    engine::SceneObject* image = *button ? (*button)->Find("Image") : nullptr;
    m_AllBtnImgs.emplace_back(image ? image->GetComponent<engine::UIImage>() : nullptr);
  }

  using Tap = void (ScreenHandler_RightMenuUI::*)(engine::PointerEventData&, UI_Event&);
  // The Tap type picks the overload that takes the event where a name such as ShowMiscPanel also
  // has a form without a tap.
  const std::pair<engine::Ref<engine::SceneObject>*, Tap> taps[] = {
      {&m_RoadsBtn, &ScreenHandler_RightMenuUI::ShowRoadsPanel},
      {&m_ResourcesBtn, &ScreenHandler_RightMenuUI::ShowResourcesBuildings},
      {&m_ServiceBtn, &ScreenHandler_RightMenuUI::ShowServiceBuildings},
      {&m_MiscBtn, &ScreenHandler_RightMenuUI::ShowMiscPanel},
      {&m_WaterBtn, &ScreenHandler_RightMenuUI::ShowWaterBuildings},
      {&m_PowerBtn, &ScreenHandler_RightMenuUI::ShowPowerBuildings},
      {&m_SafetyBtn, &ScreenHandler_RightMenuUI::ShowSafetyBuildings},
      {&m_EducationAndHealthBtn, &ScreenHandler_RightMenuUI::ShowEducationAndHealthBuildings},
      {&m_TechnologyBtn, &ScreenHandler_RightMenuUI::ShowTechBuildings},
      {&m_CommercialBtn, &ScreenHandler_RightMenuUI::ShowCommercialBuildings},
      {&m_DecorationBtn, &ScreenHandler_RightMenuUI::ShowDecorationBuildings},
      {&m_MonsterBtn, &ScreenHandler_RightMenuUI::ShowMonsterBuildings},
      {&m_SpecialBtn, &ScreenHandler_RightMenuUI::ShowSpecialBuildings},
  };
  for (const auto& [button, tap] : taps) {
    if (*button) UI_Event::Get(**button, false).onClick.Add(this, tap);
  }
  // Stays null when there is no roads panel or the panel lacks the component; the road methods
  // test it before each use.
  if (m_RoadsPanel) m_RoadsUIController = m_RoadsPanel->Object().GetComponent<RoadsUIController>();
  if (m_RightMenuPanel) {
    // The background close button is prepared anew at each opening of the main panel, by the
    // listener added here.
    m_RightMenuPanel->OnOpen.Add(this, &ScreenHandler_RightMenuUI::ShowCloseBtnForRightMenuPanel);
    SetPrimaryRevealer(m_RightMenuPanel.Get());
  }
  // Arrows start hidden, so none stands in the scene before the first update has looked at the
  // tutorial step.
  for (const auto* arrow : {&TutorialArrowRoad, &TutorialArrowRes, &TutorialArrowService, &TutorialArrowMisc,
                            &TutorialArrowRoadBuild, &TutorialArrowMonster, &TutorialArrowSpecial}) {
    SetShown(*arrow, false);
  }
}

void ScreenHandler_RightMenuUI::OnScreenShow() {
  if (ScreenHandler_MainUI* main = MainUI()) main->OnRightUIShown();
  // The city hall level is read at each showing, so an upgrade made while the menu is open reaches
  // the button's colour the next time it is shown. The tap handler reads the level for itself.
  SetUsable(m_RoadsBtn, CityHallLevel() >= kRoadsHallLevel);
}

void ScreenHandler_RightMenuUI::OnScreenHide() {
  if (ScreenHandler_MainUI* main = MainUI()) main->OnRightUIHidden();
  // Closes whichever sub-panel is open and whitens its button, so the menu does not come back with
  // an old category marked.
  ShowPanel(nullptr);
}

void ScreenHandler_RightMenuUI::OnUpdate() {
  RefreshUIForTutorial();
}

bool ScreenHandler_RightMenuUI::HandleDeviceBack() {
  HideCloseBtn();
  HideScreen();
  return true;
}

void ScreenHandler_RightMenuUI::OnClickRightMenuIcon() {
  if (IsHidden()) {
    ShowScreen();
  } else {
    HideScreen();
  }
}

// --- sub-panels and close buttons
// ---------------------------------------------------------------------------

void ScreenHandler_RightMenuUI::ShowPanel(CanvasGroupRevealer* targetPanel) {
  // With m_MiscPanel as the target, index 1 opens and its image takes the selected colour, indices
  // 0 and 3 are hidden and whitened, and index 2, which has no panel, is just whitened.
  for (size_t i = 0; i < m_AllPanels.size(); ++i) {
    CanvasGroupRevealer* panel = m_AllPanels[i].Get();
    engine::UIImage* image = i < m_AllBtnImgs.size() ? m_AllBtnImgs[i].Get() : nullptr;
    // The target is tested first because a null target would otherwise equal the empty resources
    // slot, and ShowPanel would be called through a null pointer.
    if (targetPanel && panel == targetPanel) {
      panel->ShowPanel();
      if (image) image->SetColor(kSelectedCategory);
    } else if (panel || targetPanel) {
      // With no target the empty slot (resources) keeps its colour.
      if (panel) panel->HidePanel();
      if (image) image->SetColor(engine::Color::White());
    }
  }
}

void ScreenHandler_RightMenuUI::ShowServicePanel() {
  ShowPanel(m_ServicePanel.Get());
}

void ScreenHandler_RightMenuUI::ShowCloseBtnForRightMenuPanel(CanvasGroupRevealer& panel) {
  (void)panel;
  if (!m_CloseBGBtn) return;
  // Clearing first keeps a single CloseScreen listener however often the panel opens; without it
  // each opening would add one more. Listeners that other code put on this button are dropped too.
  m_CloseBGBtn->OnClick.Clear();
  if (auto* revealer = m_CloseBGBtn->GetComponent<CanvasGroupRevealer>()) revealer->ShowPanel();
  m_CloseBGBtn->OnClick.Add(this, &ScreenHandler_RightMenuUI::CloseScreen);
}

void ScreenHandler_RightMenuUI::CloseScreen() {
  HideCloseBtn();
  HideScreen();
}

void ScreenHandler_RightMenuUI::ShowCloseBtnForRightMenuSubPanel(CanvasGroupRevealer& panel) {
  (void)panel;
  // The button is empty until GetBottomUI has taken it from the bottom menu, so GetBottomUI has to
  // run first for this method to have an effect.
  if (!m_CloseInfoBarBtn) return;
  if (auto* revealer = m_CloseInfoBarBtn->GetComponent<CanvasGroupRevealer>()) revealer->ShowPanel();
}

void ScreenHandler_RightMenuUI::HideCloseBtn() {
  if (!m_CloseInfoBarBtn) return;
  if (auto* revealer = m_CloseInfoBarBtn->GetComponent<CanvasGroupRevealer>()) revealer->HidePanel();
}

// More than a getter: each call also takes over the bottom menu's information bar and shows the
// menu, so it should not be used just to look whether the menu exists. The result may be null, and
// then nothing is taken over.
ScreenHandler_BottomMenuUI* ScreenHandler_RightMenuUI::GetBottomUI() {
  auto* bottom = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BottomMenuUI>(true);
  if (!bottom) return nullptr;
  // The listener is added only while no button is held yet. Adding it on each call would run
  // HideSubPanels several times for one tap.
  if (!m_CloseInfoBarBtn && bottom->m_CloseInfoBarBtn) {
    m_CloseInfoBarBtn = bottom->m_CloseInfoBarBtn;
    m_CloseInfoBarBtn->OnClick.Add(this, &ScreenHandler_RightMenuUI::HideSubPanels);
  }
  // Taken again on each call, so it becomes empty if the bottom menu has no information bar.
  m_RoadInfoPanel = bottom->InfoBarPanel;
  if (m_RoadsUIController && bottom->InfoBarPanel)
    m_RoadsUIController->m_InfoBarUI = bottom->InfoBarPanel->Object().GetComponent<InfoBarUI>();
  bottom->ShowScreen();
  return bottom;
}

// --- roads -------------------------------------------------------------------------------------------------

void ScreenHandler_RightMenuUI::ShowRoadsPanel(engine::PointerEventData& data, UI_Event& event) {
  (void)data;
  (void)event;
  // At level 1 the tap opens a message naming level 2 and leaves the city as it is.
  if (CityHallLevel() < kRoadsHallLevel) {
    const std::string& text = TextManager::GetInstance().GetText(kUpgradeCityHallText);
    MsgBox::Instance().OpenPopupMsg(base::Format(text, kRoadsHallLevel));
    return;
  }
  // With the panel hidden the tap enters road editing, through the overload that takes a bool.
  // With the panel open, or with no panel set, it asks the controller to end the editing instead.
  if (m_RoadsPanel && m_RoadsPanel->IsHidden()) {
    ShowRoadsPanel(false);
  } else {
    if (m_RoadsUIController) m_RoadsUIController->EndRoadEditing();
  }
}

void ScreenHandler_RightMenuUI::ShowRoadsPanel(bool bForceReInit) {
  (void)bForceReInit;
  ShowPanel(m_RoadsPanel.Get());
  // GetBottomUI has to come before the next block, because it sets m_RoadInfoPanel and
  // m_CloseInfoBarBtn. On a first opening both would still be empty, and neither the bar nor its
  // close button would be shown.
  if (ScreenHandler_BottomMenuUI* bottom = GetBottomUI()) bottom->ShowInfoBarPanel();
  if (m_RoadInfoPanel) {
    m_RoadInfoPanel->ShowPanel();
    ShowCloseBtnForRightMenuSubPanel(*m_RoadInfoPanel);
  }
  // Folds the main panel alone. Hiding the whole screen would lead to OnScreenHide, whose
  // ShowPanel(nullptr) closes the roads panel that was just opened.
  if (m_RightMenuPanel) m_RightMenuPanel->HidePanel();
  if (ScreenHandler_MainUI* main = MainUI()) {
    if (main->m_MainTopRightPanel) main->m_MainTopRightPanel->HidePanel(true);
    if (main->m_MainBotLeftPanel) main->m_MainBotLeftPanel->HidePanel();
    if (main->m_MainBotRightPanel) main->m_MainBotRightPanel->HidePanel();
    SetShown(main->m_LeftMenuIcon, false);
    SetShown(main->FaithGauge, false);
  }
  // Traffic and patrols stand still during road editing; HideSubPanels switches both on again.
  if (TrafficManager* traffic = TrafficManager::Instance()) traffic->Enable(false);
  PatrolManager::Instance()->Enable(false);
  // Each entry into road editing starts from a cost of 0.
  if (SovoRoadEditor* roads = SovoRoadEditor::Instance()) roads->SetRoadCost(0);
  TutorialManager::Instance()->FocusNextBuildPos();
}

// Runs on a tap of the information bar's close button, through the listener that GetBottomUI adds.
void ScreenHandler_RightMenuUI::HideSubPanels() {
  if (m_RoadInfoPanel) m_RoadInfoPanel->HidePanel();
  HideScreen();
  HideCloseBtn();
  // The controller is handed the roads panel itself, so this step is left out when either of the
  // two is missing.
  if (m_RoadsUIController && m_RoadsPanel) m_RoadsUIController->EndEditingMode(*m_RoadsPanel);
  if (ScreenHandler_MainUI* main = MainUI()) {
    SetShown(main->m_LeftMenuIcon, true);
    if (main->m_MainTopRightPanel) main->m_MainTopRightPanel->ShowPanel();
  }
  if (TrafficManager* traffic = TrafficManager::Instance()) traffic->Enable(true);
  PatrolManager::Instance()->Enable(true);
  TutorialManager::Instance()->HideHighlightArea();
  TutorialManager::Instance()->HideTutorialFinger();
}

// --- categories
// ----------------------------------------------------------------------------------------------

void ScreenHandler_RightMenuUI::ShowMiscPanel(engine::PointerEventData& data, UI_Event& event) {
  (void)data;
  (void)event;
  ShowMiscPanel();
}

void ScreenHandler_RightMenuUI::ShowMiscPanel() {
  ShowPanel(m_MiscPanel.Get());
  ScreenHandler_BottomMenuUI* bottom = GetBottomUI();
  // GetBottomUI has just shown the bottom menu, so its resources list is put away here and does
  // not stand beside the misc panel.
  if (bottom && bottom->m_ResourcesPanel) bottom->m_ResourcesPanel->HidePanel(true);
  const bool done = TutorialsOver();
  const int step = TutorialStep();
  // A category needs two things: the tutorial must have reached it, and its building list must not
  // be empty. Monster opens from step 45 and special from step 95, while commercial and decoration
  // wait until all tutorials are over. The ids are the BUILDING_MENU_TYPE values, for example 6
  // for MONSTER and 10 for SPECIAL.
  const struct {
    const engine::Ref<engine::SceneObject>* button;
    int menuId;
    bool reached;
  } categories[] = {
      {&m_MonsterBtn, 6, step >= kMonsterStep},
      {&m_CommercialBtn, 7, done},
      {&m_DecorationBtn, 9, done},
      {&m_SpecialBtn, 10, step > kSpecialAfterStep},
  };
  for (const auto& category : categories) {
    const engine::Ref<engine::SceneObject>& button = *category.button;
    if (!button) continue;
    // The list is looked up only for a category that the tutorial has reached, since && stops at
    // the first false.
    const bool usable =
        category.reached && !BuildingListLoader::GetBuildingComDatas({category.menuId}).empty();
    // These buttons are blocked through their UI_Event, unlike the main category buttons, where
    // SetUsable works on the Button component.
    UI_Event::Get(*button).DisableClick = !usable;
    if (usable) {
      UIUtility::RestoreColor(Images(button));
    } else {
      UIUtility::ChangeToGrey(Images(button));
    }
  }
}

void ScreenHandler_RightMenuUI::ShowResourcesBuildings(engine::PointerEventData& data, UI_Event& event) {
  (void)data;
  (void)event;
  ShowResourcesBuildings();
}

void ScreenHandler_RightMenuUI::ShowResourcesBuildings() {
  // The menu goes first and the list follows, so OnScreenHide's notice to the main screen is not
  // left until the list is already open. ShowServiceBuildings, OpenList and ShowBuildsByType keep
  // the same order.
  HideScreen();
  if (ScreenHandler_BottomMenuUI* bottom = GetBottomUI()) bottom->ShowResourcesBuildings();
}

void ScreenHandler_RightMenuUI::ShowServiceBuildings(engine::PointerEventData& data, UI_Event& event) {
  (void)data;
  (void)event;
  ShowServiceBuildings();
}

void ScreenHandler_RightMenuUI::ShowServiceBuildings() {
  HideScreen();
  if (ScreenHandler_BottomMenuUI* bottom = GetBottomUI()) bottom->ShowServiceBuildings();
}

// Takes the list to open as a member pointer, so the category taps differ in that argument alone.
// Without a bottom menu the build menu still closes and no list opens.
void ScreenHandler_RightMenuUI::OpenList(void (ScreenHandler_BottomMenuUI::*show)()) {
  HideScreen();
  if (ScreenHandler_BottomMenuUI* bottom = GetBottomUI()) (bottom->*show)();
}

void ScreenHandler_RightMenuUI::ShowSafetyBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowSafetyBuildings);
}
void ScreenHandler_RightMenuUI::ShowWaterBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowWaterBuildings);
}
void ScreenHandler_RightMenuUI::ShowPowerBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowPowerBuildings);
}
void ScreenHandler_RightMenuUI::ShowEducationAndHealthBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowEducationAndHealthBuildings);
}
void ScreenHandler_RightMenuUI::ShowTechBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowTechBuildings);
}
void ScreenHandler_RightMenuUI::ShowCommercialBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowCommercialBuildings);
}
void ScreenHandler_RightMenuUI::ShowDecorationBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowDecorationBuildings);
}
void ScreenHandler_RightMenuUI::ShowSpecialBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowSpecialBuildings);
}

void ScreenHandler_RightMenuUI::ShowMonsterBuildings(engine::PointerEventData&, UI_Event&) {
  OpenList(&ScreenHandler_BottomMenuUI::ShowMonsterBuildings);
  // The lab is looked for after the list has opened. From city hall level 3 on, each tap without a
  // lab asks for the branch again, as nothing here remembers an earlier request.
  const bool hasAttackerLab =
      !BuildingHandlerManager::instance().GetOneTypeOfBuildingList(eBuildingID::AttackerLab, false).empty();
  if (CityHallLevel() >= kAttackerLabTutorialHallLevel && !hasAttackerLab) {
    if (TutorialManager* tutorial = TutorialManager::Instance())
      tutorial->TriggerBranch(eTutorialBranch::AttackLab);
  }
}

void ScreenHandler_RightMenuUI::ShowBuildsByType(int buildType) {
  HideScreen();
  ScreenHandler_BottomMenuUI* bottom = GetBottomUI();
  if (!bottom) return;
  switch (buildType) {
    // Opens no list, but GetBottomUI above has already shown the bottom menu.
    case CITY_HALL:
      break;
    case SERVICES:
      bottom->ShowServiceBuildings();
      break;
    case MONSTER:
      bottom->ShowMonsterBuildings();
      break;
    case COMMERCIAL:
      bottom->ShowCommercialBuildings();
      break;
    case TECHNOLOGY:
    case DECORATION:
      // Technology buildings are offered in the decoration list.
      bottom->ShowDecorationBuildings();
      break;
    case SPECIAL:
      bottom->ShowSpecialBuildings();
      break;
    // RESOURCES lands here, and so does a number with no case of its own, such as 3.
    default:
      bottom->ShowResourcesBuildings();
      break;
  }
}

// --- tutorial ----------------------------------------------------------------------------------------------

void ScreenHandler_RightMenuUI::RefreshUIForTutorial() {
  const int step = TutorialStep();
  const int subStep = TutorialSubStep();
  // One flag shared by the whole UI: while tutorials run, events are off except on the buttons
  // that LetThrough exempts below. It has to be written on each update so that events come back
  // once the tutorials are over.
  UI_Event::sDisableEvent = !TutorialsOver();

  LetThrough(m_RoadsBtn, subStep == kRoadsSubStep);
  // Being usable and being let through are separate. At step 20 resources has its colours while
  // service and misc are still grey; the tap passes only at a listed sub-step, and at 202
  // resources is the one button of this menu that is let through.
  SetUsable(m_ResourcesBtn, step > kResourcesStep);
  LetThrough(m_ResourcesBtn, OneOf(subStep, {202, 252, 612, 614, 632, 652, 702}));
  SetUsable(m_ServiceBtn, step > kServiceStep);
  LetThrough(m_ServiceBtn, OneOf(subStep, {303, 305, 352, 5102, 7102, 10102, 11102}));
  SetUsable(m_MiscBtn, step > kMiscStep);
  // These sub-steps cover the misc button and one button inside its panel. Step 95 with sub-step
  // 952 lets misc and special through; step 45 with sub-step 452 lets misc and monster through.
  const bool miscStep = OneOf(subStep, {452, 802, 952, 954, 13101, 13104, 13106});
  LetThrough(m_MiscBtn, miscStep);
  LetThrough(m_SpecialBtn, miscStep && step == kSpecialStep);
  LetThrough(m_MonsterBtn, miscStep && step != kSpecialStep);

  // The two are not opposites: a panel that is neither hidden nor fully shown makes both false,
  // and then no misc, monster or special arrow is shown. A missing panel counts as hidden.
  const bool miscHidden = !m_MiscPanel || m_MiscPanel->IsHidden();
  const bool miscShown = m_MiscPanel && m_MiscPanel->IsFullyShown();
  SetShown(TutorialArrowRoad, step == kRoadArrowStep);
  SetShown(TutorialArrowRes, OneOf(step, {20, 25, 61, 63, 65, 70}));
  SetShown(TutorialArrowService, OneOf(step, {30, 35, 510, 710, 1010, 1110}));
  // The arrow moves with the panel. At step 45 it points at the misc button while the panel is
  // hidden and at monster once the panel is fully shown; at step 95 it goes from misc to special.
  SetShown(TutorialArrowMisc, OneOf(step, {45, 80, 95, 1310}) && miscHidden);
  SetShown(TutorialArrowMonster, OneOf(step, {45, 80, 1310}) && miscShown);
  SetShown(TutorialArrowSpecial, step == kSpecialStep && miscShown);

  if (subStep == kRoadsSubStep) {
    TutorialManager* tutorial = TutorialManager::Instance();
    // Checked again on each update, so the highlight follows the roads panel as it opens and
    // closes. A missing road editor counts as nothing drawn yet, and the finger stays.
    if (m_RoadsPanel && !m_RoadsPanel->IsHidden()) {
      tutorial->ShowRoadHighlightArea();
      // The finger shows how to draw until the player draws.
      const SovoRoadEditor* roads = SovoRoadEditor::Instance();
      if (roads && roads->HasDrawRoads()) {
        tutorial->HideTutorialFinger();
      } else {
        tutorial->ShowTutorialFinger();
      }
    } else {
      tutorial->HideHighlightArea();
    }
  }
}
