#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class SceneObject;
}

// A UI object that a finger can drag into an empty UISlot. Released anywhere else, it goes back to where its
// drag began; released over an empty slot, it becomes the slot's item and snaps onto it.
class UIDragable : public engine::Component,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  // The object being dragged, or none.
  static inline engine::Ref<engine::SceneObject> draggedItem;

  engine::Ref<engine::SceneObject> dragableNormalParent;
  engine::Vec3 dragableStartPosition;
};

// A place a dragged object can be dropped into while it holds nothing. Its item is its first child.
class UISlot : public engine::Component, public engine::DropHandler {
 public:
  void OnDrop(engine::PointerEventData& data) override;
  engine::SceneObject* item() const;
};

// A slot's value together with the transform it hangs under.
template <class T>
struct UISlotData {
  UISlotData() = default;
  UISlotData(engine::Ref<engine::SceneObject> parent, T slot) : m_trParent(std::move(parent)), m_Slot(slot) {}

  engine::Ref<engine::SceneObject> m_trParent;
  T m_Slot{};
};
