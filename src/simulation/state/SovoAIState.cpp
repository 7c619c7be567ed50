/*
 * Runs a brain's states as lists of timed steps. Entering a state resets its clock and step index;
 * each update takes the unit's path info out, moves it to the task's position, processes the steps
 * that are due and puts the path info back. A state does not switch to another one itself: it sets
 * a flag on the brain, mostly the one that ends the task. The derived states call the base method
 * first and then add their own end condition or side effects.
 */
#include "simulation/state/SovoAIState.h"
#include "simulation/core/SovoCast.h"

#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/state/SovoAIStateStep.h"
#include "simulation/task/SovoAITask.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

namespace {
// Turret, Building, Wall and the six trigger areas: their idle never ends by itself.
constexpr int32_t kIdleForeverMask = 0xFE06;
}  // namespace

// The old name is read before the base call replaces the current state, and is None when there was
// none. The handler hears of the change only after it is done.
void SovoAIStateMachine::ChangeState(eSovoAIState newStateName) {
  const eSovoAIState oldState = CurState() ? CurState()->mStateName : eSovoAIState::None;
  SovoDebug::Assert(m_CanChangeState, "ChangeState can only be called when handling task!");
  SovoStateMachine<eSovoAIState>::ChangeState(newStateName);
  if (const auto& handler = m_Brain.StateChangeHandler())
    handler->CallDelegate(m_Brain.BrainId(), newStateName, oldState);
}

SovoAIState::SovoAIState(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName)
    : SovoState(&stateMachine, stateName), m_Brain(brain) {}

SovoContext& SovoAIState::Context() const {
  return m_Brain.Context();
}

// Keeps the pointer without owning the list, so the list must outlive its use here. Only the first
// LoopStart is remembered.
void SovoAIState::SetAISteps(const SovoAIStepList* steps) {
  m_AISteps = steps;
  if (!steps) return;
  for (size_t i = 0; i < steps->size(); ++i) {
    if ((*steps)[i].c == eSovoCmd::LoopStart) {
      m_LoopStart = static_cast<int32_t>(i);
      break;
    }
  }
}

void SovoAIState::EnterState() {
  m_AIStepIndex = 0;
  m_AIStepTimer = SovoFloat::ZERO;
  m_PreviousAIStepsTime = SovoFloat::ZERO;
  m_UpdateAICount = 0;
  m_LoopCount = 0;
}

// The path info is removed before the position changes and added again after the steps. Destroyed
// is asked a second time because the unit may be destroyed in between, and then it must not be put
// back.
void SovoAIState::UpdateState() {
  if (!m_Brain.Destroyed()) m_Brain.RemovePathInfo();
  if (const SovoAITaskPtr& task = m_Brain.CurTask())
    m_Brain.SetPosition(task->GetPosition(task->Time_Smooth()));
  UpdateStep();
  if (!m_Brain.Destroyed()) m_Brain.AddPathInfo();
}

// Adds up the whole list, including steps of random paths that UpdateStep would skip.
SovoFloat SovoAIState::TotalTime() const {
  SovoFloat total;
  if (m_AISteps) {
    for (const SovoAIStep& step : *m_AISteps)
      total += step.t;
  }
  return total;
}

int32_t SovoAIState::GetStepCount(eSovoCmd cmd) const {
  int32_t count = 0;
  if (m_AISteps) {
    for (const SovoAIStep& step : *m_AISteps)
      count += step.c == cmd ? 1 : 0;
  }
  return count;
}

// The sum includes the step found: with times 2, 3 and 1, start 1 and the command at index 2, the
// result is 4. A negative start counts as 0.
SovoAIState::FirstStepTime SovoAIState::GetFirstStepTime(int32_t start, eSovoCmd cmd) const {
  FirstStepTime result;
  if (!m_AISteps) return result;
  for (int32_t i = std::max(start, 0); i < AIStepsCount(); ++i) {
    const SovoAIStep& step = (*m_AISteps)[static_cast<size_t>(i)];
    result.timeResult += step.t;
    if (step.c == cmd) {
      result.found = true;
      result.stepIndex = i;
      return result;
    }
  }
  // Without a match the time gathered so far is dropped, so callers get 0 and not the length of
  // the rest.
  result.timeResult = SovoFloat::ZERO;
  return result;
}

// The timer runs on from entry while step times are durations, so a step is due at its own time
// plus those already passed. Steps of 2 and 3 are due at 2 and 5; if one update takes the timer
// from 1 to 6, both are processed in it.
void SovoAIState::UpdateStep() {
  const SovoContext& context = Context();
  m_AIStepTimer += context.SovoTimeInstance().DeltaTime_Smooth() * m_Brain.TimeScale();
  if (const SovoAITaskPtr& task = m_Brain.CurTask();
      task && task->TimeOffsetForStateUpdate() != SovoFloat::ZERO) {
    // The task's offset is used once and then cleared. For a Die task it is cleared without being
    // added.
    if (task->GetSovoTask() != eSovoAITask::Die) m_AIStepTimer += task->TimeOffsetForStateUpdate();
    task->SetTimeOffsetForStateUpdate(SovoFloat::ZERO);
  }
  if (!m_AISteps) return;
  while (m_AIStepIndex < AIStepsCount()) {
    const SovoAIStep& step = (*m_AISteps)[static_cast<size_t>(m_AIStepIndex)];
    // A step of a path not chosen is passed over without adding its time, so it delays nothing.
    if (step.r != eSovoRandomPath::Trunk && step.r != m_RandomPath) {
      SetAIStepIndex(m_AIStepIndex + 1);
      continue;
    }
    if (m_AIStepTimer < step.t + m_PreviousAIStepsTime) break;
    if (const auto& handler = m_Brain.StepHandler()) {
      SovoAgentHandle target;
      if (SovoAIBrain* aim = m_Brain.Target()) target = aim->AgentObject();
      handler->CallDelegate(mStateName, step.data, target);
    }
    // Added before Process. If that returns false the index stays, and unless Process changed
    // these fields itself, the same step is due again only after another step.t.
    m_PreviousAIStepsTime += step.t;
    if (!SovoAIStateStep::GetStepInstance(step.c).Process(step, *this)) break;
    SetAIStepIndex(m_AIStepIndex + 1);
    // Once a step has ended the task, the remaining steps must not run for it.
    if (m_Brain.EndTaskFlag()) break;
  }
  // An empty list ends the task on the first update; a null list has already returned above.
  if (m_AIStepIndex >= AIStepsCount() && m_EndCurrentTaskWhenStepFinished) m_Brain.SetEndTaskFlag();
}

// Counted first, so UpdateAI sees 1 on its first call after entry.
void SovoAIState::DoUpdateAI() {
  ++m_UpdateAICount;
  UpdateAI();
}

// Units that cannot move are registered here once; SovoAIState_Destroyed removes them under the
// same condition.
void SovoAIState_Init::EnterState() {
  SovoAIState::EnterState();
  if (!m_Brain.CanMove()) m_Brain.AddObjInfo();
}

void SovoAIState_Init::UpdateState() {
  SovoAIState::UpdateState();
  m_Brain.SetEndTaskFlag();
}

SovoAIState_Idle::SovoAIState_Idle(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                   eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = !AITypeHasAny(brain.AIType(), kIdleForeverMask);
}

void SovoAIState_Idle::EnterState() {
  SovoAIState::EnterState();
  const eSovoAIType type = m_Brain.AIType();
  // Walls of other classes are not paused here, although their idle does not end by itself either.
  const bool wallOfCity = type == eSovoAIType::Wall && (m_Brain.AIClass() == 1 || m_Brain.AIClass() == 2);
  if (type == eSovoAIType::Building || type == eSovoAIType::Turret || wallOfCity) m_Brain.SetAIPaused(true);
}

void SovoAIState_Idle_Timed::UpdateState() {
  SovoAIState::UpdateState();
  const auto* task = SovoCast<const SovoAITask_Idle_Timed>(m_Brain.CurTask().get());
  // A duration of 0 or less sets no limit; the task can still end when its steps are finished.
  if (task && task->Duration() > SovoFloat::ZERO && m_AIStepTimer > task->Duration())
    m_Brain.SetEndTaskFlag();
}

SovoAIState_Patrol::SovoAIState_Patrol(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                       eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = false;
}

void SovoAIState_Patrol::EnterState() {
  SovoAIState::EnterState();
  if (const auto* task = SovoCast<const SovoAITask_Patrol>(m_Brain.CurTask().get()))
    m_Brain.SetDirection(task->PatrolDir());
}

void SovoAIState_Patrol::UpdateState() {
  SovoAIState::UpdateState();
  const auto* task = SovoCast<const SovoAITask_Patrol>(m_Brain.CurTask().get());
  // Arrival ends a patrol, not the end of its steps, which is why the constructor turns that off.
  if (task && task->ReachDest()) m_Brain.SetEndTaskFlag();
}

SovoAIState_Destroyed::SovoAIState_Destroyed(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                             eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = false;
}

// The death handler is called only when the current task is a Die task, and it gets an empty drop
// list. The removals below happen in either case.
void SovoAIState_Destroyed::EnterState() {
  SovoAIState::EnterState();
  const auto* dieTask = dynamic_cast<const SovoAITask_Die*>(m_Brain.CurTask().get());
  if (dieTask) {
    if (const auto& handler = m_Brain.DeathHandler()) {
      SovoAgentHandle killer;
      if (dieTask->Attacker()) killer = dieTask->Attacker()->AgentObject();
      const std::vector<DropItemInfo> drops;
      handler->CallDelegate(killer, drops);
    }
  }
  if (!m_Brain.CanMove()) m_Brain.RemoveObjInfo();
  m_Brain.RemovePathInfo();
  const eSovoAIType type = m_Brain.AIType();
  if (type == eSovoAIType::ATBMonster || type == eSovoAIType::Wall) {
    // Passes the attacker only if it is an ATB monster, otherwise null.
    SovoUtility::RetargetOnTargetDestroyed(
        dieTask ? dynamic_cast<SovoAIBrain_ATB_Monster*>(dieTask->Attacker()) : nullptr);
  }
  if (type == eSovoAIType::Wall) {
    Context().SovoWallManagerInstance().RemoveWall(m_Brain.Position(), m_Brain.SizeX(), m_Brain.SizeZ());
  }
}

void SovoAIState_Destroyed::UpdateState() {
  SovoAIState::UpdateState();
  // The flow manager is not told before the destruction steps have all run.
  if (m_AIStepIndex < AIStepsCount()) return;
  if (m_Brain.AIType() == eSovoAIType::Building) {
    Context().SovoAIFlowManagerInstance().Check(SovoAIFlowManager::CheckType::BuildingDestroyed,
                                                std::string());
  } else if (m_Brain.AIType() == eSovoAIType::Wall) {
    Context().SovoAIFlowManagerInstance().Check(SovoAIFlowManager::CheckType::WallDestroyed, std::string());
  }
  m_Brain.SetAIPaused(true);
}

SovoAIState_PauseForOneFrame::SovoAIState_PauseForOneFrame(SovoAIBrain& brain,
                                                           SovoAIStateMachine& stateMachine,
                                                           eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = false;
}

void SovoAIState_PauseForOneFrame::UpdateState() {
  SovoAIState::UpdateState();
  // Asks for task handling without ending the current task.
  m_Brain.SetHandleTaskFlag();
}

}  // namespace AILib
