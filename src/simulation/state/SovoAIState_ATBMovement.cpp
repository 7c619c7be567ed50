/*
 * Walks a monster along its action-ready task and decides when to cast, replan, rest or give up.
 * UpdateState spends the walking time, moves the monster if the next point is free, and then
 * passes the outcome to a movement logic picked by task type. The logic answers through the brain:
 * the handle flag passes the task back to be carried out, while the end flag finishes it, usually
 * with a successor already queued. Logics keep no task of their own but read the brain's current
 * one, which has to be an action-ready task whenever they are called.
 */
#include "simulation/state/SovoAIState_ATBMovement.h"
#include "simulation/core/SovoCast.h"

#include <string>

#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAvailableAction.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/task/SovoAITask_ATB.h"
#include "simulation/task/SovoAITask_ATBRangerLoot.h"

namespace AILib {

namespace {

// A target that moved less than this (squared) since the walk was planned is still followed on the old path.
const SovoFloat kTargetMovedSqr = SovoFloat(5.0f);
// A looter blocked this close (squared) to its spot, after half its walking time, gives the loot up.
const SovoFloat kLootNearSpotSqr = SovoFloat(16.0f);

}  // namespace

// --- the plain logic
// ----------------------------------------------------------------------------------------

SovoAITask_ATB_Action_Ready& SovoAIState_ATB_Ready_Movement::MovementLogic::CurrentTask() const {
  auto* task = SovoCast<SovoAITask_ATB_Action_Ready>(m_Brain.CurTask().get());
  SovoDebug::Assert(task != nullptr, "action ready task");
  return *task;
}

// The copy takes over the callbacks, so whoever waits for the original is served by its
// replacement. Without action parameters the function returns before the end flag is set, and the
// current walk goes on.
std::shared_ptr<SovoAITask_ATB_Action_Ready>
SovoAIState_ATB_Ready_Movement::MovementLogic::PushDuplicatedTask(SovoAITask_ATB_Action_Ready& task) {
  if (!m_Brain.GetCurActionParam(m_Brain.CurActionParamIndex())) return nullptr;
  std::shared_ptr<SovoAITask_ATB_Action_Ready> copy = task.Duplicate();
  copy->InheritCallBack(task);
  m_Brain.PushTask(copy);
  m_Brain.SetEndTaskFlag();
  return copy;
}

// The callbacks move to the tired task, so the turn is closed when the rest ends and not when the
// walk does.
void SovoAIState_ATB_Ready_Movement::MovementLogic::OnDurationMax() {
  auto tired = std::make_shared<SovoAITask_ATB>(m_Brain, eTaskSource::FromLocalBrain,
                                                eSovoAITask::ATB_Being_Tired_After_Movement);
  tired->InheritCallBack(CurrentTask());
  m_Brain.PushTask(tired);
  m_Brain.SetEndTaskFlag();
}

// The search mode of the old task is used again, so the new target is picked by the same rule as
// the lost one.
void SovoAIState_ATB_Ready_Movement::MovementLogic::OnTargetDestroyed() {
  SovoAITask_ATB_Action_Ready& task = CurrentTask();
  m_Brain.Retarget(task.TargetSearchMode());
  if (m_Brain.Target()) {
    m_Brain.SetFirstTaskAfterInput(true);
    PushDuplicatedTask(task);
    return;
  }
  // Nobody left to attack: the task ends as if done, and its callbacks end the turn.
  task.SetActionComplete(true);
  task.SetActionStarted(true);
  m_Brain.SetEndTaskFlag();
}

// The plain logic replans whether or not the blocked point was the last one, so it ignores the
// argument.
void SovoAIState_ATB_Ready_Movement::MovementLogic::OnSnapShotInfoFail(bool) {
  PushDuplicatedTask(CurrentTask());
  SovoDebug::LogWarning("path finding again for " + std::to_string(m_Brain.BrainId()));
}

// Being in range is not enough to cast: the monster must stand exactly on the task's destination.
// If it comes into range earlier, a copy of the task is planned from where it stands.
void SovoAIState_ATB_Ready_Movement::MovementLogic::OnDistanceOKFromTarget() {
  SovoAITask_ATB_Action_Ready& task = CurrentTask();
  if (m_Brain.Position() == task.Dst()) {
    m_Brain.SetHandleTaskFlag();
  } else {
    PushDuplicatedTask(task);
  }
}

void SovoAIState_ATB_Ready_Movement::MovementLogic::OnDistanceNotOkFromTarget(bool lastPoint) {
  SovoAITask_ATB_Action_Ready& task = CurrentTask();
  // Midway, the old path is kept while the target has hardly moved. A shift of (2, 0) is 4
  // squared, below 5, and the walk continues; (2, 2) gives 8 and a new plan. At the destination or
  // the last point, still out of range, it replans in any case.
  if (m_Brain.Position() != task.Dst() && !lastPoint) {
    SovoAIBrain* target = task.Target();
    if (!target) return;
    if ((target->Position() - task.TargetPositionWhenTaskStarted()).sqrMagnitude() < kTargetMovedSqr) return;
    m_Brain.SetPathFindingTime(SovoFloat::ZERO);
    PushDuplicatedTask(task);
    return;
  }
  PushDuplicatedTask(task);
}

// --- the ranger logic
// ---------------------------------------------------------------------------------------

void SovoAIState_ATB_Ready_Movement::MovementLogic_RangerDistance::OnDurationMax() {
  PushDuplicatedTask(CurrentTask());
  m_Brain.SetEndTaskFlag();
}

// --- the loot logic
// -----------------------------------------------------------------------------------------

void SovoAIState_ATB_Ready_Movement::MovementLogic_Loot::EndCurTask() {
  SovoAITask_ATB_Action_Ready& task = CurrentTask();
  task.SetActionComplete(true);
  task.SetActionStarted(true);
  m_Brain.SetEndTaskFlag();
  m_Brain.ClearActionParam();
  m_Brain.RemoveTask(eSovoAITask::ATB_Loot);
}

void SovoAIState_ATB_Ready_Movement::MovementLogic_Loot::AttackNearestEnemy() {
  // The negated side makes this search among the monster's opponents.
  SovoAIBrain* enemy =
      SovoUtility::FindNearestConnectedBrain(m_Brain.Context(), m_Brain.Position(), !m_Brain.Defense());
  if (!enemy) return;
  if (SovoAvailableActionData* data = m_Brain.GetActionDataOfType(eATBActionType::Combo);
      data && data->ActionParam()) {
    // A cast range of zero means the action sets none, and the monster's own attack range applies.
    SovoFloat range = data->ActionParam()->m_ATBActionParam.m_BasicActionParam.CastRange();
    if (range == SovoFloat::ZERO) range = m_Brain.AttackRange();
    if (SovoUtility::IsDistanceInRange(m_Brain.BattleGridPosition(), enemy->BattleGridPosition(), range)) {
      // The reference is taken before EndCurTask removes loot tasks from the brain, and it is
      // needed again for SetNextTask. The holder in UpdateState keeps the task alive until then.
      SovoAITask_ATB_Action_Ready& loot = CurrentTask();
      EndCurTask();
      m_Brain.SetTarget(enemy);
      m_Brain.SetTargetSpot(enemy->BattleGridPosition());
      m_Brain.PushAllActionParam(data->ActionParam());
      std::shared_ptr<SovoAITask_ATB_Action_Ready> attack = m_Brain.GetTaskForActionReady();
      // The loot task hands its turn-ending callbacks to the attack when it ends.
      loot.SetNextTask(attack);
      m_Brain.PushTask(attack);
    }
  }
  // The looter turns to the enemy even when it is out of range or no combo is available.
  m_Brain.SetDirection(enemy->BattleGridPosition() - m_Brain.BattleGridPosition());
}

void SovoAIState_ATB_Ready_Movement::MovementLogic_Loot::OnDistanceOKFromTarget() {
  EndCurTask();
  AttackNearestEnemy();
}

// The brain's target decides what comes next: if there is none after the attempt to attack, the
// plain logic takes over and replans. OnDurationMax and OnSnapShotInfoFail follow the same
// pattern.
void SovoAIState_ATB_Ready_Movement::MovementLogic_Loot::OnDistanceNotOkFromTarget(bool lastPoint) {
  if (lastPoint) AttackNearestEnemy();
  if (!m_Brain.Target()) MovementLogic::OnDistanceNotOkFromTarget(lastPoint);
}

void SovoAIState_ATB_Ready_Movement::MovementLogic_Loot::OnDurationMax() {
  AttackNearestEnemy();
  if (!m_Brain.Target()) MovementLogic::OnDurationMax();
}

void SovoAIState_ATB_Ready_Movement::MovementLogic_Loot::OnSnapShotInfoFail(bool lastPoint) {
  if (lastPoint) {
    AttackNearestEnemy();
  } else {
    SovoAITask_ATB_Action_Ready& task = CurrentTask();
    const SovoVector2 dst = task.Dst();
    // All three must hold: the spot itself is blocked, the looter is less than 4 units from it,
    // and more than half the walking time is used. At a distance of 3 (9 squared) with 6 of 10
    // spent it attacks; at exactly 4 it does not.
    if (!task.SnapShotInfoOk(dst) && (m_Brain.Position() - dst).sqrMagnitude() < kLootNearSpotSqr &&
        m_Brain.MovementDuration() > m_Brain.MovementDurationMax() / SovoFloat(2.0f))
      AttackNearestEnemy();
  }
  if (!m_Brain.Target()) MovementLogic::OnSnapShotInfoFail(false);
}

// --- the state
// ----------------------------------------------------------------------------------------------

SovoAIState_ATB_Ready_Movement::MovementLogic& SovoAIState_ATB_Ready_Movement::GetMovementLogic(
    SovoAIBrain_ATB_Monster& brain, const SovoAITask_ATB_Action_Ready& task) {
  // The special task types are tested first, and every other task falls through to the plain
  // logic. Each logic is created on first use and keeps the brain it was given then, so the
  // state's own brain must be passed every time.
  if (SovoCast<const SovoAITask_ATB_RangerDistance>(&task)) {
    if (!m_MovementLogic_RangerDistance)
      m_MovementLogic_RangerDistance = std::make_unique<MovementLogic_RangerDistance>(brain);
    return *m_MovementLogic_RangerDistance;
  }
  if (SovoCast<const SovoAITask_ATB_Loot>(&task)) {
    if (!m_MovementLogic_Loot) m_MovementLogic_Loot = std::make_unique<MovementLogic_Loot>(brain);
    return *m_MovementLogic_Loot;
  }
  if (!m_MovementLogic) m_MovementLogic = std::make_unique<MovementLogic>(brain);
  return *m_MovementLogic;
}

void SovoAIState_ATB_Ready_Movement::UpdateState() {
  auto& brain = SovoCastRef<SovoAIBrain_ATB_Monster>(m_Brain);
  // Holds the task alive while a logic replaces it in the brain's queue.
  const std::shared_ptr<SovoAITask> holder = brain.CurTask();
  auto* task = SovoCast<SovoAITask_ATB_Action_Ready>(holder.get());
  SovoDebug::Assert(task != nullptr, "action ready task");
  SovoAIBrain* target = task->Target();
  MovementLogic& logic = GetMovementLogic(brain, *task);
  const SovoFloat dt = Context().SovoTimeInstance().DeltaTime_Smooth() * brain.TimeScale();

  // Walking time is added up on the brain, not on the task, so replacing the task with a copy does
  // not by itself reset it. Once the limit is reached the value is capped, and the update ends
  // without moving.
  brain.SetMovementDuration(brain.MovementDuration() + dt);
  if (brain.MovementDuration() >= brain.MovementDurationMax()) {
    brain.SetMovementDuration(brain.MovementDurationMax());
    logic.OnDurationMax();
    return;
  }
  // While the task has duration left, a blocked point or a walk still out of range is tolerated.
  // Only when it has run down to zero or less is the logic asked to react.
  if (task->DurationMax() > SovoFloat::ZERO) task->SetDurationMax(task->DurationMax() - dt);
  if (target && target->Destroyed()) {
    logic.OnTargetDestroyed();
    return;
  }

  // The monster's own path info is off the map while the next point is tested and comes back right
  // after. An early return between the two calls would leave it missing.
  brain.RemovePathInfo();
  SovoUtility::AddOtherMonsterATBMapInfo(&brain, nullptr);
  SovoVector2 next;
  bool lastPoint = false;
  const SovoVector2 position = task->GetPosition(task->Time_Smooth(), next, lastPoint);
  if (task->SnapShotInfoOk(next)) {
    brain.SetPosition(position);
  } else if (task->DurationMax() <= SovoFloat::ZERO) {
    logic.OnSnapShotInfoFail(lastPoint);
  }
  brain.AddPathInfo();
  UpdateStep();

  // Range is judged after the move, from the new grid position.
  if (task->IsDistanceOkFromTarget(brain.BattleGridPosition())) {
    logic.OnDistanceOKFromTarget();
  } else if (task->DurationMax() <= SovoFloat::ZERO) {
    logic.OnDistanceNotOkFromTarget(lastPoint);
  }
  // The logic may have queued a successor by now; the task read here is still the one this update
  // began with, kept alive by the holder.
  if (task->DirectionDirty()) {
    brain.SetDirection(task->Direction());
    task->SetDirectionDirty(false);
  }
}

// Removing before adding enters the path info afresh for the place where the monster stopped,
// whether or not it was on the map.
void SovoAIState_ATB_Ready_Movement::ExitState() {
  SovoAIState::ExitState();
  m_Brain.RemovePathInfo();
  m_Brain.AddPathInfo();
}

// --- tiredness
// ----------------------------------------------------------------------------------------------

void SovoAIState_ATB_Tired_After_Movement::EnterState() {
  SovoAIState::EnterState();
  const SovoAITaskPtr& task = m_Brain.CurTask();
  SovoDebug::Assert(task && task->GetSovoTask() == eSovoAITask::ATB_Being_Tired_After_Movement,
                    "task problem");
}

}  // namespace AILib
