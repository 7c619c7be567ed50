#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The device's calendar clock, in Unix milliseconds: what the game reads for the date, server-adjusted times
// and seeds drawn from the time. It is the system clock unless a tool that runs the game on a virtual clock
// (the scripted player) installs a source of its own, so that the game and its server agree on "now".
class WallClock {
 public:
  static int64_t NowMilliseconds();
  static int64_t NowSeconds();
  // An empty source goes back to the system clock.
  static void SetSource(std::function<int64_t()> source);
};

}  // namespace engine
