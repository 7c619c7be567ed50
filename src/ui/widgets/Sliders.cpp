/*
 * Drives animated gauges and a stepping option picker. The gauge's owner writes Value, and
 * DoUpdate() moves the engine slider on the same object towards it each frame; the gradient
 * version runs that step first, then colours the fill from the value now shown, not from the
 * target. The picker's state is CurrentIndex and optionsStack: OnChangeValue() settles the index,
 * then refreshes text, buttons, price and localised text in that order. Methods that only replace
 * the list or the index refresh the text at most.
 */
#include "ui/widgets/Sliders.h"

#include <algorithm>
#include <cmath>

#include "base/Parse.h"
#include "collection/items/ItemUIManager.h"
#include "collection/model/Cards.h"
#include "collection/model/TrainerCard.h"
#include "datatables/texts/TextLoc.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/SovoGradient.h"

TORV_COMPONENT(SmoothSlider);
TORV_COMPONENT(GradientSlider);
TORV_COMPONENT(ValueSelector);

namespace {

// How fast a flashing gauge pulses: the phase of a sine in radians per second.
constexpr float kFlashSpeed = 10;

void SetShown(engine::Button* button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

}  // namespace

// --- SmoothSlider ------------------------------------------------------------------------------------------

void SmoothSlider::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Value", Value).Add("UpdateValueImmediately", UpdateValueImmediately);
}

void SmoothSlider::Init() {
  m_Slider = GetComponent<engine::Slider>();
}

// Uses unscaled time, so the bar keeps gliding while game time is slowed or stopped. From 0
// towards 100, a frame of 0.02 s moves it 100 * 0.02 * 5 = 10.
float SmoothSlider::DecelValue(float current, float target) const {
  if (current == target) return current;
  // The approach slows as the gap shrinks, so the last unit is jumped. The unit is the slider's
  // own: on a bar from 0 to 1 a change lands at once.
  if (std::fabs(target - current) <= 1) return target;
  float next = current + (target - current) * GetTime().UnscaledDeltaTime() * kRate;
  // A frame longer than 0.2 s would overshoot (0.3 s gives 150 on the way to 100); the clamp stops
  // it at the target, rising or falling.
  return std::clamp(next, std::min(current, target), std::max(current, target));
}

void SmoothSlider::DoUpdate() {
  if (!m_Slider) return;
  if (UpdateValueImmediately) {
    m_Slider->SetValue(Value);
  } else if (m_Slider->Value() != Value) {
    m_Slider->SetValue(DecelValue(m_Slider->Value(), Value));
  }
}

// --- GradientSlider ----------------------------------------------------------------------------------------

void GradientSlider::Describe(engine::Fields& fields) {
  SmoothSlider::Describe(fields);
  fields.Add("m_FillImg", m_FillImg).Add("m_GradientTriggerPercent", m_GradientTriggerPercent);
  fields.Add("m_Flashing", m_Flashing);
}

void GradientSlider::Init() {
  SmoothSlider::Init();
  if (!m_FillImg) return;
  m_BreakFillGradient = m_FillImg->GetComponent<SovoGradient>();
  // Read once, before any tint: each frame mixes its colours from this one, so tints do not build
  // up.
  m_OriginalColor = m_FillImg->GetColor();
}

void GradientSlider::DoUpdate() {
  SmoothSlider::DoUpdate();
  if (!m_BreakFillGradient || !m_Slider) return;
  engine::Color first = m_OriginalColor;
  engine::Color second = m_OriginalColor;
  if (m_Flashing) {
    // Brings the sine from -1..1 to 0..1; at 10 radians a second a pulse lasts about 0.63 s.
    float t = (std::sin(GetTime().UnscaledNow() * kFlashSpeed) + 1) * 0.5f;
    first = second = engine::Color::Lerp(m_OriginalColor, engine::Color::White(), t);
  } else {
    float max = m_Slider->MaxValue();
    float ratio = max != 0 ? m_Slider->Value() / max : 0;
    if (ratio > m_GradientTriggerPercent && m_GradientTriggerPercent > 0) {
      // With a trigger of 0.5, a bar at 0.75 gives (0.75 - 0.5) / 0.5 = 0.5, half way to red, and
      // a full bar gives 1. Only the second colour changes, so the fill runs from its own colour
      // into the tint. A trigger of 0 switches the tint off.
      float t = std::clamp((ratio - m_GradientTriggerPercent) / m_GradientTriggerPercent, 0.0f, 1.0f);
      second = engine::Color::Lerp(m_OriginalColor, engine::Color(1, 0, 0, 1), t);
    }
  }
  m_BreakFillGradient->SetColors(first, second);
}

// --- ValueSelector -----------------------------------------------------------------------------------------

void ValueSelector::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("optionsStack", optionsStack).Add("CurrentIndex", CurrentIndex);
  fields.Add("selectedValueDisplay", selectedValueDisplay)
      .Add("fwdButton", fwdButton)
      .Add("bwdButton", bwdButton);
  fields.Add("disableIfOut", disableIfOut).Add("isLocalized", isLocalized);
  fields.Add("m_ItemIcon", m_ItemIcon).Add("m_Count", m_Count);
  fields.Action("OnChangeValue", this, &ValueSelector::OnChangeValue);
  fields.Action("OnChangeValueReset", this, &ValueSelector::OnChangeValueReset);
}

// The label's text, not CurrentIndex, tells whether the selector starts on its first option; with
// other text the buttons stay as they are.
void ValueSelector::OnFirstFrame() {
  if (!disableIfOut || optionsStack.empty() || !selectedValueDisplay) return;
  if (selectedValueDisplay->Text() == optionsStack.front()) {
    SetShown(bwdButton.Get(), false);
    SetShown(fwdButton.Get(), true);
  }
}

void ValueSelector::ShowOption() {
  if (selectedValueDisplay && CurrentIndex >= 0 && CurrentIndex < static_cast<int>(optionsStack.size()))
    selectedValueDisplay->SetText(optionsStack[static_cast<size_t>(CurrentIndex)]);
}

void ValueSelector::ShowButtons() {
  if (!disableIfOut) return;
  if (CurrentIndex == 0) {
    SetShown(bwdButton.Get(), false);
    SetShown(fwdButton.Get(), true);
  } else {
    SetShown(bwdButton.Get(), true);
    SetShown(fwdButton.Get(), CurrentIndex != static_cast<int>(optionsStack.size()) - 1);
  }
}

void ValueSelector::ShowSalePrice() {
  if (!m_ItemIcon || !m_Count) return;
  // The items screen's selection decides the card: on the trainer tab the chosen trainer card, elsewhere
  // the chosen card. A card whose price names no consumable row leaves the price as it is.
  const ItemUIManager& selection = *ItemUIManager::getInst();
  CardSellData price;
  if (selection.IsInTC()) {
    if (!selection.m_SelectedTranerCard || !selection.m_SelectedTranerCard->cardSellData) return;
    price = *selection.m_SelectedTranerCard->cardSellData;
  } else {
    if (!selection.m_SelectedCard) return;
    price = selection.m_SelectedCard->mCardSellData();
  }
  const Consumable resource(price.id);
  if (!resource.RawData()) return;
  m_ItemIcon->SetSprite(resource.Icon());
  // The quantity is the index plus one, which fits a list running 1, 2, 3 and so on: a SoldPrice
  // of 250 at index 3 shows 1000. Widening before the product keeps a large total from overflowing
  // 32 bits.
  m_Count->SetText(std::to_string(static_cast<int64_t>(price.SoldPrice) * (CurrentIndex + 1)));
}

void ValueSelector::OnChangeValue(int changeBy) {
  if (optionsStack.empty()) return;
  int count = static_cast<int>(optionsStack.size());
  int next = CurrentIndex + changeBy;
  // A step past one end lands on the other end, whatever its size: with 5 options, index 3 plus 3
  // gives 0, and index 0 minus 1 gives 4.
  if (next > count - 1) next = 0;
  if (next < 0) next = count - 1;
  CurrentIndex = next;
  ShowOption();
  ShowButtons();
  ShowSalePrice();
  if (isLocalized && selectedValueDisplay) {
    if (auto* localised = selectedValueDisplay->GetComponent<TextLoc>())
      localised->newValue(selectedValueDisplay->Text());
  }
}

// The step of 0 redraws everything for the first option; with an empty list only the index is
// reset.
void ValueSelector::OnChangeValueReset() {
  CurrentIndex = 0;
  OnChangeValue(0);
}

// Gives 0 for an index outside the list, but throws std::invalid_argument when the option does not
// parse as an int.
int ValueSelector::CurrentValue() const {
  if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(optionsStack.size())) return 0;
  const std::string& option = optionsStack[static_cast<size_t>(CurrentIndex)];
  std::optional<int> value = base::ParseNumber<int>(option);
  if (!value) throw std::invalid_argument("the option is not a number: " + option);
  return *value;
}

void ValueSelector::SetSellCount(const std::shared_ptr<engine::Sprite>& icon, const std::string& text) {
  if (m_ItemIcon) m_ItemIcon->SetSprite(icon);
  if (m_Count) m_Count->SetText(text);
}

void ValueSelector::SetItemIconVisible(bool visible) {
  if (m_ItemIcon) m_ItemIcon->Object().SetActive(visible);
  if (m_Count) m_Count->Object().SetActive(visible);
}

void ValueSelector::UpdateValuesList(std::vector<std::string> list, int index) {
  optionsStack.clear();
  optionsStack = std::move(list);
  CurrentIndex = index;
  ShowOption();
}

// Keeps the index and the shown text, so the index may lie past the end of a shorter list;
// ShowOption() and CurrentValue() check for that.
void ValueSelector::OnUpdateValuesList(std::vector<std::string> list) {
  optionsStack.clear();
  optionsStack = std::move(list);
}

void ValueSelector::OnClearValues() {
  optionsStack.clear();
}

void ValueSelector::OnSetValue(int index) {
  CurrentIndex = index;
  ShowOption();
}
