/*
 * Moves a retreating monster one step per update and freezes it at the first obstacle. Each update
 * takes the next spot from the current task, tests its map cell, then measures the distance to the
 * other living monsters, and sets the position only if both tests pass. A hit is remembered in
 * m_Collision until the state is entered again, so later updates skip the movement and only run
 * the step and the duration check.
 */
#include "simulation/state/SovoAIState_ATBRetreat.h"

#include <string>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/task/SovoAITask_ATBRetreat.h"

namespace AILib {

namespace {

// Compared with a squared distance. Raw 2000 is a half, so raw 4000 is 1 and the reach is 1 unit.
constexpr SovoFloat kCollisionReach = SovoFloat::FromRaw(4000);
// Within 45 degrees of the retreat line, ahead or behind: cos² 45° is a half.
constexpr SovoFloat kCollisionCosineSquared = SovoFloat::FromRaw(2000);
// Raw 1000 is a quarter, the square of half a unit. Within that distance the direction no longer
// matters.
constexpr SovoFloat kCloseReachSquared = SovoFloat::FromRaw(1000);
// A start cell holding this much is taken by someone else.
constexpr int16_t kTakenAtFirst = 4;

}  // namespace

SovoAIState_ATB_Retreat_After_Ready_Action::SovoAIState_ATB_Retreat_After_Ready_Action(
    SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = false;
}

void SovoAIState_ATB_Retreat_After_Ready_Action::EnterState() {
  SovoAIState::EnterState();
  m_Collision = false;
}

void SovoAIState_ATB_Retreat_After_Ready_Action::UpdateState() {
  auto* task = dynamic_cast<SovoAITask_ATB_Retreat_After_Ready_Action*>(m_Brain.CurTask().get());
  if (!task) {
    // Entered without a retreat: nothing to move along.
    UpdateStep();
    m_Brain.SetEndTaskFlag();
    return;
  }
  if (m_Collision) {
    UpdateStep();
  } else {
    SovoAIBrain* target = task->Target();
    // Both brains' own map entries are lifted so that the monster is not stopped by itself or by
    // its target. The flags remember who had an entry, so that none is added for a brain that had
    // none.
    const bool brainLifted = m_Brain.PathInfoAdded();
    if (brainLifted) m_Brain.RemovePathInfo();
    const bool targetLifted = target && !target->Destroyed() && target->PathInfoAdded();
    if (targetLifted) target->RemovePathInfo();
    SovoUtility::AddOtherMonsterATBMapInfo(&m_Brain, target);

    const SovoPathManager& map = Context().SovoPathManagerInstance();
    const SovoVector2 position = task->GetPosition(task->Time_Smooth());
    const SovoMapPoint startCell = map.GetMapPointFromPosition(task->RetreatStartPos(), 0, 0);
    const SovoMapPoint cell = map.GetMapPointFromPosition(position, 0, 0);
    const int16_t value = map.GetMapId(cell.x, cell.z);
    const std::string id = std::to_string(m_Brain.BrainId());
    // Leaving the start cell is strict, staying in it is lenient: a non-default value of 3 stops
    // the monster in a new cell but not in the start cell.
    if (value != map.GetDefaultMapValue()) {
      if (cell != startCell) {
        m_Collision = true;
        SovoDebug::LogError("retreat interrupted by map id later: " + id);
      } else if (value >= kTakenAtFirst) {
        m_Collision = true;
        SovoDebug::LogError("retreat interrupted by map id at first: " + id);
      }
    }
    if (!m_Collision) {
      if (AnyCollisionWithOtherMonster(position, task->RetreatDir(), target)) {
        m_Collision = true;
      } else {
        m_Brain.SetPosition(position);
      }
    }
    // Has to be reached on every path through this branch: a return further up would leave both
    // brains off the map.
    if (brainLifted) m_Brain.AddPathInfo();
    if (targetLifted) target->AddPathInfo();
    UpdateStep();
  }
  // Also runs after a collision, so a monster blocked early stands still until the full duration
  // has passed.
  if (task->TimeDuration_Smooth() >= task->RetreatDuration()) m_Brain.SetEndTaskFlag();
}

bool SovoAIState_ATB_Retreat_After_Ready_Action::AnyCollisionWithOtherMonster(
    SovoVector2 position, SovoVector2 retreatDir, const SovoAIBrain* targetBrain) {
  const std::string id = std::to_string(m_Brain.BrainId());
  if (retreatDir.sqrMagnitude() == SovoFloat::ZERO) {
    SovoDebug::LogError("retreat interrupted by retreatDir 0: " + id);
    return true;
  }
  bool collision = false;
  Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType(
      eSovoAIType::ATBMonster, [&](SovoAIBrain& other) {
        // The monster's own current position is usually close to the next one and would count as a
        // collision.
        if (other.BrainId() == m_Brain.BrainId() ||
            (targetBrain && other.BrainId() == targetBrain->BrainId()) || other.Destroyed())
          return eBrainHandlerReturnValue::Continue;
        const SovoVector2 delta = other.Position() - position;
        const SovoFloat sq = delta.sqrMagnitude();
        const std::string pair = id + "   " + std::to_string(other.BrainId());
        // Handled first because the test below divides by sq.
        if (sq == SovoFloat::ZERO) {
          SovoDebug::LogError("retreat interrupted by delta 0: " + id);
          collision = true;
        } else if (sq <= kCollisionReach) {
          const SovoFloat along = SovoVector2::Dot(retreatDir, delta);
          // With a unit direction (1, 0), a delta of (0.8, 0.4) gives 0.64 / 0.8 = 0.8 and
          // collides, while (0.4, 0.8) gives 0.2 and passes.
          if (along * along / sq > kCollisionCosineSquared) {
            SovoDebug::LogError("retreat interrupted by collision of its direction: " + pair);
            collision = true;
          }
        }
        if (!collision && sq <= kCloseReachSquared) {
          SovoDebug::LogError("retreat interrupted by collision of close distance: " + pair);
          collision = true;
        }
        return collision ? eBrainHandlerReturnValue::Break : eBrainHandlerReturnValue::Continue;
      });
  return collision;
}

}  // namespace AILib
