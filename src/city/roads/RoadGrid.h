#pragma once

#include <cstdint>
#include <vector>

#include "city/roads/RoadFlag.h"

// A w x h grid of road cells indexed [x, y]. Copies are deep: every cell is its own record.
class RoadGrid {
 public:
  RoadGrid() = default;
  // Every cell a new record that knows its coordinates.
  RoadGrid(int32_t width, int32_t height);

  int32_t Width() const { return m_Width; }
  int32_t Height() const { return m_Height; }
  bool Empty() const { return m_Cells.empty(); }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
  // The cell at (x, y); throws std::out_of_range outside the grid.
  RoadFlag& At(int32_t x, int32_t y);
  const RoadFlag& At(int32_t x, int32_t y) const;

 private:
  int32_t m_Width = 0;
  int32_t m_Height = 0;
  std::vector<RoadFlag> m_Cells;  // [x * height + y]
};
