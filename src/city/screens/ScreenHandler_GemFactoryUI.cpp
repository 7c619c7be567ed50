/*
 * Runs the gem crafting screen of one factory: cells to choose a gem from, slots that hold the
 * production, and a card with a gem's details. Init binds the screen to a building id, and later
 * calls look the factory's data up again by that id. Pressing a cell selects it, and pressing the
 * selected cell again starts a craft, whose result slot drives the flying icon and the slot
 * refresh. The details card closes by timer, by tap or by the close button. The tutorial's current
 * step can block both crafting and closing.
 */
#include "city/screens/ScreenHandler_GemFactoryUI.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/GemFactorySlotCtrl.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "ui/ButtonComponents.h"
#include "ui/MenuManager.h"
#include "ui/UI_Event.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScreenHandler_GemFactoryUI);
TORV_SCREEN(ScreenHandler_GemFactoryUI, "Common/GemfactoryUI");

namespace {

constexpr int kGemTutorialStep = 1510;
constexpr int kGemFingerSubStep = 15104;
constexpr int kCloseFingerSubStep = 15106;
constexpr int32_t kMaxTitleLevel = 1000;
// Key under which OnCreate stores a cell's index in its event hub; the pointer handlers read it
// back to tell the cells apart.
constexpr const char* kCellIdx = "CellIdx";
constexpr const char* kFlyTemplate = "GemFly";
constexpr float kFlySeconds = 0.6f;
constexpr float kFlyEndAlpha = 0.1f;
const engine::Vec3 kInfoOffset{40, 40, 0};
const engine::Vec3 kFlyOffset{20, 0, 0};

const std::string& Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

const ConfigLib::TableConsumablesData* GemRow(int32_t gemId) {
  return ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(gemId);
}

std::shared_ptr<engine::Sprite> GemIcon(int32_t gemId) {
  const ConfigLib::TableConsumablesData* row = GemRow(gemId);
  return row ? UIUtility::Sprite(row->m_IconSubpath, int(SovoAssetBundleType::SpriteConsumable)) : nullptr;
}

// Acts on a change of state alone, so OnUpdate can call it every frame without setting the same
// state again. Null is accepted, which covers unset references and children that weren't found.
void SetShown(engine::SceneObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetChildShown(engine::SceneObject& cell, const char* child, bool shown) {
  SetShown(cell.Find(child), shown);
}

TutorialManager& Tutorial() {
  return *TutorialManager::Instance();
}

}  // namespace

void ScreenHandler_GemFactoryUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("MainCanvas", MainCanvas).Add("TxtBuildingName", TxtBuildingName).Add("GemCells", GemCells);
  fields.Add("GemSlots", GemSlots).Add("GemInfo", GemInfo).Add("TxtGemName", TxtGemName);
  fields.Add("TxtGemNum", TxtGemNum).Add("TxtTimeNeed", TxtTimeNeed).Add("BtnPrevious", BtnPrevious);
  fields.Add("BtnNext", BtnNext)
      .Add("TutorGemFinger", TutorGemFinger)
      .Add("TutorCloseFinger", TutorCloseFinger);
  fields.Add("ClickItemSound", ClickItemSound);
  fields.Action("OnClickClose", this, &ScreenHandler_GemFactoryUI::OnClickClose);
  fields.Action("OnClickInfo", this, &ScreenHandler_GemFactoryUI::OnClickInfo);
}

// Does the work that is the same for every factory: gem pictures and event handlers. What depends
// on the building is left to Init.
void ScreenHandler_GemFactoryUI::OnCreate() {
  ScreenHandlerUI5::OnCreate();
  // A cell and its gem share one index across GemCells and GEM_IDS, so the loop stops at the
  // shorter list. Reordering one means reordering the other.
  for (int i = 0; i < int(GemCells.size()) && i < int(GemFactoryManager::GEM_IDS.size()); ++i) {
    engine::SceneObject* cell = GemCells[i].Get();
    if (!cell) continue;
    if (engine::SceneObject* icon = cell->Find("ICO")) {
      if (auto* image = icon->GetComponent<engine::UIImage>())
        image->SetSprite(GemIcon(GemFactoryManager::GEM_IDS[i]));
    }
    UI_Event& hub = UI_Event::Get(*cell, false);
    hub.onClick.Add(this, &ScreenHandler_GemFactoryUI::OnClickGemCell);
    hub.onUp.Add(this, &ScreenHandler_GemFactoryUI::OnPointerUpGemCell);
    hub.onDown.Add(this, &ScreenHandler_GemFactoryUI::OnPointerDownGemCell);
    hub.SetData(kCellIdx, i);
  }
  if (BtnPrevious)
    UI_Event::Get(BtnPrevious.Get(), false)->onClick.Add(this, [this](engine::PointerEventData&, UI_Event&) {
      OnClickPrevious();
    });
  if (BtnNext)
    UI_Event::Get(BtnNext.Get(), false)->onClick.Add(this, [this](engine::PointerEventData&, UI_Event&) {
      OnClickNext();
    });
}

// Looked up on each use rather than kept, so the screen holds no pointer that could go stale.
// Callers check for null.
GemFactoryData* ScreenHandler_GemFactoryUI::CurGemFactoryData() const {
  return GemFactoryManager::Instance()->GetGemFactoryData(m_BUId);
}

bool ScreenHandler_GemFactoryUI::InfoShown() const {
  return GemInfo && GemInfo->ActiveSelf();
}

void ScreenHandler_GemFactoryUI::Init(int32_t bUId) {
  // The id has to be set first, since the cell and slot setup below find their data through it.
  m_BUId = bUId;
  // Without this reset, the first press on the cell chosen last time would craft at once instead
  // of selecting it.
  m_SelGemCellIdx = -1;
  SelectCell(-1);
  InitGemCells();
  InitGemSlots();
  SetShown(GemInfo.Get(), false);
  SetShown(TutorGemFinger.Get(), false);
  SetShown(TutorCloseFinger.Get(), false);

  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  if (TxtBuildingName) {
    std::string title;
    if (BuildingHandler* building = registry.GetHandler(bUId)) {
      if (building->CommonData()) title = Text(building->CommonData()->NameTag) + " ";
      // The level is held to 1 through 1000 for the title, so a building at level 0 is shown as
      // level 1.
      title += base::Format(Text("BLDG_Level_Name"), std::clamp(building->Level(), 1, kMaxTitleLevel));
    }
    TxtBuildingName->SetText(title);
  }
  // Paging makes sense just with a second gem factory to go to.
  const bool several = registry.GetOneTypeOfBuildingList(eBuildingID::GemFactory, true).size() > 1;
  if (BtnPrevious) SetShown(&BtnPrevious->Object(), several);
  if (BtnNext) SetShown(&BtnNext->Object(), several);
  // Triggered last, when cells, slots and title are already filled for this factory.
  Tutorial().TriggerStart(eTutorialStartCond::GemUIOpen);
}

// Cells open in index order: with GemUnlockedNum at 3, cells 0 to 2 show their gem and the rest
// show the lock.
void ScreenHandler_GemFactoryUI::InitGemCells() {
  const GemFactoryData* data = CurGemFactoryData();
  if (!data) return;
  for (int i = 0; i < int(GemCells.size()); ++i) {
    if (!GemCells[i]) continue;
    const bool open = i < data->GemUnlockedNum;
    SetChildShown(*GemCells[i], "lock", !open);
    SetChildShown(*GemCells[i], "ICO", open);
    SetChildShown(*GemCells[i], "bg", open);
  }
}

void ScreenHandler_GemFactoryUI::InitGemSlots() {
  const GemFactoryData* data = CurGemFactoryData();
  for (auto& slot : GemSlots) {
    if (slot) slot->Init(data);
  }
}

// Moves the highlight but doesn't record the choice; m_SelGemCellIdx is the caller's to set. A
// negative index clears the highlight and also closes the details card.
void ScreenHandler_GemFactoryUI::SelectCell(int idx) {
  for (auto& cell : GemCells) {
    if (cell) SetChildShown(*cell, "selected", false);
  }
  if (idx < 0) {
    OnClickInfo();
  } else if (idx < int(GemCells.size()) && GemCells[idx]) {
    SetChildShown(*GemCells[idx], "selected", true);
  }
}

// The tutorial's state is polled here each frame, so the fingers appear and vanish with its
// sub-steps without being told.
void ScreenHandler_GemFactoryUI::OnUpdate() {
  const bool gemFinger = Tutorial().CurSubStep() == kGemFingerSubStep;
  SetShown(TutorGemFinger.Get(), gemFinger);
  if (gemFinger && !GemCells.empty() && GemCells.front())
    UI_Event::Get(*GemCells.front(), false).IgnoreDisable = true;
  SetShown(TutorCloseFinger.Get(), Tutorial().CurSubStep() == kCloseFingerSubStep);
  if (!m_TimerOn) return;
  m_Timer += GetTime().DeltaTime();
  // ShowInfo sets the timer back to 0, so another press gives the card its full time again.
  if (m_Timer >= kInfoSeconds) OnClickInfo();
}

// Shows the details as soon as the cell is touched, without selecting it. A locked cell gives no
// card here; its click answers with a message instead.
void ScreenHandler_GemFactoryUI::OnPointerDownGemCell(engine::PointerEventData&, UI_Event& hub) {
  const int idx = hub.GetData<int>(kCellIdx);
  const GemFactoryData* data = CurGemFactoryData();
  if (!data || idx >= data->GemUnlockedNum) return;
  m_DownCellIdx = idx;
  ShowInfo();
}

// Letting go deliberately leaves the card open; the timer or a tap closes it.
void ScreenHandler_GemFactoryUI::OnPointerUpGemCell(engine::PointerEventData&, UI_Event&) {}

// The sound comes before the checks in PressCell, so a press on a locked cell is heard too.
void ScreenHandler_GemFactoryUI::OnClickGemCell(engine::PointerEventData&, UI_Event& hub) {
  if (SovoSound::Instance().EffectsOn() && ClickItemSound > 0)
    SovoSound::Instance().PlaySound(ClickItemSound, nullptr, SovoSound::SoundType::UI, 0);
  PressCell(hub.GetData<int>(kCellIdx));
}

// The first press on a cell selects it, and each further press on the same cell crafts one gem.
// From a fresh screen, pressing cell 2, 2, 2, 0 selects gem 2, crafts it twice, then just selects
// gem 0.
void ScreenHandler_GemFactoryUI::PressCell(int idx) {
  // During this tutorial step a press counts only on the first cell and only at the finger's
  // sub-step; others are dropped silently.
  if (Tutorial().CurStep() == kGemTutorialStep && (idx != 0 || Tutorial().CurSubStep() != kGemFingerSubStep))
    return;
  const GemFactoryData* data = CurGemFactoryData();
  if (!data || idx < 0 || idx >= int(GemFactoryManager::GEM_IDS.size())) return;
  if (idx >= data->GemUnlockedNum) {
    MsgBox::Instance().OpenPopupMsg(Text("GemCrafting_Warning_Locked"));
    return;
  }
  if (idx != m_SelGemCellIdx) {
    // ShowInfo takes its gem from m_DownCellIdx, so that is set first.
    m_DownCellIdx = idx;
    ShowInfo();
    SelectCell(idx);
    m_SelGemCellIdx = idx;
    return;
  }
  const int32_t gemId = GemFactoryManager::GEM_IDS[m_SelGemCellIdx];
  // CraftGem answers with the slot the gem went into, which is then used as an index into
  // GemSlots. A negative answer is reported as production being full.
  const int32_t slot = GemFactoryManager::Instance()->CraftGem(m_BUId, gemId);
  if (slot < 0) {
    MsgBox::Instance().OpenPopupMsg(Text("GemCrafting_Warning_ProductionFull"));
    return;
  }
  if (GemCells[idx]) CreateGemFlyIcon(*GemCells[idx], slot, gemId);
  // One craft changes one slot, so the others aren't redrawn.
  if (slot < int(GemSlots.size()) && GemSlots[slot]) GemSlots[slot]->RefreshSlotState();
}

void ScreenHandler_GemFactoryUI::ShowInfo() {
  // Checked again here because the pointer handler compares the index with the unlocked count, not
  // with the gem list.
  if (m_DownCellIdx < 0 || m_DownCellIdx >= int(GemFactoryManager::GEM_IDS.size()) || !GemInfo) return;
  const int32_t gemId = GemFactoryManager::GEM_IDS[m_DownCellIdx];
  const ConfigLib::TableConsumablesData* row = GemRow(gemId);
  if (TxtGemName) TxtGemName->SetText(row ? Text(row->m_Name) : std::string());
  if (TxtGemNum) TxtGemNum->SetText(std::to_string(CardManager::Instance().GetConsumableCardNum(gemId)));
  if (TxtTimeNeed)
    TxtTimeNeed->SetText(
        GameTime::SecondToString(ConfigLib::ConfigLibInterface::Instance().GetGemTime(gemId)));
  if (m_DownCellIdx < int(GemCells.size()) && GemCells[m_DownCellIdx] && GemInfo->Parent()) {
    // The card and the cell may have different parents, so the cell's world position is converted
    // into the space of the card's parent before the offset is added.
    const engine::Vec3 at = GemInfo->Parent()->InverseTransformPoint(GemCells[m_DownCellIdx]->Position());
    GemInfo->SetLocalPosition(at + kInfoOffset);
  }
  SetShown(GemInfo.Get(), true);
  m_TimerOn = true;
  m_Timer = 0;
}

// Hides the card and stops its timer but keeps the selection, so the next press on the selected
// cell still crafts.
void ScreenHandler_GemFactoryUI::OnClickInfo() {
  SetShown(GemInfo.Get(), false);
  m_TimerOn = false;
}

// Sends a copy of the gem's icon from its cell to the slot that received it. This is decoration:
// if the canvas or slot is missing it does nothing, and the craft stands.
void ScreenHandler_GemFactoryUI::CreateGemFlyIcon(engine::SceneObject& cell, int to, int32_t consumableId) {
  if (!MainCanvas || to < 0 || to >= int(GemSlots.size()) || !GemSlots[to]) return;
  engine::SceneObject& fly = GetScene().Instantiate(kFlyTemplate, MainCanvas.Get());
  fly.SetLocalPosition(MainCanvas->InverseTransformPoint(cell.Position()));
  if (engine::SceneObject* icon = fly.Find("ICO")) {
    if (auto* image = icon->GetComponent<engine::UIImage>()) image->SetSprite(GemIcon(consumableId));
  }
  // Start and target are both converted into the canvas's local space, because the icon is the
  // canvas's child and is moved by local position.
  const engine::Vec3 target =
      MainCanvas->InverseTransformPoint(GemSlots[to]->Object().Position()) + kFlyOffset;
  auto sequence = engine::MakeSequence();
  sequence->Append(engine::LocalMoveTo(fly, target, kFlySeconds));
  if (auto* group = fly.GetComponent<engine::CanvasGroup>()) {
    auto fade = engine::FadeTo(*group, kFlyEndAlpha, kFlySeconds);
    // The cubic ease keeps the icon visible for most of the way: starting from full opacity,
    // halfway through the flight alpha is 1 - 0.9 * 0.125, about 0.89.
    fade->SetEase(engine::Ease::eInCubic);
    // Joined, not appended, so the fade runs during the flight instead of after it.
    sequence->Join(fade);
  }
  // The callback runs long after this function has returned, so it holds its own reference and
  // checks it, in case the icon was destroyed earlier.
  engine::Ref<engine::SceneObject> flying(&fly);
  sequence->AppendCallback([flying] {
    if (flying) engine::Destroy(*flying);
  });
  sequence->SetTarget(engine::Ref<engine::Trackable>(&fly));
}

// Hands over the current building id and a direction (false for back, true for forward); m_BUId
// itself isn't changed here but by Init.
void ScreenHandler_GemFactoryUI::OnClickPrevious() {
  if (BtnPrevious) {
    if (auto* sound = BtnPrevious->GetComponent<UISound>()) sound->PlaySound();
  }
  GemFactoryManager::Instance()->SwitchGemFactory(m_BUId, false);
}

void ScreenHandler_GemFactoryUI::OnClickNext() {
  if (BtnNext) {
    if (auto* sound = BtnNext->GetComponent<UISound>()) sound->PlaySound();
  }
  GemFactoryManager::Instance()->SwitchGemFactory(m_BUId, true);
}

void ScreenHandler_GemFactoryUI::OnClickClose() {
  // The tutorial is waiting for a gem press at this point, so closing is refused.
  if (Tutorial().CurSubStep() == kGemFingerSubStep) return;
  // With the details card open, the first press closes just the card; a second one closes the
  // screen.
  if (InfoShown()) {
    OnClickInfo();
    return;
  }
  SovoSound::Instance().PlaySoundFx(SoundDefine::general_button_deselect_002);
  HideScreen(true);
  // The main screen was switched to its gem factory layout, and this switches it back; it is
  // skipped if that menu isn't found.
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->SetUIForGemFactory(false);
  Tutorial().TriggerFinish(eTutorialFinishCond::UIClose, static_cast<int>(eTutorialUIId::GemFactory));
}

bool ScreenHandler_GemFactoryUI::HandleDeviceBack() {
  // The back key takes the close button's way, so the main screen's corner panels come back.
  OnClickClose();
  // The key counts as handled even when the press was refused or closed only the card.
  return true;
}
