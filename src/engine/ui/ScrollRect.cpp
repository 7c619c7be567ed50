/*
 * Moves a content rectangle under a viewport by drag, wheel and a per-frame step for spring and
 * inertia. Each path works out a wanted anchored position, asks Overshoot() how far that leaves a
 * gap at an edge, corrects it as the movement type says and hands it to SetContentPosition(),
 * which holds locked axes still and raises the change event. Bounds are measured afresh in the
 * viewport's space on each call. While a drag lasts, the step only measures the content's
 * velocity; after the release that same velocity drives the flick or the spring.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kStopSpeed = 1;        // units a second below which a flick ends
constexpr float kVelocityFollow = 10;  // how fast the measured velocity follows the pointer's
constexpr float kRubberStiffness = 0.55f;

float Get(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float& Ref_(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far content pulled `overStretch` past its end moves: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  // Guards the division for a flat viewport.
  if (viewSize <= 0) return 0;
  float share = std::fabs(overStretch) * kRubberStiffness / viewSize;
  // The result stays below viewSize and keeps the pull's sign: 100 past the end of a 100 long view
  // gives a share of 0.55 and moves about 35.5.
  return (1 - 1 / (share + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring: it nears the target without swinging about it. The caller keeps
// `velocity` between steps, and `decay` approximates e^-x, so long steps stay stable.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // The step reached or passed the target, from either side: end exactly on it and at rest.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace

void ScrollRect::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Content", m_Content).Add("m_Viewport", m_Viewport).Add("m_Horizontal", m_Horizontal);
  fields.Add("m_Vertical", m_Vertical)
      .Add("m_MovementType", m_MovementType)
      .Add("m_Elasticity", m_Elasticity);
  fields.Add("m_Inertia", m_Inertia).Add("m_DecelerationRate", m_DecelerationRate);
  fields.Add("m_ScrollSensitivity", m_ScrollSensitivity);
}

void ScrollRect::OnCreate() {
  // Viewport() falls back to this rectangle, so one has to be there.
  if (!Object().GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
}

void ScrollRect::OnDisable() {
  // A drag cut off by disabling must not resume; later drag events are ignored until a new begin.
  m_Dragging = false;
  m_Velocity = {};
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = m_Viewport.Get()) return viewport;
  return Object().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
  Bounds bounds;
  RectTransform* viewport = Viewport();
  RectTransform* content = m_Content.Get();
  if (!viewport || !content) return bounds;
  RectTransform::Rect view = viewport->GetRect();
  bounds.viewMin = view.Min();
  bounds.viewMax = view.Max();
  // Starts inside out so that the first corner sets both ends. Taking all four corners gives the
  // enclosing box even for turned content.
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  for (Vec3 corner : content->WorldCorners()) {
    Vec2 p = viewport->WorldToLocal(corner);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // Content smaller than the window counts as filling it from its top left.
  if (max.x - min.x < view.width) max.x = min.x + view.width;
  // The bottom is lowered, not the top raised: content from -10 to 50 in a 100 high view counts as
  // -50 to 50.
  if (max.y - min.y < view.height) min.y = max.y - view.height;
  bounds.contentMin = min;
  bounds.contentMax = max;
  return bounds;
}

// Gives the correction to add, not the distance gone: a left edge that `delta` brings to 30 with
// the view's at 0 yields -30. GetBounds() makes the content at least as large as the view, so at
// most one edge per axis can leave a gap.
Vec2 ScrollRect::Overshoot(Vec2 delta) const {
  Bounds b = GetBounds();
  Vec2 offset;
  Vec2 min = b.contentMin + delta, max = b.contentMax + delta;
  if (m_Horizontal) {
    if (min.x > b.viewMin.x)
      offset.x = b.viewMin.x - min.x;
    else if (max.x < b.viewMax.x)
      offset.x = b.viewMax.x - max.x;
  }
  if (m_Vertical) {
    if (max.y < b.viewMax.y)
      offset.y = b.viewMax.y - max.y;
    else if (min.y > b.viewMin.y)
      offset.y = b.viewMin.y - min.y;
  }
  return offset;
}

Vec2 ScrollRect::ContentPosition() const {
  RectTransform* content = m_Content.Get();
  return content ? content->AnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  Vec2 now = content->AnchoredPosition();
  // Locked axes are held here, so drag, wheel, inertia and the normalized setters needn't check.
  if (!m_Horizontal) position.x = now.x;
  if (!m_Vertical) position.y = now.y;
  if (position == now) return;
  content->SetAnchoredPosition(position);
  OnValueChanged.Raise(NormalizedPosition());
}

std::optional<Vec2> ScrollRect::PointerLocal(const PointerEventData& data) const {
  Canvas* canvas = Object().GetComponentInParent<Canvas>();
  RectTransform* viewport = Viewport();
  if (!canvas || !viewport) return std::nullopt;
  std::optional<Vec3> world = canvas->ScreenToWorld(data.position);
  if (!world) return std::nullopt;
  return viewport->WorldToLocal(*world);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button != 0) return;
  // A press alone stops a running flick, before any drag begins.
  m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled()) return;
  // From where the press began, so the content stays under the finger through the drag threshold.
  PointerEventData start = data;
  start.position = data.pressPosition;
  std::optional<Vec2> local = PointerLocal(start);
  if (!local) return;
  // The pointer's start is in the viewport's space, the content's is an anchored position; only
  // their changes are combined.
  m_PointerStart = *local;
  m_ContentStart = ContentPosition();
  m_PreviousPosition = m_ContentStart;
  m_Velocity = {};
  m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!m_Dragging || data.button != 0 || !IsActiveAndEnabled()) return;
  std::optional<Vec2> local = PointerLocal(data);
  if (!local) return;
  // Measured from the drag's start, not from the last event, so the rubber pull isn't applied
  // again on top of itself.
  Vec2 position = m_ContentStart + (*local - m_PointerStart);
  // The bounds are those of the content where it is now, so the delta is taken from there.
  Vec2 offset = Overshoot(position - ContentPosition());
  position = position + offset;
  if (m_MovementType == ScrollMovement::eElastic) {
    Bounds b = GetBounds();
    Vec2 view = b.viewMax - b.viewMin;
    for (int axis = 0; axis < 2; ++axis) {
      // `position` is at the end by now; this lets it go part of the way past. Pulled 100 too far
      // right in a 100 wide view, the offset is -100 and the content rests about 35.5 past the
      // end.
      if (Get(offset, axis) != 0) Ref_(position, axis) -= RubberDelta(Get(offset, axis), Get(view, axis));
    }
  } else if (m_MovementType == ScrollMovement::eUnrestricted) {
    // Takes the correction back out; a clamped view keeps it and stops at the end.
    position = position - offset;
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button != 0) return;
  // The velocity is left as it is, for Step() to carry on as a flick.
  m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  Vec2 delta = data.scrollDelta;
  // A wheel that turns only one way scrolls a list that goes only the other way. Up goes towards the
  // start either way: the top of a column, the left end of a row.
  if (m_Vertical && !m_Horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  if (m_Horizontal && !m_Vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  Vec2 position = ContentPosition();
  position.x += delta.x * m_ScrollSensitivity;
  // Subtracted because the content moves down to show its top: a delta of 1 at a sensitivity of 30
  // lowers it by 30.
  position.y -= delta.y * m_ScrollSensitivity;
  if (m_MovementType != ScrollMovement::eUnrestricted)
    position = position + Overshoot(position - ContentPosition());
  // A wheel step takes over from a flick still running.
  m_Velocity = {};
  SetContentPosition(position);
}

void ScrollRect::OnLateFrame() {
  Step(GetTime().UnscaledDeltaTime());
}

void ScrollRect::Step(float dt) {
  // The drag branch divides by dt, so a step of no time is left out.
  if (!m_Content || dt <= 0) return;
  // A view scaled flat (a screen hidden by its scale) has no bounds: measured through it the content would
  // seem ever out of place and be pushed off for good.
  if (RectTransform* viewport = Viewport()) {
    const Vec3 scale = viewport->Object().LossyScale();
    if (scale.x == 0 || scale.y == 0) return;
  }
  Vec2 offset = Overshoot();
  Vec2 position = ContentPosition();
  if (!m_Dragging && (offset.SqrMagnitude() > 0 || m_Velocity.SqrMagnitude() > 0)) {
    for (int axis = 0; axis < 2; ++axis) {
      float& at = Ref_(position, axis);
      float& speed = Ref_(m_Velocity, axis);
      if (m_MovementType == ScrollMovement::eElastic && Get(offset, axis) != 0) {
        // The spring takes over the flick's own speed, so content running into an end goes a
        // little past it and eases back.
        at = SmoothDamp(at, at + Get(offset, axis), speed, m_Elasticity, dt);
        if (std::fabs(speed) < kStopSpeed) speed = 0;
      } else if (m_Inertia) {
        // The rate is the share of speed kept after one second, whatever the frame rate: at 0.135,
        // 1000 drops to 135 in one step of a second or in many short ones.
        speed *= std::pow(m_DecelerationRate, dt);
        if (std::fabs(speed) < kStopSpeed) speed = 0;
        at += speed * dt;
      } else {
        speed = 0;
      }
    }
    // Inertia may have carried the content past the end in this step.
    if (m_MovementType == ScrollMovement::eClamped)
      position = position + Overshoot(position - ContentPosition());
    SetContentPosition(position);
  }
  if (m_Dragging && m_Inertia) {
    Vec2 now = ContentPosition();
    Vec2 measured = (now - m_PreviousPosition) / dt;
    float follow = std::min(1.0f, dt * kVelocityFollow);
    // Smoothed, so one jerky frame before the release doesn't decide the flick: at dt 0.02 the
    // follow is 0.2, and a measured 500 takes a velocity of 0 to 100. Steps of 0.1 seconds or more
    // take the measurement whole.
    m_Velocity = m_Velocity + (measured - m_Velocity) * follow;
  }
  m_PreviousPosition = ContentPosition();
}

Vec2 ScrollRect::NormalizedPosition() const {
  Bounds b = GetBounds();
  Vec2 result;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden =
        (Get(b.contentMax, axis) - Get(b.contentMin, axis)) - (Get(b.viewMax, axis) - Get(b.viewMin, axis));
    float shift = Get(b.viewMin, axis) - Get(b.contentMin, axis);
    // Content 300 wide in a 100 wide view hides 200; with its left edge 50 before the view's, the
    // result is 0.25. When nothing is hidden the division is skipped.
    Ref_(result, axis) = hidden > 0.001f ? shift / hidden : (shift > 0.001f ? 1.0f : 0.0f);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  Bounds b = GetBounds();
  Vec2 position = ContentPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float hidden =
        (Get(b.contentMax, axis) - Get(b.contentMin, axis)) - (Get(b.viewMax, axis) - Get(b.viewMin, axis));
    // The reverse of NormalizedPosition(): 0.25 of 200 hidden puts the content's lower edge 50
    // before the view's. Values outside 0 to 1 are not clamped.
    float wantedMin = Get(b.viewMin, axis) - Get(value, axis) * std::max(0.0f, hidden);
    Ref_(position, axis) += wantedMin - Get(b.contentMin, axis);
  }
  m_Velocity = {};
  SetContentPosition(position);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  // The other axis is given its present value, so that it stays in place.
  SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition({NormalizedPosition().x, value});
}

TORV_ENGINE_COMPONENT(ScrollRect);

}  // namespace engine
