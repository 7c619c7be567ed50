/*
 * Runs the build menu from picking a category to a confirmed or undone placement. Each category
 * method ends in ShowResourcesPanel, which stores the categories in m_MenuIds and the list to
 * restore in m_CurPanel; when the list panel has opened, OnListOpened loads the cards from
 * m_MenuIds. Concealing the list keeps m_CurPanel, so the same list can come back after a
 * placement, while closing the menu resets it. OnScreenInit must run first, because it hooks up
 * the panel events and records where the information panel starts.
 */
#include "city/screens/ScreenHandler_BottomMenuUI.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "city/ambience/PatrolManager.h"
#include "city/ambience/TrafficManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingListLoader.h"
#include "city/roads/InfoBarUI.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/scene/CityGround.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/CityCounters.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "city/screens/ScrollviewContent_BuildingGrid.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "render/BatchRenderer.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScreenHandler_BottomMenuUI);
TORV_SCREEN(ScreenHandler_BottomMenuUI, "BottomUI");

namespace {

// The menu categories of the build lists and the text ids of their titles.
struct ListTitle {
  int menuId;
  int titleTextId;
};
constexpr ListTitle kResources{1, 359};
constexpr ListTitle kSafety{2, 361};
constexpr ListTitle kServices{2, 356};
constexpr ListTitle kPower{3, 355};
constexpr ListTitle kWater{4, 367};
constexpr ListTitle kEducationAndHealth{5, 348};
constexpr ListTitle kMonster{6, 353};
constexpr ListTitle kCommercial{7, 345};
constexpr ListTitle kTechnology{8, 364};
constexpr ListTitle kDecoration{9, 346};
constexpr ListTitle kSpecial{10, 363};

// Buildings whose costs are paid in diamonds.
constexpr int kRuneResearchLab = 30;
constexpr int kConstructionCompany = 51;
// Not paid in diamonds: ShowInfoPanel singles the house out because its population figure comes
// from GetHousePop instead of GetBuildingReqPop.
constexpr int kHouse = 2;

// Where an undone preview waits, out of sight, until it is placed again.
constexpr engine::Vec3 kPreviewParking{-50, 0, -50};

const engine::Color kShortColor{1, 0, 0, 1};

// The tutorial sub-steps that point at a card other than the first, and the card they point at.
int FingerCellIndex(int subStep) {
  switch (subStep) {
    case 352:
    case 452:
    case 612:
    case 614:
    case 652:
      return 1;
    case 632:
    case 13104:
    case 13106:
      return 3;
    case 702:
    case 10102:
      return 4;
    case 11102:
      return 5;
    default:
      return 0;
  }
}

BuildingHandlerManager& Registry() {
  return BuildingHandlerManager::instance();
}

// Looked up afresh on each call and possibly null, so callers test the result before using it.
ScreenHandler_MainUI* MainScreen() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
}

// Also used for the population requirement, where owned is the city's population. Having exactly
// enough counts as affordable: a cost of 500 is white with 500 owned and red with 499. The colour
// is set on both paths because the same label is reused for the next building.
void SetCost(engine::Label* label, int cost, int owned) {
  if (!label) return;
  label->SetText(base::Format("{0}", cost));
  label->SetColor(cost > owned ? kShortColor : engine::Color::White());
}

}  // namespace

void ScreenHandler_BottomMenuUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_ResourcesPanel", m_ResourcesPanel)
      .Add("m_CloseBtn", m_CloseBtn)
      .Add("RectCanvas", RectCanvas);
  fields.Add("InfoPanel", InfoPanel)
      .Add("InfoBarPanel", InfoBarPanel)
      .Add("m_CloseInfoBarBtn", m_CloseInfoBarBtn);
  fields.Add("InfoGroup3", InfoGroup3).Add("InfoGroup2", InfoGroup2);
  fields.Add("NameInInfo", NameInInfo).Add("Description", Description);
  fields.Add("GoldCost_3", GoldCost_3).Add("PopReq_3", PopReq_3).Add("BuildTime_3", BuildTime_3);
  fields.Add("CostIcon_2", CostIcon_2).Add("GoldCost_2", GoldCost_2).Add("BuildTime_2", BuildTime_2);
  fields.Add("ScrollViewTransform", ScrollViewTransform).Add("BuildingGrid", BuildingGrid);
  fields.Add("TutorSlideFinger", TutorSlideFinger);
  fields.Action("OnCloseBtnClicked", this, &ScreenHandler_BottomMenuUI::OnCloseBtnClicked);
}

// --- screen hooks ------------------------------------------------------------------------------------------

void ScreenHandler_BottomMenuUI::OnScreenInit() {
  // The information panel's figures are the parts of its cost, population and time pills.
  const engine::SceneObject& root = Object();
  FindPart(GoldCost_3, root, "InfoGroup3/Cost/Amount");
  FindPart(PopReq_3, root, "InfoGroup3/Population/Amount");
  FindPart(BuildTime_3, root, "InfoGroup3/Time/Amount");
  FindPart(CostIcon_2, root, "InfoGroup2/Cost/Icon");
  FindPart(GoldCost_2, root, "InfoGroup2/Cost/Amount");
  FindPart(BuildTime_2, root, "InfoGroup2/Time/Amount");
  // The search runs only when the template did not supply the grid.
  if (!BuildingGrid) BuildingGrid = root.GetComponentInChildren<ScrollviewContent_BuildingGrid>(true);
  m_BuildingListLoader = GetComponent<BuildingListLoader>();
  if (!m_BuildingListLoader)
    DebugUtils::Error("m_BuildingListLoader Missing. This is required. Please set in editor.");
  if (!m_ResourcesPanel)
    DebugUtils::Error("Missing Resources panel. This is required. Please set in editor.");
  if (!m_CloseBtn) DebugUtils::Error("Missing m_CloseBtn. This is required. Please set in editor.");
  if (m_ResourcesPanel) {
    // Loading and unloading hang on these two events, so showing the panel is enough to fill the
    // list. ShowResourcesPanel calls OnListOpened itself only when the panel is already fully
    // open.
    m_ResourcesPanel->OnOpen.Add(this, &ScreenHandler_BottomMenuUI::OnListOpened);
    m_ResourcesPanel->OnClose.Add(this, &ScreenHandler_BottomMenuUI::OnListClosed);
    SetPrimaryRevealer(m_ResourcesPanel.Get());
  }
  if (InfoPanel) {
    if (engine::RectTransform* rect = InfoPanel->GetComponent<engine::RectTransform>()) {
      const engine::Vec2 at = rect->AnchoredPosition();
      // ShowInfoPanel adds its offsets to this stored position. Reading the panel's current
      // position there instead would add each new offset to the previous one.
      infoOriPos = {at.x, at.y, 0};
    }
    InfoPanel->DisableMoving();
  }
  if (m_CloseBtn) m_CloseBtn->OnClick.Add(this, &ScreenHandler_BottomMenuUI::OnCloseBtnClicked);
  if (TutorSlideFinger) TutorSlideFinger->SetActive(false);
}

void ScreenHandler_BottomMenuUI::OnScreenShow() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->OnBottomUIShown();
}

// Undoes what opening a list changed outside this screen: the detector flag set by
// ShowResourcesPanel and the ground colouring set by OnListOpened. Traffic and patrols are not
// restarted here; OnCloseBtnClicked does that.
void ScreenHandler_BottomMenuUI::OnScreenHide() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->OnBottomUIHidden();
  if (InfoBarPanel) InfoBarPanel->HidePanel();
  ResourcePanelDetector::IsActive = false;
  if (CityGround* ground = CityGround::Instance()) ground->RestoreGround();
}

void ScreenHandler_BottomMenuUI::OnMainPanelClose(CanvasGroupRevealer& revealer) {
  ScreenHandlerUI5::OnMainPanelClose(revealer);
}

void ScreenHandler_BottomMenuUI::OnUpdate() {
  TutorialManager* tutorial = TutorialManager::Instance();
  // Checked each frame, so the start condition is raised for as long as the list is fully shown
  // and the tutorial is unfinished, not just once on opening.
  if (tutorial && !tutorial->AllFinished() && m_ResourcesPanel && m_ResourcesPanel->IsFullyShown())
    tutorial->TriggerStart(eTutorialStartCond::BottomUIShown);
  if (!TutorSlideFinger) return;
  const bool waitsForBuilding = tutorial && tutorial->IsInWaitBuild();
  // The finger shows how to drag a card out, so it disappears as soon as a building is waiting to
  // be placed.
  const bool shown = waitsForBuilding && !Registry().ToBeAddObj;
  TutorSlideFinger->SetActive(shown);
  if (!shown || !BuildingGrid || !tutorial) return;
  const size_t index = static_cast<size_t>(FingerCellIndex(tutorial->CurSubStep()));
  const auto& cells = BuildingGrid->Items();
  // The list may not be loaded yet or may hold fewer cards than the step expects. The finger then
  // stays at its last position.
  if (index >= cells.size() || !cells[index]) return;
  engine::Vec3 at = TutorSlideFinger->LocalPosition();
  // Only x follows the card; y and z stay as the template set them. A cell at x 1200 puts the
  // finger at 1200 - 550 = 650.
  at.x = cells[index]->Object().LocalPosition().x + m_FingerOffest;
  TutorSlideFinger->SetLocalPosition(at);
}

// Handles one layer per press and reports the press as handled on every path. The order matters: a
// visible confirm panel has to be cancelled through its own button, so that the preview or the
// drawn roads are undone before the menu around them can close.
bool ScreenHandler_BottomMenuUI::HandleDeviceBack() {
  BuildingHandler* selected = Registry().SelectedBuilding();
  // The cast gives null when nothing is selected or the building's panel is of another type, and
  // the press then falls through to the road checks.
  auto* confirm = selected ? dynamic_cast<ScreenHandler_BuildCfmUI*>(selected->BuildCfmUI()) : nullptr;
  if (confirm && confirm->Object().ActiveInHierarchy()) {
    confirm->ClickCancelButton();
    return true;
  }
  if (SovoRoadEditor* roads = SovoRoadEditor::Instance(); roads && roads->IsInActiveMode()) {
    ScreenHandler_BuildCfmUI* roadConfirm = roads->CfmHandler();
    if (roadConfirm && roadConfirm->Object().ActiveInHierarchy()) {
      roadConfirm->ClickCancelButton();
      return true;
    }
  }
  // A visible information bar means road editing without a pending confirmation. This press leaves
  // that mode through the right menu and keeps the build menu open.
  if (InfoBarPanel && !InfoBarPanel->IsHidden()) {
    if (auto* right = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_RightMenuUI>())
      right->HideSubPanels();
    return true;
  }
  if (m_ResourcesPanel) m_ResourcesPanel->HidePanel();
  OnCloseBtnClicked();
  return true;
}

// --- the lists ---------------------------------------------------------------------------------------------

void ScreenHandler_BottomMenuUI::ShowResourcesBuildings() {
  ShowResourcesPanel(kResources.menuId, TextManager::GetInstance().GetText(kResources.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowSafetyBuildings() {
  ShowResourcesPanel(kSafety.menuId, TextManager::GetInstance().GetText(kSafety.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowServiceBuildings() {
  ShowResourcesPanel(kServices.menuId, TextManager::GetInstance().GetText(kServices.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowPowerBuildings() {
  ShowResourcesPanel(kPower.menuId, TextManager::GetInstance().GetText(kPower.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowWaterBuildings() {
  ShowResourcesPanel(kWater.menuId, TextManager::GetInstance().GetText(kWater.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowEducationAndHealthBuildings() {
  ShowResourcesPanel(kEducationAndHealth.menuId,
                     TextManager::GetInstance().GetText(kEducationAndHealth.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowMonsterBuildings() {
  ShowResourcesPanel(kMonster.menuId, TextManager::GetInstance().GetText(kMonster.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowCommercialBuildings() {
  ShowResourcesPanel(kCommercial.menuId, TextManager::GetInstance().GetText(kCommercial.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowTechBuildings() {
  ShowResourcesPanel(kTechnology.menuId, TextManager::GetInstance().GetText(kTechnology.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowDecorationBuildings() {
  ShowResourcesPanel(kDecoration.menuId, TextManager::GetInstance().GetText(kDecoration.titleTextId));
}
void ScreenHandler_BottomMenuUI::ShowSpecialBuildings() {
  ShowResourcesPanel(kSpecial.menuId, TextManager::GetInstance().GetText(kSpecial.titleTextId));
}

void ScreenHandler_BottomMenuUI::ShowResourcesPanel(int menuId, const std::string& listName) {
  ShowResourcesPanel(std::vector<int>{menuId}, listName);
}

void ScreenHandler_BottomMenuUI::ShowResourcesPanel(const std::vector<int>& menuIds,
                                                    const std::string& listName) {
  // The screen comes up first, then the state is stored. m_MenuIds has to be set before
  // OnListOpened runs, since the loader takes its categories from there.
  ShowScreen();
  if (m_BuildingListLoader) m_BuildingListLoader->SetListName(listName);
  m_MenuIds = menuIds;
  // Traffic and patrols stand still while the player builds. OnCloseBtnClicked is the counterpart
  // that starts them again, so leaving the menu by another route must do the same.
  if (TrafficManager* traffic = TrafficManager::Instance()) traffic->Enable(false);
  PatrolManager::Instance()->Enable(false);
  ResourcePanelDetector::IsActive = true;
  // Kept apart from m_MenuIds because it also holds the title and is reset when the menu closes.
  // It is what RestoreBuldingList reopens.
  m_CurPanel = {menuIds, listName};
  // A list already open shows the new categories at once: no opening is left to load them.
  if (m_ResourcesPanel && m_ResourcesPanel->IsFullyShown()) OnListOpened(*m_ResourcesPanel);
  TutorialManager::Instance()->FocusNextBuildPos();
}

void ScreenHandler_BottomMenuUI::OnListOpened(CanvasGroupRevealer& panel) {
  (void)panel;
  // Drops the selection, so no building in the city stays selected behind a freshly opened list.
  Registry().SetSelectedBuilding(nullptr);
  if (m_ResourcesPanel && m_ResourcesPanel->IsHidden()) m_ResourcesPanel->ShowPanel();
  HideInfoPanel();
  // The loader also gets the id from SetSelected, so that building's cell can be marked; the id
  // has to be set before the list opens.
  if (m_BuildingListLoader) m_BuildingListLoader->Load(m_MenuIds, selectedBuildingID);
  if (CityGround* ground = CityGround::Instance())
    ground->SetGroundColor(CityGround::Ground | CityGround::Tree);
}

// Runs from the panel's close event and also directly from ConcealBuildingList. In the second case
// the panel is still up, which is why it is hidden here as well. m_CurPanel is left alone so that
// the list can be restored.
void ScreenHandler_BottomMenuUI::OnListClosed(CanvasGroupRevealer& panel) {
  (void)panel;
  HideInfoPanel();
  if (m_ResourcesPanel) m_ResourcesPanel->HidePanel(true);
  if (m_BuildingListLoader) m_BuildingListLoader->Unload();
}

bool ScreenHandler_BottomMenuUI::HasListToRestore() const {
  // The closed state is {0}, whose first entry fails the > 0 test; an empty vector is caught first
  // so that front() is never called on it.
  return !m_CurPanel.first.empty() && m_CurPanel.first.front() > 0;
}

void ScreenHandler_BottomMenuUI::ConcealBuildingList() {
  if (!HasListToRestore()) {
    DebugUtils::Log("Error: The current panel is 0!!!");
    return;
  }
  // Goes straight to the close handler and does not hide the screen, so traffic stays stopped and
  // m_CurPanel survives for RestoreBuldingList.
  if (m_ResourcesPanel) OnListClosed(*m_ResourcesPanel);
}

void ScreenHandler_BottomMenuUI::RestoreBuldingList() {
  if (!HasListToRestore()) {
    DebugUtils::Log("Error: The current panel is 0!!!");
    return;
  }
  // A copy, not a reference: ShowResourcesPanel takes its arguments by reference and assigns
  // m_CurPanel while using them.
  const auto [menuIds, listName] = m_CurPanel;
  ShowResourcesPanel(menuIds, listName);
}

// The full way out of the menu. Besides hiding the screen it brings back the left menu icon,
// restarts city life and removes a building that is still waiting to be placed.
void ScreenHandler_BottomMenuUI::OnCloseBtnClicked() {
  HideInfoPanel();
  HideScreen();
  if (ScreenHandler_MainUI* main = MainScreen(); main && main->m_LeftMenuIcon)
    main->m_LeftMenuIcon->SetActive(true);
  if (TrafficManager* traffic = TrafficManager::Instance()) traffic->Enable(true);
  PatrolManager::Instance()->Enable(true);
  Registry().DeleteToBeAddObj();
  TutorialManager::Instance()->HideHighlightArea();
  // From here on HasListToRestore is false, so a late conceal or restore only logs a message and
  // does not reopen the menu.
  m_CurPanel = {{0}, ""};
}

// --- road editing ------------------------------------------------------------------------------------------

void ScreenHandler_BottomMenuUI::ShowInfoBarPanel() {
  if (m_ResourcesPanel) m_ResourcesPanel->HidePanel(true);
  HideInfoPanel();
  if (InfoBarPanel) InfoBarPanel->ShowPanel();
}

// Showing the panel again raises its open event, and OnListOpened then reloads the cards from the
// unchanged m_MenuIds.
void ScreenHandler_BottomMenuUI::RestoreResourcesPanel() {
  if (InfoBarPanel) InfoBarPanel->HidePanel(true);
  if (m_ResourcesPanel) m_ResourcesPanel->ShowPanel();
  Registry().DeleteToBeAddObj();
}

void ScreenHandler_BottomMenuUI::SetRoadCost(int cost, bool isMaxLv) {
  // A cost that arrives while the bar is hidden is dropped, not kept for later.
  if (!InfoBarPanel || InfoBarPanel->IsHidden()) return;
  if (InfoBarUI* bar = InfoBarPanel->Object().GetComponent<InfoBarUI>()) bar->SetCost(cost, isMaxLv);
}

bool ScreenHandler_BottomMenuUI::IsBuildUIOpen() const {
  return (m_ResourcesPanel && !m_ResourcesPanel->IsHidden()) || (InfoBarPanel && !InfoBarPanel->IsHidden());
}

BuildingHandler* ScreenHandler_BottomMenuUI::GetBuildingHandler(int bid) {
  // m_MenuIds is empty until a list has been shown. With several categories only the first is
  // searched, the same one ConfirmEstablishBuild uses for the preview cache.
  if (m_MenuIds.empty() || m_MenuIds.front() <= 0) return nullptr;
  return Registry().GetBuildingHandler(m_MenuIds.front(), bid);
}

// --- the information panel ---------------------------------------------------------------------------------

void ScreenHandler_BottomMenuUI::ShowInfoPanel(int bId, float xOffset) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::BuildingCommonData* common = tables.GetTableBuildingsData(bId);
  const ConfigLib::BuildingLevelData* level = tables.GetTableBuildingLevelData(bId, 1);
  // Both table rows are needed; without them the panel keeps its old content and is not shown. The
  // figures come from level 1, the level a new building starts at.
  if (!common || !level || !InfoPanel) return;
  const TextManager& texts = TextManager::GetInstance();
  if (NameInInfo) NameInInfo->SetText(texts.GetText(common->NameTag));
  if (Description) Description->SetText(texts.GetText(common->Desc));
  const CurrencyManager& currencies = *CurrencyManager::Instance();
  const std::string buildTime = GameTime::SecondToString(level->UpgradeTime);
  const std::vector<int> popIds = tables.GetReqPopBuidingIds();
  // Chooses between the three-figure group with a population requirement and the two-figure group
  // without one. The house is added by hand because its requirement comes from another table.
  const bool withPopulation = bId == kHouse || std::find(popIds.begin(), popIds.end(), bId) != popIds.end();
  if (InfoGroup3) InfoGroup3->Object().SetActive(withPopulation);
  if (InfoGroup2) InfoGroup2->Object().SetActive(!withPopulation);
  if (withPopulation) {
    SetCost(GoldCost_3.Get(), level->GoldCost, currencies.Gold());
    const int count =
        static_cast<int>(Registry().GetOneTypeOfBuildingList(static_cast<eBuildingID>(bId), false).size());
    // The requirement is for the next building of this kind. With three houses counted, the label
    // shows GetHousePop(4).
    const int required =
        bId == kHouse ? tables.GetHousePop(count + 1) : tables.GetBuildingReqPop(bId, count + 1);
    SetCost(PopReq_3.Get(), required, Registry().GetCityPopulation());
    if (BuildTime_3) BuildTime_3->SetText(buildTime);
  } else {
    const bool diamonds = bId == kRuneResearchLab || bId == kConstructionCompany;
    // Each diamond building has its own price source: the lab uses the level table, while the
    // construction company's price comes from the city statistics. Icon, cost and the balance
    // compared must all agree on the currency.
    const int cost = bId == kRuneResearchLab       ? level->DiamondCost
                     : bId == kConstructionCompany ? CityStatsManager::getInst()->GetConstructionPrice()
                                                   : level->GoldCost;
    if (CostIcon_2)
      CostIcon_2->SetSprite(UIUtility::Sprite(diamonds ? "Icon_Diamond" : "Icon_Gold",
                                              static_cast<int>(SovoAssetBundleType::SpriteCity)));
    SetCost(GoldCost_2.Get(), cost, diamonds ? currencies.Diamonds() : currencies.Gold());
    if (BuildTime_2) BuildTime_2->SetText(buildTime);
  }
  if (engine::RectTransform* rect = InfoPanel->GetComponent<engine::RectTransform>()) {
    const float half = rect->Size().x / 2;
    const float canvasWidth = RectCanvas ? RectCanvas->Size().x : 0;
    const float scrollX = ScrollViewTransform ? ScrollViewTransform->AnchoredPosition().x : 0;
    float x = infoOriPos.x + xOffset + scrollX;
    // Keeps the whole panel on the canvas: 400 wide on a canvas of 1000 allows x from 200 to 800.
    // The inner max keeps the upper bound from falling below the lower one when the canvas is
    // narrower than the panel or missing, since std::clamp is undefined for reversed bounds.
    x = std::clamp(x, half, std::max(half, canvasWidth - half));
    rect->SetAnchoredPosition({x, infoOriPos.y});
  }
  InfoPanel->ShowPanel();
}

void ScreenHandler_BottomMenuUI::HideInfoPanel() {
  if (InfoPanel) InfoPanel->HidePanel();
}

// --- placing a new building --------------------------------------------------------------------------------

void ScreenHandler_BottomMenuUI::ConfirmEstablishBuild(BuildingHandler& b) {
  BuildingHandlerManager& registry = Registry();
  // Registers the building first, then drops it from the preview cache below. Left in the cache,
  // the placed building would be handed out again as the next preview.
  registry.AddHandlerToDic(b);
  // The next preview of this kind is made anew: this one now stands in the city.
  if (!m_MenuIds.empty()) {
    // find is used so that looking up a category without previews does not add an empty entry.
    if (auto menu = registry.BuildingCacheDic.find(m_MenuIds.front());
        menu != registry.BuildingCacheDic.end())
      menu->second.erase(b.BId());
  }
  for (BatchRenderer* batch : b.Object().GetComponentsInChildren<BatchRenderer>(true))
    batch->SetEnabled(true);
  engine::Vec3 at = b.Object().Position();
  // Puts the building down on the ground and keeps x and z, so a preview at (12, 0.5, 8) ends at
  // (12, 0, 8).
  at.y = 0;
  b.Object().SetPosition(at);
}

// The preview is not destroyed or taken out of the cache, only moved away and switched off, so the
// next drag of the same card can reuse it.
void ScreenHandler_BottomMenuUI::ResetEstablishBuild(BuildingHandler& b) {
  b.Object().SetPosition(kPreviewParking);
  b.Object().SetActive(false);
}
