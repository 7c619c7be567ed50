/*
 * Keeps a rectangle's place in the scene object's local position, as the anchored position plus
 * the anchors' reference point in the parent. The reference last added is remembered, so when the
 * parent or the anchors change, the object moves by the difference and its anchored position comes
 * out the same. Sizes are worked out on request from the size delta and, for stretched anchors,
 * the parent's rectangle. Setters that change a placed rectangle mark the canvas's layout dirty.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_AnchorMin", m_AnchorMin).Add("m_AnchorMax", m_AnchorMax).Add("m_Pivot", m_Pivot);
  fields.Add("m_SizeDelta", m_SizeDelta).Add("m_AnchoredPosition", m_AnchoredPosition);
  fields.Add("m_AppliedReference", m_AppliedReference);
}

void RectTransform::OnCreate() {
  if (m_AnchoredPosition) {
    Vec3 local = Object().LocalPosition();
    Object().SetLocalPosition({m_AnchoredPosition->x + m_AppliedReference.x,
                               m_AnchoredPosition->y + m_AppliedReference.y, local.z});
    // From here on the local position is the one source; a value left here would hide later moves
    // from AnchoredPosition().
    m_AnchoredPosition.reset();
  }
  ApplyAnchors();
  MarkLayoutDirty();
}

void RectTransform::OnEnable() {
  MarkLayoutDirty();
}
void RectTransform::OnDisable() {
  MarkLayoutDirty();
}

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = Object().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
  return Object().GetComponentInParent<Canvas>();
}

void RectTransform::MarkLayoutDirty() const {
  if (Canvas* canvas = GetCanvas()) canvas->MarkLayoutDirty();
}

// In a 200 wide parent with its pivot in the middle, outer.x is -100; anchors 0 to 1 and a pivot
// of 0.5 give the point 0.5 and so the reference 0. Without a parent rectangle it is the origin.
Vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = ParentRect();
  if (!parent) return {};
  Rect outer = parent->GetRect();
  Vec2 point = m_AnchorMin + Mul(m_AnchorMax - m_AnchorMin, m_Pivot);
  return {outer.x + outer.width * point.x, outer.y + outer.height * point.y};
}

void RectTransform::ApplyAnchors() {
  Vec2 reference = AnchorReference();
  if (reference == m_AppliedReference) return;
  Vec3 local = Object().LocalPosition();
  // Only the difference is added, which keeps moves and tweens made meanwhile: at -90 with the
  // reference going from -100 to -150, the object lands at -140, still 10 from its anchor.
  Vec2 shift = reference - m_AppliedReference;
  Object().SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
  m_AppliedReference = reference;
}

Vec2 RectTransform::AnchoredPosition() const {
  // An object that was never active still holds its authored position.
  if (m_AnchoredPosition) return *m_AnchoredPosition;
  Vec3 local = Object().LocalPosition();
  return Vec2{local.x, local.y} - m_AppliedReference;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  if (m_AnchoredPosition) {
    // Not placed yet: OnCreate adds the reference and marks the layout.
    m_AnchoredPosition = position;
    return;
  }
  Vec3 local = Object().LocalPosition();
  const float x = position.x + m_AppliedReference.x, y = position.y + m_AppliedReference.y;
  // Compared exactly (vectors compare with a tolerance): a slow tween's small steps still land.
  if (local.x == x && local.y == y) return;
  Object().SetLocalPosition({x, y, local.z});
  MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  SetAnchors(anchor, m_AnchorMax);
}
void RectTransform::SetAnchorMax(Vec2 anchor) {
  SetAnchors(m_AnchorMin, anchor);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == m_AnchorMin && max == m_AnchorMax) return;
  // Both anchors are stored before the reference is worked out, since it depends on the pair.
  m_AnchorMin = min;
  m_AnchorMax = max;
  ApplyAnchors();
  MarkLayoutDirty();
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (pivot == m_Pivot) return;
  m_Pivot = pivot;
  ApplyAnchors();
  MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  // Dropped even when the size is equal: a size set outright becomes the new request, which the
  // next layout captures.
  m_AuthoredSize.reset();
  if (size == m_SizeDelta) return;
  m_SizeDelta = size;
  MarkLayoutDirty();
}

void RectTransform::SetLayoutSize(Vec2 sizeDelta) {
  // Captured on the first layout only; otherwise a layout would take its own last result for what
  // the child asks.
  if (!m_AuthoredSize) m_AuthoredSize = GetRect().Size();
  if (sizeDelta == m_SizeDelta) return;
  m_SizeDelta = sizeDelta;
  MarkLayoutDirty();
}

Vec2 RectTransform::AuthoredSize() const {
  return m_AuthoredSize ? *m_AuthoredSize : GetRect().Size();
}

RectTransform::Rect RectTransform::GetRect() const {
  Vec2 size = m_SizeDelta;
  // Only stretched anchors take a share of the parent's size; the walk up is skipped for the rest, which is
  // most of what a frame draws.
  const Vec2 stretch = m_AnchorMax - m_AnchorMin;
  if (stretch.x == 0 && stretch.y == 0) return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
  // Goes up through each stretched ancestor. A delta of -20 with anchors 0 to 1 in a 400 wide
  // parent gives 380.
  if (RectTransform* parent = ParentRect()) size = size + Mul(parent->GetRect().Size(), stretch);
  return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(0, size.x);
  SetSizeWithCurrentAnchors(1, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vec2 parentSize = ParentRect() ? ParentRect()->GetRect().Size() : Vec2{};
  Vec2 delta = m_SizeDelta;
  if (axis == 0) {
    // The reverse of GetRect(): 300 wide in a 400 wide parent with anchors 0 to 0.5 needs a delta
    // of 100.
    delta.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
  } else {
    delta.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
  }
  SetSizeDelta(delta);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  Rect rect = GetRect();
  return {Object().TransformPoint({rect.x, rect.y, 0}),
          Object().TransformPoint({rect.x + rect.width, rect.y, 0}),
          Object().TransformPoint({rect.x + rect.width, rect.y + rect.height, 0}),
          Object().TransformPoint({rect.x, rect.y + rect.height, 0})};
}

Vec2 RectTransform::WorldToLocal(Vec3 world) const {
  Vec3 local = Object().InverseTransformPoint(world);
  return {local.x, local.y};
}

TORV_ENGINE_COMPONENT(RectTransform);

}  // namespace engine
