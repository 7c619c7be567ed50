/*
 * Keeps a grid of the player's monsters in step with saved team 0. OnScreenInit connects the
 * panel, the team slots, the grid and the sort button, and Destroy undoes those connections before
 * the screen goes. Opening the panel reloads the team; opening the fully hidden grid rebuilds its
 * slots and the id-to-slot map. A tap on a filled grid slot then passes the loan and lesson
 * checks, goes to MonsterSlotsController to change the team, and ends in a redraw of that slot's
 * used mark. Each frame the tutorial hints are set from the tutorial step and the team's size.
 */
#include "campaign/screens/MonsterSelectorUI.h"

#include <algorithm>

#include "app/tutorial/TutorialManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/MonsterSortLogic.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/MonsterSortUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/ClientUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/boxes/Dialogs.h"
#include "ui/lists/ScrollviewContent.h"

TORV_COMPONENT(MonsterSelectorUI);
TORV_SCREEN(MonsterSelectorUI, "SelectBattleModeUI/MonsterSelectorUI");

namespace {

// Reads the saved team anew at each call, so a caller sees an append or a removal made just before
// it.
std::vector<int32_t> TeamZero() {
  return SavedTeamInfo::instance().GetMonsterIds(MonsterSlotsController::DEFAULT_TEAM_IDX, true);
}

bool Shows(const engine::Ref<engine::SceneObject>& object) {
  return object && object->ActiveSelf();
}

// The grid and the second tutorial arrow both take their order from this list, sorted by the
// shared sort logic. With no collection to read, the list is empty.
MonsterSortLogic::List OwnedMonsters() {
  MonsterSortLogic::List monsters;
  if (const auto& mine = MonsterInfoLibrary::instance().GetMyMonsters())
    for (const auto& [id, monster] : *mine)
      monsters.push_back(monster);
  MonsterSortLogic::Instance().Sort(monsters);
  return monsters;
}

engine::RectTransform* RectOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void MonsterSelectorUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MonsterSelectorPanel", m_MonsterSelectorPanel)
      .Add("m_MonsterSlotsController", m_MonsterSlotsController)
      .Add("m_MonsterScrollviewGrid", m_MonsterScrollviewGrid);
  fields.Add("m_ButtonShowSort", m_ButtonShowSort)
      .Add("m_NeededRoot", m_NeededRoot)
      .Add("m_KeyRoot", m_KeyRoot)
      .Add("m_KeyText", m_KeyText)
      .Add("KeyHighlight", KeyHighlight);
  fields.Add("TutorArrowFirstEmptySlot", TutorArrowFirstEmptySlot)
      .Add("TutorArrowSecondEmptySlot", TutorArrowSecondEmptySlot)
      .Add("TutorArrowFirstMonster", TutorArrowFirstMonster)
      .Add("TutorArrowSecondMonster", TutorArrowSecondMonster);
  fields.Add("m_SlotGroup", m_SlotGroup)
      .Add("m_MonsterSlotBase", m_MonsterSlotBase)
      .Add("m_ScrollRect", m_ScrollRect);
  fields.Add("checkUsedOnRefresh", checkUsedOnRefresh);
  fields.Action("OnSortBtnClicked", this, &MonsterSelectorUI::OnSortBtnClicked);
  fields.Action("onClickMoreHiddenButton", this, &MonsterSelectorUI::onClickMoreHiddenButton);
  fields.Action("OnCloseBtnClicked", this, &MonsterSelectorUI::OnCloseBtnClicked);
}

void MonsterSelectorUI::OnScreenInit() {
  if (!m_MonsterSlotsController && m_MonsterSelectorPanel)
    m_MonsterSlotsController = m_MonsterSelectorPanel->Object().GetComponent<MonsterSlotsController>();
  if (m_MonsterSelectorPanel)
    m_MonsterSelectorPanel->OnOpenStart.Add(this, [this](CanvasGroupRevealer&) { OnOpenStart(); });
  if (m_MonsterSlotsController)
    m_MonsterSlotsController->OnClicked.Add(
        this, [this](MonsterSlotsController& controller, MonsterSlotBase& slot) {
          OnMonsterSlotClicked(controller, slot);
        });
  if (!m_MonsterGrid && m_MonsterScrollviewGrid)
    m_MonsterGrid = m_MonsterScrollviewGrid->Object().GetComponentInChildren<MonsterGrid>(true);
  if (m_MonsterGrid) m_MonsterGrid->OnItemClicked.Add(this, &MonsterSelectorUI::OnMonsterFromGridClicked);
  if (m_ButtonShowSort) m_ButtonShowSort->OnClick.Add(this, [this] { OnSortBtnClicked(); });
  for (const auto* hint : {&KeyHighlight, &TutorArrowFirstEmptySlot, &TutorArrowSecondEmptySlot,
                           &TutorArrowFirstMonster, &TutorArrowSecondMonster})
    SetShown(*hint, false);
}

void MonsterSelectorUI::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  UpdateTutorialArrows();
}

bool MonsterSelectorUI::GridHidden() const {
  return !m_MonsterScrollviewGrid || m_MonsterScrollviewGrid->IsHidden();
}

// Runs every frame and works from the team's size: at the team lesson 0 monsters light the first
// pair of arrows, 1 the second pair and 2 none. The empty-slot arrows also need the grid hidden,
// since a slot tap is what opens it.
void MonsterSelectorUI::UpdateTutorialArrows() {
  const TutorialManager& tutorial = *TutorialManager::Instance();
  SetShown(KeyHighlight, tutorial.CurSubStep() == kKeyHighlightSubStep);
  const bool firstBattle = tutorial.CurSubStep() == kFirstPveSubStep;
  if (!firstBattle && tutorial.CurStep() != kTeamTutorialStep) {
    // Outside the lessons no arrow is left pointing.
    for (const auto* arrow : {&TutorArrowFirstEmptySlot, &TutorArrowSecondEmptySlot, &TutorArrowFirstMonster,
                              &TutorArrowSecondMonster})
      SetShown(*arrow, false);
    return;
  }
  const size_t count = TeamZero().size();
  SetShown(TutorArrowFirstEmptySlot, GridHidden() && count == 0);
  SetShown(TutorArrowFirstMonster, count == 0);
  if (firstBattle) return;
  SetShown(TutorArrowSecondEmptySlot, GridHidden() && count == 1);
  // Hiding the arrow here also clears the way for a new search the next time the team holds one
  // monster.
  if (count != 1) {
    SetShown(TutorArrowSecondMonster, false);
    return;
  }
  // While the arrow shows, its target stays fixed and the sort and search are not repeated every
  // frame.
  if (Shows(TutorArrowSecondMonster)) return;
  // The arrow goes to the first monster, in grid order, that is not in the team yet.
  const MonsterSortLogic::List monsters = OwnedMonsters();
  const std::vector<int32_t> team = TeamZero();
  const auto free =
      std::find_if(monsters.begin(), monsters.end(), [&](const std::shared_ptr<MonsterInfo>& m) {
        return std::find(team.begin(), team.end(), m->Id) == team.end();
      });
  // With sorted ids 4, 9, 2 and a team of 4 the index is 1, which puts the arrow 95 further along
  // x than the first one; index 2 gives 190. If the team holds every monster, the index equals the
  // list's size.
  m_SecondAvailableMonsterIdx = static_cast<int32_t>(free - monsters.begin());
  engine::RectTransform* first = RectOf(TutorArrowFirstMonster);
  engine::RectTransform* second = RectOf(TutorArrowSecondMonster);
  if (first && second)
    second->SetAnchoredPosition(
        first->AnchoredPosition() +
        engine::Vec2{kArrowStep * static_cast<float>(m_SecondAvailableMonsterIdx), 0});
  SetShown(TutorArrowSecondMonster, true);
}

bool MonsterSelectorUI::HandleDeviceBack() {
  if (!m_MonsterScrollviewGrid || m_MonsterScrollviewGrid->IsHidden()) return false;
  m_MonsterScrollviewGrid->HidePanel();
  return true;
}

// PveListController::OnDestroy calls this before it removes the menu. The handlers capture this
// object, so they must be gone before it is.
void MonsterSelectorUI::Destroy() {
  if (m_MonsterSelectorPanel) m_MonsterSelectorPanel->OnOpenStart.RemoveAll(this);
  if (m_MonsterSlotsController) m_MonsterSlotsController->OnClicked.RemoveAll(this);
  if (m_MonsterGrid) m_MonsterGrid->OnItemClicked.RemoveAll(this);
  if (m_ButtonShowSort) m_ButtonShowSort->OnClick.RemoveAll(this);
  MenuManagerTorv::Instance()->RemoveMenu<MonsterSortUI>();
}

// The team is read again on every opening, and the grid starts closed, so the first tap on a team
// slot opens it.
void MonsterSelectorUI::OnOpenStart() {
  if (m_MonsterSlotsController) m_MonsterSlotsController->LoadMonsters();
  if (m_MonsterScrollviewGrid) m_MonsterScrollviewGrid->HidePanel();
}

// Both rows are hidden first, so a change of mode can't leave the old one standing; a mode other
// than Pvp and Pve shows neither.
void MonsterSelectorUI::SetNeededRoot() {
  SetShown(m_NeededRoot, false);
  SetShown(m_KeyRoot, false);
  const eBattleMode mode = BattleStatsManager::instance().BattleMode();
  if (mode == eBattleMode::Pvp) SetShown(m_KeyRoot, true);
  if (mode == eBattleMode::Pve) SetShown(m_NeededRoot, true);
}

void MonsterSelectorUI::OpenMonsterScrollviewGrid() {
  if (!m_MonsterScrollviewGrid) return;
  // A grid that is still partly visible keeps its slots and is just shown again.
  if (m_MonsterScrollviewGrid->IsFullyHidden()) RefreshScrollviewGrid();
  m_MonsterScrollviewGrid->ShowPanel();
}

void MonsterSelectorUI::OnRefreshScrollView(bool checkUsed) {
  // The flag is kept, so later rebuilds, such as the one after sorting, treat used monsters the
  // same way.
  checkUsedOnRefresh = checkUsed;
  RefreshScrollviewGrid();
}

void MonsterSelectorUI::PopulateMonsterSlots() {
  if (m_MonsterSlotsController) m_MonsterSlotsController->LoadMonsters();
}

// Rebuilds the grid from the owned monsters: old slots are switched off, one slot is filled for
// each monster the filter lets through, and one more is added when the filter held some back.
void MonsterSelectorUI::RefreshScrollviewGrid() {
  if (m_SlotGroup)
    for (engine::SceneObject* child : m_SlotGroup->Children())
      child->SetActive(false);
  const MonsterSortLogic::List monsters = OwnedMonsters();
  MonsterSortLogic& sort = MonsterSortLogic::Instance();
  // Slots are handed out by position, so an entry from the last build could point at a slot that
  // now shows another monster.
  m_MonsterSlotDic.clear();
  const std::vector<int32_t> team = TeamZero();
  int32_t shown = 0;
  bool hidden = false;
  for (const std::shared_ptr<MonsterInfo>& monster : monsters) {
    if (!sort.canBeShowned(*monster)) {
      hidden = true;
      continue;
    }
    // The position counts slots shown, not monsters visited, so a filtered monster leaves no gap:
    // of three monsters with the second filtered out, the others take positions 0 and 1 and the
    // extra slot takes 2.
    auto* slot = ClientUtils::GetSlot<MonsterSlotBase>(m_SlotGroup.Get(), m_MonsterSlotBase.Get(), shown);
    if (!slot) break;
    slot->Object().SetActive(true);
    slot->InitScale();
    slot->m_needToShowLockIcon = true;  // a monster lent to the alliance shows the mark
    slot->SetData(monster);
    slot->SetScrollRect(m_ScrollRect.Get());
    if (checkUsedOnRefresh) slot->CheckUsed(monster->Id, team);
    slot->AddClickFun(MonsterSlotBase::OnClickItemByMonsterInfo(
        [this](const std::shared_ptr<MonsterInfo>& clicked) { OnClickItemByMonsterInfo(clicked); }));
    slot->SetMoreHiddenVisible(false);
    // OnClickItemByMonsterInfo compares this position with the one the lesson allows.
    slot->Index = shown;
    m_MonsterSlotDic[monster->Id] = slot;
    ++shown;
  }
  if (hidden) {
    if (auto* more =
            ClientUtils::GetSlot<MonsterSlotBase>(m_SlotGroup.Get(), m_MonsterSlotBase.Get(), shown)) {
      more->Object().SetActive(true);
      more->InitScale();
      more->SetMoreHiddenVisible(true);
      more->Index = shown;
      more->AddClickMoreHiddenFun([this] { onClickMoreHiddenButton(); });
    }
  }
  // Measured after the slots are filled, so the group's height fits the rows now active.
  if (m_SlotGroup)
    if (auto* grid = m_SlotGroup->GetComponent<engine::GridLayout>())
      if (auto* rect = m_SlotGroup->GetComponent<engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(1, grid->Measure().preferred.y);
  SetNeededRoot();
}

// Removes nothing itself: it redraws the used mark of the grid slot that holds this id, from the
// team as saved now. Ids with no slot, for instance filtered ones, are ignored.
void MonsterSelectorUI::OnClickRemove(int32_t id) {
  auto held = m_MonsterSlotDic.find(id);
  if (held == m_MonsterSlotDic.end() || !held->second) return;
  held->second->CheckUsed(id, TeamZero());
}

void MonsterSelectorUI::OnMonsterSlotClicked(MonsterSlotsController& controller, MonsterSlotBase& slot) {
  if (!m_MonsterScrollviewGrid || m_MonsterScrollviewGrid->IsFullyHidden()) {
    OpenMonsterScrollviewGrid();
    return;
  }
  controller.RemoveMonster(slot);
}

void MonsterSelectorUI::OnMonsterFromGridClicked(const std::string& eventStr,
                                                 ScrollviewContentItem<MonsterInfo>& cell) {
  (void)eventStr;
  if (m_MonsterSlotsController && cell.ContentItem())
    m_MonsterSlotsController->AppendMonster(*cell.ContentItem());
}

void MonsterSelectorUI::OnClickItemByMonsterInfo(const std::shared_ptr<MonsterInfo>& monster) {
  if (!monster) return;
  if (monster->Status() == MonsterInfo::eMonsterStatus::AllianceLoan) {
    if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
      pop->Show(TextManager::GetInstance().GetText("Monster_Stats_Tag_Loan"));
    return;
  }
  if (TutorialManager::Instance()->CurStep() == kTeamTutorialStep) {
    // The lesson takes only the monster its arrow points at.
    const size_t count = TeamZero().size();
    const auto held = m_MonsterSlotDic.find(monster->Id);
    // A monster without a slot gets -1, which equals neither allowed position, so the lesson
    // refuses it.
    const int32_t index = held != m_MonsterSlotDic.end() && held->second ? held->second->Index : -1;
    if (count == 0 && index != 0) return;
    if (count == 1 && index != m_SecondAvailableMonsterIdx) return;
  }
  // The append comes first and the mark is then drawn from the saved team, so the mark stays true
  // even when the append was refused.
  if (m_MonsterSlotsController) m_MonsterSlotsController->AppendMonster(*monster);
  OnClickRemove(monster->Id);
}

void MonsterSelectorUI::OnSortBtnClicked() {
  InitSortUI();
}

void MonsterSelectorUI::onClickMoreHiddenButton() {
  OnSortBtnClicked();
}

// Hands the sort screen two callbacks: the first rebuilds the grid and closes that screen, the
// second just closes it.
void MonsterSelectorUI::InitSortUI() {
  auto* sortUI = MenuManagerTorv::Instance()->CreateMenu<MonsterSortUI>(true);
  if (!sortUI) return;
  // The sort screen is a screen of its own and may outlast this one.
  engine::Ref<MonsterSelectorUI> self(this);
  sortUI->RegFun(
      [self] {
        if (self) self->OnSortFinished();
      },
      [] { MenuManagerTorv::Instance()->CloseMenu<MonsterSortUI>(); });
  sortUI->SetVisible(true);
}

void MonsterSelectorUI::OnSortFinished() {
  RefreshScrollviewGrid();
  MenuManagerTorv::Instance()->CloseMenu<MonsterSortUI>();
}

void MonsterSelectorUI::OnCloseBtnClicked() {
  if (m_MonsterScrollviewGrid) m_MonsterScrollviewGrid->HidePanel();
}
