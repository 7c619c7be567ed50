/*
 * Places a base-defence structure from the simulation's data on each update and shows the area of
 * its skill as a circle or a line. OnUpdate advances the vertical motion first, then UpdateMB sets
 * position and facing and decides about the indicators. An indicator is built the first time it is
 * needed and after that only switched on and off. A running interlude takes over that switching,
 * and no indicator is built while it lasts.
 */
#include "battle/agents/SovoAILibOstraAgent_ATBMB.h"

#include <cmath>
#include <exception>

#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/AgentFacing.h"
#include "battle/control/indicators/TargetLineIndicator.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "datatables/BattleTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/battle/SovoConstants.h"

namespace {

constexpr const char* kCircularIndicator = "Prefabs/Basedefenses_AOE";
constexpr const char* kLinearIndicator = "Prefabs/BattleUI/TargetLineIndicator";

// The skill's area at the structure's level; none when the tables have no such row.
const ConfigLib::TableATBSkillLevelData* SkillLevel(int32_t skill, int32_t level) {
  // The lookup reports a missing row by throwing. Callers get null, leave without storing an
  // indicator, and so ask again on the next update.
  try {
    return &ConfigLib::ConfigLibInterface::Instance().GetATBSkillLevelData(skill, level);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// The vertical step has to come first, since UpdateMB reads VerticalHeight() for the position it
// sets.
void SovoAILibOstraAgent_ATBMB::OnUpdate(Param& param) {
  UpdateVerticalMovement();
  UpdateMB(param);
}

void SovoAILibOstraAgent_ATBMB::UpdateMB(const Param& param) {
  const AILib::SovoVector2 city =
      AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(param.m_Info.m_Position);
  const float x = city.x.floatValue();
  const float z = city.z.floatValue();
  MyTransform().SetLocalPosition({x, VerticalHeight(), z});
  // When both parts of the direction are below the threshold there is no usable heading, so the
  // structure keeps its last rotation. One part large enough is sufficient: (0, 1) still turns it.
  const float dx = param.m_Info.m_Direction.x.floatValue();
  const float dz = param.m_Info.m_Direction.z.floatValue();
  if (std::fabs(dx) >= kNoFacing || std::fabs(dz) >= kNoFacing)
    MyTransform().SetLocalRotation(engine::Quat::LookRotation({dx, 0, dz}));
  // The return keeps the state rules below from switching an indicator back on against the
  // interlude's choice.
  if (SovoATBInterludeCinematicsManager::Instance().CurrentCinematics()) {
    SetActiveByCinematics(m_CircularIndicatorInstance.Get());
    SetActiveByCinematics(m_LinearIndicatorInstance ? &m_LinearIndicatorInstance->Object() : nullptr);
    return;
  }

  const int32_t skill = param.m_Info.m_InputParam.m_SkillId1;
  if (skill < 1) return;
  const AILib::eSovoAIState state = param.m_Info.m_State;
  // Leaving these two states only deactivates the indicators, so coming back to one of them reuses
  // the same objects.
  if (state != AILib::eSovoAIState::Attack && state != AILib::eSovoAIState::Standby) {
    HideIndicators();
    return;
  }
  const int32_t level = m_SpawningInfo.m_SkillOneLvl;
  if (skill == kSkillMBLinear) {
    if (!m_LinearIndicatorInstance) {
      const ConfigLib::TableATBSkillLevelData* data = SkillLevel(skill, level);
      if (!data) return;
      engine::SceneObject* line =
          SovoPrefabLoader::GetPrefab(kLinearIndicator, {}, engine::Quat::Identity(), nullptr);
      auto* indicator = line ? line->GetComponent<TargetLineIndicator>() : nullptr;
      if (!indicator) {
        // An instance without the expected component would stay in the scene with nothing here
        // pointing to it, so it is destroyed at once.
        if (line) GetScene().Destroy(*line);
        return;
      }
      indicator->SetStartEnd({x, 0, z}, MyTransform().Forward(), data->m_ActionData.m_CastRange,
                             data->m_AOERange);
      m_LinearIndicatorInstance = indicator;
    }
    m_LinearIndicatorInstance->Object().SetActive(true);
    return;
  }
  if (skill != kSkillMBCircular) return;
  if (!m_CircularIndicatorInstance) {
    const ConfigLib::TableATBSkillLevelData* data = SkillLevel(skill, level);
    if (!data) return;
    engine::SceneObject* circle =
        SovoPrefabLoader::GetPrefab(kCircularIndicator, {}, engine::Quat::Identity(), &MyTransform());
    if (!circle) return;
    // This sets a scene position after parenting, which puts the circle at height 0 even if the
    // structure is raised at that moment.
    circle->SetPosition({x, 0, z});
    // The range serves as a radius, so it is doubled: a range of 3 gives a scale of 6 along x and
    // z. The prefab's own y scale is kept.
    const float across = 2 * data->m_AOERange;
    circle->SetLocalScale({across, circle->LocalScale().y, across});
    m_CircularIndicatorInstance = circle;
  }
  m_CircularIndicatorInstance->SetActive(true);
}

void SovoAILibOstraAgent_ATBMB::OnDestroy() {
  // The circle needs no such step because it was created as a child of the structure.
  if (m_LinearIndicatorInstance) GetScene().Destroy(m_LinearIndicatorInstance->Object());
}

TargetLineIndicator* SovoAILibOstraAgent_ATBMB::LinearIndicator() const {
  return m_LinearIndicatorInstance.Get();
}

// Accepts null, because UpdateMB passes its references on without checking them. With no interlude
// running it switches the indicator off.
void SovoAILibOstraAgent_ATBMB::SetActiveByCinematics(engine::SceneObject* indicatorInstance) {
  if (!indicatorInstance) return;
  SovoATBInterludeCinematics* cinematics = SovoATBInterludeCinematicsManager::Instance().CurrentCinematics();
  indicatorInstance->SetActive(cinematics && cinematics->IsAgentHighlight(this));
}

void SovoAILibOstraAgent_ATBMB::HideIndicators() {
  if (m_CircularIndicatorInstance) m_CircularIndicatorInstance->SetActive(false);
  if (m_LinearIndicatorInstance) m_LinearIndicatorInstance->Object().SetActive(false);
}

TORV_COMPONENT(SovoAILibOstraAgent_ATBMB);
TORV_AGENT_CLASS(ATBMB, SovoAILibOstraAgent_ATBMB);
