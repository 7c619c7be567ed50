/*
 * Moves monsters and unit groups to where the simulation has them and prepares the dashed line of
 * a monster's coming run. The place goes on the agent's own transform while the facing goes on its
 * model, so turning the model never moves the agent. Both come from the record handed to each
 * update; the line is loaded on the first request and laid again on every later one.
 */
#include "battle/agents/SovoAILibOstraAgent_Monster.h"

#include <cmath>

#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/AgentFacing.h"
#include "battle/agents/SovoRunningInfoDashLine.h"
#include "engine/scene/SceneObject.h"

namespace {

// The simulation's place on the ground, and a facing along its direction when it has one.
void UpdatePosition(SovoAILibOstraAgent& agent, const AILib::Param& param) {
  const float x = param.m_Info.m_Position.x.floatValue();
  const float z = param.m_Info.m_Position.z.floatValue();
  agent.MyTransform().SetLocalPosition({x, 0, z});
  engine::SceneObject* model = agent.ModelTransform();
  const float dx = param.m_Info.m_Direction.x.floatValue();
  const float dz = param.m_Info.m_Direction.z.floatValue();
  // Either axis alone is enough to turn the model. When both are below the threshold the last
  // facing stays, since a direction of nearly zero length gives no rotation.
  if (model && (std::fabs(dx) >= kNoFacing || std::fabs(dz) >= kNoFacing))
    model->SetLocalRotation(engine::Quat::LookRotation({dx, 0, dz}));
}

}  // namespace

void SovoAILibOstraAgent_Monster::OnUpdate(Param& param) {
  UpdatePosition(*this, param);
}

void SovoAILibOstraAgent_UnitGroup::OnUpdate(Param& param) {
  if (ModelTransform()) UpdatePosition(*this, param);
}

void SovoAILibOstraAgent_Monster::GenerateLineForRunningInfo(const std::vector<AILib::SovoVector2>& pointList,
                                                             const std::vector<SovoFloat>& distanceList,
                                                             SovoFloat speed) {
  if (!m_LineForRunningInfoGenerated) {
    // Set before the load, so the prefab is asked for at most once; if none comes, this and later
    // calls draw nothing.
    m_LineForRunningInfoGenerated = true;
    if (engine::SceneObject* line = SovoPrefabLoader::GetRunningInfoEffect())
      m_RunningInfoDashLine = line->GetComponent<SovoRunningInfoDashLine>();
  }
  // The reference is tested on every call, as the line may be missing.
  if (m_RunningInfoDashLine) m_RunningInfoDashLine->Init(pointList, distanceList, speed);
}

SovoRunningInfoDashLine* SovoAILibOstraAgent_Monster::RunningInfoDashLine() const {
  return m_RunningInfoDashLine.Get();
}

TORV_COMPONENT(SovoAILibOstraAgent_Monster);
TORV_COMPONENT(SovoAILibOstraAgent_UnitGroup);
TORV_COMPONENT(SovoAILibOstraAgent_Preview);
TORV_AGENT_CLASS(Monster, SovoAILibOstraAgent_Monster);
TORV_AGENT_CLASS(UnitGroup, SovoAILibOstraAgent_UnitGroup);
TORV_AGENT_CLASS(Preview, SovoAILibOstraAgent_Preview);
