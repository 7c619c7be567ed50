#include "ui/UIDragable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

TORV_COMPONENT(UIDragable);
TORV_COMPONENT(UISlot);

namespace {

engine::CanvasGroup& GroupOf(engine::SceneObject& object) {
  if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
  return object.AddComponent<engine::CanvasGroup>();
}

}  // namespace

void UIDragable::OnBeginDrag(engine::PointerEventData&) {
  engine::SceneObject& object = Object();
  draggedItem = &object;
  dragableStartPosition = object.Position();
  dragableNormalParent = object.Parent();
  // Let the pointer through, so that the slot beneath receives the drop.
  GroupOf(object).SetBlocksRaycasts(false);
}

void UIDragable::OnDrag(engine::PointerEventData& data) {
  Object().SetPosition({data.position.x, data.position.y, 0});
}

void UIDragable::OnEndDrag(engine::PointerEventData&) {
  engine::SceneObject& object = Object();
  draggedItem = nullptr;
  GroupOf(object).SetBlocksRaycasts(true);
  if (object.Parent() == dragableNormalParent.Get()) {
    object.SetPosition(dragableStartPosition);
  } else if (engine::SceneObject* slot = object.Parent()) {
    object.SetPosition(slot->Position());
  }
}

void UISlot::OnDrop(engine::PointerEventData&) {
  if (item() || !UIDragable::draggedItem) return;
  UIDragable::draggedItem->SetParent(&Object(), true);
}

engine::SceneObject* UISlot::item() const {
  return Object().ChildCount() > 0 ? &Object().Child(0) : nullptr;
}
