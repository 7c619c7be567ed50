#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "simulation/core/SovoModelType.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
}  // namespace engine

class SovoAILibOstraAgentModelRoot;

// The scene side of one unit of the simulation: a battle monster, a projectile, a wall, a trigger area, a
// building, a city patrol or a monster preview. The simulation never touches the scene; it reports through
// the callbacks that the agent registers for its brain, and the agent turns them into a model, effects,
// sounds and motion. One agent sits on a scene object of its own, made when the simulation creates the
// brain, and goes when the brain goes. The unit's AI type picks the concrete class.
//
// The work is split by topic: creation, the frame and deletion here; effects in ...Effects.cpp (with the
// effect records in SovoAgentEffects.h), the callbacks in ...Handlers.cpp, vertical motion in
// ...Vertical.cpp, and models, parts, sounds and drops in ...Model.cpp.
class SovoAILibOstraAgent : public engine::Component {
 public:
  using SpawningInfo = AILib::SpawningInfo;
  using Param = AILib::Param;
  using AmmoParam = AILib::AmmoParam;
  using BuffParam = AILib::BuffParam;
  using DropItemInfo = AILib::DropItemInfo;
  using SovoFloat = AILib::SovoFloat;

  // The city's side of the unit: its uid and its building's table id. Shared with whoever asked for the
  // agent, so both see the same record.
  class ExtraData {
   public:
    ExtraData() = default;
    ExtraData(int32_t uId, int32_t buildingId) : UId(uId), BuildingId(buildingId) {}
    int32_t UId = 0;
    int32_t BuildingId = 0;
  };

  // Which clock measures a vertical motion: the simulation's (it halts while the simulation is paused) or
  // the scene's.
  enum class VerticalMovementTime { AILib = 0, Agent = 1 };
  enum class VerticalMovementType { None = 0, OneWayTrip = 1, RoundTrip = 2, NoTrip = 3, Ground = 4 };

  class AgentEffectBase;
  class AgentEffect;
  class AgentLineEffect;
  class SovoAIStateStepOstraAgent;
  // How many buffs want an effect now, and the effect that shows it (0 for none).
  struct BuffEffectInfo {
    int32_t m_EffectCount = 0;
    int32_t m_EffectUId = 0;
  };

  // The ease of a straight interpolation.
  static constexpr AILib::eSovoEaseType kEaseLerp = static_cast<AILib::eSovoEaseType>(0);
  // The height of the Ground motion.
  static constexpr float GROUND_HEIGHT = 0.1f;

  // --- creation and deletion ---
  // Creates a brain and, through the simulation's creation callback, its agent. Returns the agent's scene
  // object, or null when the brain's type gets none. `data`, when given, gets the spawning record's table id
  // as its building id and becomes the agent's extra data.
  static engine::SceneObject* CreateAI(const SpawningInfo& spawningInfo,
                                       const std::shared_ptr<ExtraData>& data = nullptr);
  struct CreatedAI {
    engine::SceneObject* object = nullptr;
    int32_t brainId = 0;  // the brain the creation callback saw; 0 when none ran
  };
  static CreatedAI CreateAIWithBrainId(const SpawningInfo& spawningInfo,
                                       const std::shared_ptr<ExtraData>& data = nullptr);
  // The simulation's creation callback: builds the agent of a new brain and registers its callbacks.
  static void CreateOstraAgent(SpawningInfo spawningInfo);
  // Deletes the brain of the agent on `obj` and destroys `obj` at once; an object without an agent is left
  // alone. Nothing goes back to the stage's caches.
  static void DeleteAI(engine::SceneObject* obj);
  // The simulation context of the host bridge; every facade call of an agent passes it.
  static AILib::SovoContextObject* ContextObj();

  static SovoAILibOstraAgent* AgentCreatedLastTime() { return s_AgentCreatedLastTime.Get(); }
  static int32_t BrainIdCreatedLastTime() { return s_BrainIdCreatedLastTime; }

  // The concrete class of each AI type (and of each ammunition type) registers itself here, from its own
  // file: TORV_AGENT_CLASS(Building, SovoAILibOstraAgent_BuildingTurret). Types without a class get no agent.
  // Each setter returns the class it replaced, so a caller can put it back.
  using AgentFactory = SovoAILibOstraAgent& (*)(engine::SceneObject& object);
  // An ammunition class copies the record into its agent and places it.
  using AmmoAgentFactory = SovoAILibOstraAgent& (*)(engine::SceneObject& object, const AmmoParam& ammo);
  static AgentFactory SetAgentClass(AILib::eSovoAIType type, AgentFactory factory);
  static AmmoAgentFactory SetAmmoAgentClass(AILib::eSovoAmmoType type, AmmoAgentFactory factory);

  // The view object the simulation keeps for the unit and hands back in its reports (targets, shooters,
  // killers). It goes stale with the agent.
  AILib::SovoAgentHandle Handle();
  // The agent behind a view object, or null when it is gone or is no agent's.
  static SovoAILibOstraAgent* FromHandle(const AILib::SovoAgentHandle& handle);

  // --- reads ---
  int32_t IdForAILib() const { return m_SpawningInfo.m_BrainId; }
  AILib::eSovoAIType AIType() const { return m_SpawningInfo.m_TypeAI; }
  int32_t IdWithinAIType() const { return m_SpawningInfo.m_IdAI; }
  int32_t RNum() const { return m_SpawningInfo.m_RNum; }
  SpawningInfo GetSpawningInfo() const { return m_SpawningInfo; }
  const Param& AIParam() const { return m_Param; }
  // The record as the simulation last gave it; the commands that ask the simulation afresh store it here.
  void SetAIParam(const Param& param) { m_Param = param; }
  int32_t UId() const { return mExtraData ? mExtraData->UId : 0; }
  int32_t BuildingId() const { return mExtraData ? mExtraData->BuildingId : 0; }
  const std::shared_ptr<ExtraData>& GetExtraData() const { return mExtraData; }
  bool UpdateFromAILib() const { return m_UpdateFromAILib; }
  void SetUpdateFromAILib(bool update) { m_UpdateFromAILib = update; }
  engine::SceneObject* HurtPos() const { return m_HurtPos.Get(); }
  engine::SceneObject* AmmoPos() const { return m_AmmoPos.Get(); }
  // The part a projectile of this agent starts from; a shooter command of the projectile sets it.
  void SetAmmoPosObject(engine::SceneObject* part) { m_AmmoPos = part; }
  AILib::eSovoModelType ModelType() const { return m_ModelType; }
  const std::string& ModelName() const { return m_ModelName; }
  SovoAILibOstraAgentModelRoot* ModelRoot() const;
  engine::SceneObject* ModelTransform() const { return m_ModelTransform.Get(); }
  engine::SceneObject& MyTransform();
  engine::AudioSource* AgentAudioSource() const;
  const std::vector<DropItemInfo>& DroppedItems() const { return m_listDroppedItems; }

  // --- the virtual operations, in the order the classes override them ---
  // Once before the first frame, with a freshly filled record.
  virtual void OnStart(Param& param) = 0;
  // Every frame while UpdateFromAILib: the class's mirror of position, facing, HP and state.
  virtual void OnUpdate(Param& param) = 0;
  // The per-frame step: refresh the record, go when the brain is gone, run the effects and animators, then
  // OnUpdate.
  virtual void DoUpdate();
  virtual void HandleTaskChange(int32_t brainId, AILib::eSovoAITask newTask, AILib::eSovoAITask oldTask);
  virtual void HandleStateChange(int32_t brainId, AILib::eSovoAIState newState, AILib::eSovoAIState oldState);
  virtual void HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp, AmmoParam ammoParam,
                              bool interrupt);
  virtual void HandleComboShieldPointChange(SovoFloat before, SovoFloat after, SovoFloat max);
  virtual void HandleDeath(AILib::SovoAgentHandle attackerAgentObj, std::vector<DropItemInfo> dropItems);
  virtual void HandleVisible(bool visible);
  // Gives the model and the effects back to the stage's caches: all effects when the agent goes
  // (`destroyAgent`), only the local-space ones when only the model changes.
  virtual void DoThingsToDestroyModel(bool destroyAgent);
  // Shows, changes or (with an empty name) releases the agent's model.
  virtual void UsePrefab(const std::string& modelName, AILib::eSovoModelType modelType, const Param& param);

  // --- the other callbacks ---
  void HandleAIStateStep(AILib::eSovoAIState stateName, AILib::SovoAIStateStepDataTable stepData,
                         AILib::SovoAgentHandle targetAgent);
  void HandleBuffChange(BuffParam buffParam, bool add);
  void HandleTargeted(bool targeted);
  void HandleATBEvent(AILib::eATBEvent e);
  void HandleAIPause(bool paused);
  // The simulation's flight-path callback, in fixed point.
  void HandleTrajectoryVerticalMovement(AILib::SovoVector2 startPos, AILib::SovoVector2 endPos,
                                        SovoFloat angle, SovoFloat duration);

  // --- vertical motion: an extra height the classes add to the mirrored position ---
  void HandleMonsterPopup(std::function<void()> callback, bool roundTrip, float popupHeight, float duration);
  void HandleMonsterPunchDown(std::function<void()> callback, float duration);
  // The projectiles' flight path, in world floats.
  void HandleTrajectoryVerticalMovement(engine::Vec3 startPos, engine::Vec3 endPos, float angle,
                                        float duration);
  void HandleSimpleDurationByVerticalMovement(float duration);
  void UpdateVerticalMovement();
  float VerticalMovementPercentage() const;
  bool VerticalMovementNeedsUpdate() const { return m_VerticalMovementType != VerticalMovementType::None; }
  float VerticalHeight() const { return m_VerticalHeight; }
  VerticalMovementType GetVerticalMovementType() const { return m_VerticalMovementType; }

  // --- animation controllers ---
  // Remembers a controller that the animation commands drive; a controller already known is kept once.
  void AddAnimator(engine::Animator& animator);
  void PauseAnimators(bool pause);
  void ResetAnimatorForDebug();

  // --- effects ---
  // Starts a particle effect on a part of the agent, unless it already runs `maxEffectCount` times on that
  // part. Returns its uid, or 0 when refused.
  int32_t PlayEffect(const std::string& effectName, const std::string& dummyName, engine::Vec3 positionOffset,
                     bool worldspace, float during, bool stopWhenSwitchState, bool canBePaused,
                     AILib::eSovoAIState stateName, int32_t maxEffectCount, float delay, engine::Vec3 dir,
                     std::function<void(engine::SceneObject&)> onEffectCreated);
  // The same without the limit.
  int32_t PlayEffect_(const std::string& effectName, const std::string& dummyName,
                      engine::Vec3 positionOffset, bool worldspace, float duration, bool stopWhenSwitchState,
                      bool canBePaused, AILib::eSovoAIState stateName, float delay, engine::Vec3 dir,
                      std::function<void(engine::SceneObject&)> onEffectCreated);
  // Adds a made record and places it when it has no delay.
  int32_t PlayEffect(std::shared_ptr<AgentEffectBase> aeBase);
  // A line from a part of this agent to where `targetAgent` is hit.
  int32_t PlayLineAmmoEffect(const std::string& effectName, const std::string& dummyName, float during,
                             bool stopWhenSwitchState, AILib::eSovoAIState stateName,
                             SovoAILibOstraAgent* targetAgent, float widthStart, float widthEnd);
  void StopEffect(int32_t effectUId);
  void StopEffect(const std::string& effectName);
  std::shared_ptr<AgentEffectBase> GetAgentEffectByUId(int32_t uId) const;
  engine::SceneObject* GetEffectTransformByUId(int32_t uId) const;
  void UpdateEffects(const Param& param);
  void PauseEffects(bool pause);
  void SetEffectsVisible(bool visible);
  const std::vector<std::shared_ptr<AgentEffectBase>>& Effects() const { return m_EffectList; }
  // Buff effects by name: several buffs asking for one effect show it once.
  int32_t AddBuffEffect(const std::string& effectName, bool canBePaused, float effectDuration,
                        std::function<void(engine::SceneObject&)> onEffectCreated);
  void RemoveBuffEffect(const std::string& effectName);
  int32_t PlayBuffSpecialEffect(const std::string& effectName, bool canBePaused, float effectDuration,
                                std::function<void(engine::SceneObject&)> onEffectCreated);
  void StopBuffSpecialEffect(int32_t effectUId);
  const std::map<std::string, BuffEffectInfo>& EffectBuffTable() const { return m_EffectBuffTable; }
  static int32_t EffectCounter() { return s_EffectCounter; }
  // Effect ids count from 1 again, as in a fresh process; for tests.
  static void ResetEffectCounterForTests() { s_EffectCounter = 0; }

  // --- models, parts and sounds ---
  // The part under a dummy path: "root" (the agent), "rootmodel" (its model), "rootbone" (the model's root
  // bone), or a "/"-separated path whose first element stands for the model. Null when missing.
  engine::SceneObject* FindTransform(const std::string& path);
  void SetAmmoPosition(const std::string& posPath);
  void SetHurtPosition(const std::string& posPath);
  void SetHurtPositionAgain();
  void PlaySound(const std::string& soundName);
  // The model use after the city scene's first frame and `delay` seconds more.
  void UsePrefabDelayed(const std::string& modelName, AILib::eSovoModelType modelType, const Param& param,
                        float delay);
  engine::Task DoUsePrefabDelayed(std::string modelName, AILib::eSovoModelType modelType, Param param,
                                  float delay);
  // A model instance from the stage's cache, else a new one from the loader of its type; null when neither
  // has one.
  engine::SceneObject* GetModel(const std::string& modelName, AILib::eSovoModelType modelType);
  // COMMON 1, RARE 2 or EPIC 3, by the star count of the dropped card's or item's table entry.
  static int getDropItemQualityLv(const DropItemInfo& dropItem);

  ~SovoAILibOstraAgent() override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 protected:
  // A standing building or wall mirrors nothing of its brain but the timing of the hit effects it shows, so
  // that their limit never fills up for good.
  void UpdateEffectsWhileStanding();

  std::shared_ptr<ExtraData> mExtraData = std::make_shared<ExtraData>();
  SpawningInfo m_SpawningInfo;
  Param m_Param;
  std::string m_ModelName;
  AILib::eSovoModelType m_ModelType = AILib::eSovoModelType::None;
  engine::Ref<engine::SceneObject> m_ModelTransform;
  engine::Ref<engine::SceneObject> m_Transform;
  bool m_UpdateFromAILib = true;
  engine::Vec3 m_Position_At_First;
  engine::Quat m_Rotation_At_First;
  std::map<std::string, engine::Ref<engine::SceneObject>> m_TransformTable;
  engine::Ref<SovoAILibOstraAgentModelRoot> m_ModelRoot;
  std::vector<DropItemInfo> m_listDroppedItems;
  std::map<std::string, BuffEffectInfo> m_EffectBuffTable;
  SovoFloat m_VerticalMovementDuration;
  SovoFloat m_VerticalMovementStartTime_AILib;
  float m_VerticalMovementStartTime_Agent = 0;
  VerticalMovementTime m_VerticalMovementTime = VerticalMovementTime::AILib;
  float m_VerticalTargetHeight = 0;
  float m_VerticalCenterHeight = 0;
  float m_VerticalSourceHeight = 0;
  float m_VerticalHeight = 0;
  VerticalMovementType m_VerticalMovementType = VerticalMovementType::None;
  AILib::eSovoEaseType m_VerticalMovementEaseType = kEaseLerp;
  std::function<void()> m_EndOfMovementCallBack;
  std::vector<engine::Ref<engine::Animator>> m_Animators;  // a set, kept in the order first added
  float m_AnimatiorsUpdateTimer = 0;
  bool m_AnimatorPaused = false;
  std::vector<std::shared_ptr<AgentEffectBase>> m_EffectList;
  engine::Ref<engine::AudioSource> m_AudioSource;
  engine::Ref<engine::SceneObject> m_AmmoPos;
  engine::Ref<engine::SceneObject> m_HurtPos;
  std::optional<std::string> m_HurtPosPath;

 private:
  static engine::SceneObject& CreateOstraAgentGameObject(const SpawningInfo& spawningInfo,
                                                         const Param& record);
  void RegisterCallbacks();
  void MakeSoundSource();
  void ShowDeathEffectAndDrops();
  void ReleaseEffects(bool destroyAgent);
  void StartVerticalClocks();
  // Takes the first playing effect that matches off the list and, when it is on screen, back to its cache.
  template <class Match>
  void StopFirstEffect(Match matches);

  // The view object handed to the simulation; the simulation keeps a weak copy.
  std::shared_ptr<engine::Ref<SovoAILibOstraAgent>> m_Handle;
  // The view objects of living agents, so that no other object behind a handle is taken for one.
  static std::unordered_set<const void*>& LiveHandles();

  static inline engine::Ref<SovoAILibOstraAgent> s_AgentCreatedLastTime;
  static inline int32_t s_BrainIdCreatedLastTime = 0;
  static inline int32_t s_EffectCounter = 0;
  // The one task-change callback of projectiles that show nothing; made on first need.
  static inline std::shared_ptr<AILib::SovoAITaskChangeHandler> s_AmmoTaskChangeHandler;
};

namespace agents::detail {
template <class T>
SovoAILibOstraAgent& MakeAgent(engine::SceneObject& object) {
  return object.AddComponent<T>();
}
}  // namespace agents::detail

// Registers the agent class of an AI type: `TORV_AGENT_CLASS(Building, SovoAILibOstraAgent_BuildingTurret);`
#define TORV_AGENT_CLASS(AIType, T)                                                \
  [[maybe_unused]] static const bool TORV_CONCAT(torv_agent_class_, __COUNTER__) = \
      (SovoAILibOstraAgent::SetAgentClass(AILib::eSovoAIType::AIType, &agents::detail::MakeAgent<T>), true)
