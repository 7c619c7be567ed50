/*
 * Works out a retreat once, when the task starts, and then answers positions from the stored
 * result. OnStartTask reads the distance from the monster and the times from the retreat state,
 * lifts the footprints off the map and lets ProcessForRetreat choose the destination for the
 * retreat type. GetPosition depends on all of these values, so it is meaningful only after
 * OnStartTask. The map is not looked at again during the move.
 */
#include "simulation/task/SovoAITask_ATBRetreat.h"

#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoCell.h"
#include "simulation/math/SovoLerpUtility.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/state/SovoAIState.h"

namespace AILib {

namespace {

constexpr int32_t kRetreatPriority = 90;
// At the first sample only a cell dearer than this stops the retreat; later samples stop at any taken cell.
constexpr int16_t kBlockedAtFirstSample = 120;

// Takes both footprints off the path map for a computation and puts back what it took.
class FootprintsLifted {
 public:
  // Each removal is remembered separately, so a footprint that was not on the map beforehand is
  // not added afterwards.
  FootprintsLifted(SovoAIBrain& brain, SovoAIBrain* target) : m_Brain(brain) {
    if (m_Brain.PathInfoAdded()) {
      m_Brain.RemovePathInfo();
      m_BrainLifted = true;
    }
    if (target && !target->Destroyed() && target->PathInfoAdded()) {
      target->RemovePathInfo();
      m_Target = target;
    }
    SovoUtility::AddOtherMonsterATBMapInfo(&brain, target);
  }
  // Runs on each way out of the scope. Both brains have to outlive this object.
  ~FootprintsLifted() {
    if (m_BrainLifted) m_Brain.AddPathInfo();
    if (m_Target) m_Target->AddPathInfo();
  }
  // A copy would put the same footprints back a second time.
  FootprintsLifted(const FootprintsLifted&) = delete;
  FootprintsLifted& operator=(const FootprintsLifted&) = delete;

 private:
  SovoAIBrain& m_Brain;
  // Set only if the target's footprint was really taken off, not merely because a target was
  // given.
  SovoAIBrain* m_Target = nullptr;
  bool m_BrainLifted = false;
};

}  // namespace

SovoAITask_ATB_Retreat_After_Ready_Action::SovoAITask_ATB_Retreat_After_Ready_Action(
    SovoAIBrain& brain, eTaskSource source, SovoAIBrain* target, eATBRetreatType retreatType)
    : SovoAITask_ATB(brain, source, eSovoAITask::ATB_Retreat_After_Ready_Action),
      m_Target(target),
      m_RetreatType(retreatType),
      m_RetreatDir(-brain.Direction()) {
  m_Priority = kRetreatPriority;
}

void SovoAITask_ATB_Retreat_After_Ready_Action::OnStartTask(SovoAIBrain& brain) {
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain);
  SovoDebug::Assert(monster != nullptr, "retreat of a battle monster");
  m_RetreatDistance = monster->RetreatDist();
  const auto* state =
      dynamic_cast<const SovoAIState*>(monster->FSM().GetState(eSovoAIState::ATB_Retreat_After_Ready_Action));
  // If the state is not found, neither step is found, and the assertion below stops before state
  // is used.
  const SovoAIState::FirstStepTime start =
      state ? state->GetFirstStepTime(0, eSovoCmd::UpdateAI) : SovoAIState::FirstStepTime{};
  // The search starts one step later, as otherwise it could find the first UpdateAI again.
  const SovoAIState::FirstStepTime end =
      start.found ? state->GetFirstStepTime(start.stepIndex + 1, eSovoCmd::UpdateAI)
                  : SovoAIState::FirstStepTime{};
  SovoDebug::Assert(start.found && end.found, "UpdateAI in retreat");
  m_RetreatDuration = state->TotalTime();
  m_RetreatMovingStart = start.timeResult;
  m_RetreatMovingDuration = end.timeResult;
  // Neither footprint blocks the computation.
  FootprintsLifted lifted(brain, m_Target);
  ProcessForRetreat();
}

// With a moving start of 2 and a moving duration of 3, the monster stands until 2, passes 0.5 to
// the interpolation at 3.5 and has arrived at 5. With a duration of zero one of the two tests
// returns first, so the division is not reached.
SovoVector2 SovoAITask_ATB_Retreat_After_Ready_Action::GetPosition(SovoFloat time) {
  const SovoFloat t = time - m_TimeWhenTaskStarted_Smooth;
  if (t <= m_RetreatMovingStart) return m_PositionWhenTaskStarted;
  if (t >= m_RetreatMovingStart + m_RetreatMovingDuration) return m_RetreatDst;
  return SovoLerpUtility::Lerp(m_PositionWhenTaskStarted, m_RetreatDst,
                               (t - m_RetreatMovingStart) / m_RetreatMovingDuration);
}

void SovoAITask_ATB_Retreat_After_Ready_Action::ProcessForRetreat() {
  const SovoVector2 start = m_PositionWhenTaskStarted;
  const SovoVector2 target = m_Target ? m_Target->BattleGridPosition() : start;
  switch (m_RetreatType) {
    case eATBRetreatType::Dash_Strafe: {
      const SovoPathManager& map = m_Context.SovoPathManagerInstance();
      // Three choices in order: the cell behind the target, a free cell looked up from the
      // target's cell, and staying at the start.
      std::optional<SovoMapPoint> cell = ExtendRetreatDstPosition(start, target);
      if (!cell) {
        const SovoMapPoint around = map.GetMapPointFromPosition(target, 1, 1);
        cell = map.GetFreeMapPoint(around.x, around.z, 1, 1, SovoPathManager::kFreeCellCost);
      }
      m_RetreatDst = cell ? map.GetPositionFromMapPoint(cell->x, cell->z, 1, 1) : start;
      break;
    }
    case eATBRetreatType::Backwards:
      m_RetreatDir = (start - target).normalized();
      m_RetreatDst = TrimRetreatDstPosition(start, start + m_RetreatDir * m_RetreatDistance);
      break;
    case eATBRetreatType::Jump_To_The_Side: {
      const SovoVector2 away = start - target;
      // Swapping the components and negating one gives a right angle to the line from the target:
      // away (0, 3) becomes direction (1, 0). The side is the same for each retreat of this type.
      m_RetreatDir = SovoVector2(away.z, -away.x).normalized();
      m_RetreatDst = TrimRetreatDstPosition(start, start + m_RetreatDir * m_RetreatDistance);
      break;
    }
    default:
      break;
  }
}

std::optional<SovoMapPoint> SovoAITask_ATB_Retreat_After_Ready_Action::ExtendRetreatDstPosition(
    SovoVector2 startPos, SovoVector2 endPos) {
  const SovoPathManager& map = m_Context.SovoPathManagerInstance();
  // From (2, 5) past a target at (6, 5) this is (7, 5). The distance to the target does not
  // matter, only the direction.
  const SovoVector2 beyond = endPos + (endPos - startPos).normalized();
  const SovoMapPoint cell = map.GetMapPointFromPosition(beyond, 1, 1);
  if (map.IsAreaOutsideAllowedArea(cell.x, cell.z, 1, 1, 0, 0)) return std::nullopt;
  if (map.GetMapId(cell.x, cell.z) != map.GetDefaultMapValue()) return std::nullopt;
  return cell;
}

SovoVector2 SovoAITask_ATB_Retreat_After_Ready_Action::TrimRetreatDstPosition(SovoVector2 startPos,
                                                                              SovoVector2 endPos) {
  const SovoPathManager& map = m_Context.SovoPathManagerInstance();
  const SovoVector2 d = endPos - startPos;
  // One step more than the longer axis, so neighbouring samples lie less than one unit apart on
  // both axes. A line of (4, 0) gives n = 5 and steps of 0.8.
  const int32_t n =
      std::max(SovoFloat::Round(SovoFloat::Abs(d.x)), SovoFloat::Round(SovoFloat::Abs(d.z))) + 1;
  // The last sample that passed; zero means the monster does not move.
  int32_t kept = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const SovoVector2 sample = startPos + d * (SovoWhole(k) / SovoWhole(n));
    const SovoMapPoint cell = map.GetMapPointFromPosition(sample, 1, 1);
    if (map.IsAreaOutsideAllowedArea(cell.x, cell.z, 1, 1, m_Context.ATB_MAP_SIZE_X(),
                                     m_Context.ATB_MAP_SIZE_Z()))
      break;
    const int16_t value = map.GetMapId(cell.x, cell.z);
    if (k == 1 && value > kBlockedAtFirstSample) {
      SovoDebug::LogError("Retreat interrupt at beginning");
      kept = 0;
      break;
    }
    // Stops with kept still at the sample before. If sample 4 of 5 on a line of (4, 0) is taken,
    // kept is 3 and the retreat ends 2.4 from the start.
    if (k > 1 && value > map.GetDefaultMapValue()) break;
    kept = k;
  }
  return startPos + d * (SovoWhole(kept) / SovoWhole(n));
}

}  // namespace AILib
