#pragma once

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace AILib {

// A binary min-heap over a list (children of position i at 2i + 1 and 2i + 2) ordered by a three-way
// comparer. Elements move only on a strict difference, so among equal keys the heap's layout alone decides
// what comes out first. Path search results depend on that order, so the two sift loops are written out
// exactly and must not be replaced by a library heap.
// Comparer answers 1 when the first element is larger, -1 when it is smaller and 0 when they are equal; a
// function object of its own type saves the search a call through std::function per comparison.
template <class T, class Comparer = std::function<int(const T&, const T&)>>
class PriorityQueueB {
 public:
  explicit PriorityQueueB(Comparer comparer) : mComparer(std::move(comparer)) {}

  // Appends the item and lifts it while it is strictly smaller than its parent; returns its final position.
  int Push(T item) {
    InnerList.push_back(std::move(item));
    T* const heap = InnerList.data();
    size_t p = InnerList.size() - 1;
    while (p != 0) {
      const size_t parent = (p - 1) / 2;
      if (mComparer(heap[p], heap[parent]) >= 0) break;
      std::swap(heap[p], heap[parent]);
      p = parent;
    }
    return static_cast<int>(p);
  }

  // Takes the root; the last element goes to the root and sinks, left child tested before the right one.
  // The sinking element stays in hand and each child it passes moves up into the gap: the same tests and
  // the same layout as swapping it down step by step.
  T Pop() {
    if (InnerList.empty()) throw std::out_of_range("PriorityQueueB::Pop on an empty queue");
    T result = std::move(InnerList.front());
    if (InnerList.size() == 1) {
      InnerList.pop_back();
      return result;
    }
    T sinking = std::move(InnerList.back());
    InnerList.pop_back();
    // Every position below is checked against n, so the loop reads the list through its raw pointer.
    T* const heap = InnerList.data();
    const size_t n = InnerList.size();
    size_t p = 0;
    for (;;) {
      const size_t left = 2 * p + 1;
      const size_t right = 2 * p + 2;
      size_t next = p;
      const T* smaller = &sinking;
      if (left < n && mComparer(*smaller, heap[left]) > 0) {
        next = left;
        smaller = &heap[left];
      }
      if (right < n && mComparer(*smaller, heap[right]) > 0) next = right;
      if (next == p) break;
      heap[p] = std::move(heap[next]);
      p = next;
    }
    heap[p] = std::move(sinking);
    return result;
  }

  void Clear() { InnerList.clear(); }
  int Count() const { return static_cast<int>(InnerList.size()); }

  std::vector<T> InnerList;

 private:
  Comparer mComparer;
};

}  // namespace AILib
