/*
 * Stages one battle interlude on the client: on entry it asks the simulation who takes part and
 * moves their models onto a highlight layer, and on exit it moves them back. The derived classes
 * that override entry or exit call the base version first, then add their own part, such as
 * keeping the actor and targets or playing an effect. Agents, buildings and effects are held by
 * reference and tested before use, since they can disappear while the interlude runs. One object
 * serves one interlude: it is entered once, updated while it stays on top, and exited once.
 */
#include "battle/interludes/SovoATBInterludeCinematics.h"

#include <algorithm>

#include "app/caches/SovoPrefabLoader.h"
#include "app/sound/SovoSound.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandler.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/level/LEData.h"

namespace {

// Supporting actors 0 to 5 are asked for.
constexpr int32_t kSupportingActors = 6;
const engine::Vec3 kNoOffset{};
constexpr float kComboEffectSeconds = 3.0f;
constexpr float kResurrectEffectSeconds = 6.0f;

// Null while there is no simulation; the two helpers below then report no actor, so the facade is
// not asked with a null context.
AILib::SovoContextObject* Context() {
  return SovoOstraLibInterface::Instance().ContextObjOrNull();
}
AILib::SovoAILibInterface& Facade() {
  return AILib::SovoAILibInterface::Instance();
}
bool MainActor(AILib::Param& param) {
  return Context() && Facade().GetATBInterludeActorParam(Context(), param);
}
bool SupportingActor(int32_t index, AILib::Param& param) {
  return Context() && Facade().GetATBInterludeSupportingActorParam(Context(), index, param);
}

}  // namespace

// The result can be null, so callers test it before use.
SovoAILibOstraAgent* SovoATBInterludeCinematics::AgentOf(const AILib::Param& param) {
  return SovoAILibOstraAgent::FromHandle(param.m_Info.m_AgentObject);
}

void SovoATBInterludeCinematics::MoveModelToLayer(SovoAILibOstraAgent& agent, int layer) {
  SovoAILibOstraAgentModelRoot* root = agent.ModelRoot();
  if (!root) return;
  for (const engine::Ref<engine::Renderer>& renderer : root->Renderers())
    if (renderer) renderer->Object().SetLayer(layer);
}

bool SovoATBInterludeCinematics::IsAgentHighlight(const SovoAILibOstraAgent* agent) const {
  return std::any_of(m_HighLightUnitAgents.begin(), m_HighLightUnitAgents.end(),
                     [agent](const engine::Ref<SovoAILibOstraAgent>& a) { return a.Get() == agent; });
}

// Null is refused first, because a reference whose building is gone also yields null and would
// compare equal to it.
bool SovoATBInterludeCinematics::IsBuildingHighlight(const BuildingHandler* handler) const {
  return handler &&
         std::any_of(m_HighLightBuildingHandlers.begin(), m_HighLightBuildingHandlers.end(),
                     [handler](const engine::Ref<BuildingHandler>& h) { return h.Get() == handler; });
}

// Returns plain pointers for immediate use; the references stay in the list, so a building that
// goes later simply drops out of the next call.
std::vector<BuildingHandler*> SovoATBInterludeCinematics::HighLightBuildings() const {
  std::vector<BuildingHandler*> standing;
  for (const engine::Ref<BuildingHandler>& handler : m_HighLightBuildingHandlers)
    if (BuildingHandler* live = handler.Get()) standing.push_back(live);
  return standing;
}

// The list does two jobs: it keeps a unit from being added twice, and it tells the cancel step
// which models to move back. A layer change made without an entry here would not be undone.
void SovoATBInterludeCinematics::HighlightForUnit(SovoAILibOstraAgent& agent) {
  if (IsAgentHighlight(&agent)) return;
  MoveModelToLayer(agent, SovoLayerManager::Instance().HighLightedUnitLayer());
  m_HighLightUnitAgents.emplace_back(&agent);
}

// For a building known only by its agent. These entries are kept apart from the handler list, so
// the building queries, which read that list alone, do not report them.
void SovoATBInterludeCinematics::HighlightForBuilding(SovoAILibOstraAgent& agent) {
  for (const engine::Ref<SovoAILibOstraAgent>& known : m_HighLightBuildingAgents)
    if (known.Get() == &agent) return;
  MoveModelToLayer(agent, SovoLayerManager::Instance().HighLightedBuildingLayer());
  m_HighLightBuildingAgents.emplace_back(&agent);
}

// The handler is recorded even when it has no agent at the moment; it then counts as highlighted
// although no model has moved.
void SovoATBInterludeCinematics::HighlightForBuilding(BuildingHandler& handler) {
  if (IsBuildingHighlight(&handler)) return;
  if (SovoAILibOstraAgent* agent = handler.Agent())
    MoveModelToLayer(*agent, SovoLayerManager::Instance().HighLightedBuildingLayer());
  m_HighLightBuildingHandlers.emplace_back(&handler);
}

// Models go to the standard unit layer, not to whatever layer they had before the highlight.
// Agents that have gone are skipped, and clearing the list makes a second call do nothing.
void SovoATBInterludeCinematics::CancelHighlightForUnit() {
  const int layer = SovoLayerManager::Instance().UnitLayer();
  for (const engine::Ref<SovoAILibOstraAgent>& agent : m_HighLightUnitAgents)
    if (agent) MoveModelToLayer(*agent, layer);
  m_HighLightUnitAgents.clear();
}

// Walks both lists, as a building may have been highlighted through its handler or its agent. One
// present in both is moved twice to the same layer, which changes nothing.
void SovoATBInterludeCinematics::CancelHighlightForBuilding() {
  const int layer = SovoLayerManager::Instance().BuildingLayer();
  for (BuildingHandler* handler : HighLightBuildings())
    if (SovoAILibOstraAgent* agent = handler->Agent()) MoveModelToLayer(*agent, layer);
  for (const engine::Ref<SovoAILibOstraAgent>& agent : m_HighLightBuildingAgents)
    if (agent) MoveModelToLayer(*agent, layer);
  m_HighLightBuildingHandlers.clear();
  m_HighLightBuildingAgents.clear();
}

void SovoATBInterludeCinematics::PlaySound(AILib::eATBActionType actionType, SovoAILibOstraAgent& agent) {
  if (actionType == AILib::eATBActionType::None) return;
  // The sound depends on the action and on which unit performs it, and comes with its own delay;
  // it plays from the agent's audio source.
  const SovoOstraLibInterface::SoundInfo sound =
      SovoOstraLibInterface::Instance().GetActionStartSound(actionType, agent.IdWithinAIType());
  SovoSound::Instance().PlaySound(sound.soundName, agent.AgentAudioSource(), SovoSound::SoundType::Battle,
                                  sound.delay);
}

void SovoATBInterludeCinematics::EnterCinematics() {
  if (MainActor(m_ActorParam)) {
    if (SovoAILibOstraAgent* actor = AgentOf(m_ActorParam)) {
      HighlightForUnit(*actor);
      // The check is on the stored type, not on the class: an MBAttack interlude derives from the
      // area skill class but carries its own type, so no sound starts here for it.
      if (m_InterludeType == AILib::eATBInterludeType::AOESkill ||
          m_InterludeType == AILib::eATBInterludeType::RegularAction)
        PlaySound(m_ActorParam.m_Info.m_ATBInfo.m_CurActionType, *actor);
    }
  }
  AILib::Param supporting;
  for (int32_t i = 0; i < kSupportingActors; ++i) {
    // A slot without an actor is skipped rather than ending the loop, so a later slot that is
    // filled is still highlighted.
    if (!SupportingActor(i, supporting)) continue;
    if (SovoAILibOstraAgent* agent = AgentOf(supporting)) HighlightForUnit(*agent);
  }
}

void SovoATBInterludeCinematics::ExitCinematics() {
  CancelHighlightForUnit();
  CancelHighlightForBuilding();
  // Clears the ground position touched for an area skill, so that it does not outlast the
  // interlude. This also goes by the stored type, which leaves MBAttack out.
  if (m_InterludeType == AILib::eATBInterludeType::AOESkill) {
    if (ATBattleManager* manager = ATBattleManager::instance())
      manager->ActiveMonsterController().SetLastTouchedGroundPos(engine::Vec3::Zero());
  }
}

void SovoATBInterludeCinematics_AOESkill::EnterCinematics() {
  // The base call highlights the participants but keeps no targets, so the loop below asks for the
  // same slots again. Targets are appended without clearing, which relies on a single entry per
  // object.
  SovoATBInterludeCinematics::EnterCinematics();
  AILib::Param param;
  if (MainActor(param)) m_ActorAgent = AgentOf(param);
  for (int32_t i = 0; i < kSupportingActors; ++i) {
    if (!SupportingActor(i, param)) continue;
    if (SovoAILibOstraAgent* agent = AgentOf(param)) m_TargetAgents.emplace_back(agent);
  }
}

void SovoATBInterludeCinematics_RegularAction::EnterCinematics() {
  SovoATBInterludeCinematics::EnterCinematics();
  AILib::Param param;
  if (MainActor(param)) {
    m_ActorAgent = AgentOf(param);
    m_ActionId = param.m_Info.m_ATBInfo.m_CurActionId;
    AILib::ATBActionParam action;
    // An action id of 0 means there is no action to look up; the type then stays None and the
    // combo effect below is not played.
    if (m_ActionId != 0 && Facade().GetATBActionParam(Context(), m_ActionId, action))
      m_ActionType = action.m_BasicActionParam.m_ActionType;
  }
  // Only slot 0 becomes the target, though the base call may have highlighted units from the other
  // slots as well.
  if (SupportingActor(0, param)) m_TargetAgent = AgentOf(param);
  if (m_ActionType == AILib::eATBActionType::Combo2x) {
    // The effect's id is not kept, so leaving the interlude does not stop it, unlike the resurrect
    // effect.
    if (SovoAILibOstraAgent* actor = m_ActorAgent.Get())
      actor->PlayEffect("fx_Building_Level_up", "root", kNoOffset, false, kComboEffectSeconds, false, true,
                        AILib::eSovoAIState::None, std::numeric_limits<int32_t>::max(), 0,
                        engine::Vec3::Zero(), nullptr);
  }
}

void SovoATBInterludeCinematics_Resurrect::EnterCinematics() {
  SovoATBInterludeCinematics::EnterCinematics();
  AILib::Param param;
  if (!MainActor(param)) return;
  m_ActorAgent = AgentOf(param);
  // The id is kept so that the exit can stop the effect if the interlude ends first. Without a
  // main actor or its agent it stays 0.
  if (SovoAILibOstraAgent* actor = m_ActorAgent.Get())
    m_EffectId = actor->PlayEffect("fx_Gain_Blood", "root", kNoOffset, false, kResurrectEffectSeconds, false,
                                   false, AILib::eSovoAIState::None, std::numeric_limits<int32_t>::max(), 0,
                                   engine::Vec3::Zero(), nullptr);
}

void SovoATBInterludeCinematics_Resurrect::ExitCinematics() {
  SovoATBInterludeCinematics::ExitCinematics();
  // Id 0 stands for no effect started. The actor is looked up again because it may have gone since
  // the entry.
  if (m_EffectId != 0)
    if (SovoAILibOstraAgent* actor = m_ActorAgent.Get()) actor->StopEffect(m_EffectId);
}

void SovoATBInterludeCinematics_SomethingSpawned::EnterCinematics() {
  SovoATBInterludeCinematics::EnterCinematics();
  m_listSpawnEft.clear();
  m_fTimer = 0;
}

void SovoATBInterludeCinematics_SomethingSpawned::UpdateCinematics() {
  if (!engine::Scene::HasCurrent()) return;
  // Time adds up only on updates with a current scene. With updates of 0.4 s the timer reads 0.4,
  // 0.8, then 1.2, and the effects appear on the third.
  m_fTimer += engine::Scene::Current().GetTime().DeltaTime();
  if (m_bEffectPlayed || m_fTimer <= kAppearDelay) return;
  // Set before the effects are made, so they are attempted once, even if no monster qualifies or
  // the context is missing.
  m_bEffectPlayed = true;
  PlayAppearEffects();
}

void SovoATBInterludeCinematics_SomethingSpawned::PlayAppearEffects() {
  if (!Context()) return;
  const int32_t count = Facade().GetATBInterludeUnSpawnedActorInfoCount(Context());
  // Goes through the actors still waiting to spawn. An effect is made only for a monster whose
  // level record is a monster record with a spawn type other than Default; the rest are passed
  // over.
  for (int32_t i = 0; i < count; ++i) {
    AILib::SpawningInfo info;
    if (!Facade().GetATBInterludeUnSpawnedActorInfo(Context(), i, info)) continue;
    if (info.m_TypeAI != AILib::eSovoAIType::ATBMonster) continue;
    const auto* monster = dynamic_cast<const AILib::LEData_Monster*>(info.m_LEData.get());
    if (!monster || monster->m_LEMonsterSpawnType == AILib::LEMonsterSpawnType::Default) continue;
    // The record's position is in battle grid units while the scene uses the city grid, so it is
    // converted first; the height is set to 0.
    const AILib::SovoVector2 city =
        AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(info.m_Position);
    const engine::Vec3 at{city.x.floatValue(), 0, city.z.floatValue()};
    if (engine::SceneObject* effect =
            SovoPrefabLoader::GetEffect(APPEAR_EFFECT_NAME, at, engine::Quat::Identity(), nullptr)) {
      effect->SetPosition(at);
      m_listSpawnEft.emplace_back(effect);
    }
  }
}

void SovoATBInterludeCinematics_SomethingSpawned::ExitCinematics() {
  SovoATBInterludeCinematics::ExitCinematics();
  // An effect may already have gone by itself, so each reference is tested before its object is
  // destroyed.
  for (const engine::Ref<engine::SceneObject>& effect : m_listSpawnEft)
    if (effect) engine::Destroy(*effect);
  m_listSpawnEft.clear();
}
