#pragma once

#include <cstdint>

#include "simulation/math/SovoFloat.h"

namespace AILib {

class SovoContextObject;

// A context's clock: fixed ticks, and simulated seconds summed in fixed point, so that two runs with the same
// inputs hold bit-identical clocks. A context runs at most one simulated day.
class _SovoTime {
 public:
  // One tick of sec_Delta seconds. Reaching 86,400 s fails an assertion with an empty message.
  void Update(SovoFloat sec_Delta);
  // Counts the tick towards the time during which the battle loop ran unpaused.
  void UpdateATB() { m_TimeSecond_ATBUnpaused += m_DeltaTimeSecond_Smooth; }
  // Back to tick 0; the pause flag and the unpaused battle time are kept.
  void Reset();

  bool Pause() const { return m_Pause; }
  void SetPause(bool pause) { m_Pause = pause; }
  int32_t TickCount() const { return m_Frame; }
  SovoFloat DeltaTime_Smooth() const { return m_DeltaTimeSecond_Smooth; }
  SovoFloat Time_Smooth() const { return m_TimeSecond_Smooth; }
  SovoFloat Time_ATBUnpaused() const { return m_TimeSecond_ATBUnpaused; }
  SovoFloat Time_Server() const { return m_TimeSecond_Server; }

 private:
  bool m_Pause = false;
  int32_t m_Frame = 0;
  SovoFloat m_DeltaTimeSecond_Smooth;
  SovoFloat m_TimeSecond_Smooth;
  SovoFloat m_TimeSecond_ATBUnpaused;
  SovoFloat m_TimeSecond_Server;
};

// Clock queries on a context handed out to the host.
class SovoTime {
 public:
  static SovoFloat Get_Time_Smooth(SovoContextObject* contextObj);
  static SovoFloat Get_Time_ATBUnpaused(SovoContextObject* contextObj);
  static int32_t GetTickCount(SovoContextObject* contextObj);
};

}  // namespace AILib
