/*
 * Measures the children of rows, columns and grids and sets their rectangles. Sizes travel
 * upwards: SizesOf gets a child's minimum, preferred size and stretch weight, which for a nested
 * group means calling its Measure. Positions travel downwards: Arrange fits the group's own
 * rectangle if told to, divides the room and hands each child to Place. Arrange reads the group's
 * current rectangle, so an outer group has to be arranged before the groups inside it. Setters
 * move nothing themselves and only mark the layout dirty.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Axis 0 is x and 1 is y, so `1 - axis` is the cross axis and one routine can serve both rows and
// columns.
float Axis(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

// Shares out `room` along one axis: minimums first, then towards the preferred sizes, then by weight.
std::vector<float> Distribute(const std::vector<LayoutSizes>& sizes, int axis, float room) {
  // The totals have to be complete before any size is worked out, as each child's share depends on
  // all of them. A preferred size below the minimum counts as the minimum.
  float minTotal = 0, preferredTotal = 0, flexTotal = 0;
  for (const LayoutSizes& s : sizes) {
    minTotal += Axis(s.min, axis);
    preferredTotal += std::max(Axis(s.min, axis), Axis(s.preferred, axis));
    flexTotal += Axis(s.flexible, axis);
  }
  std::vector<float> result;
  for (const LayoutSizes& s : sizes) {
    float min = Axis(s.min, axis);
    float preferred = std::max(min, Axis(s.preferred, axis));
    float size = min;
    // With minimums 50 and 50 and preferred sizes 100 and 200, a room of 400 leaves 100 to spare,
    // which weights 1 and 3 split into 125 and 275. If no child has a weight, the spare room is
    // not handed out here and ArrangeLine aligns the children within it.
    if (room >= preferredTotal) {
      size = preferred;
      if (flexTotal > 0) size += (room - preferredTotal) * Axis(s.flexible, axis) / flexTotal;
    } else if (room > minTotal && preferredTotal > minTotal) {
      size = min + (preferred - min) * (room - minTotal) / (preferredTotal - minTotal);
    }
    result.push_back(size);
  }
  return result;
}

// Lines children up along one axis (0: a row, 1: a column).
void ArrangeLine(LayoutGroup& group, RectTransform& rect, int axis, std::vector<RectTransform*> children,
                 const std::function<void(RectTransform&, float, float, Vec2)>& place) {
  Vec4 pad = group.Padding();
  RectTransform::Rect own = rect.GetRect();
  // Padding is left, bottom, right, top in x, y, z, w: Place offsets by x from the left edge and
  // by w from the top.
  Vec2 inner{own.width - pad.x - pad.z, own.height - pad.y - pad.w};
  std::vector<LayoutSizes> sizes;
  for (RectTransform* child : children)
    sizes.push_back(LayoutGroup::SizesOf(child->Object()));
  // The check for no children matters because size() - 1 is unsigned and would wrap round to a
  // huge number.
  float gaps = children.empty() ? 0 : group.Gap() * static_cast<float>(children.size() - 1);
  std::vector<float> lengths = Distribute(sizes, axis, Axis(inner, axis) - gaps);
  float used = gaps;
  float flex = 0;
  for (size_t i = 0; i < lengths.size(); ++i)
    used += lengths[i], flex += Axis(sizes[i].flexible, axis);
  int column = static_cast<int>(group.ChildAlignment()) % 3;
  int row = static_cast<int>(group.ChildAlignment()) / 3;
  float leftover = std::max(0.0f, Axis(inner, axis) - used);
  float share = axis == 0 ? column * 0.5f : row * 0.5f;
  // Weighted children have already taken up the spare room, so alignment only applies without
  // them. With 300 inside and 200 used, start, centre and end alignment begin at 0, 50 and 100.
  float along = flex > 0 ? 0 : leftover * share;
  int cross = 1 - axis;
  float crossShare = axis == 0 ? row * 0.5f : column * 0.5f;
  for (size_t i = 0; i < children.size(); ++i) {
    float crossRoom = Axis(inner, cross);
    // Stretched children fill the cross axis but do not go below their minimum. The others keep
    // their preferred size within limits, and the upper limit is raised to the minimum because
    // std::clamp needs ordered bounds: room 40, minimum 50 and preferred 80 give 50.
    float crossSize = group.StretchChildren()
                          ? std::max(crossRoom, Axis(sizes[i].min, cross))
                          : std::clamp(Axis(sizes[i].preferred, cross), Axis(sizes[i].min, cross),
                                       std::max(crossRoom, Axis(sizes[i].min, cross)));
    // A child larger than the room starts at the near edge and overflows only on the far side.
    float crossAt = std::max(0.0f, crossRoom - crossSize) * crossShare;
    Vec2 size;
    SetAxis(size, axis, lengths[i]);
    SetAxis(size, cross, crossSize);
    float x = axis == 0 ? along : crossAt;
    float y = axis == 0 ? crossAt : along;
    place(*children[i], x, y, size);
    along += lengths[i] + group.Gap();
  }
}

// Adds sizes up along the axis and takes the largest across it, then adds padding and gaps: a row
// with children 100 and 50 wide, a gap of 10 and 5 of padding on either side prefers 170. The
// stretch weight is the largest among the children, so a nested group stretches as its most eager
// child would.
LayoutSizes MeasureLine(const LayoutGroup& group, int axis) {
  LayoutSizes total;
  std::vector<RectTransform*> children = group.LayoutChildren();
  int cross = 1 - axis;
  for (RectTransform* child : children) {
    LayoutSizes s = LayoutGroup::SizesOf(child->Object());
    SetAxis(total.min, axis, Axis(total.min, axis) + Axis(s.min, axis));
    SetAxis(total.preferred, axis,
            Axis(total.preferred, axis) + std::max(Axis(s.min, axis), Axis(s.preferred, axis)));
    SetAxis(total.min, cross, std::max(Axis(total.min, cross), Axis(s.min, cross)));
    SetAxis(total.preferred, cross, std::max(Axis(total.preferred, cross), Axis(s.preferred, cross)));
    total.flexible.x = std::max(total.flexible.x, s.flexible.x);
    total.flexible.y = std::max(total.flexible.y, s.flexible.y);
  }
  float gaps = children.empty() ? 0 : group.Gap() * static_cast<float>(children.size() - 1);
  Vec4 pad = group.Padding();
  Vec2 padding{pad.x + pad.z, pad.y + pad.w};
  SetAxis(padding, axis, Axis(padding, axis) + gaps);
  total.min = total.min + padding;
  total.preferred = total.preferred + padding;
  return total;
}

}  // namespace

void LayoutElement::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_IgnoreLayout", m_IgnoreLayout).Add("m_MinWidth", m_MinWidth).Add("m_MinHeight", m_MinHeight);
  fields.Add("m_PreferredWidth", m_PreferredWidth).Add("m_PreferredHeight", m_PreferredHeight);
  fields.Add("m_FlexibleWidth", m_FlexibleWidth).Add("m_FlexibleHeight", m_FlexibleHeight);
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  m_IgnoreLayout = ignore, MarkDirty();
}
void LayoutElement::SetMinSize(Vec2 size) {
  m_MinWidth = size.x, m_MinHeight = size.y, MarkDirty();
}
void LayoutElement::SetPreferredSize(Vec2 size) {
  m_PreferredWidth = size.x, m_PreferredHeight = size.y, MarkDirty();
}
void LayoutElement::SetFlexible(Vec2 weights) {
  m_FlexibleWidth = weights.x, m_FlexibleHeight = weights.y, MarkDirty();
}
void LayoutElement::MarkDirty() const {
  if (RectTransform* rect = Object().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

// A negative value keeps what was measured, while 0 is a real override. Each value is applied on
// its own, so the preferred size may end up below the minimum; Distribute and MeasureLine raise
// it.
LayoutSizes LayoutElement::Apply(LayoutSizes measured) const {
  if (m_MinWidth >= 0) measured.min.x = m_MinWidth;
  if (m_MinHeight >= 0) measured.min.y = m_MinHeight;
  if (m_PreferredWidth >= 0) measured.preferred.x = m_PreferredWidth;
  if (m_PreferredHeight >= 0) measured.preferred.y = m_PreferredHeight;
  if (m_FlexibleWidth >= 0) measured.flexible.x = m_FlexibleWidth;
  if (m_FlexibleHeight >= 0) measured.flexible.y = m_FlexibleHeight;
  return measured;
}

void LayoutGroup::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Gap", m_Gap).Add("m_Padding", m_Padding).Add("m_ChildAlignment", m_ChildAlignment);
  fields.Add("m_StretchChildren", m_StretchChildren).Add("m_FitContent", m_FitContent);
}

// Enabling or disabling changes how SizesOf measures this object, so an outer group's result can
// change as well as the group's own children.
void LayoutGroup::OnEnable() {
  MarkDirty();
}
void LayoutGroup::OnDisable() {
  MarkDirty();
}

void LayoutGroup::MarkDirty() const {
  if (RectTransform* rect = Object().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

void LayoutGroup::SetGap(float gap) {
  m_Gap = gap, MarkDirty();
}
void LayoutGroup::SetPadding(Vec4 padding) {
  m_Padding = padding, MarkDirty();
}
void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  m_ChildAlignment = alignment, MarkDirty();
}
void LayoutGroup::SetStretchChildren(bool stretch) {
  m_StretchChildren = stretch, MarkDirty();
}
void LayoutGroup::SetFitContent(bool fit) {
  m_FitContent = fit, MarkDirty();
}

// Adds a RectTransform if the object has none, so a call can change the object although the method
// is const.
RectTransform& LayoutGroup::Rect() const {
  RectTransform* rect = Object().GetComponent<RectTransform>();
  if (!rect) rect = &Object().AddComponent<RectTransform>();
  return *rect;
}

// Both Measure and Arrange take their children from here, which keeps the measured size and the
// placed children in step. The order is that of the scene object's children, and it decides the
// order along the line or through the grid.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  for (SceneObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    if (const LayoutElement* element = child->GetComponent<LayoutElement>();
        element && element->IgnoreLayout())
      continue;
    children.push_back(rect);
  }
  return children;
}

// The first match decides: an enabled group, then an enabled label, then the authored size of the
// rectangle. A LayoutElement is applied last, so its values win over any of them. Groups call this
// for their children from Measure, so the call descends through nested groups.
LayoutSizes LayoutGroup::SizesOf(const SceneObject& object) {
  LayoutSizes sizes;
  if (const LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) {
    sizes = group->Measure();
  } else if (const Label* label = object.GetComponent<Label>(); label && label->Enabled()) {
    // Text never clips: its whole unwrapped line is the minimum unless it may wrap.
    Vec2 preferred = *label->PreferredSize();
    // A wrapping label may get as narrow as it must, but its height is taken at the width it has
    // now. A text 300 wide that currently breaks into four lines of 30 gives a minimum of 0 by 120
    // and a preferred size of 300 by 120.
    if (label->Wrap()) {
      float width = object.GetComponent<RectTransform>()->GetRect().width;
      sizes.min = {0, label->PreferredSizeFor(width).y};
      sizes.preferred = {preferred.x, sizes.min.y};
    } else {
      sizes.min = sizes.preferred = preferred;
    }
  } else if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
    sizes.min = sizes.preferred = rect->AuthoredSize();
  }
  if (const LayoutElement* element = object.GetComponent<LayoutElement>(); element && element->Enabled()) {
    sizes = element->Apply(sizes);
  }
  return sizes;
}

// Takes x rightwards and yDown downwards from the padded top left corner. Both anchors are pinned
// to the parent's top left, so y comes out negative. With padding 10 left and 8 top, x 20, yDown
// 0, size 100 by 40 and a centred pivot, the position is 80, -28.
void LayoutGroup::Place(RectTransform& child, float x, float yDown, Vec2 size) const {
  child.SetAnchors({0, 1}, {0, 1});
  child.SetLayoutSize(size);
  child.ApplyAnchors();
  Vec2 pivot = child.Pivot();
  child.SetAnchoredPosition(
      {m_Padding.x + x + pivot.x * size.x, -(m_Padding.w + yDown) - (1 - pivot.y) * size.y});
}

void RowLayout::Arrange() {
  // The width has to be fitted first, because ArrangeLine divides up whatever width the rectangle
  // has at that moment. Measure includes padding and gaps, so after fitting the children have room
  // for their preferred widths.
  if (m_FitContent) Rect().SetSizeWithCurrentAnchors(0, Measure().preferred.x);
  ArrangeLine(*this, Rect(), 0, LayoutChildren(),
              [this](RectTransform& child, float x, float y, Vec2 size) { Place(child, x, y, size); });
}

LayoutSizes RowLayout::Measure() const {
  return MeasureLine(*this, 0);
}

void ColumnLayout::Arrange() {
  // Fits the height only; the width stays as given and is the cross room for the children.
  if (m_FitContent) Rect().SetSizeWithCurrentAnchors(1, Measure().preferred.y);
  ArrangeLine(*this, Rect(), 1, LayoutChildren(),
              [this](RectTransform& child, float x, float y, Vec2 size) { Place(child, x, y, size); });
}

LayoutSizes ColumnLayout::Measure() const {
  return MeasureLine(*this, 1);
}

void GridLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields.Add("m_CellSize", m_CellSize).Add("m_Spacing", m_Spacing).Add("m_Columns", m_Columns);
  fields.Add("m_MinCellSize", m_MinCellSize);
}

void GridLayout::SetCellSize(Vec2 size) {
  m_CellSize = size, MarkDirty();
}
void GridLayout::SetSpacing(Vec2 spacing) {
  m_Spacing = spacing, MarkDirty();
}
void GridLayout::SetColumns(int columns) {
  // 0 means that the count follows from the width, and negative numbers are treated the same way.
  m_Columns = std::max(0, columns), MarkDirty();
}

void GridLayout::SetMinCellSize(Vec2 size) {
  m_MinCellSize = size, MarkDirty();
}

int GridLayout::ColumnsFor(float width) const {
  return ColumnsFor(width, CellInUse());
}

// Takes the cell as an argument so that CellInUse can try out sizes; the other overload calls
// CellInUse and would recurse.
int GridLayout::ColumnsFor(float width, Vec2 cell) const {
  if (m_Columns > 0) return m_Columns;
  float inner = width - m_Padding.x - m_Padding.z;
  float step = cell.x + m_Spacing.x;
  // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 inside with cells
  // of 100 and spacing 10 gives 330 / 110 = 3 columns. A width too small for a single cell still
  // gives one column.
  return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + m_Spacing.x) / step))) : 1;
}

// Returns the largest tried cell with which all children fit the parent's height, or the set size
// when no smaller minimum height is given or the parent has no rectangle. Only the height of
// m_MinCellSize is read. Six cells of 100 by 100 in a width of 300 and a height of 150, without
// spacing or padding, shrink to 75, where four columns and two rows fit.
Vec2 GridLayout::CellInUse() const {
  const SceneObject* parent = Object().Parent();
  const RectTransform* view = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (m_MinCellSize.y <= 0 || m_MinCellSize.y >= m_CellSize.y || m_CellSize.y <= 0 || !view)
    return m_CellSize;
  const auto count = static_cast<int>(LayoutChildren().size());
  const float width = Object().GetComponent<RectTransform>()->GetRect().width;
  const float roomY = view->GetRect().height - m_Padding.y - m_Padding.w + m_Spacing.y;
  // Whole pixels of height from the set size down, the width in proportion.
  for (float height = m_CellSize.y; height > m_MinCellSize.y; height -= 1) {
    const Vec2 cell{m_CellSize.x * height / m_CellSize.y, height};
    const int columns = ColumnsFor(width, cell);
    const int rows = static_cast<int>(std::floor(roomY / (cell.y + m_Spacing.y)));
    // The division rounds up: seven children in three columns need (7 + 2) / 3 = 3 rows. Columns
    // are counted anew for each height, as narrower cells may put more in a row.
    if ((count + columns - 1) / columns <= rows) return cell;
  }
  // Nothing fitted, so the smallest cell is used and the grid is taller than its parent.
  return {m_CellSize.x * m_MinCellSize.y / m_CellSize.y, m_MinCellSize.y};
}

LayoutSizes GridLayout::Measure() const {
  auto count = static_cast<int>(LayoutChildren().size());
  const Vec2 cell = CellInUse();
  int columns = ColumnsFor(Object().GetComponent<RectTransform>()->GetRect().width, cell);
  int rows = count > 0 ? (count + columns - 1) / columns : 0;
  // Counts only columns that hold a child, so two children in a grid of four columns measure two
  // cells wide. An empty grid is still one cell wide, but has no rows.
  int shownColumns = std::min(columns, std::max(count, 1));
  Vec2 size{m_Padding.x + m_Padding.z + shownColumns * cell.x + std::max(0, shownColumns - 1) * m_Spacing.x,
            m_Padding.y + m_Padding.w + rows * cell.y + std::max(0, rows - 1) * m_Spacing.y};
  // Minimum and preferred size are equal, so an outer row or column does not squeeze the grid
  // below its cells.
  return {size, size, {}};
}

void GridLayout::Arrange() {
  // Must come before the rectangle is read below. It changes only the grid's own height, while
  // CellInUse looks at the grid's width and the parent's height.
  if (m_FitContent) Rect().SetSizeWithCurrentAnchors(1, Measure().preferred.y);
  std::vector<RectTransform*> children = LayoutChildren();
  const RectTransform::Rect area = Rect().GetRect();
  const Vec2 cell = CellInUse();
  int columns = ColumnsFor(area.width, cell);
  // The block of cells sits in the room left over as the child alignment says, as a row's children do.
  const auto count = static_cast<int>(children.size());
  const int shownColumns = std::min(columns, std::max(count, 1));
  const int rows = count > 0 ? (count + columns - 1) / columns : 0;
  const float usedX = shownColumns * cell.x + std::max(0, shownColumns - 1) * m_Spacing.x;
  const float usedY = rows * cell.y + std::max(0, rows - 1) * m_Spacing.y;
  const float roomX = area.width - m_Padding.x - m_Padding.z;
  const float roomY = area.height - m_Padding.y - m_Padding.w;
  const int alignment = static_cast<int>(m_ChildAlignment);
  // The alignment gives none, half or all of the spare room: 400 wide with three cells of 100 and
  // gaps of 10 leaves 80, so a centred block starts at 40. A block larger than the room starts at
  // 0.
  const float startX = std::max(0.0f, roomX - usedX) * (alignment % 3) * 0.5f;
  const float startY = std::max(0.0f, roomY - usedY) * (alignment / 3) * 0.5f;
  // Fills row by row: with three columns, child 7 goes to column 1 of row 2, counting from 0.
  // Every row begins at startX, so a short last row lines up with the columns above and is not
  // centred by itself.
  for (size_t i = 0; i < children.size(); ++i) {
    int column = static_cast<int>(i) % columns;
    int row = static_cast<int>(i) / columns;
    Place(*children[i], startX + column * (cell.x + m_Spacing.x), startY + row * (cell.y + m_Spacing.y),
          cell);
  }
}

TORV_ENGINE_COMPONENT(LayoutElement);
TORV_ENGINE_COMPONENT(RowLayout);
TORV_ENGINE_COMPONENT(ColumnLayout);
TORV_ENGINE_COMPONENT(GridLayout);

}  // namespace engine
