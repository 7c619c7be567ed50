/*
 * Runs the end-of-task callbacks of battle tasks and links the attacks of a combo into a chain. An
 * attack task is built, given its destination by Construct, and plans its path when it starts.
 * Once its action has started, NextTask builds the follow-up on demand, and ending the task hands
 * the inheritable callbacks to that follow-up. The brain's target and current action parameter are
 * shared along the chain, so the order in which they change matters.
 */
#include "simulation/task/SovoAITask_ATB.h"

#include <algorithm>

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"

namespace AILib {

namespace {

void RunAll(const std::vector<Action>& callbacks) {
  // A callback may add to the list it runs from: walk a copy.
  const std::vector<Action> copy = callbacks;
  // A callback added during the run is not called in this pass.
  for (const Action& callback : copy) {
    if (callback) (*callback)();
  }
}

}  // namespace

SovoAITask_ATB::SovoAITask_ATB(SovoAIBrain& brain, eTaskSource source, eSovoAITask task)
    : SovoAITask(brain, source), m_ATBTask(task) {}

void SovoAITask_ATB::OnEndTask(const SovoAITaskPtr& nextTask) {
  // Read before any callback runs, since a callback could change the state this depends on.
  const bool enabled = CallBackEnabled();
  if (enabled) RunAll(m_CallBack_Private);
  auto* next = dynamic_cast<SovoAITask_ATB*>(nextTask.get());
  // Only the task's own follow-up inherits. In a chain A, B, C a callback given to A is copied to
  // B and then C, and runs when C ends. The handover happens even when callbacks are disabled;
  // without a follow-up, disabled callbacks are dropped.
  if (next && nextTask == NextTask()) {
    next->InheritCallBack(*this);
  } else if (enabled) {
    RunAll(m_CallBack_Inheritable);
  }
}

bool SovoAITask_ATB::Equals(const SovoAITask& task) const {
  return task.GetSovoTask() == GetSovoTask() && task.PositionWhenTaskStarted() == m_PositionWhenTaskStarted;
}

void SovoAITask_ATB::AddCallBack(const Action& callback, CallBackType type) {
  std::vector<Action>& list = type == CallBackType::Inheritable ? m_CallBack_Inheritable : m_CallBack_Private;
  if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}

void SovoAITask_ATB::AddCallBack(const std::vector<Action>& callbacks, CallBackType type) {
  for (const Action& callback : callbacks)
    AddCallBack(callback, type);
}

// Copies through AddCallBack, so callbacks the follow-up already holds are not doubled. Private
// ones stay behind.
void SovoAITask_ATB::InheritCallBack(const SovoAITask_ATB& source) {
  AddCallBack(source.m_CallBack_Inheritable, CallBackType::Inheritable);
}

// --- action ready
// -------------------------------------------------------------------------------------------

SovoAITask_ATB_Action_Ready::SovoAITask_ATB_Action_Ready(SovoAIBrain_ATB& brain, eTaskSource source,
                                                         eSovoAITask task,
                                                         eATBTargetSearchMode targetSearchMode,
                                                         int32_t attackIndex, int32_t nextActionId)
    : SovoAITask_ATB(brain, source, task),
      m_MyBrain(brain),
      m_Target(brain.Target()),
      m_AttackIndex(attackIndex),
      m_NextActionId(nextActionId),
      m_TargetSearchMode(targetSearchMode) {
  if (m_Target) m_TargetPositionWhenTaskStarted = m_Target->Position();
}

// Kept out of the constructor because InitDst is virtual: a call from the base constructor would
// not reach a subclass's override.
void SovoAITask_ATB_Action_Ready::Construct() {
  m_NeedPathFinding = InitDst();
}

bool SovoAITask_ATB_Action_Ready::InitDst() {
  // Without a target there is no destination, and the false result makes OnStartTask skip the path
  // planning.
  if (!m_Target) return false;
  m_Dst = m_Target->BattleGridPosition();
  return true;
}

void SovoAITask_ATB_Action_Ready::OnStartTask(SovoAIBrain& brain) {
  // The cast is unchecked, so the task may only be started on a battle brain.
  auto& battleBrain = static_cast<SovoAIBrain_ATB&>(brain);
  const std::shared_ptr<CATBActionParam> param = battleBrain.GetCurActionParam();
  if (param) {
    const ATBBasicActionParam& basic = param->m_ATBActionParam.m_BasicActionParam;
    m_RetreatType = basic.m_RetreatType;
    m_CastRange = basic.CastRange();
  }
  m_Speed = brain.MovementSpeed();
  // An action with range 0 falls back to the brain's attack range. Without an action parameter the
  // earlier value stays, 3 by default, and the fallback is used only if that is 0.
  if (m_CastRange == SovoFloat::ZERO) m_CastRange = brain.AttackRange();
  if (m_MyBrain.AIType() == eSovoAIType::ATBMonster && m_NeedPathFinding) {
    // The monster's own entry is lifted while planning so that it does not block its own path, and
    // put back only if it was there.
    const bool added = brain.PathInfoAdded();
    if (added) brain.RemovePathInfo();
    SovoUtility::AddOtherMonsterATBMapInfo(&brain, nullptr);
    InitPathFinding();
    if (added) brain.AddPathInfo();
  }
}

// Not a plain getter: the first successful call changes the brain's target and action parameter.
// Storing the result keeps later calls from advancing the combo again.
const SovoAITaskPtr& SovoAITask_ATB_Action_Ready::NextTask() const {
  static const SovoAITaskPtr kNone;
  if (!m_ActionStarted) return kNone;
  if (m_NextTask) return m_NextTask;
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&m_MyBrain);
  if (!monster || m_NextActionId == 0 || !monster->Target() || monster->GetActionParamCount() <= 0)
    return kNone;
  // The chain holds each follow-up once: a next action that leads back into it ends the combo here, as
  // the chain itself stops at the first repeat.
  if (monster->CurActionParamIndex() + 1 >= monster->GetActionParamCount()) return kNone;
  // The new task needs the id that follows its own action. For a combo 10, 20, 30 the task of
  // action 10 holds 20 and passes 30 on; 0 ends the chain.
  const SovoAvailableActionData* next = monster->GetActionDataOfId(m_NextActionId);
  const int32_t afterNext =
      next ? next->ActionParam()->m_ATBActionParam.m_BasicActionParam.m_NextActionId : 0;
  // Must come before the new task is built, because its constructor copies the brain's current
  // target.
  monster->Retarget(m_TargetSearchMode);
  monster->NextActionParam();
  monster->SetFirstTaskAfterInput(true);
  // The chain is built once; later reads return the stored task.
  auto* self = const_cast<SovoAITask_ATB_Action_Ready*>(this);
  self->m_NextTask = self->GetNextReadyTask(afterNext);
  return m_NextTask;
}

std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_Action_Ready::GetNextReadyTask(
    int32_t nextActionId) {
  auto task = std::make_shared<SovoAITask_ATB_Action_Ready>(
      m_MyBrain, eTaskSource::FromLocalBrain, m_ATBTask, m_TargetSearchMode, m_AttackIndex + 1, nextActionId);
  task->Construct();
  return task;
}

// Keeps the place in the combo but reads the target afresh from the brain. Callbacks, the planned
// path and a stored follow-up are not carried over.
std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAITask_ATB_Action_Ready::Duplicate() {
  auto task = std::make_shared<SovoAITask_ATB_Action_Ready>(
      m_MyBrain, eTaskSource::FromLocalBrain, m_ATBTask, m_TargetSearchMode, m_AttackIndex, m_NextActionId);
  task->Construct();
  return task;
}

void SovoAITask_ATB_Action_Ready::SetDirection(SovoVector2 direction) {
  if (direction == m_Direction) return;
  m_Direction = direction;
  // Set only on a real change, and it stays set until SetDirectionDirty clears it.
  m_DirectionDirty = true;
}

// Unlike the base version this ignores the start position: the same attack on the same target is
// equal wherever it began.
bool SovoAITask_ATB_Action_Ready::Equals(const SovoAITask& task) const {
  const auto* other = dynamic_cast<const SovoAITask_ATB_Action_Ready*>(&task);
  return other && &other->m_MyBrain == &m_MyBrain && other->m_Target == m_Target &&
         other->m_AttackIndex == m_AttackIndex && other->m_NextActionId == m_NextActionId;
}

bool SovoAITask_ATB_Action_Ready::IsDistanceOkFromTarget(SovoVector2 battleGridPos) {
  if (!m_Target) return false;
  bool inRange = false;
  if (m_Target->AIType() == eSovoAIType::Wall) {
    if (const auto* wall = dynamic_cast<const SovoAIBrain_Wall*>(m_Target)) {
      const SovoAIBrain_Wall::Corners corners = wall->GetBattleGridCorners();
      // A wall is in range as soon as one of its corners is, so a long wall can be attacked from
      // its end.
      for (SovoVector2 corner : {corners.corner1, corners.corner2, corners.corner3, corners.corner4}) {
        if (SovoUtility::IsDistanceInRange(battleGridPos, corner, m_CastRange)) {
          inRange = true;
          break;
        }
      }
    }
  } else {
    inRange = SovoUtility::IsDistanceInRange(battleGridPos, m_Target->BattleGridPosition(), m_CastRange);
  }
  if (!inRange) return false;
  // Range alone is not enough: a wall in between fails the test. The line runs to the target's
  // grid position, even if a corner was what matched.
  return !SovoUtility::AnyWallOnTheWay(m_Context, battleGridPos, m_Target->BattleGridPosition(), m_Target);
}

// --- being hit
// ----------------------------------------------------------------------------------------------

SovoAITask_ATB_Being_Hit::SovoAITask_ATB_Being_Hit(SovoAIBrain& brain, eTaskSource source)
    : SovoAITask_ATB(brain, source, eSovoAITask::ATB_Being_Hit) {
  // Sent on construction, not on start, so merely building this task already reports the hit.
  brain.Context().SovoATBManagerInstance().CinematicsManager().OnActorBeingHit(brain);
}

}  // namespace AILib
