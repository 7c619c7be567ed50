/*
 * Carries data objects into cells and cells onto the screen over successive frames. AddItem queues
 * an object; a later frame takes it off the queue, makes a cell, binds the object and adds the
 * cell to the content, which marks the layout as stale. The next DoUpdate runs one layout pass,
 * which places and activates the cells, and then eases the content's size. From then on the
 * object's change event redraws its cell directly, without a layout pass. Objects are held through
 * shared pointers by the queue, the added list and the cell, while cells and their objects are
 * held through engine references.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Task.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"

// Lists whose rows are bound to live data objects. A data type T derives from RenderableData<T> and raises
// its change event after it changed; a cell (ScrollviewContentItem<T>) shows one data object and redraws on
// its changes; a content (ScrollviewContent<T>) lays its cells out in lines along the scroll direction and
// eases its size to fit them; a grid (ScrollviewContent_Grid<T>) also makes cells from a template as they
// are needed and binds queued data to them at a steady pace, so that a long list never stalls a frame.
//
//   class Treasure : public RenderableData<Treasure> { ... };
//   class TreasureCell : public ScrollviewContentItem<Treasure> { void UpdateItemUI(...) override; };
//   grid->AddItem(treasure);                                 // bound a few frames later

template <class T>
class RenderableData {
 public:
  using RenderableDataValueChangedHandler = base::Event<T&>;

  virtual ~RenderableData() = default;
  // Tells the cells that show `data` to redraw.
  void TriggerOnValueChanged(T& data) {
    // The event carries the argument rather than this object, so a data object passes itself, as
    // in item->TriggerOnValueChanged(*item).
    if (!OnValueChanged.Empty()) OnValueChanged.Raise(data);
  }

  RenderableDataValueChangedHandler OnValueChanged;
};

// Declared ahead because a cell keeps a pointer to its content, while the content is defined
// further down in terms of cells.
template <class T>
class ScrollviewContent;

// One cell of a data-bound list.
template <class T>
class ScrollviewContentItem : public engine::Component {
 public:
  using ScrollviewContentItemClickedHandler = base::Event<const std::string&, ScrollviewContentItem<T>&>;

  void Describe(engine::Fields& fields) override {
    Component::Describe(fields);
    fields.Add("m_IsDraggable", m_IsDraggable).Add("m_Revealer", m_Revealer);
    fields.Action("OnClickItem", this, &ScrollviewContentItem::OnClickItem);
  }
  void OnCreate() override { Init(); }
  // The data object can outlive the cell, since the grid's lists share its ownership. Without this
  // its event would still call into a destroyed cell.
  void OnDestroy() override { Unsubscribe(); }

  // Can run more than once: OnCreate calls it, and the grid calls it again on a fresh clone.
  // Lookups are therefore skipped once filled, and m_ClickWired keeps the button from getting a
  // second handler, which would report each click twice. A missing rectangle is logged as an
  // error, while the revealer and the button are optional.
  virtual void Init() {
    if (!m_RectTransform) m_RectTransform = GetComponent<engine::RectTransform>();
    if (!m_RectTransform) DebugUtils::Error("ScrollviewContentItem requires a Rect Transform component.");
    if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
    if (m_Revealer) m_Revealer->Init(false);
    if (auto* button = GetComponent<engine::Button>(); button && !m_ClickWired) {
      button->OnClick.Add(this, &ScrollviewContentItem::OnClickItem);
      m_ClickWired = true;
    }
  }
  virtual engine::Vec2 ContentItemSize() const {
    return m_RectTransform ? m_RectTransform->Size() : engine::Vec2{};
  }
  virtual void OnClickItem() {
    // A press that turned into a drag must not count as a click. Nothing in this class sets the
    // flag; a concrete cell that handles drags has to set and reset it.
    if (isDraging) return;
    if (!OnItemClicked.Empty()) OnItemClicked.Raise(kClickText, *this);
  }
  // Draws the item; concrete cells draw and then call this, which shows the cell's panel.
  virtual void UpdateItemUI(T& item) {
    (void)item;
    // The check keeps a redraw from showing the panel again when it is already visible, since this
    // runs on each data change.
    if (m_Revealer && m_Revealer->IsHidden()) m_Revealer->ShowPanel(false, false);
  }
  virtual void ClearItemUI() {
    if (m_Revealer && m_Revealer->IsShown()) m_Revealer->HidePanel(true);
  }

  // Binds the cell to a data object and shares its ownership. The old object is unsubscribed
  // first, while m_ContentItem still points to it; otherwise its later changes would draw over the
  // new data. Binding the same object again thus leaves exactly one subscription. Null leaves the
  // cell unbound, with whatever it last drew.
  void SetItem(std::shared_ptr<T> item) {
    Unsubscribe();
    m_ContentItem = std::move(item);
    if (!m_ContentItem) return;
    m_ContentItem->OnValueChanged.Add(this, &ScrollviewContentItem::OnContentChanged);
    // Drawn after m_ContentItem is set, so that an override may read ContentItem() while drawing.
    UpdateItemUI(*m_ContentItem);
  }
  // Only ends the binding: the cell keeps its last drawing, and hiding the panel is left to
  // ClearItemUI.
  void ClearItem() {
    Unsubscribe();
    m_ContentItem.reset();
  }
  // A plain pointer that the cell does not own; AddContentItem sets it.
  void SetScrollviewContent(ScrollviewContent<T>* content) { m_ScrollviewContent = content; }
  void SetOnClickCallback(std::function<void(const std::string&, std::shared_ptr<T>)> callback) {
    m_OnClickCallback = std::move(callback);
  }

  const std::shared_ptr<T>& ContentItem() const { return m_ContentItem; }
  CanvasGroupRevealer* canvasGroupRevealer() const { return m_Revealer.Get(); }
  engine::RectTransform* RectTransform() const { return m_RectTransform.Get(); }

  static constexpr const char* kClickText = "click";

  bool m_Initialized = false;
  std::function<void(const std::string&, std::shared_ptr<T>)> m_OnClickCallback;
  ScrollviewContentItemClickedHandler OnItemClicked;
  bool m_IsDraggable = true;
  bool isDraging = false;

 protected:
  std::shared_ptr<T> m_ContentItem;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::RectTransform> m_RectTransform;
  ScrollviewContent<T>* m_ScrollviewContent = nullptr;

 private:
  // A fixed handler, so that Add and Remove name the same function; the virtual call inside
  // reaches the concrete cell's drawing.
  void OnContentChanged(T& item) { UpdateItemUI(item); }
  void Unsubscribe() {
    if (m_ContentItem) m_ContentItem->OnValueChanged.Remove(this, &ScrollviewContentItem::OnContentChanged);
  }

  bool m_ClickWired = false;
};

// A cell that can be dragged out of its list (a monster onto a team slot).
template <class T>
class DraggableScrollviewContentItem : public ScrollviewContentItem<T>,
                                       public engine::BeginDragHandler,
                                       public engine::DragHandler,
                                       public engine::EndDragHandler {
 public:
  using ScrollviewContentItem_MonsterDraggedHandler =
      base::Event<DraggableScrollviewContentItem<T>&, engine::PointerEventData&>;

  // The concrete cell decides what a drag does; it raises the events below.
  void OnBeginDrag(engine::PointerEventData& data) override { (void)data; }
  void OnDrag(engine::PointerEventData& data) override { (void)data; }
  void OnEndDrag(engine::PointerEventData& data) override { (void)data; }

  void TriggerOnDragBegin(engine::PointerEventData& data) { Raise(OnDragBegin, data); }
  void TriggerOnDragEnd(engine::PointerEventData& data) { Raise(OnDragEnd, data); }
  void TriggerOnDragging(engine::PointerEventData& data) { Raise(OnDragging, data); }

  ScrollviewContentItem_MonsterDraggedHandler OnDragBegin;
  ScrollviewContentItem_MonsterDraggedHandler OnDragEnd;
  ScrollviewContentItem_MonsterDraggedHandler OnDragging;

 private:
  // Passes the cell along with the pointer data, so one listener can serve many cells. The grid
  // relies on this when it forwards the drags of its cells.
  void Raise(ScrollviewContentItem_MonsterDraggedHandler& event, engine::PointerEventData& data) {
    if (!event.Empty()) event.Raise(*this, data);
  }
};

// The content rectangle of a scroll view that lays its cells out in lines, rows going down in a vertical
// view or columns going right in a horizontal one. Changes in one frame cost one layout pass, in the next
// frame; the content's size then eases to the new total over at most a second.
template <class T>
class ScrollviewContent : public engine::Component {
 public:
  using Cell = ScrollviewContentItem<T>;

  void Describe(engine::Fields& fields) override {
    Component::Describe(fields);
    fields.Add("m_ItemsPerLine", m_ItemsPerLine).Add("m_TrailingPixels", m_TrailingPixels);
    fields.Add("m_StartAtEnd", m_StartAtEnd).Add("m_ParentScrollRect", m_ParentScrollRect);
  }
  void OnCreate() override { Init(); }
  void OnFrame() override { DoUpdate(); }

  // Virtual, so OnCreate reaches the grid's version too. The target starts as the present size,
  // which gives AnimateSize nothing to do until a layout pass sets a new total, and leaves the
  // axis that does not scroll at its own size.
  virtual void Init() {
    m_RectTransform = GetComponent<engine::RectTransform>();
    if (!m_RectTransform) {
      DebugUtils::Error("ScrollviewContent requires a Rect Transform component.");
    } else {
      m_TargetSize = m_RectTransform->Size();
    }
    FindParentScrollRect();
    m_Items.clear();
  }
  // Layout comes before easing, so the size moves towards the total computed in this same frame
  // rather than a stale one.
  virtual void DoUpdate() {
    if (m_RepositionRequired) DoRepositionContentItems(m_ResetScrollOnReposition);
    AnimateSize();
  }
  virtual void ClearContentItems() {
    m_Items.clear();
    RepositionContentItems(false);
  }

  // Takes the cell in as a child and requests a layout pass. The cell should have run Init by now,
  // since its rectangle is used here and again when it is placed. Duplicates are not checked: a
  // cell added twice takes two places.
  void AddContentItem(Cell& cell) {
    cell.SetScrollviewContent(this);
    if (engine::RectTransform* rect = cell.RectTransform()) {
      rect->Object().SetParent(&Object(), false);
      rect->SetAnchoredPosition({0, 0});
    } else {
      cell.Object().SetParent(&Object(), false);
    }
    cell.Object().SetLocalScale(engine::Vec3::One());
    m_Items.emplace_back(&cell);
    RepositionContentItems(false);
  }
  // Takes the cell out of the layout only; its object stays a child of the content and keeps its
  // data. Each entry that refers to the cell goes.
  void RemoveContentItem(Cell& cell) {
    std::erase_if(m_Items, [&](const engine::Ref<Cell>& held) { return held.Get() == &cell; });
    RepositionContentItems(false);
  }
  void RepositionContentItems(bool resetScroll) {
    m_RepositionRequired = true;
    // A wish to reset the scroll is kept until the pass runs: a call with true followed by one
    // with false in the same frame still resets it.
    m_ResetScrollOnReposition = m_ResetScrollOnReposition || resetScroll;
  }
  void ResetScroll() {
    FindParentScrollRect();
    if (!m_ParentScrollRect) return;
    float to = m_StartAtEnd ? 0.0f : 1.0f;
    if (m_ParentScrollRect->Horizontal()) m_ParentScrollRect->SetHorizontalNormalizedPosition(to);
    if (m_ParentScrollRect->Vertical()) m_ParentScrollRect->SetVerticalNormalizedPosition(to);
  }

  int ItemsPerRow() const { return m_ItemsPerLine; }
  // Takes effect at the next layout pass and does not request one.
  void SetItemsPerRow(int count) { m_ItemsPerLine = std::max(1, count); }
  const std::vector<engine::Ref<Cell>>& Items() const { return m_Items; }
  engine::Vec2 TargetSize() const { return m_TargetSize; }
  bool RepositionRequired() const { return m_RepositionRequired; }
  int LayoutPasses() const { return m_LayoutPasses; }

  int32_t m_ItemsPerLine = 1;
  int32_t m_TrailingPixels = 0;
  bool m_StartAtEnd = false;
  engine::Ref<engine::ScrollRect> m_ParentScrollRect;

 protected:
  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Ref<engine::RectTransform> m_ParentScrollRectTransform;
  std::vector<engine::Ref<Cell>> m_Items;
  bool m_RepositionRequired = false;
  bool m_ResetScrollOnReposition = false;
  // The size AnimateSize works towards. A layout pass changes only the scrolling axis.
  engine::Vec2 m_TargetSize;
  // Unscaled time of the last layout pass, from which AnimateSize measures its progress. Both must
  // read the same clock.
  float m_resizeTime = 0;

 private:
  // m_ItemsPerLine is a public, authored field that can bypass SetItemsPerRow, so it is clamped
  // here again; a zero would otherwise reach the modulo operations below.
  int PerLine() const { return std::max(1, m_ItemsPerLine); }
  // A dead reference or an index past the end counts as an empty size and so adds nothing to a
  // line.
  engine::Vec2 SizeAt(size_t i) const {
    const Cell* cell = i < m_Items.size() ? m_Items[i].Get() : nullptr;
    return cell ? cell->ContentItemSize() : engine::Vec2{};
  }
  // The tallest (or widest) cell of the line that holds cell i.
  float LineExtent(size_t i, bool heights) const {
    // Rounds down to the first cell of the line: with 3 a line, cell 4 gives 4 - 1 = 3, so cells
    // 3, 4 and 5 are compared. The last line may be shorter.
    size_t first = i - i % static_cast<size_t>(PerLine());
    float extent = 0;
    for (size_t k = first; k < first + static_cast<size_t>(PerLine()) && k < m_Items.size(); ++k) {
      engine::Vec2 size = SizeAt(k);
      extent = std::max(extent, heights ? size.y : size.x);
    }
    return extent;
  }
  float Total(bool heights) const {
    // An empty list has no trailing space either, so the content shrinks to 0.
    if (m_Items.empty()) return 0;
    float total = 0;
    for (size_t i = 0; i < m_Items.size(); i += static_cast<size_t>(PerLine()))
      total += LineExtent(i, heights);
    return total + static_cast<float>(m_TrailingPixels);
  }
  void FindParentScrollRect() {
    // The search starts at the parent, so a scroll view on the content's own object is not
    // considered. One that is already bound is kept.
    if (!m_ParentScrollRect && Object().Parent())
      m_ParentScrollRect = Object().Parent()->template GetComponentInParent<engine::ScrollRect>();
    if (m_ParentScrollRect)
      m_ParentScrollRectTransform = m_ParentScrollRect->GetComponent<engine::RectTransform>();
  }
  // Each pass also hands the new position to the revealer, so that its stored original position
  // follows the cell. An inactive cell is activated here, so a cell switched off from outside
  // comes back with the next pass while it remains in m_Items.
  void Put(Cell& cell, engine::Vec2 at) {
    if (engine::RectTransform* rect = cell.RectTransform()) rect->SetAnchoredPosition(at);
    if (CanvasGroupRevealer* revealer = cell.canvasGroupRevealer())
      revealer->UpdateOriginalPosition({at.x, at.y, 0});
    if (!cell.Object().ActiveSelf()) cell.Object().SetActive(true);
  }
  void LayoutVertical() {
    float x = 0, y = 0;
    for (size_t i = 0; i < m_Items.size(); ++i) {
      if (!m_Items[i]) continue;
      Put(*m_Items[i], {x, y});
      // The last cell of a line moves y down by the line's tallest cell. With 2 a line and cells
      // of 100 by 50, the positions are (0, 0), (100, 0), (0, -50) and (100, -50).
      if (i % static_cast<size_t>(PerLine()) == static_cast<size_t>(PerLine() - 1)) {
        y -= LineExtent(i, true);
        x = 0;
      } else {
        x += SizeAt(i).x;
      }
    }
  }
  void LayoutHorizontal() {
    float x = 0, y = 0;
    for (size_t i = 0; i < m_Items.size(); ++i) {
      if (!m_Items[i]) continue;
      Put(*m_Items[i], {x, y});
      // Here a line is a column: cells stack downwards, and after the last one x moves right by
      // the widest cell of that column.
      if (i % static_cast<size_t>(PerLine()) == static_cast<size_t>(PerLine() - 1)) {
        x += LineExtent(i, false);
        y = 0;
      } else {
        y -= SizeAt(i).y;
      }
    }
  }
  // Needs a scroll view above with a direction enabled: without one no cell is placed or
  // activated, though the request is still cleared. When both directions are enabled, the
  // horizontal layout is used.
  void DoRepositionContentItems(bool resetScroll) {
    FindParentScrollRect();
    ++m_LayoutPasses;
    // Cells destroyed since the last pass go first, so that they leave no gaps and do not shift
    // the line breaks.
    std::erase_if(m_Items, [](const engine::Ref<Cell>& cell) { return !cell; });
    bool horizontal = m_ParentScrollRect && m_ParentScrollRect->Horizontal();
    bool vertical = m_ParentScrollRect && m_ParentScrollRect->Vertical();
    if (horizontal && vertical)
      DebugUtils::Error(
          "TorvUI's ScrollviewContent only supports one dimensional scrolling! You've been warned!");
    if (horizontal) {
      // Only reported; the layout goes on with that width.
      if (!m_Items.empty() && SizeAt(0).x == 0)
        DebugUtils::Error("RepositionContentItemsHorizontal: m_Items[0].ContentItemSize.x == 0");
      m_TargetSize.x = Total(false);
      m_resizeTime = GetTime().UnscaledNow();
      LayoutHorizontal();
    } else if (vertical) {
      m_TargetSize.y = Total(true);
      m_resizeTime = GetTime().UnscaledNow();
      LayoutVertical();
    }
    if (resetScroll) ResetScroll();
    m_RepositionRequired = false;
    m_ResetScrollOnReposition = false;
  }
  void AnimateSize() {
    if (!m_RectTransform) return;
    // Each frame covers the fraction t of the distance that is left, not of the whole. From 100
    // towards 300, a frame at t = 0.25 gives 150, and one at t = 0.5 then gives 225; at t = 1 the
    // rest is covered at once. A layout pass sets t back to 0, so the size settles only after
    // passes stop.
    float t = std::clamp(GetTime().UnscaledNow() - m_resizeTime, 0.0f, 1.0f);
    engine::Vec2 size = m_RectTransform->Size();
    if (size.x != m_TargetSize.x) {
      m_RectTransform->SetSizeWithCurrentAnchors(0, size.x + (m_TargetSize.x - size.x) * t);
      LayoutHorizontal();
    }
    if (size.y != m_TargetSize.y) {
      m_RectTransform->SetSizeWithCurrentAnchors(1, size.y + (m_TargetSize.y - size.y) * t);
      LayoutVertical();
    }
  }

  int m_LayoutPasses = 0;
};

// A content that makes its cells from a template and binds queued data objects to them at a paced rate.
template <class T>
class ScrollviewContent_Grid : public ScrollviewContent<T> {
 public:
  using Cell = ScrollviewContentItem<T>;
  using DraggableCell = DraggableScrollviewContentItem<T>;
  using ScrollviewContentItemEventHandler = base::Event<const std::string&, Cell&>;
  using ScrollviewContentGridItemDraggedHandler = base::Event<DraggableCell&, engine::PointerEventData&>;

  static constexpr const char* kAddedText = "added";

  void Describe(engine::Fields& fields) override {
    ScrollviewContent<T>::Describe(fields);
    fields.Add("m_ItemTemplate", m_ItemTemplate).Add("ADD_ITEMS_PER_SEC", ADD_ITEMS_PER_SEC);
    fields.Add("m_EnableDraggingItems", m_EnableDraggingItems).Add("bUseIEm", bUseIEm);
  }
  // Set up when made and again when it first becomes active: data queued before that is dropped.
  void OnEnable() override {
    // Tells the first activation, which sets the grid up, from later ones, which must keep the
    // data already queued and bound.
    if (m_EnabledOnce) {
      StartDrainIfIdle();  // a drain cut off by a deactivation picks up what is left
      return;
    }
    m_EnabledOnce = true;
    Init();
  }

  void Init() override {
    ScrollviewContent<T>::Init();
    m_QueuedItems.clear();
    m_AddedItems.clear();
    m_ItemTemplateInstances.clear();
    // Only a template that sits inside this content is hidden; one kept elsewhere is left as it
    // is.
    if (m_ItemTemplate && m_ItemTemplate->IsChildOf(this->Object())) m_ItemTemplate->SetActive(false);
  }
  void DoUpdate() override {
    // The queue is served after the layout, so a cell made here is placed in the next frame's
    // pass.
    ScrollviewContent<T>::DoUpdate();
    CheckAddItemFromQueue();
  }
  // Unbinds and destroys the made cells and drops bound and queued data alike. The base call
  // empties m_Items first, so the coming layout pass does not touch the destroyed cells.
  void ClearContentItems() override {
    ScrollviewContent<T>::ClearContentItems();
    for (auto& cell : m_ItemTemplateInstances) {
      if (!cell) continue;
      cell->ClearItem();
      engine::Destroy(cell->Object());
    }
    m_ItemTemplateInstances.clear();
    m_AddedItems.clear();
    m_QueuedItems.clear();
  }

  // Queues a data object; it is bound to a cell a little later.
  void AddItem(std::shared_ptr<T> item) {
    m_QueuedItems.push_back(std::move(item));
    // The one-a-frame drain, when chosen, starts with the first queued item (nothing else would start it).
    StartDrainIfIdle();
  }
  // Sorts the waiting and the added data separately; equal items keep their order. Cells already
  // bound are not bound anew. The comparison must be a strict ordering, false for equal items.
  void sort(const std::function<bool(const std::shared_ptr<T>&, const std::shared_ptr<T>&)>& comparison) {
    std::stable_sort(m_QueuedItems.begin(), m_QueuedItems.end(), comparison);
    std::stable_sort(m_AddedItems.begin(), m_AddedItems.end(), comparison);
  }
  void Reverse() {
    std::reverse(m_QueuedItems.begin(), m_QueuedItems.end());
    std::reverse(m_AddedItems.begin(), m_AddedItems.end());
  }

  const std::vector<std::shared_ptr<T>>& AddedItems() const { return m_AddedItems; }
  const std::vector<std::shared_ptr<T>>& QueuedItems() const { return m_QueuedItems; }
  const std::vector<engine::Ref<Cell>>& Cells() const { return m_ItemTemplateInstances; }

  engine::Ref<engine::SceneObject> m_ItemTemplate;
  float ADD_ITEMS_PER_SEC = 75;
  float timeSinceLastAdd = 0;
  bool m_EnableDraggingItems = true;
  bool bUseIEm = false;
  bool isInIEm = false;
  ScrollviewContentItemEventHandler OnItemClicked;
  ScrollviewContentItemEventHandler OnItemAdded;
  ScrollviewContentGridItemDraggedHandler OnItemDragBegin;
  ScrollviewContentGridItemDraggedHandler OnItemDragEnd;
  ScrollviewContentGridItemDraggedHandler OnItemDragging;

 protected:
  std::vector<std::shared_ptr<T>> m_AddedItems;
  std::vector<std::shared_ptr<T>> m_QueuedItems;
  std::vector<engine::Ref<Cell>> m_ItemTemplateInstances;

 private:
  void CheckAddItemFromQueue() {
    if (bUseIEm || m_QueuedItems.empty()) return;
    timeSinceLastAdd += this->GetTime().UnscaledDeltaTime();
    float n = ADD_ITEMS_PER_SEC * timeSinceLastAdd;
    // Also covers a rate of 0, which would otherwise divide by zero below; nothing is bound then.
    if (!(n > 1)) return;
    auto k = static_cast<int>(n);
    // Only the time for whole items is spent, and the rest carries over. At 75 a second, 0.05 s
    // gives n = 3.75, so 3 items are bound and 0.01 s remains.
    timeSinceLastAdd -= static_cast<float>(k) / ADD_ITEMS_PER_SEC;
    for (int i = 0; i < k && !m_QueuedItems.empty(); ++i) {
      std::shared_ptr<T> item = m_QueuedItems.front();
      // Taken off the queue before it is bound, because a listener of OnItemAdded may itself queue
      // or clear data. The loop therefore also checks the queue anew each time.
      m_QueuedItems.erase(m_QueuedItems.begin());
      DoAddItem(std::move(item));
    }
  }
  // A deactivated object ends its tasks, so a drain that was under way is started again rather than
  // trusted to be running.
  void StartDrainIfIdle() {
    if (!bUseIEm || m_QueuedItems.empty() || this->IsRunning(m_Drain)) return;
    // The data stays queued while the object is inactive; OnEnable tries again.
    if (!this->Object().ActiveInHierarchy()) return;
    isInIEm = true;
    m_Drain = this->StartTask(DrainOneAFrame());
  }
  engine::Task DrainOneAFrame() {
    while (!m_QueuedItems.empty()) {
      std::shared_ptr<T> item = m_QueuedItems.front();
      m_QueuedItems.erase(m_QueuedItems.begin());
      DoAddItem(std::move(item));
      // Also waits after the last item, so data queued in the meantime is taken up by this same
      // run.
      co_await engine::NextFrame();
    }
    isInIEm = false;
  }
  void DoAddItem(std::shared_ptr<T> item) {
    // An item goes to the cell at the index it gets in m_AddedItems, so the lists of data and
    // cells grow side by side.
    size_t index = m_AddedItems.size();
    m_AddedItems.push_back(item);
    while (m_ItemTemplateInstances.size() < index + 1) {
      if (!AddEnoughItem()) return;
    }
    Cell* cell = m_ItemTemplateInstances[index].Get();
    if (!cell) return;
    cell->SetItem(std::move(item));
    // Raised once the cell is bound, so listeners can read its data; a newly made cell is still
    // inactive at this point.
    if (!OnItemAdded.Empty()) OnItemAdded.Raise(kAddedText, *cell);
  }
  bool AddEnoughItem() {
    if (!m_ItemTemplate) {
      DebugUtils::Error("ScrollviewContent_Grid has no item template on " + this->Object().Name());
      return false;
    }
    bool wasActive = m_ItemTemplate->ActiveSelf();
    // The template is switched on just for the cloning, so that the clone starts active, and then
    // gets its former state back.
    m_ItemTemplate->SetActive(true);
    engine::SceneObject& made = engine::Clone(*m_ItemTemplate, &this->Object());
    m_ItemTemplate->SetActive(wasActive);
    Cell* cell = made.GetComponent<Cell>();
    if (!cell) {
      DebugUtils::Error("The item template of " + this->Object().Name() + " carries no list cell");
      engine::Destroy(made);
      return false;
    }
    // Finds the rectangle that AddContentItem needs, so it has to come before that call.
    cell->Init();
    cell->OnItemClicked.Add(this, &ScrollviewContent_Grid::ForwardClick);
    if (auto* draggable = dynamic_cast<DraggableCell*>(cell)) {
      draggable->OnDragBegin.Add(this, &ScrollviewContent_Grid::ForwardDragBegin);
      draggable->OnDragEnd.Add(this, &ScrollviewContent_Grid::ForwardDragEnd);
      draggable->OnDragging.Add(this, &ScrollviewContent_Grid::ForwardDragging);
      // Copied once, when the cell is made: changing m_EnableDraggingItems later affects only
      // cells made afterwards.
      draggable->m_IsDraggable = m_EnableDraggingItems;
    }
    // Keeps the new cell out of sight until a layout pass has given it a position and activates
    // it.
    made.SetActive(false);
    this->AddContentItem(*cell);
    m_ItemTemplateInstances.emplace_back(cell);
    return true;
  }
  void ForwardClick(const std::string& text, Cell& cell) {
    if (!OnItemClicked.Empty()) OnItemClicked.Raise(text, cell);
  }
  void ForwardDragBegin(DraggableCell& cell, engine::PointerEventData& data) {
    Forward(OnItemDragBegin, cell, data);
  }
  void ForwardDragEnd(DraggableCell& cell, engine::PointerEventData& data) {
    Forward(OnItemDragEnd, cell, data);
  }
  void ForwardDragging(DraggableCell& cell, engine::PointerEventData& data) {
    Forward(OnItemDragging, cell, data);
  }
  void Forward(ScrollviewContentGridItemDraggedHandler& event, DraggableCell& cell,
               engine::PointerEventData& data) {
    if (!event.Empty()) event.Raise(cell, data);
  }

  bool m_EnabledOnce = false;
  engine::TaskId m_Drain;
};
