#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Label;
class UIImage;
struct Sprite;
}  // namespace engine

class ScrollList;
class ValueSelector;

// What the older alliance panel's files share: setters that pass over a control the layout left out, the
// selectors' places and the player's own figures.
namespace alliancepanel {

// A key's text; a key without one shows as itself.
std::string Localized(std::string_view key);

void Show(engine::SceneObject* object, bool shown);
template <class C>
void Show(const engine::Ref<C>& component, bool shown) {
  if (component) component->Object().SetActive(shown);
}
void Show(const engine::Ref<engine::SceneObject>& object, bool shown);

void SetLabel(const engine::Ref<engine::Label>& label, std::string text);
// A label that holds a text key: its localiser keeps the key for later language changes, and the label shows
// the key's text now; a key without a text leaves what the label showed.
void SetKey(const engine::Ref<engine::Label>& label, const std::string& key);
void SetPicture(const engine::Ref<engine::UIImage>& image, const std::shared_ptr<engine::Sprite>& sprite);

// The entry at a place of a list; a place outside the list gives its first entry (or nothing when empty).
template <class T>
const T* EntryOrFirst(const std::vector<T>& list, int64_t position) {
  if (list.empty()) return nullptr;
  if (position < 0 || position >= int64_t(list.size())) return &list.front();
  return &list[size_t(position)];
}

std::string OptionOrFirst(const ValueSelector* selector, int64_t position);
int32_t Position(const engine::Ref<ValueSelector>& selector);
int32_t PositionOf(const std::vector<std::string>& codes, const std::string& code);
// Places a selector and shows its option; a place outside its options stands at the first.
void PlaceSelector(const engine::Ref<ValueSelector>& selector, int64_t position);

int32_t PlayerReputation();
int32_t PlayerUid();
std::string WithoutSpaces(std::string text);

// Empties a list and fills it anew with so many rows.
void RebuildList(ScrollList* list, size_t count);

}  // namespace alliancepanel
