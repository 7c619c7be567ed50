#include "simulation/path/PathOpenQueue.h"

#include <stdexcept>

namespace AILib {

PathOpenQueue::PathOpenQueue(size_t cells) : mHeap(64, kPastEnd), mPosition(cells, 0), mWaiting(cells, 0) {}

void PathOpenQueue::ThrowEmpty() {
  throw std::out_of_range("PathOpenQueue::Pop on an empty queue");
}

void PathOpenQueue::RewriteAll(int32_t cell, int32_t key) {
  const uint64_t entry = Entry(cell, key);
  // The walk ends at the cell's last waiting entry.
  uint32_t left = mWaiting[static_cast<size_t>(cell)];
  uint64_t* const heap = mHeap.data();
  for (size_t i = 0; left != 0 && i < mCount; ++i) {
    if (CellOf(heap[i]) != static_cast<uint32_t>(cell)) continue;
    heap[i] = entry;
    --left;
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
