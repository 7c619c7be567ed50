#include "ui/UIText.h"

#include "datatables/texts/TextLoc.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

void ShowText(engine::Label* label, std::string text) {
  if (label == nullptr) return;
  if (auto* localised = label->Object().GetComponent<TextLoc>()) localised->SetEnabled(false);
  label->SetText(std::move(text));
}

engine::SceneObject* FindDescendant(const engine::SceneObject& root, std::string_view path) {
  if (engine::SceneObject* direct = root.Find(path)) return direct;
  for (engine::SceneObject* child : root.Children()) {
    if (engine::SceneObject* found = FindDescendant(*child, path)) return found;
  }
  return nullptr;
}
