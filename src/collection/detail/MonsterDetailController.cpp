/*
 * Drives the page of one monster and the grid of owned monsters beside it. Opening the panel
 * starts a task that goes through the owned monsters one per frame and selects the first slot it
 * shows; a selection runs through SelectMonsterItem to SetMonsterInfo, which fills the page and
 * the 3D preview. Network responses about trainers, upgrades, evolving and awakening run the same
 * fill again for the current monster. The grid's order comes from the sorter, while
 * m_CurrMonsterIdx points into the separate list given to SetMonsterList, so the two are matched
 * by id and not by position.
 */
#include "collection/detail/MonsterDetailController.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"

#include "base/Json.h"
#include "base/Parse.h"
#include "collection/detail/DetailCommon.h"
#include "collection/detail/MonsterDetailSkillUI.h"
#include "collection/detail/MonsterDetailTrainerUI.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonActions.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/MonsterSortLogic.h"
#include "collection/model/MonsterUpgradeManager.h"
#include "collection/model/TrainerCard.h"
#include "collection/preview/MonsterGridPreviewController.h"
#include "collection/ui/MonsterDetailAttributes.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/MonsterSortUI.h"
#include "collection/ui/upgrade/MonsterEvolveController.h"
#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "collection/ui/upgrade/SuccessScreens.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/UI_Event.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/lists/UpdateGridContent.h"
#include "ui/widgets/Counters.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(MonsterDetailController);

namespace {

using namespace monsterdetail;

constexpr int32_t kLevelText = 689;
constexpr int32_t kRarityFrames = 4;
constexpr float kSplashFade = 0.5f;
// The splash art is tinted to about a third of its brightness while the panels lie over it;
// OnClickSplash fades it to white and back.
const engine::Color kSplashDim{0.33f, 0.33f, 0.33f, 1};
const engine::Vec2 kElementPopupOffset{37, 0};
// The key under which OnFirstFrame stores a tab's index on its event hub and OnClickTab reads it
// back; both sides use int32_t.
constexpr const char* kTabIdx = "TabIdx";

// The info popup's texts by class (1 attack, 2 tank, 3 support, 4 mage, 5 ranger, 6 raider) and by element
// (1 water, 2 fire, 3 air, 4 earth, 5 lightning); 0 names none.
constexpr int32_t kClassTexts[] = {0, 708, 713, 712, 709, 711, 707};
constexpr int32_t kElementTexts[] = {0, 720, 718, 716, 717, 719};

// Turns a class or element number into a text id, with 0 for anything outside the table. Zero and
// negative numbers stop at the first test, too large ones at the second: kClassTexts has seven
// entries, so class 6 gives 707 and class 7 gives 0.
template <size_t N>
int32_t TextOf(const int32_t (&texts)[N], int32_t index) {
  return index > 0 && static_cast<size_t>(index) < N ? texts[index] : 0;
}

}  // namespace

void MonsterDetailController::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("BasicInfoPanel", BasicInfoPanel)
      .Add("FullInfoPanel", FullInfoPanel)
      .Add("ImgSplash", ImgSplash);
  fields.Add("MonsterListRevealer", MonsterListRevealer).Add("GridContentMonster", GridContentMonster);
  fields.Add("m_SlotGroup", m_SlotGroup).Add("m_MonsterSlotBase", m_MonsterSlotBase);
  fields.Add("m_MonstersScrollRect", m_MonstersScrollRect).Add("BtnSort", BtnSort);
  fields.Add("MonsterName", MonsterName)
      .Add("TxtMonsterLevel", TxtMonsterLevel)
      .Add("MonsterStars", MonsterStars);
  fields.Add("ImgMonsterTier", ImgMonsterTier).Add("Sprites_Rarity", Sprites_Rarity);
  fields.Add("ImgMonsterType", ImgMonsterType).Add("ImgMonsterElement", ImgMonsterElement);
  fields.Add("MonsterPopupInfo", MonsterPopupInfo).Add("TxtMonsterPopupInfo", TxtMonsterPopupInfo);
  fields.Add("AllTabs", AllTabs)
      .Add("MonsterAttrParent", MonsterAttrParent)
      .Add("MonsterAttrSlot", MonsterAttrSlot);
  fields.Add("SlotActiveSkill", SlotActiveSkill).Add("SlotPassiveSkill", SlotPassiveSkill);
  fields.Add("BtnUpgrade", BtnUpgrade).Add("TrainerUICtrlr", TrainerUICtrlr);
  fields.Add("MonBeforeEvolve", MonBeforeEvolve).Add("MonAfterEvolve", MonAfterEvolve);
  fields.Add("TxtEvolveTip", TxtEvolveTip).Add("BtnEvolve", BtnEvolve).Add("TxtStory", TxtStory);
  fields.Add("TutorFrame", TutorFrame).Add("TutorArrowUpgrade", TutorArrowUpgrade);
  fields.Add("TutorArrowTcTab", TutorArrowTcTab);
  fields.Add("m_MonsterParts", m_MonsterParts);
  fields.Action("OnSortBtnClicked", this, &MonsterDetailController::OnSortBtnClicked);
  fields.Action("ShowUpgradePanel", this, &MonsterDetailController::ShowUpgradePanel);
  fields.Action("ShowEvolvePanel", this, &MonsterDetailController::ShowEvolvePanel);
  fields.Action("ShowAwakenPanel", this, &MonsterDetailController::ShowAwakenPanel);
  fields.Action("On3DButtonClicked", this, &MonsterDetailController::On3DButtonClicked);
  fields.Action("OnClickSplash", this, &MonsterDetailController::OnClickSplash);
  fields.Action("OnClickMonsterTypeIcon", this, &MonsterDetailController::OnClickMonsterTypeIcon);
  fields.Action("OnClickMonsterElementIcon", this, &MonsterDetailController::OnClickMonsterElementIcon);
  fields.Action("OnClickMonsterPopupBg", this, &MonsterDetailController::OnClickMonsterPopupBg);
  fields.Action("OnClickCloseSuccessful", this, &MonsterDetailController::OnClickCloseSuccessful);
}

// The revealer sits on the same object and may be absent, so its users test it. It has to be
// fetched before OnFirstFrame, which subscribes to its events.
void MonsterDetailController::OnCreate() {
  m_Revealer = GetComponent<CanvasGroupRevealer>();
}

// Wires the buttons, the revealer, the tabs and the network events. The network events belong to
// NetworkGame itself and not to an object of this page, so each one added here needs its matching
// Remove in OnDestroy; otherwise a response could call into a destroyed controller.
void MonsterDetailController::OnFirstFrame() {
  if (BtnSort) BtnSort->OnClick.Add(this, &MonsterDetailController::OnSortBtnClicked);
  if (m_Revealer) {
    m_Revealer->OnOpen.Add(this, &MonsterDetailController::StartPopulating);
    m_Revealer->OnClose.Add(this, &MonsterDetailController::OnClosePanel);
    m_Revealer->OnCloseStart.Add(this, &MonsterDetailController::HideSubmenus);
  }
  if (BtnUpgrade) {
    // The lambda is there because onClick passes two arguments and ShowUpgradePanel takes none.
    UI_Event::Get(BtnUpgrade->Object(), true).onClick.Add(this, [this](engine::PointerEventData&, UI_Event&) {
      ShowUpgradePanel();
    });
  }
  for (const engine::Ref<engine::Button>& button : BtnEvolve) {
    if (button)
      UI_Event::Get(button->Object(), true).onClick.Add(this, &MonsterDetailController::OnClickEvolve);
  }
  if (AllTabs) {
    for (size_t i = 0; i < AllTabs->AvaliableTabs.size(); ++i) {
      if (!AllTabs->AvaliableTabs[i]) continue;
      UI_Event& hub = UI_Event::Get(AllTabs->AvaliableTabs[i]->Object());
      hub.SetData(kTabIdx, static_cast<int32_t>(i));
      hub.onClick.Add(this, &MonsterDetailController::OnClickTab);
      // The hubs are kept so that TutorialHooks can reach the trainer tab's hub each frame without
      // looking it up again.
      m_TabEvents.push_back(&hub);
    }
  }
  NetworkGame::OnResponseChangeTrainers.Add(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponsePromoteTrainer.Add(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseUpgradeTrainer.Add(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseAwakenMonster.Add(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseEvolveMonster.Add(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseUpgradeMonster.Add(this, &MonsterDetailController::OnMonsterInfoChanged);
  // The tutorial marks start hidden; TutorialHooks shows the arrows when their step comes.
  SetShown(TutorArrowUpgrade, false);
  SetShown(TutorArrowTcTab, false);
  SetShown(TutorFrame, false);
}

void MonsterDetailController::OnFrame() {
  TutorialHooks();
}

// The grid fill spans many frames, so a disabled page must stop it midway; the next opening starts
// a new fill from the beginning.
void MonsterDetailController::OnDisable() {
  StopAllTasks();
}

void MonsterDetailController::OnDestroy() {
  Menus().RemoveMenu<MonsterDetail3DPreviewUI>();
  NetworkGame::OnResponseChangeTrainers.Remove(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponsePromoteTrainer.Remove(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseUpgradeTrainer.Remove(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseAwakenMonster.Remove(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseEvolveMonster.Remove(this, &MonsterDetailController::OnMonsterInfoChanged);
  NetworkGame::OnResponseUpgradeMonster.Remove(this, &MonsterDetailController::OnMonsterInfoChanged);
  // The sort menu can outlive this page, so the callbacks registered in OnSortBtnClicked are taken
  // out of it here.
  if (auto* sort = Menus().FindMenu<MonsterSortUI>()) sort->ClearFun();
}

// Returns a reference, so the "no monster" answer needs an object that outlives the call: the
// static empty pointer. Callers test the result for null. A reference obtained here must not be
// held across SetMonsterList, which replaces the vector it points into.
const std::shared_ptr<MonsterInfo>& MonsterDetailController::CurrentMonster() const {
  static const std::shared_ptr<MonsterInfo> none;
  if (m_CurrMonsterIdx < 0 || size_t(m_CurrMonsterIdx) >= m_MonsterInfos.size()) return none;
  return m_MonsterInfos[size_t(m_CurrMonsterIdx)];
}

// --- the list and the grid ---

void MonsterDetailController::SetMonsterList(std::vector<std::shared_ptr<MonsterInfo>> monsters) {
  // An empty list is ignored and the former one stays. The index is not touched here;
  // SetMonsterInfo finds it anew by id.
  if (monsters.empty()) return;
  m_MonsterInfos = std::move(monsters);
}

// Runs the whole page fill again for the monster already shown. With no valid index CurrentMonster
// is null and SetMonsterInfo returns at once.
void MonsterDetailController::RefreshMonsterInfo() {
  if (m_MonsterInfos.empty()) return;
  SetMonsterInfo(CurrentMonster());
}

void MonsterDetailController::StartPopulating(CanvasGroupRevealer&) {
  // A fill still running from an earlier opening is stopped first, since two fills would write the
  // same slots in turns.
  StopTask(m_Populating);
  m_Populating = StartTask(PopulateMonstersPanel());
}

// Fills the grid over several frames: it collects and sorts the owned monsters, then handles one
// per frame so that a large collection doesn't stall a single frame. Monsters the filter leaves
// out also cost a frame but take no slot. With five owned and two filtered out, slots 0 to 2 show
// monsters, slot 3 becomes the "Hidden" tile, and the loop takes five frames.
engine::Task MonsterDetailController::PopulateMonstersPanel() {
  MonsterSortLogic::List monsters;
  if (const auto& own = MonsterInfoLibrary::instance().GetMyMonsters()) {
    for (const auto& [id, monster] : *own)
      monsters.push_back(monster);
  }
  // The slots of the last fill are hidden and not destroyed, so when this fill is shorter, the
  // surplus ones simply stay hidden.
  if (m_SlotGroup) {
    for (engine::SceneObject* child : m_SlotGroup->Object().Children())
      child->SetActive(false);
  }
  ShowMonsterParts(!monsters.empty());
  MonsterSortLogic::Instance().Sort(monsters);
  size_t shown = 0;
  bool hidden = false;
  auto slotAt = [this](size_t n) -> MonsterSlotBase* {
    if (!m_SlotGroup || !m_MonsterSlotBase) return nullptr;
    return ClientUtils::GetSlot<MonsterSlotBase>(&m_SlotGroup->Object(), &m_MonsterSlotBase->Object(),
                                                 static_cast<int>(n));
  };
  for (const std::shared_ptr<MonsterInfo>& monster : monsters) {
    if (MonsterSortLogic::Instance().canBeShowned(*monster)) {
      if (MonsterSlotBase* slot = slotAt(shown)) {
        slot->Object().SetActive(true);
        // A slot is named for its monster, so that a test or a look at the scene finds it.
        slot->Object().SetName("Monster" + std::to_string(monster->Id));
        slot->Object().SetLocalScale({1, 1, 1});
        slot->SetData(monster);
        // The slot's callback holds a Ref and tests it, so a click that arrives after the
        // controller is gone does nothing.
        slot->AddClickFun(MonsterSlotBase::OnClickItemBySlot(
            [self = engine::Ref<MonsterDetailController>(this)](MonsterSlotBase& clicked) {
              if (self) self->OnMonsterClicked(clicked);
            }));
        slot->SetScrollRect(m_MonstersScrollRect.Get());
        // The slot at this position may have been the "Hidden" tile in an earlier fill, so that
        // look is switched off.
        slot->SetMoreHiddenVisible(false);
        // Selecting the first slot right away fills the page while the rest of the grid is still
        // being built. It also means that each new fill, such as one after sorting, moves the
        // selection to the top.
        if (shown == 0) SelectMonsterItem(slot);
      }
      ++shown;
    } else {
      hidden = true;
    }
    co_await engine::EndOfFrame();
  }
  // After the loop, shown is the index just past the last monster, so the tile lands at the end of
  // the grid. A click on it opens the sort menu, where the filter can be changed.
  if (hidden) {
    if (MonsterSlotBase* slot = slotAt(shown)) {
      slot->Object().SetActive(true);
      slot->Object().SetName("Hidden");
      slot->Object().SetLocalScale({1, 1, 1});
      slot->SetMoreHiddenVisible(true);
      slot->AddClickMoreHiddenFun([self = engine::Ref<MonsterDetailController>(this)] {
        if (self) self->OnSortBtnClicked();
      });
    }
  }
  if (GridContentMonster) GridContentMonster->ResetPosition();
}

// With no monster at all there is nothing to select: the page shows no monster's art, stats or buttons.
// The splash view keeps its own panels hidden.
void MonsterDetailController::ShowMonsterParts(bool anyOwned) {
  for (const engine::Ref<engine::SceneObject>& part : m_MonsterParts)
    SetShown(part, anyOwned);
  // Both conditions must hold: a grid fill that runs during the splash view must not bring the
  // panels back over the art.
  SetShown(BasicInfoPanel, anyOwned && !m_SplashMode);
  SetShown(FullInfoPanel, anyOwned && !m_SplashMode);
}

void MonsterDetailController::OnMonsterClicked(MonsterSlotBase& slot) {
  SelectMonsterItem(&slot);
}

// Moves the selection: the old slot is deselected before the new one is marked, so at most one
// looks selected. The upgrade manager gets the same slot, which OnMonsterInfoChanged later uses to
// redraw it. A null slot clears the selection and leaves the page's contents as they are.
void MonsterDetailController::SelectMonsterItem(MonsterSlotBase* slot) {
  if (m_SelectedMonsterItem) m_SelectedMonsterItem->Deselect();
  MonsterUpgradeManager::getInst()->m_CurScrollviewContentItem_Monster = slot;
  m_SelectedMonsterItem = slot;
  if (!slot) return;
  slot->Selected();
  SetMonsterInfo(slot->mMonsterInfo());
}

// --- the page ---

void MonsterDetailController::SetMonsterInfo(const std::shared_ptr<MonsterInfo>& monster) {
  if (!monster) return;
  // The attributes are worked out first because the stat rows below are read from this monster.
  monster->RecalcAttributes();
  MonsterDetailManager::getInst()->SetCurMonsterInfo(monster);
  // Finds the monster by id in the page's list, from the end, so the last entry wins if an id
  // occurs twice. This has to come before the 3D preview and the art, which both go by
  // CurrentMonster().
  for (size_t i = m_MonsterInfos.size(); i-- > 0;) {
    if (m_MonsterInfos[i] && m_MonsterInfos[i]->Id == monster->Id) {
      m_CurrMonsterIdx = static_cast<int32_t>(i);
      break;
    }
  }
  // When the index points at nothing, for example because no list was ever set, the monster passed
  // in is shown instead.
  const std::shared_ptr<MonsterInfo>& current = CurrentMonster() ? CurrentMonster() : monster;
  if (ImgSplash) {
    ImgSplash->SetSprite(current->Splash());
    ImgSplash->SetColor(kSplashDim);
  }
  On3DButtonClicked();
  if (MonsterName) MonsterName->SetMonster(*current);
  FillHeader(*monster);
  SetAttbibute(current);
  FillSkills(*monster);
  FillTrainerSlots(monster);
  FillEvolveTab(monster);
  if (TxtStory) ShowText(TxtStory.Get(), Texts().GetText(monster->Description()));
}

void MonsterDetailController::FillHeader(const MonsterInfo& monster) {
  if (TxtMonsterLevel)
    ShowText(TxtMonsterLevel.Get(), base::Format(Texts().GetText(kLevelText), monster.Level()));
  const ConfigLib::TableMonsterListData* row = monster.TableMonsterListData();
  if (row) {
    if (ImgMonsterType) ImgMonsterType->SetSprite(UIUtility::GetMonsterClassSp(row->m_MonsterClass));
    UIUtility::SetMonsterAffinity(ImgMonsterElement.Get(), row->m_Affinity);
  }
  if (MonsterStars) MonsterStars->SetStarCount(monster.Stars());
  if (ImgMonsterTier && !Sprites_Rarity.empty()) {
    // The rarity is held to 1 to 4, then the frame to the sprites at hand. Rarity 5 becomes 4 and
    // frame 3, or frame 2 if only three sprites are set; without a table row rarity 1 gives frame
    // 0.
    const int32_t rarity = std::clamp(row ? row->m_Rarity : 1, 1, kRarityFrames);
    const size_t frame = std::min(size_t(rarity - 1), Sprites_Rarity.size() - 1);
    ImgMonsterTier->SetSprite(Sprites_Rarity[frame]);
  }
}

// Hides the old stat rows, then reuses or makes one slot per row of data. Each slot is also handed
// to the manager under its value type, so the manager can reach a stat's slot by type.
void MonsterDetailController::SetAttbibute(const std::shared_ptr<MonsterInfo>& monster) {
  if (!MonsterAttrParent) return;
  MonsterDetailManager& manager = *MonsterDetailManager::getInst();
  const std::vector<MonsterDetailAttrubuteData> rows = manager.GetMonsterDetailAttrubuteDatas(*monster);
  for (engine::SceneObject* child : MonsterAttrParent->Object().Children())
    child->SetActive(false);
  engine::SceneObject* sample = MonsterAttrSlot ? &MonsterAttrSlot->Object() : nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* slot = ClientUtils::GetSlot<MonsterDetailAttrubuteSlot>(&MonsterAttrParent->Object(), sample,
                                                                  static_cast<int>(i));
    if (!slot) continue;
    slot->SetData(&rows[i]);
    manager.AddSlot(rows[i].m_valueType, slot);
  }
}

void MonsterDetailController::FillSkills(const MonsterInfo& monster) {
  const ConfigLib::TableMonsterListData* row = monster.TableMonsterListData();
  if (!row) return;
  const std::vector<int32_t> ids(row->m_SkillIds.begin(), row->m_SkillIds.end());
  const std::vector<std::shared_ptr<MonSkill>> skills = MonSkill::CreateSkillsForMonsterInfo(ids, nullptr);
  // Only the first skill goes into the active slot; an empty list passes null. The passive comes
  // from the row's PassivesId, and a value of 0 or less hides its slot.
  if (SlotActiveSkill) SlotActiveSkill->SetActiveSkill(skills.empty() ? nullptr : skills.front());
  if (SlotPassiveSkill) {
    const bool passive = row->PassivesId > 0;
    SlotPassiveSkill->Object().SetActive(passive);
    if (passive) SlotPassiveSkill->SetPassiveSkill(monster);
  }
}

void MonsterDetailController::FillTrainerSlots(const std::shared_ptr<MonsterInfo>& monster) {
  if (!TrainerUICtrlr) return;
  MonsterDetailManager& manager = *MonsterDetailManager::getInst();
  for (int32_t slot = 0; slot < kTrainerSlots; ++slot) {
    // The number of slots in the scene can differ from kTrainerSlots, so a missing or empty one is
    // skipped.
    if (size_t(slot) >= TrainerUICtrlr->Trainers.size() || !TrainerUICtrlr->Trainers[size_t(slot)]) continue;
    TrainerUICtrlr->Trainers[size_t(slot)]->Refresh(manager.CheckTrainerState(*monster, slot), *monster,
                                                    slot);
  }
  TrainerUICtrlr->SetPassiveSkillData(monster.get());
}

// --- tabs and the upgrade ---

void MonsterDetailController::OnClickTab(engine::PointerEventData&, UI_Event& ev) {
  const int32_t index = ev.GetData<int32_t>(kTabIdx);
  // The index is cast straight to the enum, so the order of AvaliableTabs must match
  // eMonsterDetailTab. TutorialHooks compares m_CurTab with the trainer tab to decide on its
  // arrow.
  m_CurTab = static_cast<eMonsterDetailTab>(index);
  if (AllTabs && size_t(index) < AllTabs->AvaliableTabs.size())
    AllTabs->OnSetActiveTab(AllTabs->AvaliableTabs[size_t(index)].Get());
}

// Opens the upgrade screen with the next level as its target: a monster at level 12 opens it at
// 13. The controller gets its data before the panel is shown, so the panel doesn't appear with the
// previous monster's values.
void MonsterDetailController::ShowUpgradePanel() {
  if (!CurrentMonster()) return;
  auto* upgrade = Menus().CreateMenu<MonsterUpgradeUI>(true);
  if (!upgrade) return;
  upgrade->SetVisible(true);
  if (upgrade->m_UpgradeController)
    upgrade->m_UpgradeController->SetMonsterInfo(CurrentMonster(), CurrentMonster()->Level() + 1, true);
  if (upgrade->m_UpgradePanel) upgrade->m_UpgradePanel->ShowPanel();
}

// Answers all six network events. Neither argument is read, so the reaction is the same whatever
// the response says. The page is filled again only while its screen is enabled, but the selected
// grid slot is updated either way.
void MonsterDetailController::OnMonsterInfoChanged(bool, const std::string&) {
  auto* screen = Menus().FindMenu<MonsterDetailUI>();
  if (screen && screen->UIEnabled()) RefreshMonsterInfo();
  MonsterUpgradeManager& upgrade = *MonsterUpgradeManager::getInst();
  if (upgrade.m_CurScrollviewContentItem_Monster && CurrentMonster())
    upgrade.m_CurScrollviewContentItem_Monster->SetData(CurrentMonster());
}

// --- panels of the page ---

void MonsterDetailController::SetStatsContentPanellVisible(bool visible) {
  if (SlotActiveSkill) SlotActiveSkill->Object().SetActive(!visible);
  if (SlotPassiveSkill) SlotPassiveSkill->Object().SetActive(!visible);
}

void MonsterDetailController::SetClassContentPanelVisible(bool) {}

void MonsterDetailController::ShowUI(CanvasGroupRevealer*) {
  if (m_Revealer) m_Revealer->ShowPanel();
}

// Reached from the sort button and from the "Hidden" tile. The callbacks are registered before the
// menu becomes visible, and each holds a Ref it tests before use.
void MonsterDetailController::OnSortBtnClicked() {
  auto* sort = Menus().CreateMenu<MonsterSortUI>(true);
  if (!sort) return;
  engine::Ref<MonsterDetailController> self(this);
  sort->RegFun(
      [self] {
        if (self) self->OnSortFinished();
      },
      [self] {
        if (self) self->OnSortCloseClick();
      });
  sort->SetVisible(true);
}

// A new order or filter needs a full new fill, so the running one is stopped first. Closing the
// menu without finishing, in OnSortCloseClick, leaves the grid alone.
void MonsterDetailController::OnSortFinished() {
  StopTask(m_Populating);
  m_Populating = StartTask(PopulateMonstersPanel());
  if (auto* sort = Menus().FindMenu<MonsterSortUI>()) sort->SetVisible(false);
}

void MonsterDetailController::OnSortCloseClick() {
  if (auto* sort = Menus().FindMenu<MonsterSortUI>()) sort->SetVisible(false);
}

// Besides the button, SetMonsterInfo calls this on every fill. It shows CurrentMonster(), so the
// index has to be up to date by then.
void MonsterDetailController::On3DButtonClicked() {
  auto* preview = Menus().CreateMenu<MonsterDetail3DPreviewUI>(true);
  if (!preview) return;
  if (preview->m_MonsterGridPreviewController)
    preview->m_MonsterGridPreviewController->SetMonsterSelected(CurrentMonster());
  preview->SetVisible(true);
  if (preview->m_PreviewPanel) preview->m_PreviewPanel->ShowPanel(true);
}

// Switches between the page and the bare splash art. The flag is flipped first because every step
// below reads the new state: entering hides the info panels, the preview and the monster list, and
// leaving brings them back.
void MonsterDetailController::OnClickSplash() {
  m_SplashMode = !m_SplashMode;
  auto* management = Menus().FindMenu<ScreenHandler_MonsterManagementUI>();
  auto* preview = Menus().FindMenu<MonsterDetail3DPreviewUI>();
  SetShown(BasicInfoPanel, !m_SplashMode);
  SetShown(FullInfoPanel, !m_SplashMode);
  if (management && management->UIEnabled()) management->SetMonsterBGFGPanelVisible(!m_SplashMode);
  if (m_SplashMode) {
    if (preview && preview->IsVisible()) preview->SetVisible(false);
    if (MonsterListRevealer) MonsterListRevealer->HidePanel();
  } else {
    if (preview) preview->SetVisible(true);
    if (MonsterListRevealer) MonsterListRevealer->ShowPanel(true);
  }
  if (ImgSplash) {
    // A second tap within the half-second fade would leave two fades pulling at the same colour,
    // so the running one is ended first.
    engine::KillTweens(*ImgSplash);
    engine::ColorTo(*ImgSplash, m_SplashMode ? engine::Color::White() : kSplashDim, kSplashFade);
  }
}

void MonsterDetailController::OnClickBG(CanvasGroupRevealer* revealer) {
  if (!revealer) return;
  revealer->TogglePanel();
  auto* management = Menus().FindMenu<ScreenHandler_MonsterManagementUI>();
  // IsHidden is read after the toggle, so the management screen's panels follow the revealer's new
  // state.
  if (management && management->UIEnabled()) management->SetMonsterBGFGPanelVisible(!revealer->IsHidden());
}

void MonsterDetailController::ShowPopup(engine::Vec2 offset, int32_t textId) {
  if (!MonsterPopupInfo) return;
  // A stored position of zero counts as not yet read. The offset is added to this stored base and
  // not to the present position: with a base of (100, 50) the element popup opens at (137, 50),
  // and the class popup after it at (100, 50) again.
  if (m_MonsterPopupInfoInitPos == engine::Vec2{0, 0})
    m_MonsterPopupInfoInitPos = MonsterPopupInfo->AnchoredPosition();
  MonsterPopupInfo->Object().SetActive(true);
  MonsterPopupInfo->SetAnchoredPosition(m_MonsterPopupInfoInitPos + offset);
  // Text id 0 still opens the popup, but with no text; this is what a missing table row or an
  // unlisted class or element leads to.
  ShowText(TxtMonsterPopupInfo.Get(), textId == 0 ? std::string() : Texts().GetText(textId));
}

void MonsterDetailController::OnClickMonsterTypeIcon() {
  const std::shared_ptr<MonsterInfo>& monster = CurrentMonster();
  const auto* row = monster ? monster->TableMonsterListData() : nullptr;
  ShowPopup({0, 0}, TextOf(kClassTexts, row ? row->m_MonsterClass : 0));
}

void MonsterDetailController::OnClickMonsterElementIcon() {
  const std::shared_ptr<MonsterInfo>& monster = CurrentMonster();
  const auto* row = monster ? monster->TableMonsterListData() : nullptr;
  ShowPopup(kElementPopupOffset, TextOf(kElementTexts, row ? row->m_Affinity : 0));
}

void MonsterDetailController::OnClickMonsterPopupBg() {
  if (MonsterPopupInfo) MonsterPopupInfo->Object().SetActive(false);
}

void MonsterDetailController::OnClickCloseSuccessful() {
  CommonSuccessfulUI::UnLoad();
}

// Runs when the page begins to close, so that the upgrade, evolve and preview panels go away along
// with it. FindMenu is used here and not CreateMenu, since closing should not build a screen that
// was never opened.
void MonsterDetailController::HideSubmenus(CanvasGroupRevealer&) {
  auto* upgrade = Menus().FindMenu<MonsterUpgradeUI>();
  if (upgrade && upgrade->UIEnabled() && upgrade->m_UpgradePanel) upgrade->m_UpgradePanel->HidePanel();
  auto* evolve = Menus().FindMenu<MonsterEvolveUI>();
  if (evolve && evolve->UIEnabled() && evolve->m_EvolvePanel) evolve->m_EvolvePanel->HidePanel();
  if (auto* preview = Menus().FindMenu<MonsterDetail3DPreviewUI>(); preview && preview->m_PreviewPanel)
    preview->m_PreviewPanel->HidePanel();
}

// Runs on the revealer's OnClose, apart from HideSubmenus on OnCloseStart, so the preview keeps
// its monster while the closing is under way.
void MonsterDetailController::OnClosePanel(CanvasGroupRevealer&) {
  auto* preview = Menus().FindMenu<MonsterDetail3DPreviewUI>();
  if (preview && preview->m_MonsterGridPreviewController)
    preview->m_MonsterGridPreviewController->SetMonsterSelected(nullptr);
}

// Called each frame, so the tutorial state is polled and not pushed. sDisableEvent is shared by
// all UI_Event hubs, which gives this page's setting an effect beyond its own buttons.
void MonsterDetailController::TutorialHooks() {
  TutorialManager& tutorial = *TutorialManager::Instance();
  UI_Event::sDisableEvent = !tutorial.AllFinished();
  const int32_t subStep = tutorial.CurSubStep();
  constexpr int32_t kUpgradeStep = 852;
  if (BtnUpgrade) {
    UI_Event& hub = UI_Event::Get(BtnUpgrade->Object(), true);
    // Set from the step each frame, so the exemption ends as soon as the tutorial moves on. The
    // arrow also disappears once the upgrade screen is open.
    hub.IgnoreDisable = subStep == kUpgradeStep;
    SetShown(TutorArrowUpgrade, subStep == kUpgradeStep && !Menus().IsMenuEnabled<MonsterUpgradeUI>());
  }
  const bool trainerStep = subStep == 3103 || subStep == 3104 || subStep == 3152;
  if (trainerStep) {
    // The arrow points at the trainer tab only until the player is on it.
    SetShown(TutorArrowTcTab, m_CurTab != eMonsterDetailTab::Trainer);
    const size_t trainerTab = size_t(eMonsterDetailTab::Trainer);
    if (trainerTab < m_TabEvents.size() && m_TabEvents[trainerTab])
      m_TabEvents[trainerTab]->IgnoreDisable = true;
  }
}
