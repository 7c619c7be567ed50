#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/Label.h"

namespace engine {

class RectTransform;

// What a child asks of the layout around it, in canvas units: at least its minimum, its preferred size when
// there is room, and a share of what is left over by its flexible weight (0 never grows).
struct LayoutSizes {
  Vec2 min;
  Vec2 preferred;
  Vec2 flexible;
};

// Overrides what a child asks of its layout; a value below 0 leaves the measured one. A change lays the
// canvas out again, as a change of the child's own rectangle does.
class LayoutElement : public Component {
 public:
  void Describe(Fields& fields) override;
  bool IgnoreLayout() const { return m_IgnoreLayout; }
  void SetIgnoreLayout(bool ignore);
  void SetMinSize(Vec2 size);
  // The minimum width and height; -1 where none is set.
  Vec2 MinSize() const { return {m_MinWidth, m_MinHeight}; }
  void SetPreferredSize(Vec2 size);
  // The preferred width and height; -1 where none is set.
  Vec2 PreferredSize() const { return {m_PreferredWidth, m_PreferredHeight}; }
  void SetFlexible(Vec2 weights);
  LayoutSizes Apply(LayoutSizes measured) const;

 private:
  void MarkDirty() const;

  bool m_IgnoreLayout = false;
  float m_MinWidth = -1, m_MinHeight = -1;
  float m_PreferredWidth = -1, m_PreferredHeight = -1;
  float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
};

// Places its active children in its rectangle. Sizes come bottom up: a child's minimum and preferred size is
// its layout's, its label's or image's, or its own rectangle's. Children get their minimum, then their
// preferred size as room allows, then the rest by flexible weight; `m_FitContent` sizes the group itself to
// what its children prefer (a list's content growing with its rows).
class LayoutGroup : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the canvas when it lays out, parents before children.
  virtual void Arrange() = 0;
  virtual LayoutSizes Measure() const = 0;
  float MinWidth() const { return Measure().min.x; }
  float MinHeight() const { return Measure().min.y; }

  float Gap() const { return m_Gap; }
  void SetGap(float gap);
  Vec4 Padding() const { return m_Padding; }  // left, bottom, right, top
  void SetPadding(Vec4 padding);
  void SetPadding(float all) { SetPadding({all, all, all, all}); }
  TextAnchor ChildAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(TextAnchor alignment);
  // Children are stretched across the group (a column's children take its width).
  bool StretchChildren() const { return m_StretchChildren; }
  void SetStretchChildren(bool stretch);
  bool FitContent() const { return m_FitContent; }
  void SetFitContent(bool fit);

  // The layout's sizes of one object, and the active children that take part.
  static LayoutSizes SizesOf(const SceneObject& object);
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  RectTransform& Rect() const;
  // Puts a child's rectangle at (x, y) from the group's top left, going right and down, with a size.
  void Place(RectTransform& child, float x, float yDown, Vec2 size) const;
  void MarkDirty() const;

  float m_Gap = 0;
  Vec4 m_Padding;
  TextAnchor m_ChildAlignment = TextAnchor::eUpperLeft;
  bool m_StretchChildren = true;
  bool m_FitContent = false;
};

// Children side by side, left to right.
class RowLayout : public LayoutGroup {
 public:
  void Arrange() override;
  LayoutSizes Measure() const override;
};

// Children one under the other, top down.
class ColumnLayout : public LayoutGroup {
 public:
  void Arrange() override;
  LayoutSizes Measure() const override;
};

// Children in cells of one size, filling rows left to right, top down; `m_Columns` fixes the count per row
// (0: as many as fit). The block of cells sits in the room left over where the child alignment says.
class GridLayout : public LayoutGroup {
 public:
  void Describe(Fields& fields) override;
  void Arrange() override;
  LayoutSizes Measure() const override;
  Vec2 CellSize() const { return m_CellSize; }
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return m_Spacing; }
  void SetSpacing(Vec2 spacing);
  void SetColumns(int columns);
  // With a smallest size, cells shrink (keeping their shape) as far as it until every child stands whole
  // inside the parent's rectangle, a scroll view's viewport: never a tile cut at its edge while a smaller
  // one would do. Below it the grid grows past the parent as it would without.
  void SetMinCellSize(Vec2 size);
  // The cell size in use: the set one, or smaller to fit the parent.
  Vec2 CellInUse() const;
  int ColumnsFor(float width) const;

 private:
  int ColumnsFor(float width, Vec2 cell) const;

  Vec2 m_CellSize{100, 100};
  Vec2 m_MinCellSize;
  Vec2 m_Spacing;
  int m_Columns = 0;
};

}  // namespace engine
