#pragma once

#include <array>

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// The grid overlay that follows the finger while a road is drawn: the six inner borders each way of the 7 x 7
// cells around a cell, under the stage root. Made on first use; hidden except while a finger draws.
class GridManager {
 public:
  static constexpr int GAP = 1;
  static constexpr int LINE_NUM = 12;
  static inline float LINE_LENGTH = 7;

  static GridManager& instance();

  bool visible() const;
  void setVisible(bool visible);
  // Centres the overlay on a cell: it covers (gridX - 3, gridY - 3) to (gridX + 3, gridY + 3).
  void SetCenterPos(int gridX, int gridY);
  engine::SceneObject* Grid() const { return mGrid.Get(); }
  float VisibleTimestamp() const { return mVisibleTimestamp; }

 private:
  GridManager() = default;
  // Builds the overlay when it is missing (first use, or its scene went away).
  void Init();

  std::array<engine::Ref<engine::SceneObject>, LINE_NUM> mLineObjs;
  engine::Ref<engine::SceneObject> mGrid;
  float mVisibleTimestamp = 0;
};
