// The military base's attack, a wall falling and monsters arriving: modes that look at places.

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/camera/CamHelperSupport.h"
#include "battle/camera/CamHelpers.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/interludes/SovoATBInterludeCinematics.h"
#include "engine/scene/SceneObject.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/level/LEData.h"

namespace {

// The number of slots tried, not the number expected to be filled: a slot that cannot be read is
// skipped and later ones are still tried.
constexpr int32_t kSupportingActorSlots = 16;
constexpr float kSpawnHeight = 5;
constexpr float kDestroyedDistanceShare = 2;
constexpr float kSpawnedDistanceShare = 1.6f;

// Converts a simulation position to engine floats, keeping x and z and placing the point at height
// 0.
engine::Vec3 Ground(AILib::SovoVector2 p) {
  return {p.x.floatValue(), 0, p.z.floatValue()};
}

}  // namespace

// --- MBAttack ---

CamHelper_MBAttack::CamHelper_MBAttack(ATBattleCamera& owner)
    : ATBattleCameraHelperWithParam(owner, eBattleCamMode::MBAttack) {}

// Also stores the skill that Update chooses by, so this check has to run before the mode is
// updated.
bool CamHelper_MBAttack::CheckActiveParam(AILib::Param& monParam) {
  if (!camhelpers::ReadInterludeActor(monParam)) return false;
  m_SkillType = monParam.m_Info.m_InputParam.m_SkillId1;
  return monParam.m_Info.m_InputParam.m_AIType == AILib::eSovoAIType::ATBMB;
}

// The cinematics are looked at once, here; Update then works from the stored targets, position and
// direction.
void CamHelper_MBAttack::Start() {
  ATBattleCameraHelperWithParam::Start();
  m_Targets.clear();
  if (const auto* aoe =
          dynamic_cast<const SovoATBInterludeCinematics_AOESkill*>(camhelpers::CurrentCinematics())) {
    m_Targets = camhelpers::GetMonInfos(aoe->Targets());
    if (SovoAILibOstraAgent* actor = aoe->Actor()) {
      m_MilitaryBasePosition = actor->MyTransform().Position();
      m_MilitaryBaseDirection = actor->MyTransform().Forward();
    }
  }
}

// Targets take precedence over the skill type. With none, a line skill looks at a point kLineAhead
// in front of the stored position and a ranged skill at the position itself; for other skills the
// camera is not moved.
void CamHelper_MBAttack::Update(bool) {
  const float distance = 2 * Cam().MIN_DISTANCE_FROM_TARGETS;
  if (!m_Targets.empty()) {
    FocusOnTargetsOptions options;
    options.weighted = false;
    options.minDistance = distance;
    FocusOnTargets(m_Targets, &options);
  } else if (m_SkillType == kLineSkill) {
    FocusOnPoint(m_MilitaryBasePosition + m_MilitaryBaseDirection * kLineAhead, distance, false, -1);
  } else if (m_SkillType == kRangedSkill) {
    FocusOnPoint(m_MilitaryBasePosition, distance, false, -1);
  }
}

// --- SomethingDestroyed ---

CamHelper_SomethingDestroyed::CamHelper_SomethingDestroyed(ATBattleCamera& owner)
    : ATBattleCameraHelperWithParam(owner, eBattleCamMode::SomethingDestroyed) {}

bool CamHelper_SomethingDestroyed::CheckActiveParam(AILib::Param& monParam) {
  return camhelpers::ReadInterludeActor(monParam) && monParam.m_Info.m_BrainType == AILib::eSovoAIBrain::Wall;
}

// Looks at the average of the interlude's actor and the supporting actors that can be read.
// Positions with x of 0, 10 and 20 give a look-at x of 10.
void CamHelper_SomethingDestroyed::Start() {
  ATBattleCameraHelperWithParam::Start();
  AILib::Param param;
  m_LookAt = {};
  int32_t count = 0;
  if (camhelpers::ReadInterludeActor(param)) {
    m_LookAt = Ground(param.m_Info.m_Position);
    count = 1;
  }
  for (int32_t i = 0; i < kSupportingActorSlots; ++i) {
    if (!camhelpers::ReadSupportingActor(i, param)) continue;
    m_LookAt += Ground(param.m_Info.m_Position);
    ++count;
  }
  // Only successful reads are counted, so skipped slots do not pull the average toward the origin.
  // With no reads at all the division is left out and the point stays at zero.
  if (count > 0) m_LookAt = m_LookAt / static_cast<float>(count);
}

void CamHelper_SomethingDestroyed::Update(bool) {
  FocusOnPoint(m_LookAt, kDestroyedDistanceShare * Cam().MIN_DISTANCE_FROM_TARGETS, false, -1);
}

// --- SomethingSpawned ---

CamHelper_SomethingSpawned::CamHelper_SomethingSpawned(ATBattleCamera& owner)
    : ATBattleCameraHelperWithParam(owner, eBattleCamMode::SomethingSpawned) {}

// Area and death triggers both bring monsters in, so either brain type selects this mode.
bool CamHelper_SomethingSpawned::CheckActiveParam(AILib::Param& monParam) {
  if (!camhelpers::ReadInterludeActor(monParam)) return false;
  const AILib::eSovoAIBrain brain = monParam.m_Info.m_BrainType;
  return brain == AILib::eSovoAIBrain::TriggerAreaSpawn || brain == AILib::eSovoAIBrain::TriggerDeathSpawn;
}

// Averages the places of actors that have not spawned yet, so it takes positions from the spawning
// data instead of from monsters on the field. Without a context the point stays at zero and the
// rotation at -1.
void CamHelper_SomethingSpawned::Start() {
  ATBattleCameraHelperWithParam::Start();
  m_LookAt = {};
  m_fCamRotate = -1;
  AILib::SovoContextObject* context = camhelpers::Context();
  if (!context) return;
  auto& facade = AILib::SovoAILibInterface::Instance();
  int32_t count = 0;
  const int32_t total = facade.GetATBInterludeUnSpawnedActorInfoCount(context);
  for (int32_t i = 0; i < total; ++i) {
    AILib::SpawningInfo info;
    if (!facade.GetATBInterludeUnSpawnedActorInfo(context, i, info)) continue;
    // Spawn positions are in battle grid coordinates and must be converted before they are summed
    // as world positions.
    const AILib::SovoVector2 city =
        AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(info.m_Position);
    // Each entry adds the same height, so the average keeps it: x of 10 and 30 give a point at x
    // 20 and height 5.
    m_LookAt += engine::Vec3{city.x.floatValue(), kSpawnHeight, city.z.floatValue()};
    ++count;
    if (info.m_TypeAI == AILib::eSovoAIType::ATBMonster) {
      if (const auto* monster = dynamic_cast<const AILib::LEData_Monster*>(info.m_LEData.get())) {
        // When several monsters arrive, the last one in the list decides the angle. If none
        // supplies one, the -1 from above is passed on, the same value the other modes here give
        // FocusOnPoint.
        m_fCamRotate = monster->m_CamInitAngle;
      }
    }
  }
  if (count > 0) m_LookAt = m_LookAt / static_cast<float>(count);
}

void CamHelper_SomethingSpawned::Update(bool) {
  FocusOnPoint(m_LookAt, kSpawnedDistanceShare * Cam().MIN_DISTANCE_FROM_TARGETS, true, m_fCamRotate);
}
