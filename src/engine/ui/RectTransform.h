#pragma once

#include <array>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Canvas;

// A rectangle on a canvas, in canvas units: where it sits and how big it is, relative to its parent's
// rectangle. Anchors (0..1 of the parent) fix the reference point and, when they differ, stretch the size
// with the parent; the pivot (0..1 of its own size) is the point that the object's position stands for.
//
// The scene object's local position is the pivot's place relative to the parent's pivot, so moving or
// tweening the object moves the rectangle; the anchored position is the same place measured from the anchors.
class RectTransform : public Component {
 public:
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom left corner, relative to the pivot
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 point) const {
      return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
  };

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  Vec2 AnchorMin() const { return m_AnchorMin; }
  Vec2 AnchorMax() const { return m_AnchorMax; }
  Vec2 Pivot() const { return m_Pivot; }
  Vec2 SizeDelta() const { return m_SizeDelta; }
  Vec2 AnchoredPosition() const;
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 size);
  void SetAnchoredPosition(Vec2 position);

  // The rectangle in its own space (the pivot at 0, 0), as of now.
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().Size(); }
  // Sets the size on one or both axes, keeping the anchors (the size delta takes up the difference).
  void SetSize(Vec2 size);
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rectangle's corners in the world, bottom left first, anticlockwise.
  std::array<Vec3, 4> WorldCorners() const;
  // A world point to this rectangle's own space (z dropped).
  Vec2 WorldToLocal(Vec3 world) const;

  // The canvas this rectangle is drawn on (the nearest above or on it), or null.
  Canvas* GetCanvas() const;
  RectTransform* ParentRect() const;
  // Tells the canvas that sizes must be worked out again.
  void MarkLayoutDirty() const;
  // Places the rectangle after its parent changed size: keeps the anchored position. Called by the canvas.
  void ApplyAnchors();
  // A layout sets the size; the size given before (by a template or code) stays what the rectangle asks for.
  void SetLayoutSize(Vec2 sizeDelta);
  Vec2 AuthoredSize() const;

 private:
  Vec2 AnchorReference() const;

  Vec2 m_AnchorMin{0.5f, 0.5f};
  Vec2 m_AnchorMax{0.5f, 0.5f};
  Vec2 m_Pivot{0.5f, 0.5f};
  Vec2 m_SizeDelta{100, 100};
  // As a template gives it: taken into the object's position when the rectangle is made, then dropped.
  std::optional<Vec2> m_AnchoredPosition;
  // The anchors' reference point last added to the object's position (copied with clones, like the position).
  Vec2 m_AppliedReference;
  std::optional<Vec2> m_AuthoredSize;  // the size delta before a layout first sized it
};

}  // namespace engine
