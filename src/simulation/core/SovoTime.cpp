/*
 * Advances a context's clock tick by tick and answers the host's clock queries by converting its
 * object to a context first.
 */
#include "simulation/core/SovoTime.h"

#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

// Must run before UpdateATB() in a tick, since that adds the delta stored here.
void _SovoTime::Update(SovoFloat sec_Delta) {
  ++m_Frame;
  m_DeltaTimeSecond_Smooth = sec_Delta;
  m_TimeSecond_Smooth += sec_Delta;
  m_TimeSecond_Server = m_TimeSecond_Smooth;
  // Checked after the fields have changed, so a failing tick is already counted when the exception
  // leaves.
  SovoDebug::Assert(m_TimeSecond_Smooth < 86400.0f, "");
}

void _SovoTime::Reset() {
  m_Frame = 0;
  m_DeltaTimeSecond_Smooth = SovoFloat::ZERO;
  m_TimeSecond_Smooth = SovoFloat::ZERO;
  m_TimeSecond_Server = SovoFloat::ZERO;
}

SovoFloat SovoTime::Get_Time_Smooth(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoTimeInstance().Time_Smooth();
}

SovoFloat SovoTime::Get_Time_ATBUnpaused(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoTimeInstance().Time_ATBUnpaused();
}

int32_t SovoTime::GetTickCount(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoTimeInstance().TickCount();
}

}  // namespace AILib
