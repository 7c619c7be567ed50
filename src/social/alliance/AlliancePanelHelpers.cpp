/*
 * Small setters and lookups that forward to labels, images, selectors and lists, and do nothing
 * when the control is null. Positions run from 0, and a place found by PositionOf can go straight
 * to PlaceSelector, which turns its -1 for an unknown code into 0.
 */
#include "social/alliance/AlliancePanelHelpers.h"

#include <algorithm>

#include "city/scene/CityStatsManager.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/accounts/AccountManager.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Sliders.h"

namespace alliancepanel {

std::string Localized(std::string_view key) {
  const std::string& text = TextManager::GetInstance().GetText(key);
  return text.empty() ? std::string(key) : text;
}

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  Show(object.Get(), shown);
}

void SetLabel(const engine::Ref<engine::Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void SetKey(const engine::Ref<engine::Label>& label, const std::string& key) {
  if (!label) return;
  // The localiser takes the key first and the text is set after it, so the label ends on the text
  // looked up here when the key has one.
  if (auto* localised = label->GetComponent<TextLoc>()) localised->newValue(key);
  if (const std::string& text = TextManager::GetInstance().GetText(key); !text.empty()) label->SetText(text);
}

void SetPicture(const engine::Ref<engine::UIImage>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image && sprite) image->SetSprite(sprite);
}

std::string OptionOrFirst(const ValueSelector* selector, int64_t position) {
  if (!selector) return {};
  const std::string* option = EntryOrFirst(selector->optionsStack, position);
  return option ? *option : std::string();
}

// Unlike OptionOrFirst, a CurrentIndex past the end gives the last place: 7 with four options
// gives 3. The test for an empty stack has to come first, because std::clamp with an upper bound
// of -1 below its lower bound of 0 is undefined.
int32_t Position(const engine::Ref<ValueSelector>& selector) {
  if (!selector || selector->optionsStack.empty()) return 0;
  return std::clamp<int32_t>(selector->CurrentIndex, 0, int32_t(selector->optionsStack.size()) - 1);
}

int32_t PositionOf(const std::vector<std::string>& codes, const std::string& code) {
  auto at = std::find(codes.begin(), codes.end(), code);
  return at == codes.end() ? -1 : int32_t(at - codes.begin());
}

void PlaceSelector(const engine::Ref<ValueSelector>& selector, int64_t position) {
  if (!selector || selector->optionsStack.empty()) return;
  if (position < 0 || position >= int64_t(selector->optionsStack.size())) position = 0;
  selector->OnSetValue(int(position));
  // With isLocalized set the options are text keys, so the display gets the key's text in place of
  // the raw option.
  if (selector->isLocalized && selector->selectedValueDisplay)
    SetKey(selector->selectedValueDisplay, selector->optionsStack[size_t(position)]);
}

int32_t PlayerReputation() {
  return CityStatsManager::getInst() ? CityStatsManager::getInst()->Reputation() : 0;
}

int32_t PlayerUid() {
  return AccountManager::instance().AccountInfo().mUId();
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

void RebuildList(ScrollList* list, size_t count) {
  if (!list) return;
  list->ClearTheList();
  // The capacity is set before InitTheList, so the list starts anew with the new count in place.
  if (list->sampleItem) list->sampleItem->parentListCapacity = int32_t(count);
  list->InitTheList();
}

}  // namespace alliancepanel
