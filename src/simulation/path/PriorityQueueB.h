#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace AILib {

// A binary min-heap over a list (children of position i at 2i + 1 and 2i + 2) ordered by the key that KeyOf
// gives each element. Elements move only on a strict difference of keys, so among equal keys the heap's
// layout alone decides what comes out first. Path search results depend on that order, so the two sift
// loops are written out exactly and must not be replaced by a library heap.
// Keys are read at the moment of each comparison: an element whose key was lowered while it waited is
// compared by its new key from then on, wherever it stands.
template <class T, class KeyOf>
class PriorityQueueB {
 public:
  explicit PriorityQueueB(KeyOf keyOf) : mKeyOf(std::move(keyOf)) {}

  // Appends the item and lifts it while its key is strictly smaller than its parent's; returns its final
  // position. The item stays in hand while each parent it passes moves down into the gap.
  int Push(T item) {
    InnerList.push_back(item);
    T* const heap = InnerList.data();
    const auto key = mKeyOf(item);
    size_t p = InnerList.size() - 1;
    while (p != 0) {
      const size_t parent = (p - 1) / 2;
      if (!(key < mKeyOf(heap[parent]))) break;
      heap[p] = std::move(heap[parent]);
      p = parent;
    }
    heap[p] = std::move(item);
    return static_cast<int>(p);
  }

  // Takes the root; the last element goes to the root and sinks below every child whose key is strictly
  // smaller than its own, taking the smaller of two children and the left one when both keys are equal.
  // The sinking element stays in hand and each child it passes moves up into the gap.
  T Pop() {
    if (InnerList.empty()) throw std::out_of_range("PriorityQueueB::Pop on an empty queue");
    T result = std::move(InnerList.front());
    if (InnerList.size() == 1) {
      InnerList.pop_back();
      return result;
    }
    T sinking = std::move(InnerList.back());
    InnerList.pop_back();
    // Every position below is checked against n, so the loop reads the list through its raw pointer. No key
    // changes during a pop, so the sinking element's key is read once.
    T* const heap = InnerList.data();
    const size_t n = InnerList.size();
    const auto sinkingKey = mKeyOf(sinking);
    size_t p = 0;
    for (size_t child = 1; child < n; child = 2 * p + 1) {
      auto childKey = mKeyOf(heap[child]);
      if (child + 1 < n) {
        // Which child is smaller is a coin toss for the processor: the hint makes the compiler select
        // rather than branch.
        const auto rightKey = mKeyOf(heap[child + 1]);
        child += __builtin_expect_with_probability(rightKey < childKey, 1, 0.5);
        childKey = std::min(childKey, rightKey);
      }
      if (!(childKey < sinkingKey)) break;
      heap[p] = std::move(heap[child]);
      p = child;
    }
    heap[p] = std::move(sinking);
    return result;
  }

  void Clear() { InnerList.clear(); }
  int Count() const { return static_cast<int>(InnerList.size()); }

  std::vector<T> InnerList;

 private:
  KeyOf mKeyOf;
};

}  // namespace AILib
