/*
 * Counts the active children, turns the count into lines and writes the resulting size to the
 * rectangle. The first frame does this through bUpdate, and setting that flag again requests
 * another fit. The grid and the rectangle are looked up on the component's own object when first
 * needed and then kept; without either, nothing is resized.
 */
#include "ui/lists/UpdateGridContent.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

TORV_COMPONENT(UpdateGridContent);

void UpdateGridContent::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("bUpdate", bUpdate).Add("mAxis", mAxis);
}

void UpdateGridContent::OnFrame() {
  if (!bUpdate) return;
  bUpdate = false;
  ResetPosition();
}

engine::RectTransform* UpdateGridContent::ViewPortTransform() {
  if (!m_RectTransform) m_RectTransform = GetComponent<engine::RectTransform>();
  return m_RectTransform.Get();
}

engine::GridLayout* UpdateGridContent::GridLayoutGroup() {
  if (!m_GridLayoutGroup) m_GridLayoutGroup = GetComponent<engine::GridLayout>();
  return m_GridLayoutGroup.Get();
}

int UpdateGridContent::GetChildCount(const engine::SceneObject& transform) {
  int count = 0;
  for (const engine::SceneObject* child : transform.Children())
    count += child->ActiveSelf() ? 1 : 0;
  return count;
}

int UpdateGridContent::ConstraintCount() {
  engine::GridLayout* grid = GridLayoutGroup();
  engine::RectTransform* rect = ViewPortTransform();
  if (!grid || !rect) return 1;
  // At least 1, because ResetPosition divides by it.
  return std::max(1, grid->ColumnsFor(rect->Size().x));
}

int UpdateGridContent::GetPerLineCount(int count) {
  // A line that is not full counts only its children: 2 children in a grid of 5 columns give 2.
  return std::min(ConstraintCount(), count);
}

void UpdateGridContent::ResetPosition() {
  engine::GridLayout* grid = GridLayoutGroup();
  engine::RectTransform* rect = ViewPortTransform();
  if (!grid || !rect) return;
  ChildCount = GetChildCount(Object());
  int perLine = ConstraintCount();
  // Rounds up: 7 children at 3 a line give 2 + 1 = 3 lines.
  line = static_cast<float>(ChildCount / perLine + (ChildCount % perLine != 0 ? 1 : 0));
  if (mAxis != Axis::Horizontal) return;

  engine::Vec2 cell = grid->CellSize();
  engine::Vec2 spacing = grid->Spacing();
  engine::Vec4 padding = grid->Padding();  // left, bottom, right, top
  // Spacing is counted once per line, the last included: 3 lines of 100 with spacing 10 and
  // padding 5 + 5 give 340.
  float height = (cell.y + spacing.y) * line + padding.y + padding.w;
  // Compared with the last height written here, not with the rectangle's present one.
  if (height != RecordSpaceY) {
    RecordSpaceY = height;
    rect->SetSizeDelta({rect->SizeDelta().x, height});
  }
  // A grid stretched across its view takes the view's width, and only its height follows the children.
  if (rect->AnchorMin().x != rect->AnchorMax().x) return;
  float width =
      (cell.x + spacing.x) * static_cast<float>(GetPerLineCount(ChildCount)) + padding.x + padding.z;
  if (width != RecordSpaceX) {
    RecordSpaceX = width;
    rect->SetSizeDelta({width, rect->SizeDelta().y});
  }
}
