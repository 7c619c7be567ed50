/*
 * Polls the simulation every frame for a wall's HP and passes changes on through OnHPChanged.
 * OnCreate finds the agent and takes a first snapshot; OnFrame then looks for model parts still
 * absent and feeds the HP from Param into SetCurrentHP. The selection and tint methods act on the
 * parts found so far and do nothing without them.
 */
#include "battle/control/ATBDestructable.h"

#include <limits>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace {

// Halfway between red and the targeted yellow.
const engine::Color kWallTargetedColor{1.0f, 0.4607843f, 0.007843138f, 1.0f};

}  // namespace

void ATBDestructable::OnCreate() {
  m_SovoAgent = Object().GetComponent<SovoAILibOstraAgent>();
  if (SovoAILibOstraAgent* agent = m_SovoAgent.Get()) {
    AILib::SpawningInfo spawning;
    AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
    auto& facade = AILib::SovoAILibInterface::Instance();
    if (context && facade.GetSpawningInfo(context, agent->IdForAILib(), spawning)) {
      // Id comes from the spawning record and stays 0 without one. Reads from the simulation go by
      // the agent's IdForAILib instead.
      Id = spawning.m_IdAI;
      facade.GetParam(context, agent->IdForAILib(), m_ParamFromAILib);
    }
  }
  m_SovoAILibOstraAgentModelRoot = Object().GetComponentInChildren<SovoAILibOstraAgentModelRoot>(true);
  m_MeshRenderer = Object().GetComponentInChildren<engine::MeshRenderer>(true);
  m_MeshCollider = Object().GetComponentInChildren<engine::MeshCollider>(true);
  // The field starts at 100, so this already raises OnHPChanged with 1 and 100. The wall counts as
  // standing until the first OnFrame brings the simulated HP.
  SetCurrentHP(1);
}

engine::MeshRenderer* ATBDestructable::MeshRenderer() const {
  return m_MeshRenderer.Get();
}

void ATBDestructable::OnFrame() {
  // The wall's model may arrive after the mirror: its parts are looked up until they are there.
  if (!m_SovoAILibOstraAgentModelRoot)
    m_SovoAILibOstraAgentModelRoot = Object().GetComponentInChildren<SovoAILibOstraAgentModelRoot>(true);
  if (!m_MeshCollider) m_MeshCollider = Object().GetComponentInChildren<engine::MeshCollider>(true);
  if (!m_MeshRenderer) m_MeshRenderer = Object().GetComponentInChildren<engine::MeshRenderer>(true);
  // Param refreshes the snapshot before the HP is read from it. After a failed read the HP is the
  // old one, so no event follows.
  SetCurrentHP(Param().m_Info.m_HP.floatValue());
}

void ATBDestructable::SetCurrentHP(float hp) {
  if (hp < 0) hp = 0;
  if (hp > std::numeric_limits<float>::max()) hp = std::numeric_limits<float>::max();
  // Comparing after the clamp keeps a fallen wall quiet: at HP 0 a reading of -20 becomes 0 and
  // ends here.
  if (hp == m_CurrentHP) return;
  const float old = m_CurrentHP;
  m_CurrentHP = hp;
  // CurrentHP() already returns the new value when the handlers run, so the previous one has to be
  // passed along.
  OnHPChanged.Raise(*this, hp, old);
}

const AILib::Param& ATBDestructable::Param() {
  SovoAILibOstraAgent* agent = m_SovoAgent.Get();
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  const int32_t brainId = agent ? agent->IdForAILib() : 0;
  if (!context || !AILib::SovoAILibInterface::Instance().GetParam(context, brainId, m_ParamFromAILib))
    engine::LogError("Unable to get SovoAILibInterface.Param for IdForAILib {}", brainId);
  return m_ParamFromAILib;
}

void ATBDestructable::SetSelectable(bool selectable) {
  if (engine::MeshCollider* collider = m_MeshCollider.Get())
    collider->SetEnabled(selectable && m_CurrentHP > 0);
}

void ATBDestructable::ShowTargetdEffect() {
  if (SovoAILibOstraAgentModelRoot* root = m_SovoAILibOstraAgentModelRoot.Get())
    root->ShowTargetedEffect(true, kWallTargetedColor);
}

void ATBDestructable::StopTargetedEffect() {
  if (SovoAILibOstraAgentModelRoot* root = m_SovoAILibOstraAgentModelRoot.Get()) root->StopTargetedEffect();
}

SovoAILibOstraAgent* ATBDestructable::SovoAgent() const {
  return m_SovoAgent.Get();
}

engine::MeshCollider* ATBDestructable::Collider() const {
  return m_MeshCollider.Get();
}

TORV_COMPONENT(ATBDestructable);
