/*
 * Slides a monster along negative x for a fixed distance and ends the task on arrival. The
 * constructor works out the distance once from the referee's offsets, GetPosition turns elapsed
 * time into a point on that path, and the state compares the monster's position with Dst on each
 * update. That comparison is exact, so the path has to finish on Dst itself.
 */
#include "simulation/task/SovoAITask_PositionProgression.h"

#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

namespace {

constexpr SovoFloat kMapSizeX_WithOffset = SovoFloat::FromRaw(64 * 4000);

}  // namespace

SovoAITask_PositionProgression::SovoAITask_PositionProgression(SovoAIBrain& brain, eTaskSource source)
    : SovoAITask_ATB(brain, source, eSovoAITask::PositionProgression), m_Brain(brain) {
  const SovoAIFlowManager& referee = brain.Context().SovoAIFlowManagerInstance();
  const SovoVector2 delta = referee.PositionProgressionOffset() - referee.LastPositionProgressionOffset();
  if (brain.Defense()) {
    // Only the size of the shift counts for a defender, as ProgressionDirection supplies the sign.
    m_Distance = SovoFloat::Abs(delta.x);
  } else {
    const SovoFloat d = brain.Position().x + delta.x - kMapSizeX_WithOffset;
    SovoDebug::LogWarning("distanceOutofBounds = " + d.ToString() + " + pos=(" +
                          brain.Position().x.ToString() + " - " + delta.x.ToString() + ") - " +
                          kMapSizeX_WithOffset.ToString());
    // An attacker who is still within the extent after the shift gets zero: he stays put and keeps
    // his facing.
    m_Distance = d > SovoFloat::ZERO ? d : SovoFloat::ZERO;
  }
  m_DirectionWhenTaskStart = brain.Direction();
  if (m_Distance > SovoFloat::ZERO) brain.SetDirection(ProgressionDirection());
}

SovoVector2 SovoAITask_PositionProgression::GetPosition(SovoFloat time) {
  const SovoFloat t = time - m_TimeWhenTaskStarted_Smooth;
  if (t <= SovoFloat::ZERO || m_Distance == SovoFloat::ZERO) return m_PositionWhenTaskStarted;
  const SovoFloat moved = m_Speed * t;
  // Stops on the exact destination, which UpdateState waits for. With a distance of 3 and speed 6,
  // t = 0.25 gives 1.5 moved, and anything beyond t = 0.5 gives Dst.
  if (moved > m_Distance) return Dst();
  return m_PositionWhenTaskStarted + ProgressionDirection() * moved;
}

void SovoAITask_PositionProgression::OnEndTask(const SovoAITaskPtr& nextTask) {
  SovoAITask_ATB::OnEndTask(nextTask);
  // A defender turns to face positive x again, even if he had no distance to cover.
  if (m_Brain.Defense()) m_Brain.SetDirection(-ProgressionDirection());
}

SovoAIState_PositionProgression::SovoAIState_PositionProgression(SovoAIBrain& brain,
                                                                 SovoAIStateMachine& stateMachine,
                                                                 eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = false;
}

void SovoAIState_PositionProgression::UpdateState() {
  SovoAIState::UpdateState();
  auto* task = dynamic_cast<SovoAITask_PositionProgression*>(m_Brain.CurTask().get());
  // The cast gives null while another kind of task is current, which is then left alone.
  if (task && m_Brain.Position() == task->Dst()) m_Brain.SetEndTaskFlag();
}

}  // namespace AILib
