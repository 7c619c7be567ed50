#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AILib {

// The path finder's open queue: the heap of PriorityQueueB, with the same list, the same sift rules and so
// the same order of every push and pop, but each entry carries its cell's key beside it. PriorityQueueB reads
// a key through the cell at every comparison, two dependent loads a level of a pop; here a level is one
// load. In exchange the queue must hear of every change of a waiting cell's key (KeyChanged), which it
// writes into each of that cell's waiting entries where they stand, so that every comparison sees the key
// that reading it in place would give, and nothing moves. Cells are numbered 0 .. cells - 1.
class PathOpenQueue {
 public:
  explicit PathOpenQueue(size_t cells);

  // Appends the cell with its key and lifts it while its key is strictly smaller than its parent's; returns
  // its final position.
  int Push(int32_t cell, int32_t key) {
    if (mCount > mGrowAt) Grow();
    // Raw pointers: the list is sized above and the positions and counts are the grid's size, and these two
    // loops run thousands of times a search (the build's library checks would test every access).
    uint64_t* const heap = mHeap.data();
    uint32_t* const position = mPosition.data();
    const uint64_t entry = Entry(cell, key);
    // The slot after the new last one already holds kPastEnd, as every slot from the count on does.
    size_t p = mCount++;
    while (p != 0) {
      const size_t parent = (p - 1) / 2;
      const uint64_t above = heap[parent];
      if (!(entry < (above & kKeyBits))) break;
      heap[p] = above;
      position[CellOf(above)] = static_cast<uint32_t>(p);
      p = parent;
    }
    heap[p] = entry;
    position[static_cast<size_t>(cell)] = static_cast<uint32_t>(p);
    ++mWaiting.data()[static_cast<size_t>(cell)];
    return static_cast<int>(p);
  }
  // Takes the root; the last entry goes to the root and sinks below every child whose key is strictly
  // smaller than its own, taking the smaller of two children and the left one when both keys are equal.
  // Throws std::out_of_range on an empty queue.
  int32_t Pop() {
    if (mCount == 0) ThrowEmpty();
    uint64_t* const heap = mHeap.data();
    uint32_t* const position = mPosition.data();
    const uint64_t result = heap[0];
    const size_t n = --mCount;
    const uint64_t sinking = heap[n];
    heap[n] = kPastEnd;
    --mWaiting.data()[CellOf(result)];
    if (n == 0) return static_cast<int32_t>(CellOf(result));
    // A child is taken only when its key is strictly smaller than the sinking one's; of two children the
    // right one only when its key is strictly smaller than the left one's. Every slot from the count on holds
    // kPastEnd, never smaller, and the list is kept over four times as long as the count, so a step reads
    // a node's two children and their four children at once without bounds tests and the sinking entry goes
    // down two levels for one wait on memory. Nor does the loop test for the list's end: p is always below
    // the count, so the six slots a step reads lie within 4 * count + 2, and a left child at or past the
    // count is kPastEnd, which ends the sift as surely as the count would.
    const uint64_t sinkingKey = sinking & kKeyBits;
    size_t p = 0;
    for (size_t child = 1;; child = 2 * p + 1) {
      const uint64_t left = heap[child];
      const uint64_t right = heap[child + 1];
      const uint64_t* const below = heap + 2 * child + 1;
      const uint64_t leftLeft = below[0], leftRight = below[1], rightLeft = below[2], rightRight = below[3];
      const bool takeRight = right < (left & kKeyBits);
      child += takeRight;
      const uint64_t smaller = takeRight ? right : left;
      if (!(smaller < sinkingKey)) break;
      heap[p] = smaller;
      position[CellOf(smaller)] = static_cast<uint32_t>(p);
      p = child;
      const uint64_t nextLeft = takeRight ? rightLeft : leftLeft;
      const uint64_t nextRight = takeRight ? rightRight : leftRight;
      const bool nextTakeRight = nextRight < (nextLeft & kKeyBits);
      const uint64_t nextSmaller = nextTakeRight ? nextRight : nextLeft;
      if (!(nextSmaller < sinkingKey)) break;
      heap[p] = nextSmaller;
      position[CellOf(nextSmaller)] = static_cast<uint32_t>(p);
      p = 2 * p + 1 + nextTakeRight;
    }
    heap[p] = sinking;
    position[CellOf(sinking)] = static_cast<uint32_t>(p);
    return static_cast<int32_t>(CellOf(result));
  }
  // Whether the cell has an entry waiting. The cell must be one of the grid's (as in every call here:
  // the search asks only of cells it has stepped onto), which is why the look-up is not checked.
  bool Waiting(int32_t cell) const { return mWaiting.data()[static_cast<size_t>(cell)] != 0; }
  // The cell's key is now key: every waiting entry of the cell takes it, in place. The cell must be one of
  // the grid's.
  void KeyChanged(int32_t cell, int32_t key) {
    const size_t at = mPosition.data()[static_cast<size_t>(cell)];
    // A cell's position is written whenever one of its entries moves, so with a single entry waiting it is
    // that entry's unless an entry that has left since wrote it last. A position below the count is inside
    // the list.
    if (mWaiting.data()[static_cast<size_t>(cell)] == 1 && at < mCount &&
        CellOf(mHeap.data()[at]) == static_cast<uint32_t>(cell))
      mHeap.data()[at] = Entry(cell, key);
    else
      RewriteAll(cell, key);
  }
  void Clear();
  int Count() const { return static_cast<int>(mCount); }
  // The waiting cells in list order, as PriorityQueueB's InnerList holds them.
  std::vector<int32_t> Cells() const;

 private:
  // An entry: the key, made unsigned with its order kept, in the high half and the cell in the low half. A
  // key comparison is one comparison of an entry with the other entry's high half.
  static uint64_t Entry(int32_t cell, int32_t key) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(key) ^ 0x80000000u) << 32) |
           static_cast<uint32_t>(cell);
  }
  static uint32_t CellOf(uint64_t entry) { return static_cast<uint32_t>(entry); }
  static constexpr uint64_t kKeyBits = 0xFFFFFFFF00000000ull;
  // Above every entry: the slot after the last entry holds it, so that a left child without a right one
  // reads a right child it never takes.
  static constexpr uint64_t kPastEnd = ~0ull;

  [[noreturn]] static void ThrowEmpty();
  // Doubles the list, keeping kPastEnd in every new slot, and moves mGrowAt on.
  void Grow();
  // Writes the key into every waiting entry of the cell.
  void RewriteAll(int32_t cell, int32_t key);

  // The list, with kPastEnd in every slot from mCount on and at least 4 * mCount + 8 slots.
  std::vector<uint64_t> mHeap;
  size_t mCount = 0;
  // The largest count at which a push leaves the list as it is, (slots - 12) / 4: a push grows it when
  // 4 * (mCount + 1) + 8, what the list needs once the push has added its entry, would pass its size.
  size_t mGrowAt = 0;
  // Each cell's position when it has one waiting entry (with more, KeyChanged looks them up).
  std::vector<uint32_t> mPosition;
  // How many entries each cell has waiting.
  std::vector<uint32_t> mWaiting;
};

}  // namespace AILib
