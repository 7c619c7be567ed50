/*
 * Builds the campaign map on a globe and turns clicks on its nodes into the level list for a
 * section or event. Opening the panel runs PopulateMaps, which picks an area and section, has the
 * nodes made by SetAreaData and then clicks the matching one; closing it clears them. What is
 * selected lives in PVEManager, in CurSID and isInEvent, and those values also make a repeated
 * click do nothing. Tabs and the difficulty switch go through UpdateMapContent too, and the back
 * key reaches OnClickBack through PveUI.
 */
#include "campaign/screens/PveListController.h"

#include <algorithm>
#include <cmath>

#include "app/caches/AssetCaches.h"
#include "app/tutorial/TutorialManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/BattlePrepBtn.h"
#include "campaign/screens/GlobeController.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "campaign/screens/PveMapNode.h"
#include "campaign/screens/PveMapNodeObj.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "textidx/CampaignMap.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Masks.h"

TORV_COMPONENT(PveMapTab);
TORV_COMPONENT(PveListController);
TORV_COMPONENT(PveUI);
TORV_SCREEN(PveUI, "SelectBattleModeUI/PveUI");

namespace {

constexpr int32_t kBackRefusedStep = 810;
constexpr const char* kEventBtnAnim = "Pve_MapNodeStatus";
constexpr float kStoryMaskFade = 0.1f;
constexpr float kStoryMaskWait = 0.5f;
constexpr engine::Color kTabOn{1, 1, 1, 1};
constexpr engine::Color kTabOff{0.5f, 0.5f, 0.5f, 1};

bool TutorialDone() {
  return TutorialManager::Instance()->AllFinished();
}

LevelSelectUI* OpenLevelList() {
  return MenuManagerTorv::Instance()->CreateMenu<LevelSelectUI>(true);
}

void HideLevelList() {
  auto* menus = MenuManagerTorv::Instance();
  if (auto* list = menus->FindMenu<LevelSelectUI>(); list && list->IsVisible()) list->SetVisible(false);
}

// Null unless the details menu exists and is enabled, so callers can treat a closed one as absent.
MapDetailUI* OpenDetails() {
  auto* menus = MenuManagerTorv::Instance();
  auto* details = menus->FindMenu<MapDetailUI>();
  return details && menus->IsMenuEnabled<MapDetailUI>() ? details : nullptr;
}

}  // namespace

// --- area tab --------------------------------------------------------------------------------------------

void PveMapTab::Describe(engine::Fields& fields) {
  fields.Add("m_SelectedImage", m_SelectedImage).Add("m_DeselectedImage", m_DeselectedImage);
  fields.Add("m_TabImage", m_TabImage);
  fields.Action("OnClickTab", this, &PveMapTab::OnClickTab);
}

// Besides the look, this records the tab's area as the current one, even if the tab has no image;
// Deselect changes the look alone.
void PveMapTab::Select() {
  if (!m_TabImage) m_TabImage = GetComponent<engine::UIImage>();
  if (m_TabImage) {
    if (auto sprite = SpriteCache::GetSprite(m_SelectedImage)) m_TabImage->SetSprite(sprite);
    m_TabImage->SetColor(kTabOn);
  }
  if (m_AreaData) BattleStatsManager::instance().SetPveAreaId(m_AreaData->AId);
}

void PveMapTab::Deselect() {
  if (!m_TabImage) m_TabImage = GetComponent<engine::UIImage>();
  if (!m_TabImage) return;
  if (auto sprite = SpriteCache::GetSprite(m_DeselectedImage)) m_TabImage->SetSprite(sprite);
  m_TabImage->SetColor(kTabOff);
}

void PveMapTab::OnClickTab() {
  OnMapTabClicked.Raise(*this);
}

// --- the map ---------------------------------------------------------------------------------------------

void PveListController::Describe(engine::Fields& fields) {
  fields.Add("m_GlobeController", m_GlobeController).Add("m_NodeTemplate", m_NodeTemplate);
  fields.Add("m_GlobenPanel", m_GlobenPanel).Add("m_GlobenPanelObject", m_GlobenPanelObject);
  fields.Add("m_difficulty", m_difficulty).Add("EventBtn", EventBtn).Add("m_AttackButton", m_AttackButton);
  fields.Add("m_Revealer", m_Revealer).Add("EventAnim", EventAnim);
  fields.Action("ClickEvent", this, &PveListController::ClickEvent);
  fields.Action("OnClickBack", this, &PveListController::OnClickBack);
  fields.Action("OnClickSwitchDifficultyBtn", this, &PveListController::OnClickSwitchDifficultyBtn);
}

void PveListController::OnCreate() {
  Instants = this;
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  if (m_Revealer) {
    m_Revealer->OnOpen.Add(this, &PveListController::OnPanelOpen);
    m_Revealer->OnClose.Add(this, &PveListController::OnPanelClose);
  }
}

void PveListController::OnFirstFrame() {
  if (!m_GlobeController) return;
  m_GlobeController->OnClickGlobal.Add(this, &PveListController::OnGlobeClick);
  m_GlobeController->OnDragBegan.Add(this, &PveListController::OnGlobeDrag);
}

// A drag takes over from a running turn; otherwise TurnGlobe would keep writing the rotation
// against the drag.
void PveListController::OnGlobeDrag(engine::PointerEventData& data) {
  (void)data;
  if (m_TurnTask.value) StopTask(m_TurnTask);
  m_TurnTask = {};
}

void PveListController::OnDestroy() {
  if (Instants == this) Instants = nullptr;
  if (m_Revealer) {
    m_Revealer->OnOpen.RemoveAll(this);
    m_Revealer->OnClose.RemoveAll(this);
  }
  if (m_GlobeController) {
    m_GlobeController->OnClickGlobal.RemoveAll(this);
    m_GlobeController->OnDragBegan.RemoveAll(this);
  }
  if (auto* selector = MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>()) selector->Destroy();
  MenuManagerTorv::Instance()->RemoveMenu<MonsterSelectorUI>();
}

void PveListController::OnPanelOpen(CanvasGroupRevealer& revealer) {
  (void)revealer;
  PopulateMaps();
  if (auto* modes = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_SelectBattleModeUI>();
      modes && modes->m_BGPanel)
    modes->m_BGPanel->HidePanel();
}

void PveListController::OnPanelClose(CanvasGroupRevealer& revealer) {
  (void)revealer;
  ClearMap();
  if (auto* modes = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_SelectBattleModeUI>();
      modes && modes->m_BGPanel)
    modes->m_BGPanel->ShowPanel(false, false);
}

// Chooses where the map opens: a level asked for through m_GotoLevelId, else a level taken from
// the player's progress, else the first area with no section selected. The area is then built, and
// where a section is known the matching node is clicked in code, so that the level list opens as
// after a tap.
void PveListController::PopulateMaps() {
  if (m_GlobenPanelObject) m_GlobenPanelObject->SetActive(true);
  gotoLevel = false;
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  PVEManager& pve = *PVEManager::getInst();
  int32_t area = 0;
  int32_t section = -1;
  std::string level;
  const ConfigLib::LevelData* target = nullptr;
  if (m_GotoLevelId) {
    target = tables.GetPveLevelData(*m_GotoLevelId);
    if (!target) throw std::invalid_argument("no level " + *m_GotoLevelId + " to open the map at");
    // The request is used up here, so the next opening goes back to the player's progress.
    m_GotoLevelId.reset();
    gotoLevel = true;
  } else {
    const int32_t available = pve.AvailableHighestSid;
    const int32_t highest = PVEManager::GetSectionId(pve.m_HighestLevelId);
    if (available >= 1 && highest >= 1) {
      // Suppose section 3 is the highest available. A highest level in section 4 falls back to the
      // last level listed for section 3; one in section 3 is used itself; one in section 2 gives
      // no target, and the first area is opened.
      if (highest > available) {
        const auto* ids = tables.GetAllPveLevelIdsForSID(available, false);
        if (ids && !ids->empty()) target = tables.GetPveLevelData(ids->back());
      } else if (highest == available) {
        target = tables.GetPveLevelData(pve.m_HighestLevelId);
      }
    }
  }
  if (target) {
    area = target->Aid;
    section = target->SId;
    level = target->LId;
  } else {
    const std::vector<int>& areas = tables.GetAllPveAreaIds();
    if (areas.empty()) return;
    area = areas.front();
  }
  m_CurrentAreaId = area;
  m_CurrentSId = section;
  m_CurrentLevelId = level;
  UpdateMapContent(tables.GetPveAreaData(area));
  if (section < 0) return;

  if (gotoLevel) {
    // The click comes first because its handler opens the level list that the following lookup
    // needs.
    SelectSectionNode(m_CurrentSId);
    if (auto* list = MenuManagerTorv::Instance()->FindMenu<LevelSelectUI>(); list && list->IsVisible())
      list->OpenLevel(m_CurrentLevelId);
    return;
  }
  // A current level kept in BattleStatsManager takes precedence over the section from the
  // progress: an event level reopens its event, a normal one its section.
  if (const ConfigLib::LevelData* last = BattleStatsManager::instance().m_CurLevelData) {
    if (last->IsEvent == 1) {
      ClickEventLv(BattleStatsManager::instance().CurEventId);
    } else if (last->IsEvent == 0) {
      for (PveMapNodeObj* node : m_PveMapNodeObjs) {
        const int32_t sid = node->MapNode().Sid;
        const bool hard = PVEManager::IsHardLevel(last->LId);
        // A hard level's section id lies HARD_PVE_MODE_GAP above that of the normal section whose
        // node stands for both.
        if ((hard ? sid + PVEManager::HARD_PVE_MODE_GAP : sid) == last->SId) {
          node->OnClicked();
          break;
        }
      }
    }
    return;
  }
  SelectSectionNode(m_CurrentSId);
}

void PveListController::SelectSectionNode(int32_t sid) {
  for (PveMapNodeObj* node : m_PveMapNodeObjs) {
    if (node->MapNode().Sid == sid) {
      node->OnClicked();
      return;
    }
  }
}

// The area is kept by address in PVEManager and m_AreaData, so it has to outlive its use there.
void PveListController::UpdateMapContent(const ConfigLib::AreaData& areaData) {
  PVEManager::getInst()->m_CurAreaData = &areaData;
  ClearMap();
  SetAreaData(areaData);
}

void PveListController::ClearMap() {
  for (PveMapNodeObj* node : m_PveMapNodeObjs) {
    // Switched off at once as well as destroyed, so old nodes can't show beside the new ones
    // should the destruction take effect later.
    node->Object().SetActive(false);
    engine::Destroy(node->Object());
  }
  m_PveMapNodeObjs.clear();
  m_AreaData = nullptr;
  if (m_GlobeController) m_GlobeController->ClearGlobePoints();
}

void PveListController::SetAreaData(const ConfigLib::AreaData& areaData) {
  m_AreaData = &areaData;
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  PVEManager& pve = *PVEManager::getInst();
  const std::vector<int>* sids = tables.GetSidListByAid(areaData.AId);
  if (sids && !sids->empty() && m_GlobeController && m_NodeTemplate) {
    // Cleared before the nodes are made: OnMapNodeClickedHandler ignores a click on the section in
    // CurSID, and ClickEventLv refuses while isInEvent is set, so PopulateMaps could not reselect
    // what was open before.
    pve.CurSID = 0;
    pve.isInEvent = false;
    int32_t index = 0;
    for (int sid : *sids) {
      // Hard sections share their area with the normal ones; the level list's hard mode shows them.
      if (PVEManager::CheckIsHardLevel(sid)) continue;
      const ConfigLib::SectionData* section = tables.GetSectionDataBySid(sid);
      if (!section) continue;
      const bool arriving = sid == pve.UnlockNewSid;
      // Sections are taken in table order and the first locked one ends the map. The newly
      // unlocked one is let through whatever the lock check says.
      if (!arriving && pve.CheckSectionIsLock(sid)) break;
      if (arriving) HideLevelList();
      auto* node =
          ClientUtils::AddSlot<PveMapNodeObj>(m_GlobeController->Object().Parent(), m_NodeTemplate.Get());
      if (!node) break;
      node->SetNormalLevelData(*section, *m_GlobeController, index);
      node->OnMapNodeClicked.Add(this, &PveListController::OnMapNodeClickedHandler);
      m_PveMapNodeObjs.push_back(node);
      if (arriving) {
        // The globe turns to the new node and the unlock animation receives the value RotateEarth
        // returns. Zeroing UnlockNewSid afterwards keeps the next build from playing it again.
        const float offset = RotateEarth(*node);
        node->PlayUnlockAnim(sid == ScreenHandler_SelectBattleModeUI::kPvpOpenSection, offset);
        pve.UnlockNewSid = 0;
      }
      ++index;
    }
  }
  SetEventBtnVisible(TutorialDone());
  if (TutorialDone() && EventAnim) {
    EventAnim->SetEnabled(true);
    EventAnim->Play(kEventBtnAnim);
  }
}

void PveListController::SetEventBtnVisible(bool visible) {
  if (EventBtn) EventBtn->SetActive(visible);
}

// Starts the turn that brings the node to the front and returns without waiting for it. The result
// is the difference between the sizes of the two angles, for example 40 for a turn from 10 to 50;
// without a globe or target nothing moves and it is 0.
float PveListController::RotateEarth(PveMapNodeObj& mapObj) {
  if (!m_GlobeController || !mapObj.Target()) return 0;
  const float from = m_GlobeController->RotationY();
  const float to = m_GlobeController->RotationToFront(*mapObj.Target());
  // Drift and an earlier turn are both stopped, or they would work against the new turn on the
  // same globe.
  m_GlobeController->StopDrift();
  if (m_TurnTask.value) StopTask(m_TurnTask);
  m_TurnTask = StartTask(TurnGlobe(from, to));
  return std::abs(std::abs(from) - std::abs(to));
}

engine::Task PveListController::TurnGlobe(float from, float to) {
  for (float t = 0; t < kTurnSeconds; t += GetTime().UnscaledDeltaTime()) {
    // Halfway through the time eOutQuad gives 0.75, so a turn from 10 to 50 already stands at 40.
    const float f = engine::Evaluate(engine::Ease::eOutQuad, t / kTurnSeconds);
    m_GlobeController->SetRotationY(from + (to - from) * f);
    co_await engine::NextFrame();
  }
  // The loop ends without drawing the factor 1, so the exact end angle is set here.
  m_GlobeController->SetRotationY(to);
  // An empty handle tells OnGlobeDrag and RotateEarth that there is no turn to stop.
  m_TurnTask = {};
}

void PveListController::DeselectOthers(const PveMapNodeObj* keep) {
  for (PveMapNodeObj* node : m_PveMapNodeObjs)
    if (node != keep) node->Deselect();
}

// Records the selection, turns the globe, opens the list and deselects the other nodes. Event
// nodes wait for the end of the tutorial and are ignored while an event is open; section nodes are
// ignored when locked or already selected.
void PveListController::OnMapNodeClickedHandler(PveMapNode& mapNode, PveMapNodeObj& mapObj) {
  PVEManager& pve = *PVEManager::getInst();
  if (mapObj.NodeType() == PveMapNodeObj::MAP_NODE_TYPE::EVENT) {
    if (!TutorialDone() || pve.isInEvent) return;
    pve.CurSID = 0;
    pve.isInEvent = true;
    pve.m_CurPveMapNode = &mapNode;
    RotateEarth(mapObj);
    if (LevelSelectUI* list = OpenLevelList()) list->RefreshEventSectionUI();
    DeselectOthers(&mapObj);
    return;
  }
  if (pve.CheckSectionIsLock(mapNode.Sid) || pve.CurSID == mapNode.Sid) return;
  pve.isInEvent = false;
  pve.CurSID = mapNode.Sid;
  pve.m_CurPveMapNode = &mapNode;
  RotateEarth(mapObj);
  if (LevelSelectUI* list = OpenLevelList()) list->RefreshNormalUI(&mapNode, pve.InHardMode);
  DeselectOthers(&mapObj);
}

void PveListController::HideMapDetails() {
  if (MapDetailUI* details = OpenDetails()) details->SetVisible(false);
  SetMonsterSelectorPanelVisible(false);
  SetEventBtnVisible(true);
}

void PveListController::ClearSelection() {
  HideMapDetails();
  HideLevelList();
  if (MapDetailUI* details = OpenDetails()) details->SetAttackEffect(false);
  SetEventBtnVisible(true);
  DeselectOthers(nullptr);
  // Without this reset OnMapNodeClickedHandler would ignore the next click on the node that was
  // just deselected.
  PVEManager::getInst()->CurSID = 0;
}

void PveListController::OnGlobeDragBegan(engine::PointerEventData& data) {
  (void)data;
  SetMonsterSelectorPanelVisible(false);
  ClearSelection();
}

void PveListController::SetMonsterSelectorPanelVisible(bool isVisible) {
  // GetMonsterSelectorUI creates the screen if needed, so a request to hide one that does not
  // exist has to stop here.
  if (!isVisible && !MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>()) return;
  MonsterSelectorUI* selector = GetMonsterSelectorUI();
  if (!selector || !selector->m_MonsterSelectorPanel) return;
  if (isVisible) {
    selector->m_MonsterSelectorPanel->ShowPanel();
  } else {
    selector->m_MonsterSelectorPanel->HidePanel(true);
    if (selector->m_MonsterScrollviewGrid) selector->m_MonsterScrollviewGrid->HidePanel(true);
  }
}

// Creates the selector on demand and links it to its surroundings at each call: the slots
// controller gets the attack button to colour, taken from the layout or else from the level
// details, and the need row follows the present battle mode.
MonsterSelectorUI* PveListController::GetMonsterSelectorUI() {
  auto* selector = MenuManagerTorv::Instance()->CreateMenu<MonsterSelectorUI>(true);
  if (!selector) return nullptr;
  engine::SceneObject* attack = m_AttackButton.Get();
  if (!attack)
    if (auto* details = MenuManagerTorv::Instance()->FindMenu<MapDetailUI>())
      if (auto* button = details->Object().GetComponentInChildren<BattlePrepBtn>(true))
        attack = button->m_AttackBtn.Get();
  if (selector->m_MonsterSlotsController) selector->m_MonsterSlotsController->m_AttackButton = attack;
  selector->SetNeededRoot();
  return selector;
}

void PveListController::ClickEvent() {
  PVEManager& pve = *PVEManager::getInst();
  if (!TutorialDone() || pve.isInEvent) return;
  pve.CurSID = 0;
  pve.isInEvent = true;
  if (LevelSelectUI* list = OpenLevelList()) list->RefreshEventSectionUI();
  DeselectOthers(nullptr);
}

// Opens one event's levels directly, which PopulateMaps uses to return to an event level. It
// refuses an id of 0, an unfinished tutorial, an event already open and an empty event list.
void PveListController::ClickEventLv(int32_t curEventId) {
  PVEManager& pve = *PVEManager::getInst();
  if (!TutorialDone() || curEventId == 0 || pve.isInEvent || pve.GetEventPassLevelInfo().empty()) return;
  pve.CurSID = 0;
  pve.isInEvent = true;
  LevelSelectUI* list = OpenLevelList();
  // Copies: showing an event's levels may refresh the list of events.
  const std::vector<TorvProtocol::OpenEventData> events = pve.GetEventPassLevelInfo();
  for (const TorvProtocol::OpenEventData& event : events)
    if (event.EventId == curEventId && list) list->RefreshEventLevelUI(event);
  DeselectOthers(nullptr);
}

// The flag blocks presses until SwitchDifficulty has faded back in and set it again; two fades at
// once would both write the panel's alpha.
void PveListController::OnClickSwitchDifficultyBtn() {
  if (!bCanClick) return;
  bCanClick = false;
  StartTask(SwitchDifficulty());
}

engine::Task PveListController::SwitchDifficulty() {
  for (float t = 0; t < kFadeSeconds; t += GetTime().DeltaTime()) {
    if (m_GlobenPanel)
      m_GlobenPanel->SetAlpha(1 - engine::Evaluate(engine::Ease::eInOutCubic, t / kFadeSeconds));
    co_await engine::NextFrame();
  }
  if (m_GlobenPanel) m_GlobenPanel->SetAlpha(0);
  // The content is exchanged while the panel is fully transparent, between the fade-out and the
  // fade-in.
  ChangeArea();
  for (float t = 0; t < kFadeSeconds; t += GetTime().DeltaTime()) {
    if (m_GlobenPanel) m_GlobenPanel->SetAlpha(engine::Evaluate(engine::Ease::eInOutCubic, t / kFadeSeconds));
    co_await engine::NextFrame();
  }
  if (m_GlobenPanel) m_GlobenPanel->SetAlpha(1);
  bCanClick = true;
}

// Adding or subtracting the gap pairs a normal area with its hard one: area 1 becomes 1 plus the
// gap, and the next call brings back 1. The map is rebuilt just for ids the table lists.
void PveListController::ChangeArea() {
  m_CurrentAreaId += m_CurrentAreaId < PVEManager::HARD_PVE_MODE_GAP ? PVEManager::HARD_PVE_MODE_GAP
                                                                     : -PVEManager::HARD_PVE_MODE_GAP;
  const TextManager& texts = TextManager::GetInstance();
  ShowText(m_difficulty.Get(),
           texts.GetText(m_CurrentAreaId < PVEManager::HARD_PVE_MODE_GAP ? TextIdx::PveMap_Normal
                                                                         : TextIdx::PveMap_Hard));
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  const std::vector<int>& areas = tables.GetAllPveAreaIds();
  if (std::find(areas.begin(), areas.end(), m_CurrentAreaId) != areas.end())
    UpdateMapContent(tables.GetPveAreaData(m_CurrentAreaId));
  ClearSelection();
}

void PveListController::OnMapTabClicked(PveMapTab& mapTabClicked) {
  mapTabClicked.Select();
  for (const auto& tab : m_PveMapTabInstances)
    if (tab && tab.Get() != &mapTabClicked) tab->Deselect();
  if (mapTabClicked.m_AreaData) UpdateMapContent(*mapTabClicked.m_AreaData);
}

void PveListController::OnClickBack() {
  if (TutorialManager::Instance()->CurStep() == kBackRefusedStep) return;
  // PopulateMaps switches this object on again at the next opening.
  if (m_GlobenPanelObject) m_GlobenPanelObject->SetActive(false);
  PVEManager::getInst()->InHardMode = false;
  auto* menus = MenuManagerTorv::Instance();
  if (auto* modes = menus->FindMenu<ScreenHandler_SelectBattleModeUI>()) modes->OnClickBack();
  if (MapDetailUI* details = OpenDetails()) {
    details->SetVisible(false);
    details->SetAttackEffect(false);
  }
  SetMonsterSelectorPanelVisible(false);
  SetEventBtnVisible(true);
  HideLevelList();
}

// The mask's fade is given 0.1 seconds and FinishStoryMask waits 0.5, so the mask is unloaded
// after the fade has had its time; bInReadStory is cleared just at that point.
void PveListController::WaitDestroyUI() {
  MaskUI::Load();
  if (MaskUI* mask = MaskUI::getInstance()) mask->TweenMask(0, kStoryMaskFade, {0, 0, 0, 1}, {}, 0);
  StartTask(FinishStoryMask());
}

engine::Task PveListController::FinishStoryMask() {
  co_await engine::Seconds(kStoryMaskWait);
  MaskUI::UnLoad();
  PVEManager::getInst()->bInReadStory = false;
}

// --- the screen ------------------------------------------------------------------------------------------

void PveUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PvePanel", m_PvePanel).Add("m_PveListController", m_PveListController);
}

void PveUI::OnScreenInit() {
  if (!m_PveListController && m_PvePanel) m_PveListController = m_PvePanel->GetComponent<PveListController>();
}

// Takes the back key while the panel is visible at all, and reports it handled even when
// OnClickBack refuses at its tutorial step. At alpha 0 the key is passed on.
bool PveUI::HandleDeviceBack() {
  if (!m_PveListController || !m_PvePanel) return false;
  auto* group = m_PvePanel->GetComponent<engine::CanvasGroup>();
  if (!group || group->Alpha() <= 0) return false;
  m_PveListController->OnClickBack();
  return true;
}

void PveUI::GotoLevel(const std::string& levelId) {
  if (m_PveListController) m_PveListController->GoToLevel(levelId);
}
