#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "simulation/core/SovoContext.h"

// A tick driver: owns one simulation context and turns frame time into ticks of 0.02 s. The live driver
// advances the simulation itself; the replay driver feeds a recorded replay text back into it. The bridge
// holds one at a time; whoever runs the current scene calls Update once a frame with the frame's scaled time.
class SovoPlatform {
 public:
  static constexpr float kTickSeconds = 0.02f;
  // Below this count a frame catches up as many ticks as its time allows; from it on, one tick a frame.
  static constexpr int64_t kCatchUpTickLimit = 108001;

  SovoPlatform();
  virtual ~SovoPlatform();
  SovoPlatform(const SovoPlatform&) = delete;
  SovoPlatform& operator=(const SovoPlatform&) = delete;

  // Adds the frame's time and runs the ticks that are due; nothing at all while paused.
  void Update(float frameSeconds);

  virtual bool ShouldTick() = 0;
  // Whether this driver's battle is over as far as the driver can tell.
  virtual bool GameEnd() = 0;
  virtual void Tick() = 0;
  // Called at the end of the bridge's Reset.
  virtual void OnReset() {}

  // The simulation's four log callbacks and the table library's three.
  virtual void Log(const std::string& text);
  virtual void LogWarning(const std::string& text);
  virtual void LogError(const std::string& text);
  virtual void LogGameResult(const std::string& text);

  AILib::SovoContextObject* ContextObj() const { return m_ContextObj.get(); }
  int64_t TickCount() const { return m_TickCount; }
  bool Pause() const { return m_Pause; }
  void SetPause(bool pause) { m_Pause = pause; }
  float ElapsedTime() const { return m_ElapsedTime; }

 protected:
  std::unique_ptr<AILib::SovoContextObject> m_ContextObj;
  bool m_Pause = false;
  int64_t m_TickCount = 0;
  float m_ElapsedTime = 0;
};

// Runs the simulation live: in the city modes and in battles, where the player's choices go in as recorded
// inputs. A tick that fails stops this driver's simulation for good and sends one bug report with the
// recording so far; the interludes keep being levelled.
class SovoPlatform_GamePlay : public SovoPlatform {
 public:
  bool ShouldTick() override;
  // True while less than an hour of frame time has gone by.
  bool GameEnd() override;
  void Tick() override;

  bool Exception() const { return m_Exception; }

 private:
  bool m_Exception = false;
};

// Plays a recorded replay text back, keeping simulated time level with frame time. Replay texts come from
// other players: a record that fails stops the replay with one log line, and the stream counts as ended.
class SovoPlatform_Replay : public SovoPlatform {
 public:
  explicit SovoPlatform_Replay(std::string replayText);

  bool ShouldTick() override;
  // True once the stream has no more records, or failed.
  bool GameEnd() override;
  void Tick() override;
  // Starts the replay; its text begins with the recorded initialisation.
  void OnReset() override;

  bool Failed() const { return m_Failed; }

 private:
  void Fail(const std::string& what);

  std::string m_ReplayText;
  bool m_Init = false;    // the roads have been rebuilt
  bool m_Failed = false;  // a record failed; nothing more is played
};

// Checks a replay on the device before it is sent; it has no checks, so every result goes out with an empty
// parsed report.
class LocalReplayValidater {
 public:
  static std::string ValidateReplay(const std::string& replay);
};
