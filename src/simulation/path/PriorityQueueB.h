#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace AILib {

// A binary min-heap over a list (children of position i at 2i + 1 and 2i + 2) ordered by a comparer that
// answers, for two elements, 1 when the first is larger, -1 when it is smaller and 0 when they are equal.
// Elements move only on a strict difference, so among equal elements the heap's layout alone decides what
// comes out first. Path search results depend on that order, so the two sift loops are written out exactly
// and must not be replaced by a library heap. The comparer is asked at the moment of each comparison: an
// element whose key was lowered while it waited is compared by its new key from then on, wherever it stands.
//
// The path finder runs on PathOpenQueue, which keeps this queue's order with the keys beside the entries;
// this one is the plain form it is held against.
template <class T, class Comparer>
class PriorityQueueB {
 public:
  explicit PriorityQueueB(Comparer comparer) : mComparer(std::move(comparer)) {}

  // Appends the item and lifts it while it compares smaller than its parent; returns its final position.
  int Push(T item) {
    InnerList.push_back(item);
    size_t p = InnerList.size() - 1;
    while (p != 0) {
      const size_t parent = (p - 1) / 2;
      if (mComparer(InnerList[p], InnerList[parent]) >= 0) break;
      std::swap(InnerList[p], InnerList[parent]);
      p = parent;
    }
    return static_cast<int>(p);
  }

  // Takes the root; the last element goes to the root and sinks: it takes the left child when it compares
  // greater than it, then the right child when the element at the chosen place compares greater than that,
  // and stops when neither is taken. Throws std::out_of_range on an empty queue.
  T Pop() {
    if (InnerList.empty()) throw std::out_of_range("PriorityQueueB::Pop on an empty queue");
    T result = std::move(InnerList.front());
    InnerList.front() = std::move(InnerList.back());
    InnerList.pop_back();
    const size_t n = InnerList.size();
    size_t p = 0;
    for (;;) {
      size_t chosen = p;
      const size_t left = 2 * p + 1;
      const size_t right = 2 * p + 2;
      if (left < n && mComparer(InnerList[chosen], InnerList[left]) > 0) chosen = left;
      if (right < n && mComparer(InnerList[chosen], InnerList[right]) > 0) chosen = right;
      if (chosen == p) break;
      std::swap(InnerList[p], InnerList[chosen]);
      p = chosen;
    }
    return result;
  }

  void Clear() { InnerList.clear(); }
  int Count() const { return static_cast<int>(InnerList.size()); }

  std::vector<T> InnerList;

 private:
  Comparer mComparer;
};

// The path search's comparer: two cell indexes by the F of their work nodes, read from the array of every
// cell's F at the moment of the comparison.
class ComparePFNodeMatrix {
 public:
  explicit ComparePFNodeMatrix(const std::vector<int32_t>& matrix) : mMatrix(&matrix) {}
  int operator()(int32_t a, int32_t b) const {
    const int32_t fa = (*mMatrix)[static_cast<size_t>(a)];
    const int32_t fb = (*mMatrix)[static_cast<size_t>(b)];
    return fa > fb ? 1 : fa < fb ? -1 : 0;
  }

 private:
  const std::vector<int32_t>* mMatrix;
};

}  // namespace AILib
