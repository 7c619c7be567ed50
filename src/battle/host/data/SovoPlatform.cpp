/*
 * Drives the simulation from the host's frames: Update adds the frame time and calls Tick while
 * the driver's ShouldTick says one is due. The game-play driver compares its tick count with the
 * elapsed time, while the replay driver feeds recorded input until simulation time catches up or
 * the stream ends. Both catch exceptions thrown by the simulation's updates, log them and stop
 * updating it.
 */
#include "battle/host/data/SovoPlatform.h"

#include <exception>

#include "battle/host/data/HostServices.h"
#include "simulation/core/SovoTime.h"
#include "simulation/facade/SovoAILibInterface.h"

using AILib::SovoAILibInterface;
using Level = HostServices::eLogLevel;

namespace {

// Call this only inside a catch handler: the bare throw rethrows the exception being handled, and
// without one it ends the program.
std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void Cinematics() {
  if (const auto& update = HostServices::Current().updateCinematics) update();
}

}  // namespace

// Each driver creates its own context, so replacing the driver also replaces the context that the
// bridge hands out.
SovoPlatform::SovoPlatform() : m_ContextObj(SovoAILibInterface::CreateContext()) {}

SovoPlatform::~SovoPlatform() = default;

void SovoPlatform::Update(float frameSeconds) {
  if (m_Pause) return;  // paused time is lost, not deferred
  m_ElapsedTime += frameSeconds;
  while (ShouldTick()) {
    // Counted before Tick, so the first Tick sees 1; the replay driver's test for its second tick
    // relies on this.
    ++m_TickCount;
    Tick();
    if (m_TickCount >= kCatchUpTickLimit) break;
  }
}

void SovoPlatform::Log(const std::string& text) {
  HostServices::Current().Log(Level::Info, text);
}
void SovoPlatform::LogWarning(const std::string& text) {
  HostServices::Current().Log(Level::Warning, text);
}
void SovoPlatform::LogError(const std::string& text) {
  HostServices::Current().Log(Level::Error, text);
}
void SovoPlatform::LogGameResult(const std::string& text) {
  HostServices::Current().Log(Level::Info, text);
}

bool SovoPlatform_GamePlay::ShouldTick() {
  if (m_TickCount == 0) return true;  // the first tick runs with no time at all
  // The cast drops the unfinished part of a tick. With a tick of 0.1 seconds, 0.35 elapsed seconds
  // give a target of 3.
  const int64_t target = m_ElapsedTime > 0 ? static_cast<int64_t>(m_ElapsedTime / kTickSeconds) : 0;
  return m_TickCount < target;
}

bool SovoPlatform_GamePlay::GameEnd() {
  return m_ElapsedTime < 3600.0f;
}

// After a failure UpdateAI is not called again, but the cinematics still advance.
void SovoPlatform_GamePlay::Tick() {
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  if (!m_Exception && facade.GetPeerType(ContextObj()) == AILib::eSovoPeerType::SinglePlayer) {
    try {
      facade.UpdateAI(ContextObj());
    } catch (...) {
      // No stack trace is kept in this build; the line after the message stays empty.
      const std::string message = CurrentExceptionText() + "\r\n";
      LogError(message);
      m_Exception = true;
      std::string recording;
      // Fetching the recording can fail too. The inner catch lets the report go out anyway, with
      // an empty recording.
      try {
        recording = facade.RetrieveRecorded(ContextObj());
      } catch (...) {
        LogError("No recording to report: " + CurrentExceptionText());
      }
      if (const auto& send = HostServices::Current().sendBugReport)
        send("Exception When UpdateAI:\r\n" + message + "\r\n" + recording);
    }
  }
  Cinematics();
}

SovoPlatform_Replay::SovoPlatform_Replay(std::string replayText) : m_ReplayText(std::move(replayText)) {}

// A replay that cannot start is marked as failed, and ShouldTick then refuses every tick.
void SovoPlatform_Replay::OnReset() {
  try {
    SovoAILibInterface::Instance().StartReplay(ContextObj(), m_ReplayText);
  } catch (...) {
    Fail(CurrentExceptionText());
  }
}

bool SovoPlatform_Replay::GameEnd() {
  // The failure flag is tested first, so the stream is not queried after a failure.
  return m_Failed || SovoAILibInterface::Instance().HasReplayStreamReachedEnd(ContextObj());
}

bool SovoPlatform_Replay::ShouldTick() {
  if (GameEnd()) return false;
  if (m_TickCount == 0) return true;
  // Replays follow the simulation's own clock, so ticks continue until it reaches the elapsed
  // time.
  return AILib::SovoTime::Get_Time_Smooth(ContextObj()).floatValue() < m_ElapsedTime;
}

void SovoPlatform_Replay::Tick() {
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  try {
    // The end-of-stream test below stops the loop for a recording that never reaches a simulation
    // tick.
    if (AILib::SovoTime::GetTickCount(ContextObj()) == 0) {
      // Everything recorded before the first simulation tick, and that tick, in the driver's first tick.
      while (AILib::SovoTime::GetTickCount(ContextObj()) == 0 &&
             !facade.HasReplayStreamReachedEnd(ContextObj()))
        facade.UpdateReplay(ContextObj());
      return;
    }
    // True from the driver's second tick on, and m_Init limits the road rebuild to one run.
    if (m_TickCount >= 2 && !m_Init) {
      if (const auto& rebuild = HostServices::Current().rebuildRoads) rebuild();
      m_Init = true;
    }
    facade.UpdateReplay(ContextObj());
    Cinematics();
  } catch (...) {
    Fail(CurrentExceptionText());
  }
}

void SovoPlatform_Replay::Fail(const std::string& what) {
  // Only the first failure is logged; later ones change nothing.
  if (m_Failed) return;
  m_Failed = true;
  LogError("Replay stopped: " + what);
}

std::string LocalReplayValidater::ValidateReplay(const std::string&) {
  return {};
}
