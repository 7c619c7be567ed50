#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"

class ATBAction;
class MonAction;
class MonAttributes;
class MonBuff;
class MonSkill;
class MonsterInfo;
class ModelStateController;
class SovoAILibOstraAgent;
class MonsterToSpawn;
namespace engine {
class SceneObject;
struct Sprite;
}  // namespace engine

// The client's mirror of one battle monster, a component on its agent's object: each frame it copies HP,
// readiness and the simulated state out of the simulation, keeps what only the client knows (the turn
// shown to the player, the buffs, the action being prepared) and raises events for the screens, the model
// controller, the battle manager and the camera. It never writes to the simulation.
class ATBMonsterInfo : public engine::Component {
 public:
  TORV_NESTED_ENUM(eState, int32_t, Idle = 0, MyTurn = 1, Dead = 2);
  TORV_NESTED_ENUM(eMonsterClass, int32_t, Attack = 1, Tank = 2, Support = 3, Mage = 4, Ranger = 5,
                   Raider = 6);

  // A monster counts as dead on screen once it has been in Destroyed this long.
  static constexpr float kCinematicDeathSeconds = 2.0f;
  static constexpr float kLowHpShare = 0.15f;

  ATBMonsterInfo();
  ~ATBMonsterInfo() override;

  void OnCreate() override;
  void OnFrame() override;

  // --- what the spawning record gave ---
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Stars = 0;
  int32_t AwakenLevel = 0;
  std::shared_ptr<engine::Sprite> Icon;
  bool InBlinkColor = false;  // anyone may clear it to stop the blink

  const std::shared_ptr<MonsterInfo>& MonsterInfoData() const { return m_MonsterInfoData; }
  void SetMonsterInfoData(std::shared_ptr<MonsterInfo> data) { m_MonsterInfoData = std::move(data); }
  // Absent until the spawning record was read.
  const MonAttributes* Attributes() const { return m_Attributes.get(); }
  const std::vector<std::shared_ptr<MonAction>>& Actions() const { return m_Actions; }
  const std::vector<std::shared_ptr<MonSkill>>& Skills() const { return m_Skills; }
  const base::OrderedMap<int32_t, std::shared_ptr<MonBuff>>& Buffs() const { return m_Buffs; }
  ModelStateController* ModelController() const;
  SovoAILibOstraAgent* SovoAgent() const;

  // --- forwarded from the attribute set (0 or empty without one) ---
  std::vector<int32_t> ActionIds() const;
  std::vector<int32_t> SkillIds() const;
  eMonsterClass MonsterClass() const;
  std::string IconPath() const;
  std::string PrefabPath() const;
  float ReadinessPerSec() const;
  float PrepActionPerSec() const;
  float MaxBreak() const;
  float AttackRange() const;

  // The attribute name followed by the duplicate-kind suffix.
  std::string Name() const;
  // " A", " B", ... while more than one monster of this kind is in the battle; else empty.
  std::string NameSuffix() const;
  float AttackDamage() const;
  float MaxHP() const;
  bool Defense() const { return m_ParamFromAILib.m_Info.m_Defense; }

  float CurrentHP() const { return m_CurrentHP; }
  void SetCurrentHP(float hp);
  float CurrentReadiness() const { return m_CurrentReadinessPts; }
  void SetCurrentReadiness(float readiness);
  eState CurrentState() const { return m_CurrentState; }
  void SetCurrentState(eState state);
  ATBAction* PreparingAction() const { return m_PreparingAction; }
  void SetPreparingAction(ATBAction* action);
  ATBAction* LastActionSelected() const { return m_LastActionSelected; }
  float TimeOfDeath() const { return m_TimeOfDeath; }
  AILib::eSovoAIState LastAIState() const { return m_LastAIState; }

  bool IsMyTurn() const { return m_CurrentState == eState::MyTurn; }
  bool IsEnemy() const;
  bool IsAlly() const;
  bool IsLowHP() const;
  bool HasDamageTakenAmplifier() const;
  bool IsCinematicallyDead() const { return GetDeadTime() > kCinematicDeathSeconds; }

  // Refills this monster's own snapshot from the simulation and returns it; a failed read logs and keeps
  // the snapshot as it was.
  const AILib::Param& MonParam();
  const AILib::Param& LastParam() const { return m_ParamFromAILib; }
  float CamWeight() const;
  ATBAction* GetCurrentAction() const;
  ATBAction* GetActionById(int32_t id) const;
  ATBAction* GetActionByName(const std::string& name) const;
  MonBuff* GetBuffById(int32_t buffId) const;
  MonBuff* FindActiveBuffByID(int32_t buffId) const;
  engine::Vec3 GetTargetSpot() const;
  // How long the monster has been in Destroyed, in seconds; 0 while it is not.
  float GetDeadTime() const;
  static bool IsActiveAnimAIState(AILib::eSovoAIState state, bool includeMovementStates, float deadTime);
  bool IsActiveAnimAIState(AILib::eSovoAIState state, bool includeMovementStates) const;
  bool HasActiveAnim(bool includeMovementStates);
  bool HasMovingAnim();

  // --- operations ---
  void StartTurn();
  void EndTurn();
  void PrepAction(ATBAction* action, ATBMonsterInfo* target);
  void AddBuff(const AILib::BuffParam& buff);
  void AddBuff(int32_t uniqueId, std::shared_ptr<MonBuff> buff);
  void RemoveBuff(int32_t uniqueId);
  void RemoveAllBuff();
  void SetSelectable(bool selectable);
  void SetBlinkColor(bool blink);
  void ShowSelectedEffect();
  // The mirror of one frame; a second run in the same frame changes nothing.
  void Mirror();
  // The model controller tells that an animated action is over.
  void OnAnimActionComplete();
  // Drops every subscriber of the ten events.
  void RemoveAllEventListeners();
  // A re-sync empties the events, the model controller's handlers among them: bind it again.
  void RebindModelController();

  static std::vector<MonsterToSpawn>& GetMonsters(int32_t defense);
  static MonsterToSpawn GetMonsterSpwn(int32_t id, int32_t defense);

  // The duplicate-kind letters of one battle; the battle driver empties them when a battle starts.
  static void ClearNameSuffixes();
  static size_t NameSuffixCount(int32_t id);

  // --- events ---
  using NeoValueEventHandler = base::Event<ATBMonsterInfo&, float, float>;  // (this, new, previous)
  using OnStateChangedEventHandler = base::Event<ATBMonsterInfo&, eState, eState>;
  using OnAIStateChangedEventHandler = base::Event<AILib::eSovoAIState, AILib::eSovoAIState>;  // (new, old)
  using OnActiveAnimStateChangedEventHandler = base::Event<ATBMonsterInfo&>;
  using OnPrepActionChangedEventHandler = base::Event<ATBAction*>;
  using OnBuffChangedEventHandler = base::Event<ATBMonsterInfo&, MonBuff&>;

  NeoValueEventHandler OnReadinessChanged;
  NeoValueEventHandler OnHPChanged;
  NeoValueEventHandler OnBreakChanged;  // never raised: no break value is kept
  OnStateChangedEventHandler OnStateChanged;
  OnAIStateChangedEventHandler OnAIStateChanged;
  OnActiveAnimStateChangedEventHandler OnActiveAnimStarted;
  OnActiveAnimStateChangedEventHandler OnActiveAnimEnded;
  OnPrepActionChangedEventHandler OnPrepActionChanged;
  OnBuffChangedEventHandler OnBuffAdded;
  OnBuffChangedEventHandler OnBuffRemoved;

 private:
  // The HUD shows the affinity marks only while one of the monsters has its turn.
  static void ShowAffinityCanvas(bool visible);
  void TrackAIState(AILib::eSovoAIState state);
  void UpdateIdleAndAlert();
  engine::Task PlayAlert();
  engine::Task Blink();

  friend struct ATBMonsterInfoMarkers;  // the unit tests' window on the idle marker

  std::shared_ptr<MonsterInfo> m_MonsterInfoData;
  AILib::Param m_ParamFromAILib;
  std::unique_ptr<MonAttributes> m_Attributes;
  std::vector<std::shared_ptr<MonAction>> m_Actions;
  std::vector<std::shared_ptr<MonSkill>> m_Skills;
  engine::Ref<ModelStateController> m_ModelController;
  engine::Ref<SovoAILibOstraAgent> m_SovoAgent;
  float m_CurrentHP = 100;
  float m_CurrentReadinessPts = 0;
  eState m_CurrentState = eState::Idle;
  ATBAction* m_PreparingAction = nullptr;
  ATBAction* m_LastActionSelected = nullptr;
  AILib::eSovoAIState m_LastAIState = AILib::eSovoAIState::None;
  base::OrderedMap<int32_t, std::shared_ptr<MonBuff>> m_Buffs;
  float m_TimeOfDeath = 0;
  float startTime = 0;
  bool hasAwake = false;
  engine::Ref<engine::SceneObject> fxIdle;
  engine::Ref<engine::SceneObject> fxAlert;
  int64_t m_MirroredFrame = -1;
  // This mirror's key in the suffix registry: a serial of its own, never reused by a later mirror.
  uint64_t m_Serial = 0;
};
