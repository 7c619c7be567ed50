#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/path/PathOpenQueue.h"
#include "simulation/path/PathPoint.h"

namespace AILib {

// One cell of a found path with its costs and its parent cell.
struct PathFinderNode {
  int32_t F = 0;
  int32_t G = 0;
  int32_t H = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t PX = 0;
  int32_t PY = 0;
};

TORV_ENUM(HeuristicFormula, int32_t, Manhattan = 1);

// The settings every search is configured with, then the search itself.
class IPathFinder {
 public:
  virtual ~IPathFinder() = default;
  virtual void Formula(HeuristicFormula formula) = 0;
  virtual void Diagonals(bool diagonals) = 0;
  virtual void HeavyDiagonals(bool heavyDiagonals) = 0;
  virtual void HeuristicEstimate(int32_t estimate) = 0;
  virtual void PunishChangeDirection(bool punish) = 0;
  virtual void TieBreaker(bool tieBreaker) = 0;
  virtual void SearchLimit(int32_t limit) = 0;
  // The path from end to start, both included, or null when there is none within the limit. The list
  // belongs to the finder and is reused by its next search.
  virtual const std::vector<PathFinderNode>* FindPath(Point start, Point end) = 0;
};

// A* over a grid of 16-bit cell costs (0 impassable) whose sides are equal powers of two. The grid is the
// path map's own array, read in place. The work nodes are never cleared between searches: each search moves
// the open and closed markers on by 2 (wrapping at 8 bits), so a node counts as open or closed when its
// status equals the current marker, whichever search wrote it. The open queue holds duplicates in place of
// a decrease-key. All of this decides which of several equal paths is found, and found paths move units in
// replays, so none of it may change.
//
// Only the settings that the walk search uses are supported: Manhattan distance, no direction penalty and
// no tie breaker; FindPath refuses any other.
class PathFinderFast final : public IPathFinder {
 public:
  // The grid is x major: cell (x, y) is grid[x * gridY + y]. Throws std::invalid_argument for a null grid
  // or sides that are not powers of two; the finder also needs the two sides equal.
  PathFinderFast(const std::vector<int16_t>* grid, int32_t gridX, int32_t gridY);

  void Formula(HeuristicFormula formula) override { mFormula = formula; }
  void Diagonals(bool diagonals) override { mDiagonals = diagonals; }
  void HeavyDiagonals(bool heavyDiagonals) override { mHeavyDiagonals = heavyDiagonals; }
  void HeuristicEstimate(int32_t estimate) override { mHEstimate = estimate; }
  void PunishChangeDirection(bool punish) override { mPunishChangeDirection = punish; }
  void TieBreaker(bool tieBreaker) override { mTieBreaker = tieBreaker; }
  void SearchLimit(int32_t limit) override { mSearchLimit = limit; }
  const std::vector<PathFinderNode>* FindPath(Point start, Point end) override;

  // The status markers of the last search.
  uint8_t OpenNodeValue() const { return mOpenNodeValue; }
  uint8_t CloseNodeValue() const { return mCloseNodeValue; }
  // How many nodes the last search closed, counting every closing of a node closed twice.
  int32_t CloseNodeCounter() const { return mCloseNodeCounter; }
  bool Found() const { return mFound; }
  bool Stopped() const { return mStopped; }

 private:
  // A work node without its F: a node's F is always its G plus the estimate to the end (the start's the
  // estimate alone), so only the open queue keeps it, beside each waiting entry, and the found path works it
  // out again. The parent is a neighbour, so the node keeps only the step it was reached by (an index into
  // mDirection), which halves the node.
  struct PathFinderNodeFast {
    int32_t G = 0;
    uint8_t Status = 0;
    uint8_t Parent = kOwnParent;
  };
  // The parent step of the start, which is its own parent.
  static constexpr uint8_t kOwnParent = 8;

  // Runs the open queue until the end is closed (mFound) or the search limit is passed. With kSideLog2 above
  // 0 the grid's sides are 1 << kSideLog2, known when the search is built, so that the neighbours' offsets
  // and the border tests are constants; with 0 they are read from the finder. Both give the same search.
  template <int kDirections, int kSideLog2>
  void Search(int32_t endLocation, Point end);
  // The side of the battle's map, whose searches are built with it.
  static constexpr int kBattleSideLog2 = 6;
  // Work nodes are numbered as the cost grid's cells are, x major, so a node and its cost share an index.
  int32_t Index(int32_t x, int32_t y) const { return (x << mGridYLog2) + y; }

  const std::vector<int16_t>* mGrid;
  std::vector<PathFinderNodeFast> mCalcGrid;
  // Ordered as PriorityQueueB ordered by the nodes' F would be, with each entry's F kept beside it.
  PathOpenQueue mOpen;
  std::vector<PathFinderNode> mClose;
  uint16_t mGridX = 0;
  uint16_t mGridY = 0;
  uint16_t mGridYLog2 = 0;
  uint8_t mOpenNodeValue = 1;
  uint8_t mCloseNodeValue = 2;
  static constexpr std::array<std::array<int8_t, 2>, 8> mDirection = {
      {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

  HeuristicFormula mFormula = HeuristicFormula::Manhattan;
  bool mDiagonals = true;
  bool mHeavyDiagonals = false;
  int32_t mHEstimate = 2;
  bool mPunishChangeDirection = false;
  bool mTieBreaker = false;
  int32_t mSearchLimit = 2000;

  int32_t mCloseNodeCounter = 0;
  bool mFound = false;
  bool mStopped = true;
};

}  // namespace AILib
