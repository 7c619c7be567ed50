/*
 * Advances two clocks per frame, one by the clamped real step and one by that step times the
 * scale, which is never negative.
 */
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) {
  m_TimeScale = std::max(scale, 0.0f);
}

void Time::BeginFrame(float unscaledSeconds) {
  m_UnscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, kMaxDeltaTime);
  m_DeltaTime = m_UnscaledDeltaTime * m_TimeScale;
  m_UnscaledTime += m_UnscaledDeltaTime;
  m_Time += m_DeltaTime;
  ++m_FrameCount;
}

}  // namespace engine
