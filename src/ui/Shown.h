#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// Shows or hides a part of a screen that a layout may leave out.
inline void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The same for the object that a component sits on.
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
  if (part) part->Object().SetActive(shown);
}
