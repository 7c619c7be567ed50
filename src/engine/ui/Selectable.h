#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/templates/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;
class Graphic;
class RectTransform;

TORV_ENUM(SelectionState, uint8_t, eNormal, eHighlighted, ePressed, eSelected, eDisabled);

// A control the pointer can press: it tints its target graphic by state (normal, under the pointer, pressed,
// selected, disabled) and takes input only while interactable, itself and in every group above.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool on);
  // Interactable here and in every canvas group above, and active.
  bool IsInteractable() const;
  Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  SelectionState State() const;
  void SetStateColors(Color normal, Color highlighted, Color pressed, Color disabled);
  Color NormalColor() const { return m_NormalColor; }
  Color PressedColor() const { return m_PressedColor; }
  // Pictures by state for a target that is an image: the normal one, and those shown while under the pointer,
  // pressed or disabled (none: the normal one). Setting them switches the swap on; the tint still applies.
  struct SpriteState {
    std::shared_ptr<Sprite> normal;
    std::shared_ptr<Sprite> highlighted;
    std::shared_ptr<Sprite> pressed;
    std::shared_ptr<Sprite> disabled;
  };
  void SetSpriteState(SpriteState sprites);
  const std::optional<SpriteState>& Sprites() const { return m_Sprites; }

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  // Puts the target graphic in the colour of the current state.
  void Refresh();

 protected:
  // Runs a callback of the game's; what it throws is logged and the frame goes on.
  void Guarded(const char* what, const std::function<void()>& call) const;

 private:
  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  Color m_NormalColor = Color::White();
  Color m_HighlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color m_PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::optional<SpriteState> m_Sprites;
  bool m_Hovered = false;
  bool m_Pressed = false;
  bool m_Selected = false;
};

// Does something when clicked (or submitted with Return while selected): its action from the template, then
// the handlers added in code.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  void Describe(Fields& fields) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  void SetOnClick(Action action) { m_OnClick = std::move(action); }
  // Asked before every press, after the interactable test: a press it refuses does nothing at all, though the
  // button keeps its looks. The game uses it for a lock that it lifts control by control.
  void SetPressGate(std::function<bool()> gate) { m_PressGate = std::move(gate); }

  base::Event<> OnClick;

 private:
  void Press();
  Action m_OnClick;
  std::function<bool()> m_PressGate;
};

class Toggle;

// Keeps one toggle of a set on; with switching off allowed, none may be on.
class ToggleGroup : public Component {
 public:
  void Describe(Fields& fields) override;
  bool AllowSwitchOff() const { return m_AllowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
  void NotifyOn(Toggle& toggle);
  std::vector<Toggle*> Toggles() const;
  Toggle* ActiveToggle() const;

 private:
  friend class Toggle;
  bool m_AllowSwitchOff = false;
  std::vector<Ref<Toggle>> m_Toggles;
};

// On or off, flipped by a click; shows its graphic (a tick) while on.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

  bool IsOn() const { return m_IsOn; }
  // Raises OnValueChanged when the value changes, unless told not to.
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* Group() const { return m_Group.Get(); }
  void SetGroup(ToggleGroup* group);
  void SetGraphic(Graphic* graphic);

  base::Event<bool> OnValueChanged;

 private:
  void ShowGraphic();
  bool m_IsOn = false;
  Ref<Graphic> m_Graphic;
  Ref<ToggleGroup> m_Group;
  Action m_OnValueChanged;
};

TORV_ENUM(SliderDirection, uint8_t, eLeftToRight, eRightToLeft, eBottomToTop, eTopToBottom);

// A value between a minimum and a maximum, set by pressing or dragging along it; its fill rectangle grows
// and its handle moves with the value.
class Slider : public Selectable,
               public InitializePotentialDragHandler,
               public DragHandler,
               public MoveHandler {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnMove(AxisEventData& data) override;

  float Value() const { return m_Value; }
  void SetValue(float value, bool notify = true);
  float MinValue() const { return m_MinValue; }
  float MaxValue() const { return m_MaxValue; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return m_WholeNumbers; }
  void SetWholeNumbers(bool whole);
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);

  base::Event<float> OnValueChanged;

 private:
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& data);
  float Clamp(float value) const;

  float m_MinValue = 0;
  float m_MaxValue = 1;
  float m_Value = 0;
  bool m_WholeNumbers = false;
  SliderDirection m_Direction = SliderDirection::eLeftToRight;
  Ref<RectTransform> m_FillRect;
  Ref<RectTransform> m_HandleRect;
  Action m_OnValueChanged;
};

}  // namespace engine
