#pragma once

#include <cstdint>

namespace engine {

// The scene's clock. Everything that moves reads it, and only the frame loop advances it, so a test or the
// scripted driver controls time by choosing each frame's length.
class Time {
 public:
  // Seconds of game time: they stop while the time scale is 0.
  float Now() const { return m_Time; }
  float DeltaTime() const { return m_DeltaTime; }
  // Seconds of real time, unaffected by the time scale.
  float UnscaledNow() const { return m_UnscaledTime; }
  float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
  // Frames begun since the clock started; the first frame is number 1.
  int64_t FrameCount() const { return m_FrameCount; }

  float TimeScale() const { return m_TimeScale; }
  // Negative values count as 0.
  void SetTimeScale(float scale);

  // Frames per second the main loop aims at; 0 or less runs as fast as it can.
  int TargetFrameRate() const { return m_TargetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }

  // A frame never counts as longer than this, so a stall does not make everything jump.
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

  // Starts a frame that took `unscaledSeconds` of real time.
  void BeginFrame(float unscaledSeconds);

 private:
  float m_Time = 0;
  float m_DeltaTime = 0;
  float m_UnscaledTime = 0;
  float m_UnscaledDeltaTime = 0;
  float m_TimeScale = 1;
  int64_t m_FrameCount = 0;
  int m_TargetFrameRate = 30;
};

}  // namespace engine
