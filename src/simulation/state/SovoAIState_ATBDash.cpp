/*
 * Moves a unit along its dash task while the battle is paused for a Dash interlude. Entry starts
 * the pause and takes the unit's path info off the map, and exit puts it back. In between, each
 * update sets the position from the task's smooth time before running the script step.
 */
#include "simulation/state/SovoAIState_ATBDash.h"

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/core/SovoContext.h"
#include "simulation/task/SovoAITask_ATBDash.h"

namespace AILib {

namespace {

SovoAITask_ATB_DashAction_Ready* DashTask(const SovoAIBrain& brain) {
  return dynamic_cast<SovoAITask_ATB_DashAction_Ready*>(brain.CurTask().get());
}

}  // namespace

void SovoAIState_ATB_Ready_Dash::EnterState() {
  SovoAIState::EnterState();
  DoCinematicsWhenEnterState();
}

void SovoAIState_ATB_Ready_Dash::DoCinematicsWhenEnterState() {
  SovoATBManager& battle = Context().SovoATBManagerInstance();
  const SovoAITaskPtr& task = m_Brain.CurTask();
  if (SovoAIBrain* target = task ? task->Target() : nullptr)
    battle.CinematicsManager().AddSupportingActor(target);
  battle.Pause(&m_Brain, eATBInterludeType::Dash);
  // The dashing monster blocks nobody's path until it has arrived.
  if (m_Brain.PathInfoAdded()) m_Brain.RemovePathInfo();
}

void SovoAIState_ATB_Ready_Dash::UpdateState() {
  SovoAITask_ATB_DashAction_Ready* task = DashTask(m_Brain);
  if (!task) {
    // Nothing to dash along: the brain takes up its task again.
    m_Brain.SetHandleTaskFlag();
    return;
  }
  m_Brain.SetPosition(task->GetPosition(task->Time_Smooth()));
  UpdateStep();
  if (task->DirectionDirty()) {
    m_Brain.SetDirection(task->Direction());
    task->SetDirectionDirty(false);
  }
  // Arrival alone does not finish the dash: the step timer must not be negative either, so a unit
  // on its spot with the timer at -0.2 keeps waiting.
  if (m_Brain.Position() == task->TargetDashPosition() && m_AIStepTimer >= SovoFloat::ZERO)
    m_Brain.SetHandleTaskFlag();
}

void SovoAIState_ATB_Ready_Dash::ExitState() {
  SovoAIState::ExitState();
  if (!m_Brain.PathInfoAdded()) m_Brain.AddPathInfo();
}

}  // namespace AILib
