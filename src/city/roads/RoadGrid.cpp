/*
 * Stores the cells column by column in one vector and checks coordinates before turning them into
 * an index.
 */
#include "city/roads/RoadGrid.h"

#include <algorithm>
#include <stdexcept>

RoadGrid::RoadGrid(int32_t width, int32_t height)
    : m_Width(std::max(width, 0)), m_Height(std::max(height, 0)) {
  m_Cells.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height));
  for (int32_t x = 0; x < m_Width; ++x) {
    for (int32_t y = 0; y < m_Height; ++y)
      At(x, y).Init(x, y);
  }
}

RoadFlag& RoadGrid::At(int32_t x, int32_t y) {
  // A y beyond the height could otherwise land silently in the next column.
  if (!Contains(x, y))
    throw std::out_of_range("Road cell (" + std::to_string(x) + "," + std::to_string(y) +
                            ") is outside the grid");
  // With a height of 10, cell (2, 3) is element 23.
  return m_Cells[static_cast<size_t>(x) * static_cast<size_t>(m_Height) + static_cast<size_t>(y)];
}

const RoadFlag& RoadGrid::At(int32_t x, int32_t y) const {
  return const_cast<RoadGrid*>(this)->At(x, y);
}
