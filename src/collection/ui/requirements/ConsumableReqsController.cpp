/*
 * Shows the items an upgrade asks for against what the inventory holds, and brings up an item's
 * information on a press. A refresh starts with ClearReqs; after that each added requirement takes
 * the next fixed entry at m_CurrIdx, and the scroll-view variant also appends to two parallel
 * lists that rows read back by index. Both routes draw through ShowCounts, which reads the held
 * amount at that moment, so a later inventory change appears only at the next fill.
 */
#include "collection/ui/requirements/ConsumableReqsController.h"

#include <algorithm>
#include <string>

#include "city/screens/ScreenHandler_BuildingUpgradeUI.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/Cards.h"
#include "collection/model/TorvInventory.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "collection/ui/requirements/ConsumableReqDetailUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ConsumableReqUI);
TORV_COMPONENT(ConsumableReqsController);

namespace {
// The bar's fill: green while short, a pale cyan once enough is held.
constexpr engine::Color kShortFill{0, 1, 0, 1};
constexpr engine::Color kEnoughFill{0.784f, 1, 1, 1};

int32_t Held(int32_t id) {
  return TorvInventory::instance().GetConsumableCount(id);
}
std::string Words(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}
std::string DescText(const Consumable& consumable) {
  return std::to_string(consumable.Id()) + " - " + consumable.Desc();
}
}  // namespace

// --- one entry
// -----------------------------------------------------------------------------------------------

void ConsumableReqUI::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("m_Icon", m_Icon).Add("m_CountText", m_CountText).Add("m_ReqBar", m_ReqBar);
  fields.Add("m_ReqBarFillImg", m_ReqBarFillImg).Add("m_HiddenInfoPanel", m_HiddenInfoPanel);
  fields.Add("m_ReqName", m_ReqName).Add("m_ReqDesc", m_ReqDesc).Add("m_Button", m_Button);
  fields.Add("m_Controller", m_Controller).Add("m_maskButton", m_maskButton);
  fields.Action("OnButtonClicked", this, &ConsumableReqUI::OnButtonClicked);
  fields.Action("onMaskButtonClicked", this, &ConsumableReqUI::onMaskButtonClicked);
}

void ConsumableReqUI::OnCreate() {
  if (m_Button) m_Button->OnClick.Add(this, &ConsumableReqUI::OnButtonClicked);
  if (m_maskButton) {
    // Handlers already on the mask button are dropped, so its press reaches this entry alone;
    // m_Button above keeps the ones it has.
    m_maskButton->OnClick.Clear();
    m_maskButton->OnClick.Add(this, &ConsumableReqUI::onMaskButtonClicked);
  }
  InitConsumableReqDetailUI();
}

void ConsumableReqUI::OnDestroy() {
  if (m_Button) m_Button->OnClick.RemoveAll(this);
  if (m_maskButton) m_maskButton->OnClick.RemoveAll(this);
}

// The entry that finds no detail screen creates it and then uses that screen's panel as its own
// m_HiddenInfoPanel. If the screen or its panel can't be had, the entry keeps the panel it was set
// up with.
void ConsumableReqUI::InitConsumableReqDetailUI() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  if (menus->FindMenu<ScreenHandler_ConsumableReqDetailUI>()) return;  // Entries made later keep their own.
  auto* screen = menus->CreateMenu<ScreenHandler_ConsumableReqDetailUI>(true);
  if (!screen) return;
  ConsumableReqDetailUI* detail = screen->m_ConsumableReqDetailUI.Get();
  if (detail) {
    // These look up the screens as they are now, at creation. OnButtonClicked looks two of them up
    // again before it shows the detail screen.
    detail->AddScreenToCloseOnGoto(menus->FindMenu<ScreenHandler_MonsterManagementUI>());
    detail->AddScreenToCloseOnGoto(menus->FindMenu<ScreenHandler_TrainerCardsUI>());
    detail->AddScreenToCloseOnGoto(menus->FindMenu<ScreenHandler_StructurePopupUI>());
    detail->AddScreenToCloseOnGoto(menus->FindMenu<ScreenHandler_BuildingUpgradeUI>());
  }
  CanvasGroupRevealer* panel = detail ? detail->Object().GetComponent<CanvasGroupRevealer>() : nullptr;
  if (!panel) {
    DebugUtils::Error("Failed to find ScreenHandler_ConsumableReqDetailUI's ConsumableReqDetailUI panel.");
    return;
  }
  m_HiddenInfoPanel = panel;
}

void ConsumableReqUI::ShowCounts(const Consumable& consumable, int32_t needed) {
  const int32_t held = Held(consumable.Id());
  if (m_Icon) m_Icon->SetSprite(consumable.Icon());
  ShowText(m_CountText.Get(), ClientUtils::GetStandardDualValueStringWithColor(held, needed));
  if (m_ReqBar) {
    // A need of zero or less gives a full bar and avoids dividing by zero. Holding 3 of 4 gives
    // 0.75; holding 9 of 4 gives 2.25, which the clamp below cuts to 1.
    const float share = needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f;
    m_ReqBar->SetValue(std::clamp(share, 0.0f, 1.0f), false);
  }
  // Holding exactly the needed count is enough, the same boundary as the >= test in
  // SetConsumableReq.
  if (m_ReqBarFillImg) m_ReqBarFillImg->SetColor(held < needed ? kShortFill : kEnoughFill);
  // A refill closes the information panel, so an entry reused for another item doesn't stay open
  // on the earlier one.
  if (m_HiddenInfoPanel) m_HiddenInfoPanel->HidePanel(true);
}

// A null item still replaces the stored one, so a later press has nothing to open, while the
// labels keep their old text and the requirement counts as not met.
bool ConsumableReqUI::SetConsumableReq(std::shared_ptr<Consumable> consumable, int32_t needed) {
  m_Consumable = std::move(consumable);
  if (!m_Consumable) return false;
  ShowCounts(*m_Consumable, needed);
  // The entry's own labels show the words of the keys that the detail panel localises.
  ShowText(m_ReqName.Get(), Words(m_Consumable->Name()));
  ShowText(m_ReqDesc.Get(), Words(m_Consumable->Desc()));
  return Held(m_Consumable->Id()) >= needed;
}

void ConsumableReqUI::OnUpdateInfo(int index) {
  ConsumableReqsController* owner = m_Controller.Get();
  // The index is checked against both lists because they are separate vectors. With three items
  // and three counts, index 2 is the last one accepted and index 3 switches the row off.
  if (!owner || index < 0 || index >= static_cast<int>(owner->m_ConsumableList.size()) ||
      index >= static_cast<int>(owner->m_Count.size())) {
    Object().SetActive(false);
    return;
  }
  m_Consumable = owner->m_ConsumableList[static_cast<size_t>(index)];
  if (!m_Consumable) return;
  ShowCounts(*m_Consumable, owner->m_Count[static_cast<size_t>(index)]);
  // Unlike a fixed entry, a row stores the name and description keys without looking up their
  // words, and puts the id before the description, as in "12 - key".
  m_ReqNameText = m_Consumable->Name();
  m_ReqDescText = DescText(*m_Consumable);
}

void ConsumableReqUI::OnButtonClicked() {
  // A subscriber takes over the press completely. The controller subscribes to its entries in
  // OnCreate, so those toggle panels and never reach the detail screen code below.
  if (OnClicked.Count() > 0) {
    OnClicked.Raise(*this);
    return;
  }
  if (!m_Consumable) return;
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ConsumableReqDetailUI>(true);
  if (!screen || !screen->m_ConsumableReqDetailUI) return;
  ConsumableReqDetailUI& detail = *screen->m_ConsumableReqDetailUI;
  // The item and the screens to close are handed over before ShowScreen, so they are in place when
  // the detail appears.
  detail.SetConsumable(m_Consumable);
  detail.AddScreenToCloseOnGoto(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MonsterManagementUI>());
  detail.AddScreenToCloseOnGoto(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_TrainerCardsUI>());
  screen->ShowScreen();
  if (m_HiddenInfoPanel) m_HiddenInfoPanel->ShowPanel(true);
}

void ConsumableReqUI::onMaskButtonClicked() {
  if (m_HiddenInfoPanel) m_HiddenInfoPanel->TogglePanel();
}

// --- the panel
// ------------------------------------------------------------------------------------------------

void ConsumableReqsController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_consumableReqUIs", m_consumableReqUIs);
}

void ConsumableReqsController::OnCreate() {
  for (const auto& entry : ConsumableReqUIs())
    if (entry) entry->OnClicked.Add(this, &ConsumableReqsController::OnConsumableUIClicked);
}

void ConsumableReqsController::OnDestroy() {
  // Walks the stored list directly, so that teardown does not start a new search of the children.
  for (const auto& entry : m_consumableReqUIs)
    if (entry) entry->OnClicked.RemoveAll(this);
}

const std::vector<engine::Ref<ConsumableReqUI>>& ConsumableReqsController::ConsumableReqUIs() {
  // Once the list holds anything, from the fields or from this search, it stays as it is: children
  // added later are not picked up.
  if (m_consumableReqUIs.empty()) {
    for (ConsumableReqUI* entry : Object().GetComponentsInChildren<ConsumableReqUI>(true))
      m_consumableReqUIs.emplace_back(entry);
  }
  return m_consumableReqUIs;
}

// Needed before each new set of requirements. Without it the next fill would carry on from the old
// m_CurrIdx and the scrolling list would keep its earlier rows. Both lists are emptied together so
// that item and count stay paired.
void ConsumableReqsController::ClearReqs() {
  m_CurrIdx = 0;
  for (const auto& entry : ConsumableReqUIs())
    if (entry) entry->Object().SetActive(false);
  m_ConsumableList.clear();
  m_Count.clear();
}

// Callers must check m_CurrIdx against the number of entries first, as the index is used here
// unchecked.
bool ConsumableReqsController::FillNext(const std::shared_ptr<Consumable>& consumable, int32_t count) {
  ConsumableReqUI* entry = ConsumableReqUIs()[static_cast<size_t>(m_CurrIdx)].Get();
  // Moves on even when the entry is gone, so a missing entry uses up its place and the next
  // requirement goes to the one after it. The requirement itself is still compared.
  ++m_CurrIdx;
  if (!entry) return Held(consumable->Id()) >= count;
  const bool met = entry->SetConsumableReq(consumable, count);
  entry->Object().SetActive(true);
  return met;
}

bool ConsumableReqsController::AddRequirement(int32_t consumableId, int32_t count) {
  // A count of zero is met at once and takes up no entry.
  if (count == 0) return true;
  if (m_CurrIdx >= static_cast<int32_t>(ConsumableReqUIs().size())) {
    DebugUtils::Error("Exceeding number of available req slots. Ignoring.");
    return false;
  }
  return FillNext(std::make_shared<Consumable>(consumableId), count);
}

bool ConsumableReqsController::AddRequirementForScrollView(int32_t consumableId, int32_t count) {
  if (count == 0) return true;
  // Past the last entry the item is not shown, but it is still compared: an upgrade never goes out short.
  if (m_CurrIdx >= static_cast<int32_t>(ConsumableReqUIs().size())) return Held(consumableId) >= count;
  auto consumable = std::make_shared<Consumable>(consumableId);
  // Starting from ClearReqs and using only this method, list position and entry index agree: the
  // third non-zero requirement lands in m_ConsumableList[2], m_Count[2] and entry 2.
  // AddRequirement moves the entry index alone.
  m_ConsumableList.push_back(consumable);
  m_Count.push_back(count);
  FillNext(consumable, count);
  return Held(consumableId) >= count;
}

void ConsumableReqsController::OnConsumableUIClicked(ConsumableReqUI& ui) {
  if (ui.m_HiddenInfoPanel) ui.m_HiddenInfoPanel->TogglePanel();
  for (const auto& entry : ConsumableReqUIs()) {
    if (!entry || entry.Get() == &ui || !entry->m_HiddenInfoPanel) continue;
    // Entries can share one panel. Hiding it here would undo the toggle just made for the pressed
    // entry.
    if (entry->m_HiddenInfoPanel.Get() == ui.m_HiddenInfoPanel.Get()) continue;
    entry->m_HiddenInfoPanel->HidePanel();
  }
}
