#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

namespace sandbox {

// The sandbox's time in Unix milliseconds: the system clock, moved by the control endpoints so that a
// scripted client and the sandbox agree on what "now" is.
class Clock {
 public:
  int64_t NowMs() const {
    std::lock_guard lock(m_Mutex);
    return (m_Fixed ? m_FixedMs : SystemMs()) + m_OffsetMs;
  }
  int64_t NowSeconds() const { return NowMs() / 1000; }

  // Time stands at ms until moved again (a driven client steps it frame by frame).
  void Set(int64_t ms) {
    std::lock_guard lock(m_Mutex);
    m_Fixed = true;
    m_FixedMs = ms;
    m_OffsetMs = 0;
  }
  void Skip(int64_t ms) {
    std::lock_guard lock(m_Mutex);
    m_OffsetMs += ms;
  }

 private:
  static int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }

  mutable std::mutex m_Mutex;
  bool m_Fixed = false;
  int64_t m_FixedMs = 0;
  int64_t m_OffsetMs = 0;
};

}  // namespace sandbox
