// The agent's effects: particle effects on its parts and lines to other agents, with their delays, limits,
// pauses and visibility, and the buff effects counted by name.

#include <utility>

#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAgentEffects.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

// A direction shorter than this leaves the effect facing as placed.
constexpr float kMinDirectionSquared = 0.1f;
// A buff effect without its own duration lasts, in practice, until the buff goes.
constexpr float kEndlessBuffEffectSeconds = 80000000.0f;
// A buff effect asked for before the model is there waits for it.
constexpr float kBuffEffectWaitForModel = 0.2f;
// The largest int32, so the count in PlayEffect does not reach it and no effect is refused.
constexpr int32_t kNoLimit = 2147483647;

// Time passed since the last frame, read from the current scene. Both the start delay and the
// running time of an effect are measured with it.
float FrameSeconds() {
  return engine::Scene::Current().GetTime().DeltaTime();
}

}  // namespace

// --- one effect ---

void SovoAILibOstraAgent::AgentEffectBase::PlayEffect() {
  if (m_Played) return;
  m_Played = true;
  m_EffectRootTransform = m_Agent ? m_Agent->FindTransform(m_DummyName) : nullptr;
  engine::SceneObject* dummy = m_EffectRootTransform.Get();
  if (!m_EffectTransform && dummy) {
    // The object is made at the part's world position without a parent; the branches below then
    // give it its parent and final place. The creation callback runs before that, so a position it
    // sets is overwritten.
    CreateEffectGameObject(dummy->Position() + m_PositionOffset, dummy->Rotation(), nullptr);
    if (m_EffectTransform && m_OnEffectGameobjectCreated) m_OnEffectGameobjectCreated(*m_EffectTransform);
  }
  engine::SceneObject* effect = m_EffectTransform.Get();
  if (!effect || !dummy) return;
  // A world effect hangs under the stage and stays where the part was at the start. The offset is
  // added along the world axes, and the position is set after the parent is changed.
  if (m_WorldSpace) {
    SovoStage* stage = SovoStage::Instance();
    effect->SetParent(stage ? stage->StageTransform() : nullptr, true);
    effect->SetPosition(dummy->Position() + m_PositionOffset);
    effect->SetRotation(dummy->Rotation());
  } else {
    // Hung under the part, the effect moves and turns with it, and the offset counts along the
    // part's own axes.
    effect->SetParent(dummy, false);
    effect->SetLocalPosition(m_PositionOffset);
    effect->SetLocalRotation(engine::Quat::Identity());
  }
  // Must come after the placing: it turns the effect from its current position and restarts
  // particles where the object now stands.
  PostPlayEffect();
}

// Parks the object in the stage's cache under its effect name, the same name GetEffect is later
// asked for. Without a stage there is nowhere to park it, so it is destroyed. An effect that never
// got an object, or whose object is already being destroyed, is left alone.
void SovoAILibOstraAgent::AgentEffectBase::ReturnToCache() {
  engine::SceneObject* effect = m_EffectTransform.Get();
  if (!effect || effect->IsDestroying()) return;
  if (SovoStage* stage = SovoStage::Instance()) {
    stage->AddEffectToCache(effect, m_EffectName);
  } else {
    engine::Destroy(*effect);
  }
}

// Returns whether the entry stays in the list; on false, UpdateEffects erases it. An entry first
// waits out its delay, then plays, then counts its time up to m_DurationMax.
bool SovoAILibOstraAgent::AgentEffectBase::Update(const Param& param) {
  if (m_Delay > 0) {
    // The frame that uses up the delay still returns true, and the effect starts one update later.
    // With a delay of 0.05 and frames of 0.02, three updates bring it to about -0.01 and the
    // fourth plays it.
    m_Delay -= FrameSeconds();
    return true;
  }
  // Does nothing for an effect that has already been started, so it can be called on every update.
  PlayEffect();
  if (!m_EffectTransform) return false;
  // A paused effect neither ages nor ends by a state switch; both tests wait until it is resumed.
  if (m_Paused) return true;
  m_Duration += FrameSeconds();
  // Ends once the time is past the maximum, or when the effect is bound to the state it was
  // started in and the agent is now in another one.
  if (m_Duration > m_DurationMax || (m_StopWhenSwitchState && param.m_Info.m_State != m_State)) {
    // OnRemove runs while the effect still holds its object, before the object goes to the cache
    // where another effect may take it.
    OnRemove();
    ReturnToCache();
    return false;
  }
  return true;
}

void SovoAILibOstraAgent::AgentEffect::CreateEffectGameObject(engine::Vec3 position, engine::Quat rotation,
                                                              engine::SceneObject* parent) {
  bool isNew = false;
  engine::SceneObject* object = SovoPrefabLoader::GetEffect(m_EffectName, position, rotation, parent, isNew);
  // m_FromCache takes the loader's isNew as it is, so true here means a newly made object.
  // PostPlayEffect relies on this and restarts the world particles only when it is false.
  m_FromCache = isNew;
  m_EffectTransform = object;
  if (!object) engine::LogError("Error when loading effect {}", m_EffectName);
}

void SovoAILibOstraAgent::AgentEffect::PostPlayEffect() {
  engine::SceneObject* effect = m_EffectTransform.Get();
  if (!effect) return;
  // The test is on the squared length, so 0.1 means a direction of about 0.32 or longer. The
  // default zero direction fails it and keeps the rotation given by PlayEffect.
  if (engine::Dot(m_Dir, m_Dir) > kMinDirectionSquared) effect->LookAt(effect->Position() + m_Dir);
  // A parked object (not a new one) started its particles again when it was taken back, where it waited
  // in the cache; they start once more where it now stands, and whatever had stopped plays again.
  if (!m_FromCache) SovoPrefabLoader::RestartWorldSpaceParticles(*effect);
  Play();
}

const std::vector<engine::Ref<engine::ParticleSystem>>& SovoAILibOstraAgent::AgentEffect::ParticleSystems() {
  // Looked up once and kept. The flag marks the lookup as done, so an effect without particle
  // systems is not searched again, and nothing is marked while there is no object yet.
  if (!m_ParticleSystemFound && m_EffectTransform) {
    m_ParticleSystemFound = true;
    for (engine::ParticleSystem* system :
         m_EffectTransform->GetComponentsInChildren<engine::ParticleSystem>(true))
      m_ParticleSystem.emplace_back(system);
  }
  return m_ParticleSystem;
}

const std::vector<engine::Ref<engine::Renderer>>& SovoAILibOstraAgent::AgentEffect::Renderers() {
  if (!m_RendererFound && m_EffectTransform) {
    m_RendererFound = true;
    for (engine::Renderer* renderer : m_EffectTransform->GetComponentsInChildren<engine::Renderer>(true))
      m_Renderer.emplace_back(renderer);
  }
  return m_Renderer;
}

void SovoAILibOstraAgent::AgentEffect::Play() {
  for (const engine::Ref<engine::ParticleSystem>& system : ParticleSystems()) {
    // Systems already playing are left as they are. To start an effect over, call Stop first, as
    // AddBuffEffect does.
    if (!system || system->IsPlaying()) continue;
    system->Clear();
    system->Play();
  }
}

void SovoAILibOstraAgent::AgentEffect::Stop() {
  for (const engine::Ref<engine::ParticleSystem>& system : ParticleSystems()) {
    if (system) system->Stop(true);
  }
}

// Does nothing when the state would not change or before the object exists, so m_Paused is true
// only for an effect that was really halted.
void SovoAILibOstraAgent::AgentEffect::Pause(bool pause) {
  if (pause == m_Paused || !m_EffectTransform) return;
  if (!pause) {
    m_Paused = false;
    // Only the systems already looked up: an effect never paused has nothing to resume.
    for (const engine::Ref<engine::ParticleSystem>& system : m_ParticleSystem) {
      if (system) system->Play();
    }
    return;
  }
  // An effect that may not be paused keeps m_Paused false, so its particles and its time in Update
  // both run on.
  if (!m_CanBePaused) return;
  m_Paused = true;
  for (const engine::Ref<engine::ParticleSystem>& system : ParticleSystems()) {
    if (system) system->Pause();
  }
}

// Switches only the renderers. The particles and the running time go on, so a hidden effect still
// ends when its time is up.
void SovoAILibOstraAgent::AgentEffect::SetVisible(bool visible) {
  if (!m_EffectTransform) return;
  for (const engine::Ref<engine::Renderer>& renderer : Renderers()) {
    if (renderer) renderer->SetEnabled(visible);
  }
}

void SovoAILibOstraAgent::AgentLineEffect::CreateEffectGameObject(engine::Vec3 position,
                                                                  engine::Quat rotation,
                                                                  engine::SceneObject* parent) {
  bool isNew = false;
  engine::SceneObject* object = SovoPrefabLoader::GetEffect(m_EffectName, position, rotation, parent, isNew);
  m_FromCache = isNew;
  m_EffectTransform = object;
  if (!object) return;
  m_LineRenderer = object->GetComponentInChildren<engine::LineRenderer>(true);
  // PlayEffect has set m_EffectRootTransform before calling this, so the line starts at the
  // agent's named part. The far end is the target's hurt position as it is now; without a target
  // it stays null and no line is drawn.
  m_Src = m_EffectRootTransform;
  m_Dst = m_TargetOstraComponent ? m_TargetOstraComponent->HurtPos() : nullptr;
  DrawLine();
}

bool SovoAILibOstraAgent::AgentLineEffect::Update(const Param& param) {
  // The base may have just given the object back, so the line is drawn only while the entry stays.
  // Redrawing on each update lets the line follow both ends as they move.
  const bool keep = AgentEffectBase::Update(param);
  if (keep) DrawLine();
  return keep;
}

void SovoAILibOstraAgent::AgentLineEffect::DrawLine() {
  // When either end is missing, the line keeps the points it last had.
  if (!m_LineRenderer || !m_Src || !m_Dst) return;
  m_LineRenderer->SetPositions({m_Src->Position(), m_Dst->Position()});
  m_LineRenderer->SetWidth(m_WidthStart, m_WidthEnd);
}

// --- the agent's list ---

int32_t SovoAILibOstraAgent::PlayEffect(const std::string& effectName, const std::string& dummyName,
                                        engine::Vec3 positionOffset, bool worldspace, float during,
                                        bool stopWhenSwitchState, bool canBePaused,
                                        AILib::eSovoAIState stateName, int32_t maxEffectCount, float delay,
                                        engine::Vec3 dir,
                                        std::function<void(engine::SceneObject&)> onEffectCreated) {
  // Counts the entries with the same effect and the same part, including those still waiting for
  // their delay. Line effects do not count. With a limit of 6, six are accepted and the seventh
  // finds a count of 6 and gets 0, meaning nothing was started.
  int32_t count = 0;
  for (const std::shared_ptr<AgentEffectBase>& effect : m_EffectList) {
    if (dynamic_cast<AgentEffect*>(effect.get()) && effect->m_EffectName == effectName &&
        effect->m_DummyName == dummyName)
      ++count;
  }
  if (count >= maxEffectCount) return 0;
  return PlayEffect_(effectName, dummyName, positionOffset, worldspace, during, stopWhenSwitchState,
                     canBePaused, stateName, delay, dir, std::move(onEffectCreated));
}

int32_t SovoAILibOstraAgent::PlayEffect_(const std::string& effectName, const std::string& dummyName,
                                         engine::Vec3 positionOffset, bool worldspace, float duration,
                                         bool stopWhenSwitchState, bool canBePaused,
                                         AILib::eSovoAIState stateName, float delay, engine::Vec3 dir,
                                         std::function<void(engine::SceneObject&)> onEffectCreated) {
  auto effect = std::make_shared<AgentEffect>();
  // Particle and line effects draw from the same static counter, so an id names one effect
  // whichever kind it is.
  effect->m_UId = ++s_EffectCounter;
  effect->m_EffectName = effectName;
  effect->m_DummyName = dummyName;
  effect->m_WorldSpace = worldspace;
  effect->m_DurationMax = duration;
  effect->m_StopWhenSwitchState = stopWhenSwitchState;
  effect->m_CanBePaused = canBePaused;
  effect->m_State = stateName;
  effect->m_Delay = delay;
  effect->m_PositionOffset = positionOffset;
  effect->m_Agent = this;
  effect->m_Dir = dir;
  effect->m_OnEffectGameobjectCreated = std::move(onEffectCreated);
  return PlayEffect(std::move(effect));
}

int32_t SovoAILibOstraAgent::PlayEffect(std::shared_ptr<AgentEffectBase> aeBase) {
  // The reference is taken before the move, because aeBase is empty afterwards; the effect itself
  // stays where it is, now owned by the list. With a delay the start is left to Update.
  AgentEffectBase& effect = *aeBase;
  m_EffectList.push_back(std::move(aeBase));
  if (effect.m_Delay <= 0) effect.PlayEffect();
  return effect.m_UId;
}

int32_t SovoAILibOstraAgent::PlayLineAmmoEffect(const std::string& effectName, const std::string& dummyName,
                                                float during, bool stopWhenSwitchState,
                                                AILib::eSovoAIState stateName,
                                                SovoAILibOstraAgent* targetAgent, float widthStart,
                                                float widthEnd) {
  auto effect = std::make_shared<AgentLineEffect>();
  effect->m_UId = ++s_EffectCounter;
  effect->m_EffectName = effectName;
  effect->m_DummyName = dummyName;
  // Being in the world, a line is kept by ReleaseEffects when only the model changes.
  effect->m_WorldSpace = true;
  effect->m_DurationMax = during;
  effect->m_StopWhenSwitchState = stopWhenSwitchState;
  effect->m_State = stateName;
  effect->m_Agent = this;
  effect->m_TargetOstraComponent = targetAgent;
  effect->m_WidthStart = widthStart;
  effect->m_WidthEnd = widthEnd;
  return PlayEffect(std::move(effect));
}

// Removes at most one entry, the earliest started that matches, and returns at once because
// erasing has ended the loop's iterator. The local shared pointer keeps the effect alive after it
// leaves the list. One still waiting for its delay has no object and simply never plays.
template <class Match>
void SovoAILibOstraAgent::StopFirstEffect(Match matches) {
  for (auto it = m_EffectList.begin(); it != m_EffectList.end(); ++it) {
    if (!matches(**it)) continue;
    std::shared_ptr<AgentEffectBase> effect = *it;
    m_EffectList.erase(it);
    if (effect->m_EffectTransform) {
      effect->OnRemove();
      effect->ReturnToCache();
    }
    return;
  }
}

void SovoAILibOstraAgent::StopEffect(int32_t effectUId) {
  StopFirstEffect([effectUId](const AgentEffectBase& effect) { return effect.m_UId == effectUId; });
}

// When several effects share the name, the others go on; use the id to stop a particular one.
void SovoAILibOstraAgent::StopEffect(const std::string& effectName) {
  StopFirstEffect([&effectName](const AgentEffectBase& effect) { return effect.m_EffectName == effectName; });
}

std::shared_ptr<SovoAILibOstraAgent::AgentEffectBase> SovoAILibOstraAgent::GetAgentEffectByUId(
    int32_t uId) const {
  for (const std::shared_ptr<AgentEffectBase>& effect : m_EffectList) {
    if (effect->m_UId == uId) return effect;
  }
  return nullptr;
}

// Null for an id no longer in the list, and also for an effect whose delay has not run out.
engine::SceneObject* SovoAILibOstraAgent::GetEffectTransformByUId(int32_t uId) const {
  std::shared_ptr<AgentEffectBase> effect = GetAgentEffectByUId(uId);
  return effect ? effect->EffectTransform() : nullptr;
}

void SovoAILibOstraAgent::UpdateEffects(const Param& param) {
  // From the last entry to the first, so a removal does not skip one; an effect's callback may start more.
  for (size_t i = m_EffectList.size(); i-- > 0;) {
    // A callback may also have shortened the list, so the index is checked again before use.
    if (i >= m_EffectList.size()) continue;
    std::shared_ptr<AgentEffectBase> effect = m_EffectList[i];
    if (effect->Update(param)) continue;
    // Searched for by pointer rather than erased at i, since the update may have moved the entry
    // to another place.
    for (auto it = m_EffectList.begin(); it != m_EffectList.end(); ++it) {
      if (*it == effect) {
        m_EffectList.erase(it);
        break;
      }
    }
  }
}

void SovoAILibOstraAgent::PauseEffects(bool pause) {
  for (const std::shared_ptr<AgentEffectBase>& effect : m_EffectList)
    effect->Pause(pause);
}

void SovoAILibOstraAgent::SetEffectsVisible(bool visible) {
  for (const std::shared_ptr<AgentEffectBase>& effect : m_EffectList)
    effect->SetVisible(visible);
}

void SovoAILibOstraAgent::ReleaseEffects(bool destroyAgent) {
  if (destroyAgent) {
    // The list is emptied before the objects are given back; clear is needed because a moved-from
    // vector has no guaranteed content.
    std::vector<std::shared_ptr<AgentEffectBase>> effects = std::move(m_EffectList);
    m_EffectList.clear();
    for (const std::shared_ptr<AgentEffectBase>& effect : effects)
      effect->ReturnToCache();
    return;
  }
  // A model change keeps the effects placed in the world and gives back those hung on the old model.
  for (size_t i = m_EffectList.size(); i-- > 0;) {
    std::shared_ptr<AgentEffectBase> effect = m_EffectList[i];
    if (effect->m_WorldSpace) continue;
    effect->ReturnToCache();
    m_EffectList.erase(m_EffectList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// --- buff effects ---

int32_t SovoAILibOstraAgent::PlayBuffSpecialEffect(
    const std::string& effectName, bool canBePaused, float effectDuration,
    std::function<void(engine::SceneObject&)> onEffectCreated) {
  // 0 stands for no effect; the callers check for an id above 0 before stopping one.
  if (effectName.empty() || effectName == "None") return 0;
  // Hung on the model itself, so it goes when the model changes. It does not end with a state
  // switch and has no limit by name, since AddBuffEffect does the counting. The delay gives
  // FindTransform a model to find.
  return PlayEffect(effectName, "rootmodel", {}, false,
                    effectDuration == 0 ? kEndlessBuffEffectSeconds : effectDuration, false, canBePaused,
                    AILib::eSovoAIState::None, kNoLimit, m_ModelRoot ? 0.0f : kBuffEffectWaitForModel, {},
                    std::move(onEffectCreated));
}

int32_t SovoAILibOstraAgent::AddBuffEffect(const std::string& effectName, bool canBePaused,
                                           float effectDuration,
                                           std::function<void(engine::SceneObject&)> onEffectCreated) {
  // Several buffs can share one effect: the table keeps, by effect name, how many want it and the
  // id of the one showing. Only the first request starts an effect.
  auto found = m_EffectBuffTable.find(effectName);
  if (found == m_EffectBuffTable.end()) {
    BuffEffectInfo info;
    info.m_EffectCount = 1;
    info.m_EffectUId =
        PlayBuffSpecialEffect(effectName, canBePaused, effectDuration, std::move(onEffectCreated));
    m_EffectBuffTable[effectName] = info;
    return info.m_EffectUId;
  }
  BuffEffectInfo info = found->second;
  const int32_t countBefore = info.m_EffectCount;
  ++info.m_EffectCount;
  // Null when the effect has already run out or been given back, even though buffs are still
  // counted. A new one is then started and its id replaces the old.
  auto running = std::dynamic_pointer_cast<AgentEffect>(GetAgentEffectByUId(info.m_EffectUId));
  if (countBefore != 0 && running) {
    // Another buff wants the effect that already shows: it starts over, on the same object.
    running->m_Duration = 0;
    // Stop has to come first, as Play skips systems that are still playing.
    running->Stop();
    running->Play();
  } else {
    info.m_EffectUId =
        PlayBuffSpecialEffect(effectName, canBePaused, effectDuration, std::move(onEffectCreated));
  }
  m_EffectBuffTable[effectName] = info;
  return info.m_EffectUId;
}

void SovoAILibOstraAgent::RemoveBuffEffect(const std::string& effectName) {
  auto found = m_EffectBuffTable.find(effectName);
  if (found == m_EffectBuffTable.end()) {
    engine::LogError("effect count 2,  should not reach here");
    return;
  }
  BuffEffectInfo info = found->second;
  --info.m_EffectCount;
  // True when the count was 1 before this call. With two buffs, the first removal goes from 2 to 1
  // and leaves the effect, the second from 1 to 0 and stops it. The entry stays with count 0, so
  // the next AddBuffEffect starts a new effect.
  if (info.m_EffectCount + 1 == 1) {
    if (info.m_EffectUId > 0) StopEffect(info.m_EffectUId);
    info.m_EffectUId = 0;
  }
  found->second = info;
  if (info.m_EffectCount < 0) engine::LogError("info.m_EffectCount < 0");
}

void SovoAILibOstraAgent::StopBuffSpecialEffect(int32_t effectUId) {
  if (effectUId > 0) StopEffect(effectUId);
}

void SovoAILibOstraAgent::UpdateEffectsWhileStanding() {
  // The parameters are fetched only when there are effects to update. They overwrite m_Param,
  // which gives Update the current state to compare with.
  if (!m_EffectList.empty() &&
      AILib::SovoAILibInterface::Instance().GetParam(ContextObj(), IdForAILib(), m_Param))
    UpdateEffects(m_Param);
}
