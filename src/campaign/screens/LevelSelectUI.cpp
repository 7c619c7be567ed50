/*
 * Fills the level list of a campaign section or of the events, and brings in a newly unlocked
 * entry with an animation. Each Refresh method stops a running animation, destroys the old rows
 * and builds new ones; for a normal section PlanNormalList first decides which rows there are. A
 * new entry is kept out of those rows and handed to the Unlock coroutine, which holds the click
 * mask while it runs. Hiding the screen cuts that coroutine short, and OnUpdate rebuilds the list
 * once it is visible again. PVEManager holds the chosen node, event, mode and progress.
 */
#include "campaign/screens/LevelSelectUI.h"

#include <algorithm>

#include "app/dialogue/DialogueManager.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/LevelSlot.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/PveListController.h"
#include "campaign/screens/PveMapNode.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ClientUtils.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "textidx/CampaignMap.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/boxes/Masks.h"
#include "ui/widgets/Bexo.h"

TORV_COMPONENT(LevelSelectUI);
TORV_SCREEN(LevelSelectUI, "SelectBattleModeUI/LevelSelelctUI");

namespace {

constexpr float kUnlockFirstWait = 0.5f;
constexpr float kLevelStartScale = 0.5f;
constexpr float kStoryStartScale = 0.3f;
constexpr engine::Vec2 kTopCentre{0.5f, 1};
// The unlock animation's modes.
constexpr int32_t kScaleIn = 1;
constexpr int32_t kSlideIn = 2;

bool Skipped(const std::string& id) {
  return id == "1_1_0" || id == "0_0_0";
}

// The last story of the level with the wanted type: 1 told before the level, 2 after it.
const ConfigLib::StoryData* StoryOfType(const std::vector<ConfigLib::StoryData>* stories, int32_t type) {
  // Goes through the whole list, so of two stories of one type the later wins; GetDataByLevelID
  // returns the first.
  const ConfigLib::StoryData* found = nullptr;
  if (!stories) return found;
  for (const ConfigLib::StoryData& story : *stories)
    if (story.StoryType == type) found = &story;
  return found;
}

engine::RectTransform* Rect(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Works out the rows without touching the screen. Ids are taken in table order, each as story
// before, level, story after, until something sets paused. Take levels A, B and C, where B is the
// highest level, is not new and has only its later story unread: the plan holds A and B and stops
// before C. The plan points at the table records and copies none of them.
LevelSelectUI::Plan LevelSelectUI::PlanNormalList(int32_t sid, bool hard, const PVEManager& pve) {
  Plan plan;
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  // Hard levels are looked up under the section id raised by HARD_PVE_MODE_GAP. A section without
  // ids leaves the plan empty.
  const std::vector<std::string>* ids =
      tables.GetAllPveLevelIdsForSID(hard ? sid + PVEManager::HARD_PVE_MODE_GAP : sid, false);
  if (!ids) return plan;
  // Shared by the two lambdas below: once set it stays set, and nothing more is added.
  bool paused = false;

  auto addStory = [&](const ConfigLib::LevelData& level, const std::vector<ConfigLib::StoryData>* stories,
                      int32_t type) {
    if (paused) return;
    const ConfigLib::StoryData* story = StoryOfType(stories, type);
    if (!story) return;
    // While the highest story is still 0, a story told before a level counts as locked whatever
    // CheckStoryIsLock says.
    const bool locked = type == 1 ? pve.m_HighestStoryID == 0 || pve.CheckStoryIsLock(story->StoryID)
                                  : pve.CheckStoryIsLock(story->StoryID);
    if (!locked) {
      plan.rows.push_back({&level, story});
      return;
    }
    // The first locked story is still offered, as the last entry of the list. If IsUnlockNewLv
    // reports it as new, it goes into the unlock fields instead of the rows, so that the animation
    // can bring it in.
    paused = true;
    const std::string storyId = base::Format("{0}", story->StoryID);
    if (pve.IsUnlockNewLv(true, storyId)) {
      plan.unlockLvId = storyId;
      plan.unlockStory = true;
      plan.unlockData = story;
    } else {
      plan.rows.push_back({&level, story});
    }
  };

  auto addLevel = [&](const ConfigLib::LevelData& level, const std::vector<ConfigLib::StoryData>* stories) {
    if (paused) return;
    // A locked level, unlike a locked story, gets no row at all.
    if (hard ? pve.CheckHardLevelIsLock(level) : pve.CheckLevelIsLock(level)) {
      paused = true;
      return;
    }
    // The highest level ends the list while one of its stories is unread, and also when it has no
    // stories. With 12 as the highest story read, stories 12 and 13 make the list stop here. The
    // level itself still goes into the plan, its later story does not.
    if (level.LId == (hard ? pve.m_HighestHardLvId : pve.m_HighestLevelId)) {
      bool unread = !stories || stories->empty();
      for (const ConfigLib::StoryData& story : stories ? *stories : std::vector<ConfigLib::StoryData>{})
        unread = unread || story.StoryID > pve.m_HighestStoryID;
      paused = unread;
    }
    // paused can be true here only through the highest level tested above, so no other level is
    // brought in by animation. In hard mode the level gets a plain row.
    if (paused && !hard && pve.IsUnlockNewLv(false, level.LId)) {
      plan.unlockLvId = level.LId;
      plan.unlockStory = false;
      return;
    }
    plan.rows.push_back({&level, nullptr});
  };

  for (const std::string& id : *ids) {
    if (Skipped(id)) continue;
    const ConfigLib::LevelData* level = tables.GetPveLevelData(id);
    if (!level) continue;
    const std::vector<ConfigLib::StoryData>* stories = tables.GetStoryByLevelID(id);
    addStory(*level, stories, 1);
    addLevel(*level, stories);
    addStory(*level, stories, 2);
    if (paused) break;
  }
  plan.paused = paused;
  return plan;
}

void LevelSelectUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Revealer", m_Revealer)
      .Add("m_SlotGroup", m_SlotGroup)
      .Add("m_SlotEventGroup", m_SlotEventGroup);
  fields.Add("m_StorySlot", m_StorySlot).Add("m_LevelSlot", m_LevelSlot).Add("m_EventSlot", m_EventSlot);
  fields.Add("m_btnBackRoot", m_btnBackRoot)
      .Add("TutorArrow", TutorArrow)
      .Add("m_SectionName", m_SectionName);
  fields.Add("m_ScrollRect", m_ScrollRect).Add("m_Levelcontent", m_Levelcontent);
  fields.Add("ModeSelectBtns", ModeSelectBtns).Add("BtnNormal", BtnNormal).Add("BtnHard", BtnHard);
  fields.Add("BtnCurMode", BtnCurMode).Add("BtnCurMode_Normal", BtnCurMode_Normal);
  fields.Add("BtnCurMode_Hard", BtnCurMode_Hard).Add("m_ModeToggle", m_ModeToggle);
  fields.Add("UnlcokScrollTime", UnlcokScrollTime).Add("UnlcokScrollWait", UnlcokScrollWait);
  fields.Add("UnlcokShowTime", UnlcokShowTime).Add("UnlockAnimMode", UnlockAnimMode);
  fields.Add("UnlockLvCurve", UnlockLvCurve);
  fields.Action("OnClickBack", this, &LevelSelectUI::OnClickBack);
  fields.Action("ClickSelectMode", this, &LevelSelectUI::ClickSelectMode);
  fields.Action("ClickNormalBtn", this, &LevelSelectUI::ClickNormalBtn);
  fields.Action("ClickHardBtn", this, &LevelSelectUI::ClickHardBtn);
}

void LevelSelectUI::OnScreenInit() {
  SetShown(TutorArrow, false);
}

void LevelSelectUI::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  Shown(true);
}

void LevelSelectUI::OnScreenHide() {
  ScreenHandlerUI5::OnScreenHide();
  Shown(false);
}

void LevelSelectUI::SetVisible(bool visible) {
  ScreenHandlerUI5::SetVisible(visible);
  Shown(visible);
}

// Reached from OnScreenShow, OnScreenHide and SetVisible, so it can run more than once for one
// change; a repeat has to alter nothing further.
void LevelSelectUI::Shown(bool shown) {
  PVEManager& pve = *PVEManager::getInst();
  if (shown) {
    DialogueManager::Instance()->OnAllFinished = [this](int lastStep) { pAllFinished(lastStep); };
    return;
  }
  pve.isInEvent = false;
  // The callback captures this, so it is taken away while the list is hidden.
  DialogueManager::Instance()->OnAllFinished = nullptr;
  CutUnlockShort();
}

void LevelSelectUI::CutUnlockShort() {
  // Hiding the list stops its routines, at once or with the object; the click blocker must not outlive them.
  if (IsUnlocking()) m_UnlockCutShort = true;
  // StopUnlock drops the task, so whether one was running has to be noted before this call.
  StopUnlock();
}

void LevelSelectUI::OnDisable() {
  ScreenHandlerUI5::OnDisable();
  CutUnlockShort();
}

// Passes the back key on to the map; without a map the key is reported as not handled.
bool LevelSelectUI::HandleDeviceBack() {
  if (PveListController* map = PveListController::Instants) {
    map->OnClickBack();
    return true;
  }
  return false;
}

void LevelSelectUI::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  if (m_UnlockCutShort && IsVisible()) BringInCutShortItem();
  if (TutorialManager::Instance()->CurSubStep() == PVEManager::kFirstPveSubStep && TutorArrow)
    TutorArrow->SetActive(!MenuManagerTorv::Instance()->IsMenuEnabled<MapDetailUI>());
  timeLoop += GetTime().DeltaTime();
  // timeLoop is reset only during an event. Outside one it keeps growing, so once it has passed a
  // second, the first frame of an event checks at once, and later checks come about a second
  // apart.
  if (timeLoop < 1) return;
  PVEManager& pve = *PVEManager::getInst();
  if (!pve.isInEvent) return;
  timeLoop = 0;
  // In the last second before the next day the event list is requested anew, in place of the usual
  // check.
  if (GameTime::GetSecondsToNextDay() < 1)
    NetworkGame::RequestUpdateEventList();
  else
    pve.CheckLimitTimeEvent();
}

void LevelSelectUI::BringInCutShortItem() {
  // Shown again (and active again), the list brings in the new item that was coming in when it hid.
  m_UnlockCutShort = false;
  PVEManager& pve = *PVEManager::getInst();
  if (pve.m_OpenEventData) {
    // A copy, because RefreshEventLevelUI assigns to m_OpenEventData while it still reads its
    // argument.
    const TorvProtocol::OpenEventData event = *pve.m_OpenEventData;
    RefreshEventLevelUI(event);
  } else if (pve.m_CurPveMapNode) {
    RefreshNormalUI(pve.m_CurPveMapNode, pve.InHardMode);
  }
}

// Rows given up by DestroyRows may still be children for a while, so inactive ones and those being
// destroyed are left out.
int32_t LevelSelectUI::RowCount() const {
  int32_t count = 0;
  if (!m_SlotGroup) return count;
  for (engine::SceneObject* child : m_SlotGroup->Children())
    if (child->ActiveSelf() && !child->IsDestroying()) ++count;
  return count;
}

void LevelSelectUI::HidePreparation() {
  if (PveListController* map = PveListController::Instants) map->SetMonsterSelectorPanelVisible(false);
}

void LevelSelectUI::DestroyRows() {
  m_AllLevelSlots.clear();
  if (!m_SlotGroup) return;
  // The children are copied first, since destroying rows can change the list being walked. Each
  // row is switched off at once so that RowCount no longer counts it.
  std::vector<engine::SceneObject*> rows(m_SlotGroup->Children().begin(), m_SlotGroup->Children().end());
  for (engine::SceneObject* row : rows) {
    row->SetActive(false);
    engine::Destroy(*row);
  }
}

void LevelSelectUI::LayOut() {
  if (!m_SlotGroup) return;
  if (auto* table = m_SlotGroup->GetComponent<BexoUITable>()) table->ReSetPosition();
}

engine::SceneObject* LevelSelectUI::AddRow(engine::SceneObject* templ) {
  engine::SceneObject* row = ClientUtils::AddChild(m_SlotGroup.Get(), templ);
  if (!row) return nullptr;
  row->SetActive(true);
  row->SetLocalScale(templ->LocalScale());
  if (auto* rect = Rect(row)) rect->SetAnchoredPosition({0, 0});
  if (auto* item = row->GetComponent<BexoUITableItem>()) item->SetRect(m_ScrollRect.Get());
  // Each row goes in front of the earlier ones: adding A, B and C leaves the children as C, B, A.
  row->SetAsFirstSibling();
  return row;
}

LevelSlot* LevelSelectUI::AddLevelRow(const ConfigLib::LevelData* level, PveMapNode* node) {
  engine::SceneObject* row = AddRow(m_LevelSlot.Get());
  LevelSlot* slot = row ? row->GetComponent<LevelSlot>() : nullptr;
  if (!slot) return nullptr;
  slot->SetData(level, node, false);
  // OpenLevel searches this list, so it reaches the levels of a normal section; event rows are not
  // entered.
  m_AllLevelSlots.push_back(slot);
  return slot;
}

void LevelSelectUI::AddStoryRow(const ConfigLib::StoryData* story, const ConfigLib::LevelData* level) {
  engine::SceneObject* row = AddRow(m_StorySlot.Get());
  if (StorySlot* slot = row ? row->GetComponent<StorySlot>() : nullptr) slot->SetData(story, level);
}

void LevelSelectUI::BeginList() {
  if (!IsVisible()) SetVisible(true);
  SetShown(BtnCurMode, false);
  if (m_ScrollRect && m_Levelcontent) m_ScrollRect->SetContent(Rect(m_Levelcontent.Get()));
}

void LevelSelectUI::RefreshNormalUI(PveMapNode* node, bool hard) {
  if (!node) return;
  // This rebuild brings in the interrupted item itself, so OnUpdate must not start another.
  m_UnlockCutShort = false;
  // A routine left running would add its row to the list built below.
  StopUnlock();
  SetVisible(true);
  SetShown(BtnCurMode, false);
  if (m_ScrollRect && m_Levelcontent) m_ScrollRect->SetContent(Rect(m_Levelcontent.Get()));
  PVEManager& pve = *PVEManager::getInst();
  // Marks the list as a normal one; BringInCutShortItem would otherwise rebuild the event's list.
  pve.m_OpenEventData.reset();
  CloseAll();
  SetShown(m_SlotGroup, true);
  SetShown(m_ModeToggle, true);
  SetShown(BtnCurMode_Normal, !hard);
  SetShown(BtnCurMode_Hard, hard);
  bPauseAddSlot = false;
  HidePreparation();
  DestroyRows();
  unlockLvId.clear();

  if (const auto* ids = ConfigLib::ConfigLibInterface::Instance().GetAllPveLevelIdsForSID(
          hard ? node->Sid + PVEManager::HARD_PVE_MODE_GAP : node->Sid, false))
    m_LevelIDList = *ids;
  else
    m_LevelIDList.clear();

  const Plan plan = PlanNormalList(node->Sid, hard, pve);
  bPauseAddSlot = plan.paused;
  for (const Row& row : plan.rows) {
    if (row.story)
      AddStoryRow(row.story, row.level);
    else
      AddLevelRow(row.level, node);
  }
  // UnlcokNewLevel reads these members, so they are set before it starts. With a new entry the
  // routine lays the rows out itself.
  unlockLvId = plan.unlockLvId;
  unlockStory = plan.unlockStory;
  unlockData = plan.unlockData;
  if (!unlockLvId.empty())
    StartUnlock(UnlcokNewLevel(node));
  else
    LayOut();
  const ConfigLib::SectionData* section =
      ConfigLib::ConfigLibInterface::Instance().GetSectionDataBySid(node->Sid);
  ShowText(m_SectionName.Get(), section ? TextManager::GetInstance().GetText(section->Name) : std::string());
}

void LevelSelectUI::StartUnlock(engine::Task routine) {
  StopUnlock();
  m_UnlockTask = StartTask(std::move(routine));
}

void LevelSelectUI::StopUnlock() {
  if (IsUnlocking()) StopTask(m_UnlockTask);
  m_UnlockTask = {};
  // A routine stopped half-way never reaches its own UnLoad. The flag tells whether the mask is
  // still held, so that one Load is matched by one UnLoad.
  if (!m_HoldsClickMask) return;
  m_HoldsClickMask = false;
  ClickMaskUI::UnLoad();
}

engine::Task LevelSelectUI::UnlcokNewLevel(PveMapNode* node) {
  NewItem item;
  item.isStory = unlockStory;
  item.story = unlockStory ? unlockData : nullptr;
  item.node = node;
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  // A story's row is given the highest level, not the one PlanNormalList met it at; a level's row
  // gets the new level itself.
  item.level = tables.GetPveLevelData(unlockStory ? PVEManager::getInst()->m_HighestLevelId : unlockLvId);
  co_await Unlock(item);
}

engine::Task LevelSelectUI::UnlcokNewEvent(const ConfigLib::LevelData* level) {
  NewItem item;
  item.level = level;
  item.isEvent = true;
  co_await Unlock(item);
}

// Moves the rows down to open a gap, puts the new row there, animates it and lays the list out
// again. The mask is held until the end; StopUnlock gives it back if the routine is cut off. In an
// empty list the row appears at once, without wait or motion.
engine::Task LevelSelectUI::Unlock(NewItem item) {
  ClickMaskUI::Load();
  m_HoldsClickMask = true;
  const int32_t n = RowCount();
  if (n > 0) {
    LayOut();
    co_await engine::Seconds(kUnlockFirstWait);
    co_await MoveRowsDown(item.isStory ? kStoryRowShift : kLevelRowShift);
  }
  engine::SceneObject* templ = item.isStory ? m_StorySlot.Get() : m_LevelSlot.Get();
  // Held through a Ref because the row may be destroyed while the routine waits.
  engine::Ref<engine::SceneObject> row;
  // A story without its record has nothing to show.
  if (templ && (!item.isStory || item.story)) row = PlaceNewRow(templ, n, item.isStory);
  if (row) {
    if (item.isStory) {
      if (auto* slot = row->GetComponent<StorySlot>()) slot->SetData(item.story, item.level);
    } else if (auto* slot = row->GetComponent<LevelSlot>()) {
      if (item.isEvent) {
        slot->SetEventLevelSlot(item.level, nullptr, false);
      } else {
        slot->SetData(item.level, item.node, false);
        m_AllLevelSlots.push_back(slot);
      }
    }
  }
  if (n > 0 && row) co_await ShowNewRow(row, item.isStory);
  LayOut();
  m_HoldsClickMask = false;
  ClickMaskUI::UnLoad();
}

engine::Task LevelSelectUI::MoveRowsDown(float shift) {
  // Each row's starting height is kept and every step is worked out from it, so errors do not add
  // up. With a shift of 100, a row at -50 stands at -100 half-way and ends at -150.
  std::vector<std::pair<engine::Ref<engine::RectTransform>, float>> starts;
  for (engine::SceneObject* child : m_SlotGroup->Children())
    if (auto* rect = child->ActiveSelf() ? Rect(child) : nullptr)
      starts.emplace_back(rect, rect->AnchoredPosition().y);
  auto place = [&starts, shift](float f) {
    for (auto& [rect, y] : starts)
      if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, Lerp(y, y - shift, f)});
  };
  for (float t = 0; t < UnlcokScrollTime; t += GetTime().DeltaTime()) {
    place(t / UnlcokScrollTime);
    co_await engine::NextFrame();
  }
  // Inside the loop f stays below 1, so this sets the exact end. It also does the whole move when
  // UnlcokScrollTime is 0, as the loop with its division is then not entered.
  place(1);
  co_await engine::Seconds(UnlcokScrollWait);
}

engine::SceneObject* LevelSelectUI::PlaceNewRow(engine::SceneObject* templ, int32_t rowsBefore,
                                                bool isStory) {
  engine::SceneObject* row = ClientUtils::AddChild(m_SlotGroup.Get(), templ);
  if (!row) return nullptr;
  row->SetActive(true);
  if (auto* item = row->GetComponent<BexoUITableItem>()) item->SetRect(m_ScrollRect.Get());
  auto* rect = Rect(row);
  // With anchors and pivot at the top centre, position (0, 0) puts the row at the top of the list,
  // in the gap the others left.
  if (rect) {
    rect->SetAnchorMin(kTopCentre);
    rect->SetAnchorMax(kTopCentre);
    rect->SetPivot(kTopCentre);
  }
  const engine::Vec3 endScale = templ->LocalScale();
  // Unlock does not call ShowNewRow for an empty list, so the row gets its final scale and order
  // here.
  if (rowsBefore == 0) {
    row->SetLocalScale(endScale);
    row->SetAsFirstSibling();
    if (rect && isStory) rect->SetAnchoredPosition({0, 0});
    return row;
  }
  // The state the animation starts from. With a template scale of 1, a story starts at 0.3 and a
  // level at 0.5; the z scale is left whole.
  if (UnlockAnimMode == kScaleIn) {
    const float s = isStory ? kStoryStartScale : kLevelStartScale;
    row->SetLocalScale({endScale.x * s, endScale.y * s, endScale.z});
    if (rect) rect->SetAnchoredPosition({0, 0});
  } else if (UnlockAnimMode == kSlideIn) {
    row->SetLocalScale(endScale);
    if (rect) rect->SetAnchoredPosition({kSlideFromX, 0});
  }
  // Drawn over the rows it joins until it has arrived.
  row->SetAsLastSibling();
  return row;
}

engine::Task LevelSelectUI::ShowNewRow(engine::Ref<engine::SceneObject> row, bool isStory) {
  // The goal is read from the template, since PlaceNewRow may already have shrunk the row itself.
  const engine::Vec3 endScale = (isStory ? m_StorySlot : m_LevelSlot)->LocalScale();
  const float startScale = isStory ? kStoryStartScale : kLevelStartScale;
  auto place = [&](float f) {
    auto* rect = row ? Rect(row.Get()) : nullptr;
    if (!rect) return;
    if (UnlockAnimMode == kSlideIn) rect->SetAnchoredPosition({Lerp(kSlideFromX, 0, f), 0});
    // For a level, a curve value of 0.5 gives 0.5 plus half of 0.5, so 0.75 of the template's
    // scale; a value of 1 gives all of it.
    if (UnlockAnimMode == kScaleIn) {
      // The curve may overshoot, so the scale is not held between its ends.
      const float s = startScale + (1 - startScale) * UnlockLvCurve.Evaluate(std::clamp(f, 0.0f, 1.0f));
      row->SetLocalScale({endScale.x * s, endScale.y * s, endScale.z});
    }
  };
  // In any other mode the row stands where it was made for the same time.
  for (float t = 0; t < UnlcokShowTime; t += GetTime().DeltaTime()) {
    place(UnlcokShowTime > 0 ? t / UnlcokShowTime : 1);
    co_await engine::NextFrame();
  }
  place(1);
  // To the front, where AddRow also puts the newest row, so that the children are in list order
  // for the layout.
  if (row) row->SetAsFirstSibling();
}

void LevelSelectUI::RefreshEventSectionUI() {
  m_UnlockCutShort = false;
  StopUnlock();
  BeginList();
  SetShown(ModeSelectBtns, false);
  SetShown(m_ModeToggle, false);
  HidePreparation();
  CloseAll();
  SetShown(m_SlotGroup, true);
  DestroyRows();
  for (const TorvProtocol::OpenEventData& event : PVEManager::getInst()->GetEventPassLevelInfo()) {
    if (!EventTimeData(event).EventAvalaible()) continue;
    engine::SceneObject* row = AddRow(m_EventSlot.Get());
    if (auto* slot = row ? row->GetComponent<EventSlot>() : nullptr) slot->SetPassLevelData(event);
  }
  LayOut();
  ShowText(m_SectionName.Get(), TextManager::GetInstance().GetText(TextIdx::LevelSelect_Title_Events));
}

void LevelSelectUI::RefreshEventLevelUI(const TorvProtocol::OpenEventData& event) {
  m_UnlockCutShort = false;
  StopUnlock();
  BeginList();
  SetShown(ModeSelectBtns, false);
  SetShown(m_ModeToggle, false);
  PVEManager& pve = *PVEManager::getInst();
  // Kept so that BringInCutShortItem can rebuild this same event's list after a hide.
  pve.m_OpenEventData = event;
  CloseAll();
  // Has to follow CloseAll, which hides this object.
  SetShown(m_btnBackRoot, true);
  SetShown(m_SlotGroup, true);
  DestroyRows();
  HidePreparation();
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  // An event without pass records has only its first level to offer, which the next-level step adds.
  for (const TorvProtocol::PassLevelInfo& record :
       event.Pass.value_or(std::vector<TorvProtocol::PassLevelInfo>{})) {
    const ConfigLib::LevelData* level = tables.GetPveLevelDataByType(record.LId.value_or(""), true);
    if (!level) continue;
    engine::SceneObject* row = AddRow(m_LevelSlot.Get());
    if (auto* slot = row ? row->GetComponent<LevelSlot>() : nullptr)
      slot->SetEventLevelSlot(level, &record, false);
  }
  const std::string next = pve.GetEventNewLevelID(event);
  if (pve.CheckIsNewEventLevel(event, next)) {
    if (const ConfigLib::LevelData* level = tables.GetPveLevelDataByType(next, true)) {
      // The animation is for a list that already has rows to push aside; the first level gets an
      // ordinary row even when it is new.
      if (pve.IsUnlockNewEvent(next) && RowCount() > 0) {
        StartUnlock(UnlcokNewEvent(level));
      } else {
        engine::SceneObject* row = AddRow(m_LevelSlot.Get());
        if (auto* slot = row ? row->GetComponent<LevelSlot>() : nullptr)
          slot->SetEventLevelSlot(level, nullptr, false);
      }
    }
  }
  const ConfigLib::SectionData* section = tables.GetSectionDataBySid(event.SId);
  ShowText(m_SectionName.Get(), section ? TextManager::GetInstance().GetText(section->Name) : std::string());
  LayOut();
}

// Acts as a press on the level's row. An id without a row in m_AllLevelSlots does nothing.
void LevelSelectUI::OpenLevel(const std::string& levelId) {
  for (LevelSlot* slot : m_AllLevelSlots) {
    if (slot->LevelData() && slot->LevelData()->LId == levelId) {
      slot->OnClickItem();
      return;
    }
  }
}

void LevelSelectUI::OnClickBack() {
  RefreshEventSectionUI();
}

void LevelSelectUI::ClickSelectMode() {
  if (ModeSelectBtns) ModeSelectBtns->SetActive(!ModeSelectBtns->ActiveSelf());
}

void LevelSelectUI::ClickNormalBtn() {
  PVEManager& pve = *PVEManager::getInst();
  // The mode is stored because BringInCutShortItem later rebuilds from it. Without a chosen node
  // RefreshNormalUI returns at once, and only the mode and the buttons change.
  pve.InHardMode = false;
  SetShown(BtnCurMode_Normal, true);
  SetShown(BtnCurMode_Hard, false);
  SetShown(ModeSelectBtns, false);
  RefreshNormalUI(pve.m_CurPveMapNode, false);
}

void LevelSelectUI::ClickHardBtn() {
  PVEManager& pve = *PVEManager::getInst();
  pve.InHardMode = true;
  SetShown(BtnCurMode_Normal, false);
  SetShown(BtnCurMode_Hard, true);
  SetShown(ModeSelectBtns, false);
  RefreshNormalUI(pve.m_CurPveMapNode, true);
}

void LevelSelectUI::CloseAll() {
  SetShown(m_SlotEventGroup, false);
  SetShown(m_btnBackRoot, false);
  auto* menus = MenuManagerTorv::Instance();
  if (menus->IsMenuEnabled<MapDetailUI>()) {
    if (auto* details = menus->FindMenu<MapDetailUI>()) details->SetVisible(false);
  } else {
    // Details that are not showing are made (or kept) unseen: showing them only to slide them away would
    // flash an empty panel, as on the map's first opening after a battle.
    menus->CreateMenu<MapDetailUI>(false);
  }
}

void LevelSelectUI::pAllFinished(int lastStep) {
  (void)lastStep;
  PVEManager& pve = *PVEManager::getInst();
  if (Bootstrap::sCurrentMode != eGameMode::Building || !pve.m_CurStoryData) return;
  // A replayed old story is not reported: with 12 as the highest read, finishing 9 sends nothing,
  // while 13 is sent.
  if (pve.m_CurStoryData->StoryID > pve.m_HighestStoryID)
    NetworkGame::RequestPveReadStory(pve.m_CurStoryData->StoryID);
}

// Sets the highest story only while it is still 0. A value already there is not replaced, and
// bPauseAddSlot then stays as it was.
void LevelSelectUI::SetDefultHighestStoryID(const ConfigLib::StoryData& story) {
  PVEManager& pve = *PVEManager::getInst();
  if (pve.m_HighestStoryID != 0) return;
  pve.m_HighestStoryID = story.StoryID;
  bPauseAddSlot = true;
}

bool LevelSelectUI::CheckLevelStoryReaded(const std::vector<ConfigLib::StoryData>* stories,
                                          int32_t highestStoryId) {
  // No stories, whether null or an empty list, counts as read here, while PlanNormalList treats a
  // highest level without stories as unread.
  if (!stories) return true;
  return std::all_of(stories->begin(), stories->end(),
                     [&](const ConfigLib::StoryData& story) { return story.StoryID <= highestStoryId; });
}

const ConfigLib::StoryData* LevelSelectUI::GetDataByLevelID(const std::string& levelId, int32_t storyType) {
  const auto* stories = ConfigLib::ConfigLibInterface::Instance().GetStoryByLevelID(levelId);
  if (!stories) return nullptr;
  for (const ConfigLib::StoryData& story : *stories)
    if (story.StoryType == storyType) return &story;
  return nullptr;
}

// The layout runs two frames after the routine starts, on the rows that are there by then.
engine::Task LevelSelectUI::ReSetPosition() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  LayOut();
}
