#include "simulation/path/PathFinderFast.h"

#include <bit>
#include <cstdlib>
#include <stdexcept>

#include "simulation/core/SovoDebug.h"

namespace AILib {

std::string Point::ToString() const {
  return "x:" + std::to_string(mPosX) + " y:" + std::to_string(mPosY);
}

namespace {

bool IsPowerOfTwo(int32_t size) {
  return size > 0 && std::has_single_bit(static_cast<uint32_t>(size));
}

}  // namespace

PathFinderFast::PathFinderFast(const std::vector<int16_t>* grid, int32_t gridX, int32_t gridY)
    : mGrid(grid), mOpen(grid ? grid->size() : 0) {
  if (!grid) throw std::invalid_argument("Grid cannot be null");
  // The sides must fit the 16-bit node fields.
  if (!IsPowerOfTwo(gridX) || !IsPowerOfTwo(gridY) || gridX > 32768 || gridY > 32768)
    throw std::invalid_argument("Invalid Grid, size in X and Y must be power of 2");
  // Only square maps are searched.
  if (gridX != gridY) throw std::invalid_argument("Invalid Grid, size in X and Y must be equal");
  if (grid->size() != static_cast<size_t>(gridX) * static_cast<size_t>(gridY))
    throw std::invalid_argument("Invalid Grid, cells do not match its size");
  mGridX = static_cast<uint16_t>(gridX);
  mGridY = static_cast<uint16_t>(gridY);
  mGridYLog2 = static_cast<uint16_t>(std::countr_zero(static_cast<uint32_t>(gridY)));
  const size_t cells = static_cast<size_t>(gridX) * static_cast<size_t>(gridY);
  mCalcGrid.assign(cells, PathFinderNodeFast{});
}

// The search proper, with the number of neighbour steps fixed so that the step loop unrolls, and the open
// queue's push and pop built into it rather than called.
template <int kDirections, int kSideLog2>
[[gnu::flatten]] void PathFinderFast::Search(int32_t endLocation, Point end) {
  // The loop below runs thousands of times a search. It works on raw pointers into arrays whose size is the
  // grid's, with every index checked against the grid's sides first, and keeps the settings, the markers and
  // the counter in locals, since the byte-sized status stores could otherwise alias any member.
  const int16_t* const costs = mGrid->data();
  PathFinderNodeFast* const nodes = mCalcGrid.data();
  const uint8_t openValue = mOpenNodeValue;
  const uint8_t closeValue = mCloseNodeValue;
  // The finder's sides are equal (its constructor refuses others).
  const int32_t gridX = kSideLog2 > 0 ? 1 << kSideLog2 : mGridX;
  const int32_t gridY = kSideLog2 > 0 ? 1 << kSideLog2 : mGridY;
  const int32_t yLog2 = kSideLog2 > 0 ? kSideLog2 : mGridYLog2;
  const int32_t yMask = gridY - 1;
  const int32_t estimate = mHEstimate;
  const int32_t diagonalExtra = mHeavyDiagonals ? 1 : 0;
  const int32_t searchLimit = mSearchLimit;
  int32_t closed = 0;
  while (mOpen.Count() > 0) {
    const int32_t location = mOpen.Pop();
    PathFinderNodeFast& node = nodes[location];
    if (node.Status == closeValue) continue;  // a stale duplicate
    const int32_t locationX = location >> yLog2;
    const int32_t locationY = location & yMask;

    if (location == endLocation) {
      node.Status = closeValue;
      mFound = true;
      break;
    }
    if (closed > searchLimit) break;

    const int32_t g = node.G;
    // One neighbour step: the cell at nextLocation, (newX, newY), reached by step i.
    const auto relax = [&](int i, int32_t nextLocation, int32_t newX, int32_t newY) {
      const int16_t cost = costs[nextLocation];
      if (cost == 0) return;
      const int32_t newG = g + cost + (i > 3 ? diagonalExtra : 0);
      PathFinderNodeFast& next = nodes[nextLocation];
      // The close marker is always the open marker + 1: one test for "open or closed".
      const bool seen = static_cast<uint8_t>(next.Status - openValue) <= 1;
      if (seen && next.G <= newG) return;

      next.Parent = static_cast<uint8_t>(i);
      next.G = newG;
      next.Status = openValue;
      const int32_t newF = newG + estimate * (std::abs(newX - end.mPosX) + std::abs(newY - end.mPosY));
      // Entries of this cell still waiting compare by its new F from now on, where they stand. Only a cell
      // opened or closed this search can have entries waiting: the queue starts each search empty, and a
      // cell is marked open whenever it is pushed.
      if (seen && mOpen.Waiting(nextLocation)) mOpen.KeyChanged(nextLocation, newF);
      mOpen.Push(nextLocation, newF);
    };
    if (locationX > 0 && locationY > 0 && locationX < gridX - 1 && locationY < gridY - 1) {
      // All eight neighbours of a cell off the border are on the grid: each is a fixed offset away.
#pragma GCC unroll 8
      for (int i = 0; i < kDirections; ++i)
        relax(i, location + ((mDirection[i][0] << yLog2) + mDirection[i][1]), locationX + mDirection[i][0],
              locationY + mDirection[i][1]);
    } else {
#pragma GCC unroll 8
      for (int i = 0; i < kDirections; ++i) {
        // Unsigned 16-bit steps: one step left of column 0 lands far outside the grid.
        const uint16_t newX = static_cast<uint16_t>(locationX + mDirection[i][0]);
        const uint16_t newY = static_cast<uint16_t>(locationY + mDirection[i][1]);
        if (newX >= gridX || newY >= gridY) continue;
        relax(i, (newX << yLog2) + newY, newX, newY);
      }
    }

    ++closed;
    node.Status = closeValue;
  }
  mCloseNodeCounter = closed;
}

const std::vector<PathFinderNode>* PathFinderFast::FindPath(Point start, Point end) {
  SovoDebug::Assert(mFormula == HeuristicFormula::Manhattan && !mPunishChangeDirection && !mTieBreaker,
                    "path finder setting not supported");
  const auto inGrid = [this](Point p) {
    return p.mPosX >= 0 && p.mPosY >= 0 && p.mPosX < mGridX && p.mPosY < mGridY;
  };
  SovoDebug::Assert(inGrid(start) && inGrid(end), "path cell outside the map");

  mFound = false;
  mStopped = false;
  mCloseNodeCounter = 0;
  mOpenNodeValue = static_cast<uint8_t>(mOpenNodeValue + 2);
  mCloseNodeValue = static_cast<uint8_t>(mCloseNodeValue + 2);
  mOpen.Clear();
  mClose.clear();

  const int32_t startLocation = Index(start.mPosX, start.mPosY);
  const int32_t endLocation = Index(end.mPosX, end.mPosY);
  PathFinderNodeFast& first = mCalcGrid[static_cast<size_t>(startLocation)];
  first.G = 0;
  first.Parent = kOwnParent;
  first.Status = mOpenNodeValue;
  mOpen.Push(startLocation, mHEstimate);

  if (!mDiagonals)
    Search<4, 0>(endLocation, end);
  else if (mGridYLog2 == kBattleSideLog2)
    Search<8, kBattleSideLog2>(endLocation, end);
  else
    Search<8, 0>(endLocation, end);

  if (!mFound) {
    mStopped = true;
    return nullptr;
  }

  // Walk the parents back from the end to the start, which is its own parent. A chain longer than the grid
  // could only come from corrupted costs; it fails rather than loops.
  const size_t maxLength = mCalcGrid.size();
  int32_t x = end.mPosX;
  int32_t y = end.mPosY;
  for (;;) {
    const size_t at = static_cast<size_t>(Index(x, y));
    const PathFinderNodeFast& cell = mCalcGrid[at];
    const bool own = cell.Parent == kOwnParent;
    const int32_t parentX = own ? x : x - mDirection.at(cell.Parent)[0];
    const int32_t parentY = own ? y : y - mDirection.at(cell.Parent)[1];
    // Every node of the chain got its G this search, when its F was G plus the estimate to the end; the
    // start's F is the estimate alone.
    const int32_t f =
        own ? mHEstimate : cell.G + mHEstimate * (std::abs(x - end.mPosX) + std::abs(y - end.mPosY));
    mClose.push_back(PathFinderNode{f, cell.G, 0, x, y, parentX, parentY});
    if (own) break;
    SovoDebug::Assert(mClose.size() <= maxLength, "path loop");
    x = parentX;
    y = parentY;
  }
  mStopped = true;
  return &mClose;
}

}  // namespace AILib
