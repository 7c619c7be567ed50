/*
 * Ties brains of the simulation to agents in the scene, from creation to removal.
 * CreateAIWithBrainId asks the simulation for a brain; the simulation calls back into
 * CreateOstraAgent, which picks a factory by AI type, builds the scene object and registers the
 * callbacks. The two halves pass their result through the static "last created" fields, so these
 * must be read straight after the facade call. From then on DoUpdate polls the brain's record and
 * removes the agent once the record is gone, while DeleteAI ends both sides at once.
 */
#include "battle/agents/SovoAILibOstraAgent.h"

#include <random>
#include <utility>

#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAgentEffects.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/scene/CityObjManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "simulation/battle/SovoConstants.h"

using AILib::eSovoAIType;
using AILib::SovoAILibInterface;

namespace {

// Walls of these ids stand in the level for the simulation alone and are never shown.
constexpr int32_t kHiddenWallFirst = 1090;
// Both ends belong to the range: OnFirstFrame hides 1090 and 1148, while 1149 stays visible.
constexpr int32_t kHiddenWallLast = 1148;
// A building outside the own city stands a little above the battle ground.
constexpr float kBuildingLiftOutsideCity = 0.05f;
// The animators' "Random" parameter is refreshed this often, in seconds, and drawn from [0, kRandomRange).
constexpr float kAnimatorRandomInterval = 0.5f;
constexpr float kAnimatorRandomRange = 100.0f;

// The map lives inside the function so that it is built on first use. TORV_AGENT_CLASS fills it
// from static initialisers in other source files, whose order relative to this one is not fixed.
std::map<eSovoAIType, SovoAILibOstraAgent::AgentFactory>& AgentClasses() {
  static std::map<eSovoAIType, SovoAILibOstraAgent::AgentFactory> classes;
  return classes;
}

std::map<AILib::eSovoAmmoType, SovoAILibOstraAgent::AmmoAgentFactory>& AmmoClasses() {
  static std::map<AILib::eSovoAmmoType, SovoAILibOstraAgent::AmmoAgentFactory> classes;
  return classes;
}

// Simulation points lie on the ground plane, so the height is 0 and callers add any lift
// afterwards.
engine::Vec3 ToVec3(AILib::SovoVector2 point) {
  return {point.x.floatValue(), 0.0f, point.z.floatValue()};
}

}  // namespace

// --- the class registry ---

SovoAILibOstraAgent::AgentFactory SovoAILibOstraAgent::SetAgentClass(eSovoAIType type, AgentFactory factory) {
  // Indexing adds an empty slot for a new type, so the first registration returns null. Passing
  // that null back later unregisters the type in effect, because CreateOstraAgent treats a null
  // factory like a missing one.
  AgentFactory& slot = AgentClasses()[type];
  return std::exchange(slot, factory);
}

SovoAILibOstraAgent::AmmoAgentFactory SovoAILibOstraAgent::SetAmmoAgentClass(AILib::eSovoAmmoType type,
                                                                             AmmoAgentFactory factory) {
  AmmoAgentFactory& slot = AmmoClasses()[type];
  return std::exchange(slot, factory);
}

// --- handles ---

std::unordered_set<const void*>& SovoAILibOstraAgent::LiveHandles() {
  static std::unordered_set<const void*> handles;
  return handles;
}

AILib::SovoAgentHandle SovoAILibOstraAgent::Handle() {
  if (!m_Handle) {
    // The simulation sees only the address of this Ref, not of the agent. That address goes into
    // LiveHandles, which is how FromHandle recognises it; later calls return the same handle.
    m_Handle = std::make_shared<engine::Ref<SovoAILibOstraAgent>>(this);
    LiveHandles().insert(m_Handle.get());
  }
  return m_Handle;
}

SovoAILibOstraAgent::~SovoAILibOstraAgent() {
  // The address must leave the set before m_Handle frees it, or a later object allocated at the
  // same place would pass for an agent's handle.
  if (m_Handle) LiveHandles().erase(m_Handle.get());
}

SovoAILibOstraAgent* SovoAILibOstraAgent::FromHandle(const AILib::SovoAgentHandle& handle) {
  std::shared_ptr<void> locked = handle.lock();
  // The handle is untyped, so the set is checked before the cast below; casting some other object
  // to a Ref would be undefined behaviour. The locked pointer keeps the Ref alive during the
  // lookup.
  if (!locked || !LiveHandles().contains(locked.get())) return nullptr;
  return static_cast<engine::Ref<SovoAILibOstraAgent>*>(locked.get())->Get();
}

AILib::SovoContextObject* SovoAILibOstraAgent::ContextObj() {
  return SovoOstraLibInterface::Instance().ContextObj();
}

// --- creation ---

engine::SceneObject* SovoAILibOstraAgent::CreateAI(const SpawningInfo& spawningInfo,
                                                   const std::shared_ptr<ExtraData>& data) {
  return CreateAIWithBrainId(spawningInfo, data).object;
}

SovoAILibOstraAgent::CreatedAI SovoAILibOstraAgent::CreateAIWithBrainId(
    const SpawningInfo& spawningInfo, const std::shared_ptr<ExtraData>& data) {
  // Cleared first so that a creation that yields no agent returns null and 0 instead of the result
  // of the call before.
  s_AgentCreatedLastTime.Reset();
  s_BrainIdCreatedLastTime = 0;
  // The simulation calls CreateOstraAgent inside, before it returns.
  SovoAILibInterface::Instance().CreateAI(ContextObj(), spawningInfo);
  SovoAILibOstraAgent* agent = s_AgentCreatedLastTime.Get();
  if (data) {
    // The building id is written even when no agent was made. With an agent, the caller's record
    // replaces the default one that CreateOstraAgent has just given it.
    data->BuildingId = spawningInfo.m_IdAI;
    if (agent) agent->mExtraData = data;
  }
  return {agent ? &agent->Object() : nullptr, s_BrainIdCreatedLastTime};
}

void SovoAILibOstraAgent::CreateOstraAgent(SpawningInfo spawningInfo) {
  // Noted before the first early return, so the caller still learns the brain id when no agent is
  // made.
  s_BrainIdCreatedLastTime = spawningInfo.m_BrainId;
  // A simulation run without a scene (a battle judged or benchmarked) shows nothing.
  if (!engine::Scene::HasCurrent()) return;
  const int32_t brainId = spawningInfo.m_BrainId;
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  Param record;
  if (!facade.GetParam(ContextObj(), brainId, record)) return;

  const eSovoAIType type = record.m_Info.m_InputParam.m_AIType;
  SovoAILibOstraAgent* agent = nullptr;
  if (type == eSovoAIType::Ammo) {
    AmmoParam ammo;
    if (!facade.GetAmmoParam(ContextObj(), brainId, ammo)) return;
    if (ammo.m_AmmoConfig.empty()) {
      // A projectile without a look: only its task changes are heard, and they show nothing.
      if (!s_AmmoTaskChangeHandler) {
        s_AmmoTaskChangeHandler = std::make_shared<AILib::SovoAITaskChangeHandler>(
            [](int32_t, AILib::eSovoAITask, AILib::eSovoAITask) {});
      }
      // The handle is empty and the task handler, fifth argument, is the only callback set. No
      // agent is stored, so CreateAI returns a null object for such a projectile although its
      // brain exists.
      facade.RegisterAgentHandler(ContextObj(), brainId, {}, nullptr, s_AmmoTaskChangeHandler, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr);
      return;
    }
    auto found = AmmoClasses().find(ammo.m_AmmoType);
    // The factory is looked up before the scene object is created; the other way round, a type
    // without a class would leave an empty object on the stage.
    if (found == AmmoClasses().end() || !found->second) return;
    agent = &found->second(CreateOstraAgentGameObject(spawningInfo, record), ammo);
  } else {
    auto found = AgentClasses().find(type);
    if (found == AgentClasses().end() || !found->second) return;
    agent = &found->second(CreateOstraAgentGameObject(spawningInfo, record));
    switch (type) {
      case eSovoAIType::Building:
        // A negative orientation means none was given, and the identity rotation from
        // CreateOstraAgentGameObject stays. Walls follow the same rule below.
        if (spawningInfo.m_Ori >= 0)
          agent->Object().SetLocalRotation(
              CityObjManager::Facing2Quat(static_cast<eFacing>(spawningInfo.m_Ori)));
        break;
      case eSovoAIType::ATBMonster:
        if (TorvATBDemo* demo = TorvATBDemo::Instance()) demo->AddMonsterCallBack();
        break;
      case eSovoAIType::Wall:
        if (spawningInfo.m_Ori >= 0)
          agent->Object().SetLocalRotation(
              CityObjManager::Facing2Quat(static_cast<eFacing>(spawningInfo.m_Ori)));
        if (TorvATBDemo* demo = TorvATBDemo::Instance()) demo->AddWallCallBack();
        break;
      default:
        break;
    }
  }

  // The factory has already run, so the agent's constructor and anything the factory calls see a
  // default record. The spawning info must be in place before RegisterCallbacks, which reads the
  // brain id from it.
  agent->m_SpawningInfo = spawningInfo;
  agent->m_Param = std::move(record);
  agent->mExtraData = std::make_shared<ExtraData>();
  agent->RegisterCallbacks();
  s_AgentCreatedLastTime = agent;
}

void SovoAILibOstraAgent::RegisterCallbacks() {
  using namespace AILib;
  engine::Ref<SovoAILibOstraAgent> self(this);
  // Each callback reaches the agent only while it lives; the virtual ones reach the class's override.
  auto alive = [self]() { return self.Get(); };
  SovoAILibInterface::Instance().RegisterAgentHandler(
      ContextObj(), m_SpawningInfo.m_BrainId, Handle(),
      std::make_shared<SovoAIStateStepHandler>(
          [alive](eSovoAIState state, SovoAIStateStepDataTable data, SovoAgentHandle target) {
            if (auto* a = alive()) a->HandleAIStateStep(state, std::move(data), std::move(target));
          }),
      std::make_shared<SovoAITaskChangeHandler>([alive](int32_t id, eSovoAITask now, eSovoAITask old) {
        if (auto* a = alive()) a->HandleTaskChange(id, now, old);
      }),
      std::make_shared<SovoAIStateChangeHandler>([alive](int32_t id, eSovoAIState now, eSovoAIState old) {
        if (auto* a = alive()) a->HandleStateChange(id, now, old);
      }),
      std::make_shared<SovoAIBuffChangeHandler>([alive](BuffParam buff, bool add) {
        if (auto* a = alive()) a->HandleBuffChange(std::move(buff), add);
      }),
      std::make_shared<SovoAIHpChangeHandler>(
          [alive](SovoFloat before, SovoFloat after, SovoFloat max, AmmoParam ammo, bool interrupt) {
            if (auto* a = alive()) a->HandleHpChange(before, after, max, std::move(ammo), interrupt);
          }),
      std::make_shared<SovoAIComboShieldPointChangeHandler>(
          [alive](SovoFloat before, SovoFloat after, SovoFloat max) {
            if (auto* a = alive()) a->HandleComboShieldPointChange(before, after, max);
          }),
      std::make_shared<SovoAIDeathHandler>(
          [alive](SovoAgentHandle attacker, std::vector<DropItemInfo> drops) {
            if (auto* a = alive()) a->HandleDeath(std::move(attacker), std::move(drops));
          }),
      std::make_shared<SovoAITargetedHandler>([alive](bool targeted) {
        if (auto* a = alive()) a->HandleTargeted(targeted);
      }),
      std::make_shared<SovoAIATBEventHandler>([alive](eATBEvent e) {
        if (auto* a = alive()) a->HandleATBEvent(e);
      }),
      std::make_shared<SovoAIPauseHandler>([alive](bool paused) {
        if (auto* a = alive()) a->HandleAIPause(paused);
      }),
      std::make_shared<SovoAIVisibleHandler>([alive](bool visible) {
        if (auto* a = alive()) a->HandleVisible(visible);
      }),
      std::make_shared<SovoAITrajectoryHandler>(
          [alive](SovoVector2 start, SovoVector2 end, SovoFloat angle, SovoFloat duration) {
            // The SovoVector2 and SovoFloat arguments select the fixed-point overload, not the one
            // that takes world floats.
            if (auto* a = alive()) a->HandleTrajectoryVerticalMovement(start, end, angle, duration);
          }));
}

engine::SceneObject& SovoAILibOstraAgent::CreateOstraAgentGameObject(const SpawningInfo& spawningInfo,
                                                                     const Param& record) {
  const Param::Info& info = record.m_Info;
  // The parts are joined without separators: a Building with brain 12, step config "abc" and
  // outside uid 7 is named "Building12abc7".
  std::string name = std::string(base::EnumName(spawningInfo.m_TypeAI)) +
                     base::Format("{0}", info.m_BrainId) + info.m_InputParam.m_StepConfigFileName +
                     base::Format("{0}", spawningInfo.m_UIdOutsideWorld);
  SovoStage* stage = SovoStage::Instance();
  engine::SceneObject& object =
      engine::Scene::Current().Create(std::move(name), stage ? stage->StageTransform() : nullptr);
  object.SetLocalRotation(engine::Quat::Identity());
  engine::Vec3 position = ToVec3(info.m_Position);
  if (Bootstrap::sCurrentMode != eGameMode::Building && spawningInfo.m_TypeAI == eSovoAIType::Building)
    position.y += kBuildingLiftOutsideCity;
  const eSovoAIType type = info.m_InputParam.m_AIType;
  // This replaces the position instead of adjusting it: for these three types the battle grid
  // point is converted to the city grid first, and the height is 0 again.
  if (type == eSovoAIType::Ammo || type == eSovoAIType::ATBMonster || type == eSovoAIType::ATBMB)
    position = ToVec3(AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(info.m_Position));
  object.SetLocalPosition(position);
  return object;
}

void SovoAILibOstraAgent::OnCreate() {
  m_Transform = &Object();
  MakeSoundSource();
}

void SovoAILibOstraAgent::MakeSoundSource() {
  engine::SceneObject* sound = SovoPrefabLoader::LoadAgentSoundGameObject();
  // Without a sound object the agent goes on silently and AgentAudioSource returns null, so its
  // callers must check.
  if (!sound) return;
  m_AudioSource = sound->GetComponent<engine::AudioSource>();
  sound->SetParent(&Object(), false);
  sound->SetLocalPosition({});
  sound->SetLocalRotation(engine::Quat::Identity());
  sound->SetLocalScale(engine::Vec3::One());
}

// --- the frame ---

void SovoAILibOstraAgent::OnFirstFrame() {
  // This test waits for the first frame because OnCreate cannot rely on m_SpawningInfo, which
  // CreateOstraAgent fills only after the factory returns.
  if (m_SpawningInfo.m_TypeAI == eSovoAIType::Wall && m_SpawningInfo.m_IdAI >= kHiddenWallFirst &&
      m_SpawningInfo.m_IdAI <= kHiddenWallLast) {
    Object().SetActive(false);
  }
  // If the brain is already gone, OnStart is skipped and DoUpdate removes the agent instead.
  if (SovoAILibInterface::Instance().GetParam(ContextObj(), m_SpawningInfo.m_BrainId, m_Param))
    OnStart(m_Param);
}

void SovoAILibOstraAgent::OnFrame() {
  DoUpdate();
}

void SovoAILibOstraAgent::DoUpdate() {
  // Refreshes m_Param in place, so the effects and OnUpdate below work on the same record of this
  // frame.
  if (!SovoAILibInterface::Instance().GetParam(ContextObj(), m_SpawningInfo.m_BrainId, m_Param)) {
    // The simulation dropped the brain: the model and the effects go back to the stage, the agent goes.
    DoThingsToDestroyModel(true);
    engine::Destroy(Object());
    return;
  }
  UpdateEffects(m_Param);
  // The timer is tested before the frame time is added, so the interval is a minimum. With frames
  // of 0.2 s it reads 0.2, 0.4 and 0.6 after three frames; the fourth draws and resets it to 0,
  // dropping the excess.
  if (m_AnimatiorsUpdateTimer < kAnimatorRandomInterval) {
    m_AnimatiorsUpdateTimer += GetTime().DeltaTime();
  } else {
    m_AnimatiorsUpdateTimer = 0;
    std::uniform_real_distribution<float> draw(0.0f, kAnimatorRandomRange);
    for (const engine::Ref<engine::Animator>& animator : m_Animators) {
      if (!animator) continue;
      // Drawn inside the loop, so each animator gets a value of its own and models with several do
      // not share one.
      const float value = draw(GetScene().Random());
      animator->SetFloat("Random", value);
    }
  }
  // The flag holds back only the class's mirroring; the removal check, effects and animator values
  // above run regardless.
  if (m_UpdateFromAILib) OnUpdate(m_Param);
}

void SovoAILibOstraAgent::AddAnimator(engine::Animator& animator) {
  for (const engine::Ref<engine::Animator>& known : m_Animators) {
    // Keeps the list free of duplicates, so a controller added twice still gets one command per
    // pass.
    if (known == &animator) return;
  }
  m_Animators.emplace_back(&animator);
}

void SovoAILibOstraAgent::ResetAnimatorForDebug() {
  for (const engine::Ref<engine::Animator>& animator : m_Animators) {
    // Entries whose animator is gone stay in the list and are skipped, here and in DoUpdate.
    if (!animator) continue;
    animator->SetInteger("Anim", 2147483647);
    animator->ResetTrigger("Play");
  }
}

// --- deletion ---

void SovoAILibOstraAgent::DeleteAI(engine::SceneObject* obj) {
  if (!obj) return;
  SovoAILibOstraAgent* agent = obj->GetComponent<SovoAILibOstraAgent>();
  if (!agent) return;
  // The brain goes first, since its id is read from the agent that the next line destroys. Neither
  // obj nor the agent may be used after this call.
  SovoAILibInterface::Instance().DeleteAI(ContextObj(), agent->m_SpawningInfo.m_BrainId);
  engine::DestroyImmediate(*obj);
}

// --- reads ---

SovoAILibOstraAgentModelRoot* SovoAILibOstraAgent::ModelRoot() const {
  return m_ModelRoot.Get();
}

engine::SceneObject& SovoAILibOstraAgent::MyTransform() {
  // Covers a call that comes before OnCreate has set the reference.
  if (!m_Transform) m_Transform = &Object();
  return *m_Transform;
}

engine::AudioSource* SovoAILibOstraAgent::AgentAudioSource() const {
  return m_AudioSource.Get();
}
