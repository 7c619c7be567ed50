// The agent's vertical motion: an extra height over the ground that the classes add to the mirrored
// position, for pop-ups when hit, falls and the arcs of flying projectiles.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/scene/Time.h"
#include "foundation/RandomMath.h"
#include "simulation/core/SovoTime.h"

namespace {

// std::tan takes radians, hence the conversion. 45 degrees gives 1, and the result grows without
// limit as the angle nears 90.
float TanDegrees(float degrees) {
  return std::tan(degrees * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

// Every start records both clocks first.
void SovoAILibOstraAgent::StartVerticalClocks() {
  // Both clocks are recorded because VerticalMovementPercentage picks one later, by
  // m_VerticalMovementTime. A start that skipped this would measure its progress from the start of
  // an earlier motion.
  m_VerticalMovementStartTime_AILib = AILib::SovoTime::Get_Time_Smooth(ContextObj());
  m_VerticalMovementStartTime_Agent = GetTime().Now();
}

// A round trip climbs by popupHeight and comes down to 0, not to the height it began at: from 3
// with a pop-up of 12 it peaks at 15 and lands at 0. A one-way trip ends at 15 and rests there. A
// callback still waiting from an earlier motion is replaced without being called.
void SovoAILibOstraAgent::HandleMonsterPopup(std::function<void()> callback, bool roundTrip,
                                             float popupHeight, float duration) {
  StartVerticalClocks();
  m_VerticalMovementTime = VerticalMovementTime::Agent;
  // Starting from the current height lets a hit taken in mid-air carry on from where the body is,
  // without a jump to the ground first.
  m_VerticalSourceHeight = m_VerticalHeight;
  if (roundTrip) {
    m_VerticalMovementType = VerticalMovementType::RoundTrip;
    m_VerticalCenterHeight = m_VerticalHeight + popupHeight;
    m_VerticalTargetHeight = 0;
  } else {
    m_VerticalMovementType = VerticalMovementType::OneWayTrip;
    m_VerticalTargetHeight = m_VerticalHeight + popupHeight;
  }
  m_VerticalMovementDuration = SovoFloat(duration);
  m_EndOfMovementCallBack = std::move(callback);
}

// Brings the body from its current height down to 0, taking over from a pop-up still under way,
// whose callback is dropped in favour of this one.
void SovoAILibOstraAgent::HandleMonsterPunchDown(std::function<void()> callback, float duration) {
  StartVerticalClocks();
  m_VerticalMovementTime = VerticalMovementTime::Agent;
  m_VerticalMovementType = VerticalMovementType::OneWayTrip;
  m_VerticalSourceHeight = m_VerticalHeight;
  m_VerticalTargetHeight = 0;
  m_VerticalCenterHeight = 0;
  m_VerticalMovementDuration = SovoFloat(duration);
  m_EndOfMovementCallBack = std::move(callback);
}

// Counts time without moving: NoTrip leaves the height alone in UpdateVerticalMovement. Once the
// time is up the type falls back to None, and from the next update the height follows
// m_VerticalTargetHeight, which is not set here.
void SovoAILibOstraAgent::HandleSimpleDurationByVerticalMovement(float duration) {
  StartVerticalClocks();
  m_VerticalMovementTime = VerticalMovementTime::AILib;
  m_VerticalMovementType = VerticalMovementType::NoTrip;
  m_VerticalMovementDuration = SovoFloat(duration);
}

// The sign of the angle picks the path: zero goes straight from one height to the other, positive
// makes an arc, negative stays at GROUND_HEIGHT. Heights come from the y of the two points, so
// they replace the agent's own height.
void SovoAILibOstraAgent::HandleTrajectoryVerticalMovement(engine::Vec3 startPos, engine::Vec3 endPos,
                                                           float angle, float duration) {
  StartVerticalClocks();
  m_VerticalMovementTime = VerticalMovementTime::AILib;
  m_VerticalMovementDuration = SovoFloat(duration);
  if (angle == 0) {
    m_VerticalMovementType = VerticalMovementType::OneWayTrip;
    m_VerticalMovementEaseType = kEaseLerp;
    m_VerticalSourceHeight = m_VerticalHeight = startPos.y;
    m_VerticalTargetHeight = endPos.y;
  } else if (angle > 0) {
    m_VerticalMovementType = VerticalMovementType::RoundTrip;
    m_VerticalSourceHeight = m_VerticalHeight = startPos.y;
    m_VerticalTargetHeight = endPos.y;
    const float horizontal = engine::Vec3{endPos.x - startPos.x, 0.0f, endPos.z - startPos.z}.Magnitude();
    // The peak lies above the mean of the two heights by half the ground distance times the
    // tangent. From y 2 to y 4, 10 apart at 45 degrees, that is 3 + 5 * 1 = 8.
    m_VerticalCenterHeight = (startPos.y + endPos.y) / 2 + horizontal / 2 * TanDegrees(angle);
  } else {
    m_VerticalMovementType = VerticalMovementType::Ground;
    m_VerticalSourceHeight = startPos.y;
    m_VerticalTargetHeight = m_VerticalHeight = GROUND_HEIGHT;
  }
}

// Flat simulation points carry no height, so the path starts and ends at the agent's current one,
// and with a zero angle it simply stays level. The three cases follow the same signs as in the
// overload for scene positions.
void SovoAILibOstraAgent::HandleTrajectoryVerticalMovement(AILib::SovoVector2 startPos,
                                                           AILib::SovoVector2 endPos, SovoFloat angle,
                                                           SovoFloat duration) {
  StartVerticalClocks();
  m_VerticalMovementTime = VerticalMovementTime::AILib;
  m_VerticalMovementDuration = duration;
  if (angle == SovoFloat::ZERO) {
    m_VerticalMovementType = VerticalMovementType::OneWayTrip;
    m_VerticalMovementEaseType = kEaseLerp;
    m_VerticalSourceHeight = m_VerticalTargetHeight = m_VerticalHeight;
  } else if (angle > SovoFloat::ZERO) {
    m_VerticalMovementType = VerticalMovementType::RoundTrip;
    m_VerticalSourceHeight = m_VerticalTargetHeight = m_VerticalHeight;
    const float distance = AILib::SovoVector2::Distance(startPos, endPos).floatValue();
    // Distance 10 at 45 degrees gives a peak of 5, counted from zero.
    m_VerticalCenterHeight = distance / 2 * TanDegrees(angle.floatValue());
  } else {
    m_VerticalMovementType = VerticalMovementType::Ground;
    // The source must be read before the next line overwrites m_VerticalHeight.
    m_VerticalSourceHeight = m_VerticalHeight;
    m_VerticalTargetHeight = m_VerticalHeight = GROUND_HEIGHT;
  }
}

// Returns a fraction, not a percentage, and lets it run past 1: 0.2 seconds into a 0.8 second
// motion gives 0.25. A duration of zero or less counts as finished, which also keeps it out of the
// division.
float SovoAILibOstraAgent::VerticalMovementPercentage() const {
  if (m_VerticalMovementDuration <= SovoFloat::ZERO) return 1;
  if (m_VerticalMovementTime == VerticalMovementTime::Agent)
    return (GetTime().Now() - m_VerticalMovementStartTime_Agent) / m_VerticalMovementDuration.floatValue();
  const SovoFloat elapsed =
      AILib::SovoTime::Get_Time_Smooth(ContextObj()) - m_VerticalMovementStartTime_AILib;
  return (elapsed / m_VerticalMovementDuration).floatValue();
}

void SovoAILibOstraAgent::UpdateVerticalMovement() {
  // With no motion the height is pinned to the last target on each call, so a height written from
  // elsewhere while idle does not last.
  if (m_VerticalMovementType == VerticalMovementType::None) {
    m_VerticalHeight = m_VerticalTargetHeight;
    return;
  }
  const float p = VerticalMovementPercentage();
  // The clamped value makes a late frame land exactly on the target, while the raw one still tells
  // below that the time is up.
  const float q = std::clamp(p, 0.0f, 1.0f);
  switch (m_VerticalMovementType) {
    case VerticalMovementType::OneWayTrip:
      m_VerticalHeight = SovoLerpUtility::Ease(m_VerticalSourceHeight, m_VerticalTargetHeight, q,
                                               m_VerticalMovementEaseType);
      break;
    case VerticalMovementType::Ground:
      m_VerticalHeight = GROUND_HEIGHT;
      break;
    case VerticalMovementType::RoundTrip:
      // Each half of the time gets its own full 0 to 1 run: q = 0.25 is halfway through the climb,
      // q = 0.75 halfway through the fall. Both halves meet at the centre height, so there is no
      // jump at 0.5.
      m_VerticalHeight =
          q <= 0.5f
              ? SovoLerpUtility::EaseOutQuad(m_VerticalSourceHeight, m_VerticalCenterHeight, q * 2)
              : SovoLerpUtility::EaseInQuad(m_VerticalCenterHeight, m_VerticalTargetHeight, (q - 0.5f) * 2);
      break;
    case VerticalMovementType::NoTrip:
    case VerticalMovementType::None:
      break;
  }
  if (p >= 1) {
    // The callback is taken out and the type cleared before the call, so the callback may start a
    // new motion. Clearing afterwards would wipe that motion and its callback. The explicit null
    // is needed because a moved-from std::function has no specified content.
    std::function<void()> callback = std::move(m_EndOfMovementCallBack);
    m_EndOfMovementCallBack = nullptr;
    m_VerticalMovementType = VerticalMovementType::None;
    if (callback) callback();
  }
}
