#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Label;
}

// Puts words that the code has already made (a localised text, a number, a player's name) on a label. A
// label authored with a text key looks its key up again when the language changes; this one keeps the given
// words instead. A missing label is skipped.
void ShowText(engine::Label* label, std::string text);

// The first object below `root` (depth first) whose path ends in `path` ("Cost/Amount"), or null.
engine::SceneObject* FindDescendant(const engine::SceneObject& root, std::string_view path);

// Fills a part that a screen's template leaves to its pieces (a window's title, a button's word) from the
// object below `root` whose path ends in `path`, when the template did not bind it.
template <class T>
void FindPart(engine::Ref<T>& field, const engine::SceneObject& root, std::string_view path) {
  if (field) return;
  if (engine::SceneObject* object = FindDescendant(root, path)) field = object->GetComponent<T>();
}
