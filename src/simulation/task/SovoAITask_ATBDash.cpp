/*
 * Joins a timed dash to the end of a timed walk. GetPosition leaves times before the end of the
 * walk to the base task; the first later time makes InitDashPosition call GetTargetPosition and
 * derive the dash's start, duration and facing from the spot found. Those values are then reused,
 * so a target that moves afterwards does not bend a dash under way.
 */
#include "simulation/task/SovoAITask_ATBDash.h"

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB.h"
#include "simulation/core/SovoContext.h"
#include "simulation/math/SovoCell.h"
#include "simulation/path/SovoPathManager.h"

namespace AILib {

namespace {

// The dash ends this many times the two half-sizes from the target's centre.
constexpr SovoFloat kDashSpotFactor = SovoFloat::FromRaw(5600);

// Half of the longer side: a 4 by 2 footprint gives 2.
SovoFloat HalfSize(const SovoAIBrain& brain) {
  return SovoFloat::Max(SovoWhole(brain.SizeX()) / SovoWhole(2), SovoWhole(brain.SizeZ()) / SovoWhole(2));
}

}  // namespace

SovoAITask_ATB_DashAction_Ready::SovoAITask_ATB_DashAction_Ready(SovoAIBrain_ATB& brain, eTaskSource source,
                                                                 eSovoAITask task,
                                                                 eATBTargetSearchMode targetSearchMode,
                                                                 int32_t attackIndex, int32_t attackCount)
    : SovoAITask_ATB_Action_Ready(brain, source, task, targetSearchMode, attackIndex, attackCount) {}

// Only the constructor arguments are carried over; the copy computes a dash of its own.
std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_DashAction_Ready::Duplicate() {
  auto task = std::make_shared<SovoAITask_ATB_DashAction_Ready>(
      m_MyBrain, eTaskSource::FromLocalBrain, m_ATBTask, m_TargetSearchMode, m_AttackIndex, m_NextActionId);
  task->Construct();
  return task;
}

SovoVector2 SovoAITask_ATB_DashAction_Ready::GetPosition(SovoFloat time) {
  const SovoFloat dashStart = m_TimeWhenTaskStarted_Smooth + m_PathWalkingTime;
  // Must run before m_DashTime is read below. With a task start of 10, a walk of 3 and a dash of
  // 2, times below 13 walk, 14 is halfway along the dash and 15 is its end.
  if (time >= dashStart) InitDashPosition();
  // Tested before the interpolation: a dash of no length is over at once.
  if (time >= dashStart + m_DashTime) return m_TargetDashPosition;
  if (time >= dashStart)
    return SovoVector2::Lerp(m_SourceDashPosition, m_TargetDashPosition, (time - dashStart) / m_DashTime);
  SovoVector2 next;
  bool lastPoint = false;
  return SovoAITask_ATB_Action_Ready::GetPosition(time, next, lastPoint);
}

void SovoAITask_ATB_DashAction_Ready::InitDashPosition() {
  if (m_InitDashPosition) return;
  m_InitDashPosition = true;
  // Comes first because the duration and the facing both need the end point.
  GetTargetPosition();
  m_SourceDashPosition = m_Points && !m_Points->empty() ? Dst() : m_PositionWhenTaskStarted;
  const SovoFloat speed =
      SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoConstants::DASH_SPEED());
  // Without a dash speed the monster is at the dash spot at once.
  m_DashTime = speed > SovoFloat::ZERO
                   ? SovoVector2::Distance(m_SourceDashPosition, m_TargetDashPosition) / speed
                   : SovoFloat::ZERO;
  SetDirection(m_TargetDashPosition - m_SourceDashPosition);
}

void SovoAITask_ATB_DashAction_Ready::GetTargetPosition() {
  if (!m_Target) return;
  // Half-sizes of 2 and 1 give a reach of 3, which the dash factor then scales.
  const SovoFloat reach = HalfSize(*m_Target) + HalfSize(m_MyBrain);
  const SovoVector2 away =
      (m_MyBrain.Position() - m_Target->Position()).normalized() * reach * kDashSpotFactor;
  const SovoVector2 spot = m_Target->Position() + away;
  const SovoPathManager& map = m_MyBrain.Context().SovoPathManagerInstance();
  const SovoMapPoint cell = map.GetMapPointFromPosition(spot, 0, 0);
  const std::optional<SovoMapPoint> free =
      map.GetFreeMapPoint(cell.x, cell.z, 1, 1, SovoPathManager::kFreeCellCost);
  if (!free) return;
  // The exact spot is kept when its own cell is free; only a substitute cell moves the dash end to
  // that cell's position.
  m_TargetDashPosition =
      free->x == cell.x && free->z == cell.z ? spot : map.GetPositionFromMapPoint(free->x, free->z, 1, 1);
}

}  // namespace AILib
