/*
 * Supplies two variants of the walk before an action by replacing where it goes and when it has
 * gone far enough. The ranger task picks a free spot on a ring around its target in InitDst, and
 * IsDistanceOkFromTarget then measures against the ring that was chosen. The loot task walks to
 * the monster's target spot and measures against that. In both, InitDst has to run before the
 * distance test means anything.
 */
#include "simulation/task/SovoAITask_ATBRangerLoot.h"

#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/path/SovoPathManager.h"

namespace AILib {

// --- ranger distance ------------------------------------------------------------------------------------

std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_RangerDistance::Follower(int32_t attackIndex,
                                                                                     int32_t nextActionId) {
  // The unchecked cast requires the brain to be a SovoAIBrain_ATB_Monster; InitDst relies on the
  // same.
  auto& monster = static_cast<SovoAIBrain_ATB_Monster&>(m_MyBrain);
  std::shared_ptr<SovoAITask_ATB_Action_Ready> task;
  // The flag is used up here: the first follower after an input may step away again, and later
  // ones are plain ready tasks until the flag is set anew.
  if (monster.FirstTaskAfterInput()) {
    monster.SetFirstTaskAfterInput(false);
    task = std::make_shared<SovoAITask_ATB_RangerDistance>(m_MyBrain, eTaskSource::FromLocalBrain, m_ATBTask,
                                                           m_TargetSearchMode, attackIndex, nextActionId);
  } else {
    task = std::make_shared<SovoAITask_ATB_Action_Ready>(m_MyBrain, eTaskSource::FromLocalBrain, m_ATBTask,
                                                         m_TargetSearchMode, attackIndex, nextActionId);
  }
  task->Construct();
  return task;
}

std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_RangerDistance::GetNextReadyTask(
    int32_t nextActionId) {
  return Follower(m_AttackIndex + 1, nextActionId);
}

std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_RangerDistance::Duplicate() {
  // Keeps the attack index, where GetNextReadyTask adds one. The duplicate can be a plain ready
  // task, so callers cannot count on getting the same type back.
  return Follower(m_AttackIndex, m_NextActionId);
}

bool SovoAITask_ATB_RangerDistance::InitDst() {
  auto& monster = static_cast<SovoAIBrain_ATB_Monster&>(m_MyBrain);
  if (monster.MovementDuration() > SovoFloat::ZERO) return false;
  SovoDebug::Assert(m_Target != nullptr, "ranger distance without a target");
  // Stands as the destination if no ring offers a spot.
  m_Dst = m_Target->BattleGridPosition();
  const std::shared_ptr<CATBActionParam> param = monster.GetCurActionParam(0);
  m_RangerCastRange = param ? param->m_ATBActionParam.m_BasicActionParam.CastRange() : SovoFloat::ZERO;
  // A missing action parameter and a cast range of zero both fall back to the monster's attack
  // range.
  if (m_RangerCastRange == SovoFloat::ZERO) m_RangerCastRange = monster.AttackRange();
  const SovoFloat minimum = SovoConstants::RANGER_DISTANCE_MIN();
  const SovoFloat maximum = SovoConstants::RANGER_DISTANCE_MAX();
  // Widest first: factors of 0.5 and 1 with a cast range of 8 give rings of 8, 6 and 4.
  const SovoFloat rings[] = {maximum * m_RangerCastRange,
                             (minimum + maximum) * SovoFloat(0.5f) * m_RangerCastRange,
                             minimum * m_RangerCastRange};
  for (SovoFloat ring : rings) {
    // Leaving before the assignment keeps m_DistanceToMove at the ring that had the spot, which
    // IsDistanceOkFromTarget needs.
    if (m_AvailablePositionFound) break;
    m_DistanceToMove = ring;
    TryPosition(m_DistanceToMove);
  }
  return true;
}

// Tries four spots in a fixed order: +x, -x, +z, -z. The first one that passes wins, even if a
// later one is nearer to the monster.
void SovoAITask_ATB_RangerDistance::TryPosition(SovoFloat distanceToMove) {
  if (m_AvailablePositionFound) return;
  const SovoVector2 target = m_Target->BattleGridPosition();
  const SovoVector2 offsets[] = {{distanceToMove, SovoFloat::ZERO},
                                 {-distanceToMove, SovoFloat::ZERO},
                                 {SovoFloat::ZERO, distanceToMove},
                                 {SovoFloat::ZERO, -distanceToMove}};
  for (SovoVector2 offset : offsets) {
    TryPositionAt(target + offset);
    if (m_AvailablePositionFound) return;
  }
}

void SovoAITask_ATB_RangerDistance::TryPositionAt(SovoVector2 dstBeforeClamp) {
  SovoContext& context = m_MyBrain.Context();
  const SovoVector2 dst = SovoUtility::ClampBattleGrid(context, dstBeforeClamp);
  // A spot changed by the clamp would no longer lie on the ring, so it is refused rather than
  // moved.
  if (dst != dstBeforeClamp) return;
  if (SovoUtility::AnyWallOnTheWay(context, dst, m_Target->BattleGridPosition(), m_Target)) return;
  SovoWallManager& walls = context.SovoWallManagerInstance();
  // The connection to the monster's own position matters only when the walls split the space.
  if (!walls.IsSpaceAllConnected() && !walls.IsConnected(dst, m_MyBrain.BattleGridPosition())) return;
  const SovoFloat sq = (dst - m_MyBrain.Position()).sqrMagnitude();
  // TryPosition stops at the first hit, so its search compares against the starting value 250000:
  // the spot must be less than 500 away.
  if (!(sq < m_SqrDstDistanceFromMe)) return;
  SovoPathManager& map = context.SovoPathManagerInstance();
  const SovoMapPoint cell = map.GetMapPointFromPosition(dst, 1, 1);
  if (map.IsAreaOutsideAllowedArea(cell.x, cell.z, 1, 1, context.ATB_MAP_SIZE_X(),
                                   context.ATB_MAP_SIZE_Z()) ||
      map.GetMapId(cell.x, cell.z) != map.GetDefaultMapValue())
    return;
  m_Dst = dst;
  m_SqrDstDistanceFromMe = sq;
  m_AvailablePositionFound = true;
}

// The test asks for distance, not closeness, because the walk leads away from the target. With a
// ring of 6, a monster at 3 has to walk (9 against 36) and one at 7 may stay (49). Exactly 6 does
// not pass, so the chosen spot itself is not in range and the path keeps its end. Without a spot
// each position passes, and no path is planned.
bool SovoAITask_ATB_RangerDistance::IsDistanceOkFromTarget(SovoVector2 battleGridPos) {
  if (!m_AvailablePositionFound) return true;
  return (battleGridPos - m_Target->BattleGridPosition()).sqrMagnitude() >
         m_DistanceToMove * m_DistanceToMove;
}

// --- loot -----------------------------------------------------------------------------------------------

std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_Loot::GetNextReadyTask(int32_t) {
  SovoDebug::Fail("no next");
}

// Unlike the ranger task's duplicate, this one keeps its type.
std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_Loot::Duplicate() {
  auto task = std::make_shared<SovoAITask_ATB_Loot>(m_MyBrain, eTaskSource::FromLocalBrain, m_ATBTask,
                                                    m_TargetSearchMode, m_AttackIndex, m_NextActionId);
  task->Construct();
  return task;
}

bool SovoAITask_ATB_Loot::InitDst() {
  m_Dst = SovoUtility::ClampBattleGrid(m_MyBrain.Context(), m_MyBrain.TargetSpot());
  return true;
}

// Squares are compared, which needs no root: with an offset of 2, a position 1.5 away passes as
// 2.25 against 4, and one exactly 2 away does not.
bool SovoAITask_ATB_Loot::IsDistanceOkFromTarget(SovoVector2 battleGridPos) {
  return (battleGridPos - m_Dst).sqrMagnitude() < SovoConstants::LOOT_OFFSET * SovoConstants::LOOT_OFFSET;
}

}  // namespace AILib
