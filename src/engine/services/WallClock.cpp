#include "engine/services/WallClock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {

std::function<int64_t()>& Source() {
  static std::function<int64_t()> source;
  return source;
}

}  // namespace

int64_t WallClock::NowMilliseconds() {
  if (const auto& source = Source()) return source();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::NowSeconds() {
  int64_t ms = NowMilliseconds();
  // Floor, so that a time before 1970 still rounds towards the past.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void WallClock::SetSource(std::function<int64_t()> source) {
  Source() = std::move(source);
}

}  // namespace engine
