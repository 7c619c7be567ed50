#pragma once

#include <cstdint>

namespace engine {

class Scene;

// Where the main loop reads the time: the machine's steady clock when playing, a hand-driven one in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since some fixed start; never goes back.
  virtual double Seconds() const = 0;
  virtual void SleepUntil(double seconds) = 0;
};

class SteadyClock final : public Clock {
 public:
  double Seconds() const override;
  void SleepUntil(double seconds) override;
};

// Moves only when told to; sleeping moves it to the wake-up time at once.
class ManualClock final : public Clock {
 public:
  double Seconds() const override { return m_Seconds; }
  void SleepUntil(double seconds) override;
  void Advance(double seconds);

 private:
  double m_Seconds = 0;
};

// Runs the scene's frames at its target frame rate on a clock: each frame waits for its turn, then takes as
// its length the real time since the last one.
class FrameLoop {
 public:
  FrameLoop(Scene& scene, Clock& clock);

  // Waits for the next frame's time and runs it; false once the scene asked to quit.
  bool Step();
  int64_t Frames() const { return m_Frames; }

 private:
  Scene& m_Scene;
  Clock& m_Clock;
  double m_Last;
  double m_Next;
  int64_t m_Frames = 0;
};

}  // namespace engine
