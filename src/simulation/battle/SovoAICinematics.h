#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/core/SovoAction.h"
#include "simulation/math/SovoFloat.h"

namespace AILib {

class SovoAIBrain;
class SovoAIBrain_ATB;
class SovoAIBrain_ATB_Monster;
class SovoAICinematics;
class SovoAITask;
class SovoContext;
class SovoTriggerData_WithSpawn;
struct CATBActionParam;

using SovoAIBrainList = std::vector<SovoAIBrain*>;
using SovoUnSpawnedList = std::vector<std::shared_ptr<SovoTriggerData_WithSpawn>>;

// The stack of interludes of one battle and the actors gathered for the next one. Only the battle manager
// starts, ends and updates interludes; only the top one runs.
class SovoAICinematicsManager {
 public:
  TORV_NESTED_ENUM(PauseType, int32_t, None = 0, EveryOneExceptMainActor = 1, EveryOneExceptActors = 2);

  explicit SovoAICinematicsManager(SovoContext& context);
  ~SovoAICinematicsManager();
  SovoAICinematicsManager(const SovoAICinematicsManager&) = delete;
  SovoAICinematicsManager& operator=(const SovoAICinematicsManager&) = delete;

  SovoContext& Context() const { return m_Context; }
  SovoAICinematics* CurCinematics() const;
  int32_t StackCount() const { return static_cast<int32_t>(m_CinematicsStack.size()); }
  SovoAIBrain* MainActor() const;

  // Pending lists that the next interlude receives.
  void AddSupportingActor(SovoAIBrain* coStar);
  void AddUnSpawnedActorInfo(std::shared_ptr<SovoTriggerData_WithSpawn> info);
  // Of the current interlude; each fails an assertion without one.
  SovoAIBrain* GetSupportingActor(int32_t index) const;
  bool IsASupportingActor(const SovoAIBrain& brain) const;
  std::shared_ptr<SovoTriggerData_WithSpawn> GetUnSpawnedActorInfo(int32_t index) const;
  int32_t GetUnSpawnedActorInfoCount() const;
  bool IsMainActor(const SovoAIBrain& brain) const;

  void StartCinematics(eATBInterludeType interludeType, SovoAIBrain* mainActor);
  void EndCinematics();
  void Update();
  void OnActorBeingHit(SovoAIBrain& brain);
  std::unique_ptr<SovoAICinematics> GenerateCinematics(eATBInterludeType interludeType,
                                                       SovoAIBrain* mainActor,
                                                       SovoAIBrainList supportingActors,
                                                       SovoUnSpawnedList unSpawnedActors);

 private:
  SovoContext& m_Context;
  std::vector<std::unique_ptr<SovoAICinematics>> m_CinematicsStack;
  // Interludes end themselves inside their own update: an ended one lives until that update has returned.
  std::vector<std::unique_ptr<SovoAICinematics>> m_Ended;
  SovoAIBrainList m_SupportingActors;
  SovoUnSpawnedList m_UnSpawnedActors;
};

// One interlude: it freezes the brains that do not take part, lets a frozen brain that is hit play its
// reaction for a moment, ticks once per battle update while it is on top, and ends itself through the battle
// manager's Unpause.
class SovoAICinematics {
 public:
  // Applied in this order.
  TORV_NESTED_ENUM(DirectActorsType, int32_t, Pause = 1, UnPause = 2, Visiblize = 4, Invisiblize = 8);
  using JudgeHandler = std::function<bool(SovoAIBrain_ATB&)>;

  struct BeingHitInfo {
    SovoAIBrain* m_Brain = nullptr;
    std::shared_ptr<SovoAITask> m_TaskWhenBeingHit;
    SovoFloat m_TimeWhenBeingHit;
  };

  SovoAICinematics(SovoAICinematicsManager& manager, eATBInterludeType interludeType, SovoAIBrain* mainActor,
                   SovoAIBrainList supportingActors, SovoUnSpawnedList unSpawnedActors);
  virtual ~SovoAICinematics() = default;

  virtual void OnActorBeingHit(SovoAIBrain& brain);
  virtual void EnterCinematics() = 0;
  virtual void UpdateCinematics() = 0;
  virtual void ExitCinematics(eATBInterludeType nextInterlude);
  virtual SovoAICinematicsManager::PauseType GetPauseType() const = 0;

  SovoContext& Context() const { return m_CinematicsManager.Context(); }
  SovoAICinematicsManager& CinematicsManager() const { return m_CinematicsManager; }
  SovoFloat TimeElapsed() const { return m_TimeElapsed; }
  eATBInterludeType InterludeType() const { return m_InterludeType; }
  SovoAIBrain* MainActor() const { return m_MainActor; }
  SovoAIBrain* GetSupportingActor(int32_t index) const;
  const SovoAIBrainList& GetSupportingActors() const { return m_SupportingActors; }
  bool IsASupportingActor(const SovoAIBrain& brain) const;
  std::shared_ptr<SovoTriggerData_WithSpawn> GetUnSpawnedActorInfo(int32_t index) const;
  const SovoUnSpawnedList& GetUnSpawnedActors() const { return m_UnSpawnedActors; }
  int32_t GetUnSpawnedActorsCount() const { return static_cast<int32_t>(m_UnSpawnedActors.size()); }
  const std::vector<BeingHitInfo>& BeingHitInfoList() const { return m_BeingHitInfoList; }

  void Enter();
  void Update();
  void Exit(eATBInterludeType nextInterlude) {
    m_Exited = true;
    ExitCinematics(nextInterlude);
  }
  void DoPauseForEnter(SovoAICinematicsManager::PauseType pauseType);

  void PauseEveryOneExceptMainActor();
  void PauseEveryOneExceptActors();
  void InvisiblizeEveryOneExceptActors();
  void UnpauseAndVisiblizeEveryOne();
  static void PauseThisOne(SovoAIBrain& brain);
  static void UnPauseThisOne(SovoAIBrain& brain, bool includingAmmo);
  static void VisiblizeThisOne(SovoAIBrain& brain);
  static void InvisiblizeThisOne(SovoAIBrain& brain);
  void DoAction(int32_t action, const JudgeHandler& judge);

 protected:
  bool IsActor(const SovoAIBrain& brain) const;
  // Asks the battle manager to end the top interlude.
  void UnpauseBattle();

  SovoAICinematicsManager& m_CinematicsManager;
  SovoFloat m_TimeElapsed;
  std::vector<BeingHitInfo> m_BeingHitInfoList;
  eATBInterludeType m_InterludeType = eATBInterludeType::None;
  SovoAIBrain* m_MainActor = nullptr;
  SovoAIBrainList m_SupportingActors;
  SovoUnSpawnedList m_UnSpawnedActors;
  bool m_Exited = false;
};

// The player's choice: the monster brain ends it once the input has arrived, and it ends itself when its
// monster stops waiting for one (its readiness fell, or it fell), which no input could then end.
class SovoAICinematics_MakeDecision : public SovoAICinematics {
 public:
  using SovoAICinematics::SovoAICinematics;
  void EnterCinematics() override;
  void UpdateCinematics() override;
  SovoAICinematicsManager::PauseType GetPauseType() const override {
    return SovoAICinematicsManager::PauseType::EveryOneExceptMainActor;
  }

 private:
  bool m_ActorWaited = false;  // its monster was waiting for a choice when it began
};

// An ordinary action played out: waits for the attack and its projectiles, may append a retreat, then ends.
class SovoAICinematics_RegularAction : public SovoAICinematics {
 public:
  TORV_NESTED_ENUM(InnerState, int32_t, WaitForLastAmmo = 0, Retreat = 1, PositionProgression = 2, End = 3);

  using SovoAICinematics::SovoAICinematics;
  void EnterCinematics() override;
  void UpdateCinematics() override;
  SovoAICinematicsManager::PauseType GetPauseType() const override {
    return SovoAICinematicsManager::PauseType::EveryOneExceptMainActor;
  }

  SovoAIBrain_ATB* AttackerBrain() const { return m_AttackerBrain; }
  const std::shared_ptr<CATBActionParam>& ActionParam() const { return m_ActionParam; }
  InnerState State() const { return m_State; }
  bool AttackerTaskOver() const { return *m_AttackerTaskOver; }

 protected:
  // The update of a monster's attack; anything else only waits for its task and projectiles.
  void UpdateMonsterAction();
  // The callback that tells this interlude the attacker's task chain has ended; made once.
  const Action& AttackerTaskOverCallback();
  // The attacker's step back from its target, pushed at once or chained after the running attack.
  void ScheduleRetreat();

  InnerState m_State = InnerState::WaitForLastAmmo;
  bool m_RetreatScheduled = false;  // from then on the retreat's end ends the interlude
  SovoAIBrain_ATB* m_AttackerBrain = nullptr;
  SovoAIBrain_ATB* m_TargetBrain = nullptr;
  // Set by the attacker's task chain when it ends; shared because the callback may outlive the interlude.
  std::shared_ptr<bool> m_AttackerTaskOver = std::make_shared<bool>(false);
  Action m_AttackerTaskOverCallback;
  std::shared_ptr<CATBActionParam> m_ActionParam;
};

// An area skill: as a regular action, with everyone but the actors hidden.
class SovoAICinematics_Skill : public SovoAICinematics_RegularAction {
 public:
  using SovoAICinematics_RegularAction::SovoAICinematics_RegularAction;
  void EnterCinematics() override;
};

// The big monster's attack.
class SovoAICinematics_MBAttack : public SovoAICinematics_RegularAction {
 public:
  using SovoAICinematics_RegularAction::SovoAICinematics_RegularAction;
};

// Damage sent back to the attacker (the main actor) by the monster it hit (the first supporting actor).
class SovoAICinematics_DamageReturn : public SovoAICinematics_RegularAction {
 public:
  TORV_NESTED_ENUM(InnerState, int32_t, WaitFirst = 0, WaitAfterDamage = 1);

  using SovoAICinematics_RegularAction::SovoAICinematics_RegularAction;
  void EnterCinematics() override;
  void UpdateCinematics() override;

 private:
  InnerState m_State = InnerState::WaitFirst;
  SovoAIBrain_ATB_Monster* m_ReturnerBrain = nullptr;
  SovoAIBrain_ATB_Monster* m_BrainToReturnDamageTo = nullptr;
};

// Ends as soon as the main actor has left its dash.
class SovoAICinematics_Dash : public SovoAICinematics {
 public:
  using SovoAICinematics::SovoAICinematics;
  void EnterCinematics() override {}
  void UpdateCinematics() override;
  SovoAICinematicsManager::PauseType GetPauseType() const override {
    return SovoAICinematicsManager::PauseType::EveryOneExceptMainActor;
  }
};

// A monster coming back through its resurrection passive: it rises, is healed, then the battle goes on.
class SovoAICinematics_Resurrect : public SovoAICinematics {
 public:
  TORV_NESTED_ENUM(InnerState, int32_t, Resurrect = 0, Heal = 1, WaitSomeTime = 2, Unpause = 3);

  using SovoAICinematics::SovoAICinematics;
  void EnterCinematics() override;
  void UpdateCinematics() override;
  void ExitCinematics(eATBInterludeType nextInterlude) override;
  SovoAICinematicsManager::PauseType GetPauseType() const override {
    return SovoAICinematicsManager::PauseType::EveryOneExceptMainActor;
  }

 private:
  InnerState m_State = InnerState::Resurrect;
  SovoAIBrain_ATB_Monster* m_Resurrecter = nullptr;
  SovoFloat m_BuffValue;
  std::shared_ptr<bool> m_CallbackCalled = std::make_shared<bool>(false);
};

// The line moves up after a death: nobody is frozen; every monster walks its progression, then waits.
class SovoAICinematics_PositionProgression : public SovoAICinematics {
 public:
  TORV_NESTED_ENUM(InnerState, int32_t, WaitingForDeathAnimation = 0, Progression = 1,
                   WaitingAfterProgression = 2, WaitingBeforeEnd = 3, End = 4);

  using SovoAICinematics::SovoAICinematics;
  void EnterCinematics() override;
  void UpdateCinematics() override;
  SovoAICinematicsManager::PauseType GetPauseType() const override {
    return SovoAICinematicsManager::PauseType::None;
  }
  InnerState State() const { return m_State; }

 private:
  void OnProgressionComplete();

  InnerState m_State = InnerState::WaitingForDeathAnimation;
  int32_t m_MonsterCount = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  SovoAIBrain* m_Dead = nullptr;
  SovoFloat m_DeathStateTimer;
  SovoFloat m_WaitingBeforeEndTimer;
};

// Units of a trigger appear after a second; the battle goes on after two.
class SovoAICinematics_SomethingSpawned : public SovoAICinematics {
 public:
  TORV_NESTED_ENUM(eInnerState, int32_t, BeforeDestroy = 0, AfterDestroy = 1);

  using SovoAICinematics::SovoAICinematics;
  void EnterCinematics() override {}
  void UpdateCinematics() override;
  SovoAICinematicsManager::PauseType GetPauseType() const override {
    return SovoAICinematicsManager::PauseType::EveryOneExceptMainActor;
  }
  // Whether a battle monster is among the units still to appear.
  bool IsSpawningMonster() const;

 private:
  eInnerState m_State = eInnerState::BeforeDestroy;
};

// Walls of a trigger fall after a second; the battle goes on after two.
class SovoAICinematics_SomethingDestroyed : public SovoAICinematics {
 public:
  TORV_NESTED_ENUM(eInnerState, int32_t, BeforeDestroy = 0, AfterDestroy = 1);

  using SovoAICinematics::SovoAICinematics;
  void EnterCinematics() override {}
  void UpdateCinematics() override;
  SovoAICinematicsManager::PauseType GetPauseType() const override {
    return SovoAICinematicsManager::PauseType::EveryOneExceptMainActor;
  }

 private:
  eInnerState m_State = eInnerState::BeforeDestroy;
};

}  // namespace AILib
