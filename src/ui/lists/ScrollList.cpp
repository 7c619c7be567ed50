/*
 * Builds scrolling lists by cloning a sample row, in two separate ways, and hands drags that begin
 * on a row to the scroll view. ScrollList makes as many rows as its sample's capacity says, spaces
 * them along one axis and grows the content from the size saved on creation. ScrollItemList keeps
 * its rows for reuse: callers ask for rows by index from 0 upwards, then disable the rest. The
 * drag classes forward pointer events and tell listeners when a drag begins or ends.
 */
#include "ui/lists/ScrollList.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DebugUtils.h"

TORV_COMPONENT(ScrollListItem);
TORV_COMPONENT(ScrollList);
TORV_COMPONENT(ScrollItemList);
TORV_COMPONENT(ScrollDragItem);
TORV_COMPONENT(SovoScrollRect);
TORV_COMPONENT(ScrollListContentGroup);

// --- ScrollListItem ----------------------------------------------------------------------------------------

void ScrollListItem::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("parentListCapacity", parentListCapacity);
}

// --- ScrollList --------------------------------------------------------------------------------------------

void ScrollList::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("sampleItem", sampleItem)
      .Add("itemsList", itemsList)
      .Add("scrollContentGroup", scrollContentGroup);
  fields.Add("distanceBetweenItems", distanceBetweenItems).Add("isVerticalAlignment", isVerticalAlignment);
  fields.Add("isStretchyBounds", isStretchyBounds)
      .Add("isGridLayouted", isGridLayouted)
      .Add("AutoInit", AutoInit);
  fields.Add("isAutoPositioning", isAutoPositioning).Add("isOnInitMessage", isOnInitMessage);
  fields.Add("messageHolder", messageHolder).Add("messageName", messageName).Add("scrollRect", scrollRect);
  fields.Add("ContentInitPos", ContentInitPos);
}

void ScrollList::OnCreate() {
  // Saved before any row is added. InitTheList and Init go back to this size first, so repeated
  // calls do not add growth on top of earlier growth.
  if (scrollContentGroup) contentOriginalSize = scrollContentGroup->SizeDelta();
  if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
}

void ScrollList::OnFirstFrame() {
  if (AutoInit) InitTheList();
}

// The length along the scrolling direction: height for a vertical list, width otherwise, and 0 for
// an object without a RectTransform.
float ScrollList::AxisSize(const engine::SceneObject& object) const {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return 0;
  return isVerticalAlignment ? rect->Size().y : rect->Size().x;
}

void ScrollList::GrowContent(float amount) {
  if (!scrollContentGroup) return;
  engine::Vec2 size = scrollContentGroup->SizeDelta();
  if (isVerticalAlignment) {
    size.y += amount;
  } else {
    size.x += amount;
  }
  scrollContentGroup->SetSizeDelta(size);
}

// For grids the content height comes from the layout and replaces what GrowContent added; the
// width is kept. A minimum height of 600 gives a content height of 300.
void ScrollList::FitGrid() {
  if (!scrollContentGroup) return;
  auto* grid = scrollContentGroup->GetComponent<engine::GridLayout>();
  if (!grid) return;
  grid->Arrange();
  engine::Vec2 size = scrollContentGroup->SizeDelta();
  scrollContentGroup->SetSizeDelta({size.x, 0.5f * grid->MinHeight()});
}

// Copies the sample next to itself and records the copy in itemsList. OnUpdateInfo runs before the
// caller measures and places the row, so a size it sets already counts in the offset. Callers must
// have checked sampleItem.
ScrollListItem* ScrollList::CloneSample(int index, std::string name) {
  engine::SceneObject& sample = sampleItem->Object();
  engine::SceneObject& copy = engine::Clone(sample, sample.Parent());
  copy.SetName(std::move(name));
  auto* item = copy.GetComponent<ScrollListItem>();
  itemsList.emplace_back(item);
  copy.SetLocalScale(engine::Vec3::One());
  if (item) item->OnUpdateInfo(index);
  return item;
}

// The offset counts from the sample's own position, downwards (smaller y) in a vertical list and
// to the right in a horizontal one. With isAutoPositioning set, the row's position and size are
// left alone.
void ScrollList::Place(ScrollListItem& item, float offset) {
  engine::SceneObject& row = item.Object();
  if (!isAutoPositioning) {
    engine::Vec3 at = sampleItem->Object().LocalPosition();
    if (isVerticalAlignment) {
      at.y -= offset;
    } else {
      at.x += offset;
    }
    row.SetLocalPosition(at);
    if (isStretchyBounds) {
      if (auto* rect = row.GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({0, rect->SizeDelta().y});
    }
  }
}

// The shift is taken from the position that the reset has just set, so the order matters: at x = 0
// with ContentInitPos 20, the content ends up at -20.
void ScrollList::ResetScroll(bool shift) {
  if (!scrollRect) return;
  scrollRect->SetHorizontalNormalizedPosition(0);
  if (shift && scrollRect->Content()) {
    engine::RectTransform* content = scrollRect->Content();
    engine::Vec2 at = content->AnchoredPosition();
    content->SetAnchoredPosition({at.x - ContentInitPos, at.y});
  }
}

void ScrollList::SendInitMessage() {
  if (!isOnInitMessage || !messageHolder) return;
  bool called = false;
  // The call stands to the left of the "or", so every component on the holder gets the message
  // even after one has answered it.
  for (engine::Component* component : messageHolder->Components())
    called = engine::CallAction(*component, messageName) || called;
  if (!called) DebugUtils::Warning("No " + messageName + " on " + messageHolder->Name());
}

// Creates all rows and lays them out. With 4 rows of 100 and a gap of 10, the step is 110, the
// content grows by 330 and the rows sit at 0, 110, 220 and 330. Existing rows are not removed, so
// a rebuild needs ClearTheList first.
void ScrollList::InitTheList() {
  if (!sampleItem) return;
  if (scrollContentGroup) scrollContentGroup->SetSizeDelta(contentOriginalSize);
  int count = sampleItem->parentListCapacity;
  float step = AxisSize(sampleItem->Object()) + distanceBetweenItems;
  GrowContent(static_cast<float>(count - 1) * step);
  // Copies take over the active state, so the sample is switched on while rows are made and hidden
  // again afterwards.
  sampleItem->Object().SetActive(true);
  float offset = 0;
  for (int index = 0; index < count; ++index) {
    ScrollListItem* item = CloneSample(index, "_" + std::to_string(index + 1));
    if (!item) continue;
    if (isGridLayouted) {
      FitGrid();
      continue;
    }
    if (index > 0) offset += distanceBetweenItems + AxisSize(item->Object());
    Place(*item, offset);
  }
  sampleItem->Object().SetActive(false);
  ResetScroll(true);
  SendInitMessage();
}

// Adds one row at the place its index gives and grows the content by one step: with rows of 100
// and a gap of 10, index 2 lands at 220. The index is not checked against the existing rows, so
// the caller must pass the next free one.
void ScrollList::Add(int index) {
  if (!sampleItem) throw std::logic_error("ScrollList::Add needs its sample row");
  engine::SceneObject& sample = sampleItem->Object();
  bool wasActive = sample.ActiveSelf();
  sample.SetActive(true);  // a clone starts as its original is
  ScrollListItem* item = CloneSample(index, "_" + std::to_string(index + 1));
  sample.SetActive(wasActive);
  if (!item) return;
  item->Object().SetActive(true);
  if (isGridLayouted) {
    FitGrid();
    return;
  }
  float offset =
      index > 0 ? static_cast<float>(index) * (AxisSize(item->Object()) + distanceBetweenItems) : 0;
  Place(*item, offset);
  GrowContent(AxisSize(sample) + distanceBetweenItems);
}

// Appends another full set of rows, but neither positions them nor changes the content size.
void ScrollList::UpdateTheList() {
  if (!sampleItem) return;
  engine::SceneObject& sample = sampleItem->Object();
  int count = sampleItem->parentListCapacity;
  engine::SceneObject* parent = sample.Parent();
  sample.SetActive(true);
  // An appended row is named after its place among the parent's children, the sample included.
  for (int index = 0; index < count; ++index) {
    ScrollListItem* item = CloneSample(index, "");
    if (!item) continue;
    // The copy is already among the children when they are counted: a parent holding the sample
    // and 3 rows has 5 children after the next clone, so that row is called "_5".
    item->Object().SetName("_" + std::to_string(parent ? parent->ChildCount() : 1));
    item->Object().SetActive(true);
  }
  sample.SetActive(false);
}

void ScrollList::ClearTheList() {
  for (auto& item : itemsList) {
    if (item) engine::Destroy(item->Object());
  }
  itemsList.clear();
}

// Prepares the content without making any rows. The size grows by the full capacity, so 4 rows
// with a step of 110 give 440, where InitTheList would add 330.
void ScrollList::Init() {
  if (!sampleItem) return;
  if (scrollContentGroup) scrollContentGroup->SetSizeDelta(contentOriginalSize);
  float step = AxisSize(sampleItem->Object()) + distanceBetweenItems;
  GrowContent(static_cast<float>(sampleItem->parentListCapacity) * step);
  sampleItem->Object().SetActive(false);
  ResetScroll(false);
  SendInitMessage();
}

// --- ScrollItemList ----------------------------------------------------------------------------------------

void ScrollItemList::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ChildrenList", m_ChildrenList).Add("m_ScrollRect", m_ScrollRect);
  fields.Add("m_LayoutGroup", m_LayoutGroup);
}

void ScrollItemList::OnCreate() {
  if (!m_ScrollRect) m_ScrollRect = GetComponent<engine::ScrollRect>();
}

void ScrollItemList::OnFirstFrame() {
  // Entry 0 is the template for all further rows, so an empty list cannot produce any.
  if (m_ChildrenList.empty()) DebugUtils::Error("ChildrenList length 0");
}

engine::SceneObject* ScrollItemList::CloneTemplate() {
  if (m_ChildrenList.empty() || !m_ChildrenList[0]) return nullptr;
  engine::SceneObject& original = *m_ChildrenList[0];
  return &engine::Clone(original, original.Parent());
}

engine::SceneObject* ScrollItemList::AddItem() {
  engine::SceneObject* made = CloneTemplate();
  if (made) Add(made);
  return made;
}

void ScrollItemList::Add(engine::SceneObject* object) {
  m_ChildrenList.emplace_back(object);
}

// Returns the row at index, switched on, and makes it if needed. A missing row is appended at the
// end and not placed at index, so ask for rows in rising order without gaps.
engine::SceneObject* ScrollItemList::Row(int index) {
  if (index < 0) return nullptr;
  engine::SceneObject* row = nullptr;
  if (index < static_cast<int>(m_ChildrenList.size())) {
    row = m_ChildrenList[static_cast<size_t>(index)].Get();
    // A row that is gone or about to be destroyed is replaced in its own slot, which keeps the
    // other indices valid.
    if (!row || row->IsDestroying()) {
      row = CloneTemplate();
      m_ChildrenList[static_cast<size_t>(index)] = row;
    }
  } else {
    row = AddItem();
  }
  if (!row) return nullptr;
  if (m_ItemCount < index + 1) m_ItemCount = index + 1;
  row->SetActive(true);
  return row;
}

// Hides the rows from startIndex on but keeps them for later Row calls. After filling 3 of 5 rows,
// Disable(3) hides rows 3 and 4 and lowers the item count to 3.
void ScrollItemList::Disable(int startIndex) {
  for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < m_ChildrenList.size(); ++i) {
    if (m_ChildrenList[i]) m_ChildrenList[i]->SetActive(false);
  }
  if (m_ItemCount > startIndex) m_ItemCount = startIndex;
}

void ScrollItemList::SetSizeVertical() {
  if (!m_ScrollRect || !m_LayoutGroup || !m_ScrollRect->Content()) return;
  m_ScrollRect->Content()->SetSizeWithCurrentAnchors(1, m_LayoutGroup->MinHeight());
}

// --- ScrollDragItem ----------------------------------------------------------------------------------------

void ScrollDragItem::SetScrollRect(engine::ScrollRect* scrollView, OnBeginDragFun onBeginDrag) {
  m_ScrollRectParent = scrollView;
  m_OnBeginDragFun = std::move(onBeginDrag);
}

void ScrollDragItem::OnBeginDrag(engine::PointerEventData& data) {
  // Set before the callback runs, so the callback already sees the item as being dragged.
  isDraging = true;
  if (m_OnBeginDragFun) m_OnBeginDragFun();
  if (m_ScrollRectParent) {
    // The scroll view gets its preparing call right before the begin call, because the item hands
    // it both steps from this one event.
    m_ScrollRectParent->OnInitializePotentialDrag(data);
    m_ScrollRectParent->OnBeginDrag(data);
  }
}

void ScrollDragItem::OnDrag(engine::PointerEventData& data) {
  if (m_ScrollRectParent) m_ScrollRectParent->OnDrag(data);
}

void ScrollDragItem::OnEndDrag(engine::PointerEventData& data) {
  isDraging = false;
  if (m_ScrollRectParent) m_ScrollRectParent->OnEndDrag(data);
}

// --- SovoScrollRect ----------------------------------------------------------------------------------------

void SovoScrollRect::OnEndDrag(engine::PointerEventData& data) {
  // The base class finishes the drag first, so listeners see the scroll view after its own
  // end-of-drag handling.
  engine::ScrollRect::OnEndDrag(data);
  if (!OnDragEnd.Empty()) OnDragEnd.Raise(*this);
}
