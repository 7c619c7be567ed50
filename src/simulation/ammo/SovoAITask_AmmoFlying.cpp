/*
 * Computes where a projectile is and how much of its flight has passed, from the start time and
 * the record values copied on construction, so that both follow from the clock alone and no
 * position is stored.
 */
#include "simulation/ammo/SovoAITask_AmmoFlying.h"

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/core/SovoContext.h"

namespace AILib {

SovoAITask_AmmoFlying::SovoAITask_AmmoFlying(SovoAIBrain& brain, eTaskSource source, int32_t attackIndex,
                                             bool forward)
    : SovoAITask(brain, source),
      m_AttackIndex(attackIndex),
      m_TimeStart(brain.Context().SovoTimeInstance().Time_Smooth()),
      m_Forward(forward) {
  // For a brain that is no projectile, or has no record, the flight values keep their defaults.
  if (const auto* ammo = dynamic_cast<const SovoAIBrain_Ammo*>(&brain); ammo && ammo->AmmoParam()) {
    const AmmoParam& record = ammo->AmmoParam()->m_AmmoParam;
    m_Duration = record.m_Duration;
    m_AmmoSourcePosition = record.m_AmmoSourcePos;
    m_AmmoDir = record.m_AmmoDir;
    m_AmmoSpeed = record.m_Speed;
  }
}

eSovoAITask SovoAITask_AmmoFlying::GetSovoTask() const {
  if (!m_Forward) return eSovoAITask::AmmoFlyingBackward;
  return m_AttackIndex < 1 ? eSovoAITask::AmmoFlying : eSovoAITask::AmmoFlying_Combo2ndAttack;
}

SovoFloat SovoAITask_AmmoFlying::GetForwardFlyingPercentage(SovoFloat totalTime, SovoFloat timeStart,
                                                            SovoFloat timeNow) {
  if (totalTime < SovoFloat::ZERO) return SovoFloat::ZERO;
  const SovoFloat one(1.0f);
  if (totalTime == SovoFloat::ZERO) return one;
  const SovoFloat share = (timeNow - timeStart) / totalTime;
  return share > one ? one : share;
}

SovoFloat SovoAITask_AmmoFlying::ForwardFlyingPercentage() const {
  return GetForwardFlyingPercentage(m_Duration, m_TimeStart, Time_Smooth());
}

SovoFloat SovoAITask_AmmoFlying::FlyingPercentage() const {
  return m_Forward ? ForwardFlyingPercentage() : SovoFloat(1.0f) - ForwardFlyingPercentage();
}

// Times outside the flight are held at its ends. From (0, 0) along (1, 0) at speed 4 for 2
// seconds, the position is (4, 0) after 1 second and stays (8, 0) from 2 seconds on.
SovoVector2 SovoAITask_AmmoFlying::GetPosition(SovoFloat time) {
  if (time <= m_TimeStart) return m_AmmoSourcePosition;
  if (time >= m_TimeStart + m_Duration) return m_AmmoSourcePosition + (m_AmmoDir * m_Duration) * m_AmmoSpeed;
  return m_AmmoSourcePosition + (m_AmmoDir * (time - m_TimeStart)) * m_AmmoSpeed;
}

}  // namespace AILib
