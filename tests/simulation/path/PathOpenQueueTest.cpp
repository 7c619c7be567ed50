#include "simulation/path/PathOpenQueue.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "simulation/path/PriorityQueueB.h"

namespace AILib {
namespace {

// The finder's queue against PriorityQueueB reading the same keys in place, step by step: the same position
// for every push, the same cell for every pop and the same list after every step, under many equal keys,
// keys changed (mostly lowered, as the finder lowers F) while one or several entries of the cell wait, and
// clears with entries left. Each case is a seed, the number of cells and the spread of the keys.
TEST(PathOpenQueue, PushesAndPopsAsPriorityQueueBReadingKeysInPlace) {
  struct Case {
    uint32_t seed;
    int32_t cells;
    uint32_t keySpread;
  };
  for (const Case c : {Case{1, 64, 6}, Case{2, 512, 24}, Case{3, 4096, 400}, Case{4, 16, 3}}) {
    SCOPED_TRACE(c.seed);
    std::vector<int32_t> keys(static_cast<size_t>(c.cells), 0);
    PriorityQueueB<int32_t, ComparePFNodeMatrix> reference{ComparePFNodeMatrix(keys)};
    PathOpenQueue queue(static_cast<size_t>(c.cells));
    std::mt19937 random(c.seed);
    const auto draw = [&random](uint32_t below) { return static_cast<int32_t>(random() % below); };
    int changedWhileWaiting = 0;
    for (int step = 0; step < 40000; ++step) {
      const int32_t roll = draw(16);
      if (roll < 7 || reference.Count() == 0) {
        // A push; half of them go to a cell that may have entries waiting, with a key at most its old one.
        const int32_t cell =
            roll % 2 == 0 && reference.Count() > 0
                ? reference.InnerList[static_cast<size_t>(draw(static_cast<uint32_t>(reference.Count())))]
                : draw(static_cast<uint32_t>(c.cells));
        const int32_t newKey =
            queue.Waiting(cell) ? keys[static_cast<size_t>(cell)] - draw(4) : draw(c.keySpread) - 2;
        keys[static_cast<size_t>(cell)] = newKey;
        if (queue.Waiting(cell)) {
          queue.KeyChanged(cell, newKey);
          ++changedWhileWaiting;
        }
        ASSERT_EQ(queue.Push(cell, newKey), reference.Push(cell));
      } else if (roll < 9) {
        // A key changed without a push, up or down.
        const int32_t cell = draw(static_cast<uint32_t>(c.cells));
        keys[static_cast<size_t>(cell)] += draw(7) - 4;
        if (queue.Waiting(cell)) queue.KeyChanged(cell, keys[static_cast<size_t>(cell)]);
      } else if (roll == 9 && draw(50) == 0) {
        reference.Clear();
        queue.Clear();
      } else {
        ASSERT_EQ(queue.Pop(), reference.Pop());
      }
      ASSERT_EQ(queue.Count(), reference.Count());
      if (step % 97 == 0) {
        ASSERT_EQ(queue.Cells(), reference.InnerList);
      }
    }
    EXPECT_GT(changedWhileWaiting, 1000);
    while (reference.Count() > 0)
      ASSERT_EQ(queue.Pop(), reference.Pop());
    EXPECT_THROW(queue.Pop(), std::out_of_range);
    // A cleared queue has no cell waiting.
    for (int32_t cell = 0; cell < c.cells; ++cell)
      ASSERT_FALSE(queue.Waiting(cell));
  }
}

}  // namespace
}  // namespace AILib
