#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class LayoutGroup;
class RectTransform;
class SceneObject;
}  // namespace engine

// One row of a ScrollList: the list clones its sample row once per entry and asks each clone to fill itself.
class ScrollListItem : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  // Fills this row for the data entry at `index`.
  virtual void OnUpdateInfo(int index) { (void)index; }

  int32_t parentListCapacity = 0;
};

// A simple list built by cloning one sample row inside a scroll view's content: one clone an entry, placed
// one under the other (or side by side, or left to a grid layout), with the content sized so that every row
// can be scrolled to.
class ScrollList : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  void InitTheList();
  // Appends the row of entry `index` to a built list (paging).
  void Add(int index);
  // Appends a clone for each of the sample's capacity, rows 0 to capacity - 1, after the rows held, without
  // placing them or sizing the content (a layout group places them).
  void UpdateTheList();
  void ClearTheList();
  // Sizes the content for the sample's capacity without cloning anything.
  void Init();

  engine::Ref<ScrollListItem> sampleItem;
  std::vector<engine::Ref<ScrollListItem>> itemsList;
  engine::Ref<engine::RectTransform> scrollContentGroup;
  float distanceBetweenItems = 0;
  bool isVerticalAlignment = false;
  bool isStretchyBounds = false;
  bool isGridLayouted = false;
  bool AutoInit = true;
  bool isAutoPositioning = false;
  bool isOnInitMessage = false;
  engine::Ref<engine::SceneObject> messageHolder;
  std::string messageName;
  engine::Ref<engine::ScrollRect> scrollRect;
  float ContentInitPos = 0;
  engine::Vec2 contentOriginalSize;

 private:
  ScrollListItem* CloneSample(int index, std::string name);
  float AxisSize(const engine::SceneObject& object) const;
  void GrowContent(float amount);
  void FitGrid();
  void Place(ScrollListItem& item, float offset);
  void ResetScroll(bool shift);
  void SendInitMessage();
};

// A pooled list for screens that refresh often: rows are kept and reactivated by index, never destroyed.
// Element 0 of the pool is the template of new rows.
class ScrollItemList : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  // Takes the scroll view on its own object when none is bound.
  void OnCreate() override;
  void OnFirstFrame() override;

  // The component T of pooled row `index`, activated, made when needed; null for a negative index.
  template <class T>
  T* GetItem(int index) {
    engine::SceneObject* row = Row(index);
    return row ? row->GetComponent<T>() : nullptr;
  }
  engine::SceneObject* AddItem();
  void Add(engine::SceneObject* object);
  // Hides the rows from `startIndex` on.
  void Disable(int startIndex);
  void SetSizeVertical();
  int ItemCount() const { return m_ItemCount; }

  std::vector<engine::Ref<engine::SceneObject>> m_ChildrenList;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  engine::Ref<engine::LayoutGroup> m_LayoutGroup;
  int32_t m_ItemCount = 0;

 private:
  engine::SceneObject* Row(int index);
  engine::SceneObject* CloneTemplate();
};

// A row that reacts to drags itself and hands every drag on to the scroll view that holds it, so that
// dragging on the row still scrolls the list.
class ScrollDragItem : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
 public:
  using OnBeginDragFun = std::function<void()>;

  void SetScrollRect(engine::ScrollRect* scrollView, OnBeginDragFun onBeginDrag);
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  OnBeginDragFun m_OnBeginDragFun;
  bool isDraging = false;
  engine::Ref<engine::ScrollRect> m_ScrollRectParent;
};

// The scroll view with one addition: an event once the user lets go of a drag, after the view's own
// end-of-drag behaviour (inertia starts first).
class SovoScrollRect : public engine::ScrollRect {
 public:
  void OnEndDrag(engine::PointerEventData& data) override;

  base::Event<SovoScrollRect&> OnDragEnd;
};

// Marks the content rectangle of a list.
class ScrollListContentGroup : public engine::Component {};
