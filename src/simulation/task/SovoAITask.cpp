/*
 * Gives every task its start snapshot, clock, seed and ranking, and implements the random patrol
 * walk. The constructor fixes the seed, StartTask takes the snapshot and then calls the subclass
 * hook, Update advances the task's clock, and EndTask calls the closing hook. Positions are
 * computed from a given time rather than accumulated step by step.
 */
#include "simulation/task/SovoAITask.h"

#include "simulation/core/SovoContext.h"

namespace AILib {

namespace {
constexpr int64_t kSeedModulus = 65536;
constexpr int32_t kPipelineWeight = 100000;
constexpr int32_t kRemoteWeight = 1000;
}  // namespace

SovoAITask::SovoAITask(SovoAIBrain& brain, eTaskSource source)
    : m_Context(brain.Context()), m_PositionWhenTaskStarted(brain.Position()), m_TaskSource(source) {
  const int64_t smooth = m_Context.SovoTimeInstance().Time_Smooth().v;
  // The brain id separates tasks built at the same moment: a raw time of 70000 and id 7 give 4464
  // + 7 = 4471.
  m_RandomSeed = static_cast<uint32_t>(static_cast<int64_t>(smooth % kSeedModulus) + brain.BrainId());
}

SovoVector2 SovoAITask::GetPosition(SovoFloat) {
  return m_PositionWhenTaskStarted;
}

void SovoAITask::StartTask(SovoAIBrain& brain) {
  // Here the task's HP overrides the brain's, so it must be set before the start. The start times
  // are left untouched in this case.
  if (m_TaskSource == eTaskSource::FromRemote && m_Context.PeerType() == eSovoPeerType::MultiPlayerClient &&
      brain.AIType() != eSovoAIType::Monster) {
    brain.SetHP(m_HpWhenTaskStarted);
  } else {
    const _SovoTime& clock = m_Context.SovoTimeInstance();
    m_TimeWhenTaskStarted_Server = clock.Time_Server();
    m_TimeWhenTaskStarted_Smooth = clock.Time_Smooth();
    m_Time_Smooth = clock.Time_Smooth();
    m_HpWhenTaskStarted = brain.HP();
  }
  m_BuffList = brain.BuffList();
  m_RandomGenerator.seed(m_RandomSeed);
  m_PositionWhenTaskStarted = brain.Position();
  // The hook runs after the snapshot and the seeding, so it can rely on both, but before the
  // status changes to Started.
  OnStartTask(brain);
  m_TaskStatus = eTaskStatus::Started;
}

void SovoAITask::EndTask(const SovoAITaskPtr& nextTask) {
  OnEndTask(nextTask);
  m_TaskStatus = eTaskStatus::Ended;
}

int32_t SovoAITask::GetPriorityWithSource() const {
  // The weights outrank the tasks' own priorities: a remote idle task scores 1100, above a local
  // death task with 200.
  if (m_TaskSource == eTaskSource::FromPipeline) return GetPriority() + kPipelineWeight;
  if (m_TaskSource == eTaskSource::FromRemote) return GetPriority() + kRemoteWeight;
  return GetPriority();
}

void SovoAITask::Update(SovoFloat delta) {
  if (!m_Paused) m_Time_Smooth += delta;
}

SovoAITask_Patrol::SovoAITask_Patrol(SovoAIBrain& brain, eTaskSource source)
    : SovoAITaskBasic(brain, source) {
  const SovoFloat radius = SovoFloat(4.0f);
  const SovoFloat minimumLeg = SovoFloat(2.0f);
  const SovoVector2 centre = brain.SpawningInfo()->m_SpawningInfo.m_Position;
  const SovoVector2 current = brain.Position();
  m_v2StartPt = current;
  const SovoFloat speed = brain.MovementSpeed();
  if (speed <= SovoFloat::ZERO) {
    // Nothing to walk with: the patrol idles where it stands.
    m_v2TargetPos = current;
    return;
  }
  SovoAIRandom& random = m_Context.SovoAIRandomInstance();
  SovoVector2 target;
  // Draws from a square and rejects points outside the circle or too near the monster. A circle of
  // radius 2 cannot cover one of radius 4, so acceptable points exist wherever the monster stands.
  while (true) {
    const SovoFloat x = random.Float(centre.x - radius, centre.x + radius);
    const SovoFloat z = random.Float(centre.z - radius, centre.z + radius);
    target = SovoVector2(x, z);
    if (SovoVector2::Distance(target, current) >= minimumLeg &&
        SovoVector2::Distance(target, centre) <= radius)
      break;
  }
  m_fDuration = SovoVector2::Distance(target, current) / speed;
  m_v2Direction = (target - current).normalized();
  m_v2TargetPos = target;
}

SovoVector2 SovoAITask_Patrol::GetPosition(SovoFloat time) {
  const SovoFloat elapsed = time - m_TimeWhenTaskStarted_Smooth;
  if (elapsed < SovoFloat::ZERO) return m_v2StartPt;
  // A duration of 0 never gets here, so the division is defined. With a duration of 2, an elapsed
  // 0.5 gives a quarter of the way.
  if (elapsed < m_fDuration) return SovoVector2::Lerp(m_v2StartPt, m_v2TargetPos, elapsed / m_fDuration);
  // ReachDest turns true only through this call, not by the passing of time alone.
  m_bFinished = true;
  return m_v2TargetPos;
}

}  // namespace AILib
