/*
 * Paces and times the scene's frames against a clock that either sleeps the thread or simply moves
 * its own time.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/Scene.h"

namespace engine {

double SteadyClock::Seconds() const {
  using namespace std::chrono;
  // Fixed at the first call, so readings count from about zero.
  static const steady_clock::time_point s_Start = steady_clock::now();
  return duration<double>(steady_clock::now() - s_Start).count();
}

void SteadyClock::SleepUntil(double seconds) {
  double wait = seconds - Seconds();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void ManualClock::SleepUntil(double seconds) {
  m_Seconds = std::max(m_Seconds, seconds);
}

void ManualClock::Advance(double seconds) {
  m_Seconds += std::max(seconds, 0.0);
}

FrameLoop::FrameLoop(Scene& scene, Clock& clock)
    : m_Scene(scene), m_Clock(clock), m_Last(clock.Seconds()), m_Next(m_Last) {}

bool FrameLoop::Step() {
  if (m_Scene.QuitRequested()) return false;
  int rate = m_Scene.GetTime().TargetFrameRate();
  if (rate > 0) {
    double period = 1.0 / rate;
    // Stepping from the planned time, not from now, keeps small oversleeps from adding up. At rate
    // 50, a plan of 1.00 becomes 1.02; if now is 1.10, it becomes 1.10 with no wait.
    m_Next += period;
    double now = m_Clock.Seconds();
    // Running late: start again from now rather than rushing frames to catch up.
    if (m_Next < now) m_Next = now;
    m_Clock.SleepUntil(m_Next);
  }
  double now = m_Clock.Seconds();
  float length = static_cast<float>(now - m_Last);
  m_Last = now;
  m_Scene.Frame(length);
  ++m_Frames;
  return !m_Scene.QuitRequested();
}

}  // namespace engine
