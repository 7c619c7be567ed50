#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TORV_ENUM(ScrollMovement, uint8_t, eUnrestricted, eElastic, eClamped);

// A window (the viewport) onto a larger content rectangle that the pointer drags, the wheel scrolls and
// inertia carries on after a flick. Pulled past an end it stretches and springs back (elastic), stops
// (clamped) or goes anywhere. Rows that react to presses themselves still let drags through to it: the event
// system hands a drag to the nearest thing that takes drags, which is this.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnDisable() override;
  void OnLateFrame() override;

  RectTransform* Content() const { return m_Content.Get(); }
  void SetContent(RectTransform* content) { m_Content = content; }
  // The visible window; the scroll view's own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { m_Viewport = viewport; }
  bool Horizontal() const { return m_Horizontal; }
  void SetHorizontal(bool on) { m_Horizontal = on; }
  bool Vertical() const { return m_Vertical; }
  void SetVertical(bool on) { m_Vertical = on; }
  ScrollMovement MovementType() const { return m_MovementType; }
  void SetMovementType(ScrollMovement type) { m_MovementType = type; }
  bool Inertia() const { return m_Inertia; }
  void SetInertia(bool on) { m_Inertia = on; }
  float DecelerationRate() const { return m_DecelerationRate; }
  float Elasticity() const { return m_Elasticity; }
  float ScrollSensitivity() const { return m_ScrollSensitivity; }
  void SetScrollSensitivity(float units) { m_ScrollSensitivity = units; }

  Vec2 Velocity() const { return m_Velocity; }
  void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
  void StopMovement() { m_Velocity = {}; }
  bool Dragging() const { return m_Dragging; }

  // 0..1 on each axis: 0 the left or bottom end shows, 1 the right or top end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  // Runs the spring and inertia for a step of unscaled time (the frame hook calls it).
  void Step(float seconds);

  base::Event<Vec2> OnValueChanged;

 private:
  // Where the content's edges are past the viewport's (0 when inside), in viewport units.
  Vec2 Overshoot(Vec2 delta = {}) const;
  // The viewport's and the content's rectangles, in the viewport's space.
  struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;
  };
  Bounds GetBounds() const;
  std::optional<Vec2> PointerLocal(const PointerEventData& data) const;
  void SetContentPosition(Vec2 position);
  Vec2 ContentPosition() const;

  Ref<RectTransform> m_Content;
  Ref<RectTransform> m_Viewport;
  bool m_Horizontal = true;
  bool m_Vertical = true;
  ScrollMovement m_MovementType = ScrollMovement::eElastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 30;

  Vec2 m_Velocity;
  bool m_Dragging = false;
  Vec2 m_PointerStart;
  Vec2 m_ContentStart;
  Vec2 m_PreviousPosition;
  Vec2 m_SpringVelocity;
};

}  // namespace engine
