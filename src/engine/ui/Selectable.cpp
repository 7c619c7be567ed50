/*
 * Turns pointer, selection and submit events into the look of a control and, for buttons, toggles
 * and sliders, into clicks and value changes. Events set flags, State() ranks them into one state,
 * and Refresh() paints that state's tint and sprite on the target graphic, so whatever changes a
 * flag or a look calls Refresh() afterwards. Value setters store the value and update the visuals
 * before they notify, so listeners see the finished change. Listeners run inside Guarded(), which
 * logs what they throw.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

// --- Selectable ------------------------------------------------------------------------------------------

void Selectable::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Interactable", m_Interactable).Add("m_TargetGraphic", m_TargetGraphic);
  fields.Add("m_NormalColor", m_NormalColor).Add("m_HighlightedColor", m_HighlightedColor);
  fields.Add("m_PressedColor", m_PressedColor).Add("m_DisabledColor", m_DisabledColor);
}

void Selectable::OnCreate() {
  // Has to come before Refresh(), which does nothing without a graphic.
  if (!m_TargetGraphic) m_TargetGraphic = Object().GetComponent<Graphic>();
  Refresh();
}

void Selectable::OnEnable() {
  Refresh();
}

void Selectable::OnDisable() {
  // Hover and press are forgotten, so the control doesn't come back highlighted or held down; the
  // selection is kept.
  m_Hovered = m_Pressed = false;
  Refresh();
}

void Selectable::SetInteractable(bool on) {
  m_Interactable = on;
  Refresh();
}

bool Selectable::IsInteractable() const {
  // Three conditions: its own switch, being active and enabled, and the canvas groups' say for
  // this object.
  return m_Interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Object());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The tint belongs to the state, so the graphic being let go returns to white instead of
  // staying, say, greyed out.
  if (Graphic* old = m_TargetGraphic.Get()) old->SetStateTint(Color::White());
  m_TargetGraphic = graphic;
  Refresh();
}

void Selectable::SetStateColors(Color normal, Color highlighted, Color pressed, Color disabled) {
  m_NormalColor = normal, m_HighlightedColor = highlighted, m_PressedColor = pressed,
  m_DisabledColor = disabled;
  Refresh();
}

void Selectable::SetSpriteState(SpriteState sprites) {
  m_Sprites = std::move(sprites);
  Refresh();
}

SelectionState Selectable::State() const {
  // The order is the priority: a disabled control shows as disabled even while hovered, and a held
  // one as pressed although the pointer is also over it.
  if (!IsInteractable()) return SelectionState::eDisabled;
  if (m_Pressed) return SelectionState::ePressed;
  if (m_Hovered) return SelectionState::eHighlighted;
  if (m_Selected) return SelectionState::eSelected;
  return SelectionState::eNormal;
}

void Selectable::Refresh() {
  Graphic* graphic = m_TargetGraphic.Get();
  if (!graphic) return;
  Color tint = m_NormalColor;
  switch (State()) {
    case SelectionState::eDisabled:
      tint = m_DisabledColor;
      break;
    case SelectionState::ePressed:
      tint = m_PressedColor;
      break;
    case SelectionState::eHighlighted:
      tint = m_HighlightedColor;
      break;
    // Normal and selected both keep the normal colour.
    default:
      break;
  }
  graphic->SetStateTint(tint);
  if (!m_Sprites) return;
  // Sprites can be swapped on an image only; other graphics make do with the tint.
  auto* image = dynamic_cast<UIImage*>(graphic);
  if (!image) return;
  // A state without a sprite of its own shows the normal one.
  const std::shared_ptr<Sprite>* shown = &m_Sprites->normal;
  switch (State()) {
    case SelectionState::eDisabled:
      if (m_Sprites->disabled) shown = &m_Sprites->disabled;
      break;
    case SelectionState::ePressed:
      if (m_Sprites->pressed) shown = &m_Sprites->pressed;
      break;
    case SelectionState::eHighlighted:
      if (m_Sprites->highlighted) shown = &m_Sprites->highlighted;
      break;
    default:
      break;
  }
  // Leaves the image alone when the sprite is already the right one, as Refresh() runs on every
  // event.
  if (image->GetSprite() != *shown) image->SetSprite(*shown);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Noted even while not interactable: once the control is switched on under a resting pointer, it
  // shows highlighted.
  m_Hovered = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_Hovered = false;
  Refresh();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  m_Pressed = true;
  Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable(), so a control disabled during a press doesn't stay
  // pressed.
  m_Pressed = false;
  Refresh();
}

void Selectable::OnSelect(BaseEventData&) {
  m_Selected = true;
  Refresh();
}

void Selectable::OnDeselect(BaseEventData&) {
  m_Selected = false;
  Refresh();
}

void Selectable::Guarded(const char* what, const std::function<void()>& call) const {
  // An exception from a listener ends here, so the caller's event handling goes on. The rest of
  // `call` is skipped.
  try {
    call();
  } catch (const std::exception& error) {
    LogError("Exception in {} of {}: {}", what, Object().Path(), ExceptionText(error));
  } catch (...) {
    LogError("Exception in {} of {}", what, Object().Path());
  }
}

// --- Button ----------------------------------------------------------------------------------------------

void Button::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Add("m_OnClick", m_OnClick);
}

void Button::Press() {
  // The gate is asked only once the button is interactable; with no gate set, the press goes
  // through.
  if (!IsInteractable() || (m_PressGate && !m_PressGate())) return;
  Guarded("a click", [this] {
    // The described event runs before the one code subscribes to; if it throws, OnClick isn't
    // raised for this press.
    m_OnClick.Invoke();
    OnClick.Raise();
  });
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != 0) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
}

// --- Toggle ----------------------------------------------------------------------------------------------

void ToggleGroup::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_AllowSwitchOff", m_AllowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  // A fresh list of the live entries, so a listener that adds or removes toggles while NotifyOn()
  // runs doesn't disturb the loop.
  std::vector<Toggle*> toggles;
  for (const Ref<Toggle>& toggle : m_Toggles) {
    if (toggle) toggles.push_back(toggle.Get());
  }
  return toggles;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* toggle : Toggles()) {
    if (toggle->IsOn()) return toggle;
  }
  return nullptr;
}

void ToggleGroup::NotifyOn(Toggle& on) {
  for (Toggle* toggle : Toggles()) {
    // SetIsOn(false) doesn't call back into NotifyOn(), so the chain ends here.
    if (toggle != &on && toggle->IsOn()) toggle->SetIsOn(false);
  }
}

void Toggle::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Add("m_IsOn", m_IsOn).Add("m_Graphic", m_Graphic).Add("m_Group", m_Group);
  fields.Add("m_OnValueChanged", m_OnValueChanged);
}

void Toggle::OnCreate() {
  Selectable::OnCreate();
  if (ToggleGroup* group = m_Group.Get()) group->m_Toggles.emplace_back(this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = m_Group.Get()) std::erase(group->m_Toggles, Ref<Toggle>(this));
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group first, so a toggle given the same group again is still listed once.
  if (ToggleGroup* old = m_Group.Get()) std::erase(old->m_Toggles, Ref<Toggle>(this));
  m_Group = group;
  if (group) {
    group->m_Toggles.emplace_back(this);
    // A toggle that joins while on wins over those already on.
    if (m_IsOn) group->NotifyOn(*this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  m_Graphic = graphic;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  // Switches the graphic's whole object, so whatever sits below the check mark goes with it.
  if (Graphic* graphic = m_Graphic.Get()) graphic->Object().SetActive(m_IsOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == m_IsOn) return;
  // In a group that keeps one on, the one that is on stays on.
  if (!on && m_Group && !m_Group->AllowSwitchOff() && notify && m_Group->ActiveToggle() == this) {
    // ActiveToggle() finds just the first one on, so the others are checked too. When A replaces
    // B, A is on already and B may go off; a click on B alone is refused. Changes without
    // notification skip this rule.
    bool othersOn = false;
    for (Toggle* toggle : m_Group->Toggles())
      othersOn = othersOn || (toggle != this && toggle->IsOn());
    if (!othersOn) return;
  }
  // Stored before the group is told: the toggle being replaced has to find this one on, or it
  // would refuse to go off.
  m_IsOn = on;
  if (on && m_Group) m_Group->NotifyOn(*this);
  ShowGraphic();
  if (notify) {
    Guarded("a toggle's change", [this, on] {
      m_OnValueChanged.Invoke();
      OnValueChanged.Raise(on);
    });
  }
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != 0 || !IsInteractable()) return;
  SetIsOn(!m_IsOn);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsInteractable()) SetIsOn(!m_IsOn);
}

// --- Slider ----------------------------------------------------------------------------------------------

void Slider::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Add("m_MinValue", m_MinValue).Add("m_MaxValue", m_MaxValue).Add("m_Value", m_Value);
  fields.Add("m_WholeNumbers", m_WholeNumbers).Add("m_Direction", m_Direction);
  fields.Add("m_FillRect", m_FillRect)
      .Add("m_HandleRect", m_HandleRect)
      .Add("m_OnValueChanged", m_OnValueChanged);
}

void Slider::OnCreate() {
  Selectable::OnCreate();
  // Brings the described value into range without raising a change.
  m_Value = Clamp(m_Value);
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // The ends may be given in either order, as std::clamp needs low <= high.
  float low = std::min(m_MinValue, m_MaxValue), high = std::max(m_MinValue, m_MaxValue);
  // NaN is the one value not equal to itself, and std::clamp would let it through.
  if (!(value == value)) value = low;  // NaN
  value = std::clamp(value, low, high);
  return m_WholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value, bool notify) {
  value = Clamp(value);
  // Compared after clamping, so dragging on beyond an end raises no further changes.
  if (value == m_Value) return;
  m_Value = value;
  UpdateVisuals();
  if (notify) {
    Guarded("a slider's change", [this, value] {
      m_OnValueChanged.Invoke();
      OnValueChanged.Raise(value);
    });
  }
}

void Slider::SetRange(float min, float max) {
  m_MinValue = min, m_MaxValue = max;
  SetValue(m_Value);
  // SetValue() returns early when the value still fits, yet its share has changed: 5 in 0 to 10 is
  // 0.5, in 0 to 20 it is 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  m_WholeNumbers = whole;
  SetValue(m_Value);
}

float Slider::NormalizedValue() const {
  float span = m_MaxValue - m_MinValue;
  // An empty range counts as 0 rather than dividing by it. A reversed one works: 7.5 from 10 to 0
  // is -2.5 / -10 = 0.25.
  return span == 0 ? 0 : std::clamp((m_Value - m_MinValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
  SetValue(m_MinValue + (m_MaxValue - m_MinValue) * value);
}

void Slider::SetFillRect(RectTransform* fill) {
  m_FillRect = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  m_HandleRect = handle;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  bool reversed =
      m_Direction == SliderDirection::eRightToLeft || m_Direction == SliderDirection::eTopToBottom;
  bool vertical =
      m_Direction == SliderDirection::eBottomToTop || m_Direction == SliderDirection::eTopToBottom;
  if (RectTransform* fill = m_FillRect.Get()) {
    // The fill is sized by its anchors and so follows its parent's size. At 0.25 it spans 0 to
    // 0.25 left to right, and 0.75 to 1 right to left.
    Vec2 min{0, 0}, max{1, 1};
    float& low = vertical ? min.y : min.x;
    float& high = vertical ? max.y : max.x;
    if (reversed)
      low = 1 - t;
    else
      high = t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = m_HandleRect.Get()) {
    float at = reversed ? 1 - t : t;
    Vec2 anchor = vertical ? Vec2{0.5f, at} : Vec2{at, 0.5f};
    // Equal anchors mark a point; the zero position then puts the handle's pivot right on it.
    handle->SetAnchors(anchor, anchor);
    handle->SetAnchoredPosition({0, 0});
  }
}

void Slider::SetFromPointer(const PointerEventData& data) {
  Canvas* canvas = Object().GetComponentInParent<Canvas>();
  RectTransform* rect = Object().GetComponent<RectTransform>();
  if (!canvas || !rect) return;
  std::optional<Vec3> world = canvas->ScreenToWorld(data.position);
  if (!world) return;
  Vec2 local = rect->WorldToLocal(*world);
  RectTransform::Rect area = rect->GetRect();
  bool vertical =
      m_Direction == SliderDirection::eBottomToTop || m_Direction == SliderDirection::eTopToBottom;
  bool reversed =
      m_Direction == SliderDirection::eRightToLeft || m_Direction == SliderDirection::eTopToBottom;
  float length = vertical ? area.height : area.width;
  // A flat slider has no length to divide by.
  if (length <= 0) return;
  // area.x is the left edge measured from the pivot: in a 200 wide slider with a centred pivot, a
  // local x of 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed. Points beyond the ends
  // count as the ends.
  float t = std::clamp(((vertical ? local.y - area.y : local.x - area.x)) / length, 0.0f, 1.0f);
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  // The press state comes first, then the value jumps to the pointed place, with no need to hit
  // the handle.
  Selectable::OnPointerDown(data);
  if (IsInteractable() && data.button == 0) SetFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  // The value follows the pointer from its first movement, without the usual slack before a drag.
  data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable() && data.button == 0) SetFromPointer(data);
}

void Slider::OnMove(AxisEventData& data) {
  if (!IsInteractable()) return;
  // One whole number, or a tenth of the range: from 0.5 in 0 to 1, a full move gives 0.6.
  float step = m_WholeNumbers ? 1 : (m_MaxValue - m_MinValue) * 0.1f;
  bool vertical =
      m_Direction == SliderDirection::eBottomToTop || m_Direction == SliderDirection::eTopToBottom;
  float along = vertical ? data.moveVector.y : data.moveVector.x;
  bool reversed =
      m_Direction == SliderDirection::eRightToLeft || m_Direction == SliderDirection::eTopToBottom;
  // A move across the slider has no part along it and changes nothing. Reversed directions flip
  // the sign, so the handle goes the way that was pressed.
  if (along != 0) SetValue(m_Value + (reversed ? -along : along) * step);
}

TORV_ENGINE_COMPONENT(Button);
TORV_ENGINE_COMPONENT(ToggleGroup);
TORV_ENGINE_COMPONENT(Toggle);
TORV_ENGINE_COMPONENT(Slider);

}  // namespace engine
