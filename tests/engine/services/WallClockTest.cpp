/*
 * Checks that WallClock reads a replaceable source in milliseconds and whole seconds, and returns
 * to the system clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/services/WallClock.h"

namespace engine {
namespace {

TEST(WallClock, ReadsTheInstalledSourceAndGoesBackToTheSystemClock) {
  int64_t virtualNow = 1803891600123;
  WallClock::SetSource([&] { return virtualNow; });
  EXPECT_EQ(WallClock::NowMilliseconds(), 1803891600123);
  EXPECT_EQ(WallClock::NowSeconds(), 1803891600);
  virtualNow = -1;  // a moment before 1970 rounds towards the past
  // Plain integer division of -1 by 1000 would give 0.
  EXPECT_EQ(WallClock::NowSeconds(), -1);

  // The source refers to a local variable, so it has to go before the test returns.
  WallClock::SetSource({});
  using namespace std::chrono;
  int64_t system = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(WallClock::NowMilliseconds()), static_cast<double>(system), 5000.0);
}

}  // namespace
}  // namespace engine
