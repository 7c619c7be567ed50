#pragma once

#include <cstdint>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GridLayout;
class RectTransform;
class SceneObject;
}  // namespace engine

// Sizes a rectangle that holds a grid layout so that it fits its active children: as many lines as they
// need, and as wide as the cells of one line (a grid stretched across its view keeps the view's width), the
// grid's padding included. It fits once after it becomes active and whenever a screen calls ResetPosition
// after changing the grid's children.
class UpdateGridContent : public engine::Component {
 public:
  // The direction in which the grid fills its lines first.
  TORV_NESTED_ENUM(Axis, int32_t, Horizontal, Vertical);

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void ResetPosition();
  static int GetChildCount(const engine::SceneObject& transform);
  int GetPerLineCount(int count);

  engine::RectTransform* ViewPortTransform();
  engine::GridLayout* GridLayoutGroup();
  Axis MAxis() const { return mAxis; }

  bool bUpdate = true;
  float RecordSpaceX = 0;
  float RecordSpaceY = 0;
  // The grid fills rows first; a grid authored to fill columns first is never resized.
  Axis mAxis = Axis::Horizontal;
  float line = 0;
  int32_t ChildCount = 0;

 private:
  // The grid's count per line: its fixed column count, else as many as fit in the rectangle.
  int ConstraintCount();

  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Ref<engine::GridLayout> m_GridLayoutGroup;
};
