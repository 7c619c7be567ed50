#include "simulation/path/PathOpenQueue.h"

#include <stdexcept>

namespace AILib {

PathOpenQueue::PathOpenQueue(size_t cells)
    : mHeap(64, kPastEnd), mGrowAt((64 - 12) / 4), mPosition(cells, 0), mWaiting(cells, 0) {}

void PathOpenQueue::Grow() {
  mHeap.resize(mHeap.size() * 2, kPastEnd);
  mGrowAt = (mHeap.size() - 12) / 4;
}

void PathOpenQueue::ThrowEmpty() {
  throw std::out_of_range("PathOpenQueue::Pop on an empty queue");
}

void PathOpenQueue::RewriteAll(int32_t cell, int32_t key) {
  const uint64_t entry = Entry(cell, key);
  const uint32_t wanted = static_cast<uint32_t>(cell);
  // The walk ends at the cell's last waiting entry. It reads four entries a step: the slots from the count
  // on hold kPastEnd, which is no cell's, and the list is longer than the count by more than three.
  uint32_t left = mWaiting[static_cast<size_t>(cell)];
  uint64_t* const heap = mHeap.data();
  for (size_t i = 0; left != 0 && i < mCount; i += 4) {
    const auto hit = [&](size_t k) { return static_cast<unsigned>(CellOf(heap[k]) == wanted); };
    if ((hit(i) | hit(i + 1) | hit(i + 2) | hit(i + 3)) == 0) continue;
    for (size_t k = i; k < i + 4 && left != 0; ++k) {
      if (CellOf(heap[k]) != wanted) continue;
      heap[k] = entry;
      --left;
    }
  }
}

void PathOpenQueue::Clear() {
  for (size_t i = 0; i < mCount; ++i) {
    mWaiting[CellOf(mHeap[i])] = 0;
    mHeap[i] = kPastEnd;
  }
  mCount = 0;
}

std::vector<int32_t> PathOpenQueue::Cells() const {
  std::vector<int32_t> cells;
  cells.reserve(mCount);
  for (size_t i = 0; i < mCount; ++i)
    cells.push_back(static_cast<int32_t>(CellOf(mHeap[i])));
  return cells;
}

}  // namespace AILib
