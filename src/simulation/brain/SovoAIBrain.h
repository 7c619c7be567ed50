#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/brain/SovoAIEnums.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/facade/SovoAgentCallbacks.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"
#include "simulation/state/SovoAIStateStepData.h"

namespace AILib {

class SovoContext;
class SovoContextObject;
class SovoAIState;
class SovoAIStateMachine;
class SovoAITask;
class SovoAIBuff;

using SovoAITaskPtr = std::shared_ptr<SovoAITask>;
using SovoAIBuffList = std::vector<std::shared_ptr<SovoAIBuff>>;

// One simulated unit: a battle monster, a building, a wall, a projectile, a trigger area or a preview model.
// It keeps the two records the host gave for it, its HP, position and facing, its buffs, a queue of pending
// tasks with one current task, and an AI state machine whose current state runs a timed step script. Each
// tick it picks its task, runs the task's clock and updates its state; the host hears of it through
// callbacks.
//
// Brains are made in two steps: the constructor, then Initialise, which calls the virtual set-up.
class SovoAIBrain {
 public:
  SovoAIBrain(SovoContext& context, SovoAIStateStepFilePtr stateSteps, std::shared_ptr<CInputParam> param,
              std::shared_ptr<CSpawningInfo> spawningInfo);
  SovoAIBrain(const SovoAIBrain&) = delete;
  SovoAIBrain& operator=(const SovoAIBrain&) = delete;
  virtual ~SovoAIBrain();

  // Sets the input record and HP, builds the state machine and gives the states their scripts.
  void Initialise();

  // The brain of the right class for the records, numbered; Part of unit creation.
  static std::unique_ptr<SovoAIBrain> GenerateBrain(SovoContext& context, std::shared_ptr<CInputParam> param,
                                                    std::shared_ptr<CSpawningInfo> spawningInfo);
  static std::unique_ptr<SovoAIBrain> GenerateBrainByAIType(SovoContext& context,
                                                            SovoAIStateStepFilePtr stateSteps,
                                                            std::shared_ptr<CInputParam> param,
                                                            std::shared_ptr<CSpawningInfo> spawningInfo,
                                                            eSovoAIBrain& brainType);
  static std::unique_ptr<SovoAIBrain> GenerateBrainByBrainType(eSovoAIBrain brainType, SovoContext& context,
                                                               SovoAIStateStepFilePtr stateSteps,
                                                               std::shared_ptr<CInputParam> param,
                                                               std::shared_ptr<CSpawningInfo> spawningInfo);

  // Virtual operations.
  virtual SovoFloat MovementSpeed() const;
  virtual SovoFloat AttackDamage() const;
  virtual SovoAIBrain* Target() const { return nullptr; }
  virtual void SetTarget(SovoAIBrain*) {}
  virtual void FillParam(Param& param) const;
  virtual const std::shared_ptr<CSpawningInfo>& SpawningInfo() const { return m_SpawningInfo; }
  virtual void SetSpawningInfo(std::shared_ptr<CSpawningInfo> info) { m_SpawningInfo = std::move(info); }
  virtual SovoVector2 Position() const { return m_Position; }
  virtual void SetPosition(SovoVector2 position) { m_Position = position; }
  virtual SovoVector2 BattleGridPosition() const;
  virtual bool AIPaused() const { return m_AIPaused; }
  virtual void SetAIPaused(bool paused) {
    if (m_AIPaused != paused) m_AIPaused = paused;
  }
  virtual void AssignSteps();
  virtual SovoAITaskPtr GetFirstTask();
  virtual void HandleTask();
  virtual void SetParam(std::shared_ptr<CInputParam> input);
  virtual void Update();
  virtual void PostUpdate() {}
  virtual void TakeDamage(CAmmoParam& param, SovoAIBrain* attacker);
  virtual void PushBuff(std::shared_ptr<SovoAIBuff> newBuff);
  virtual void GetPathInfoBattleGridPosition(SovoVector2& battleGridCenterPosition, SovoVector2& size) const;
  // The unit's weight on the path map over the footprint between those corners, put on and taken off.
  virtual void RemovePathInfo(const SovoUtility::Corner& footprint);
  virtual void AddPathInfo(const SovoUtility::Corner& footprint);

  // Task queue.
  void PushTask(SovoAITaskPtr task);
  void RemoveTask(eSovoAITask task);
  void ClearTaskQueue() { m_TasksToDo.clear(); }
  bool StartTask(SovoAITaskPtr task);
  void EndCurrentTask(const SovoAITaskPtr& nextTask);
  void SetEndTaskFlag();
  void SetHandleTaskFlag() { m_HandleTaskFlag = true; }
  void CallHandleTask();
  static SovoAITaskPtr GetTaskWithHighestPriority(const std::vector<SovoAITaskPtr>& tasks);

  void RegisterAgentHandler(SovoAgentHandle agent, std::shared_ptr<SovoAIStateStepHandler> stepHandler,
                            std::shared_ptr<SovoAITaskChangeHandler> taskChangeHandler,
                            std::shared_ptr<SovoAIStateChangeHandler> stateChangeHandler,
                            std::shared_ptr<SovoAIBuffChangeHandler> buffChangeHandler,
                            std::shared_ptr<SovoAIHpChangeHandler> hpChangeHandler,
                            std::shared_ptr<SovoAIDeathHandler> deathHandler,
                            std::shared_ptr<SovoAITargetedHandler> targetedHandler,
                            std::shared_ptr<SovoAIPauseHandler> pauseHandler,
                            std::shared_ptr<SovoAIVisibleHandler> visibleHandler,
                            std::shared_ptr<SovoAITrajectoryHandler> trajectoryHandler);

  // Footprints: in the path map around the virtual hooks, and in the object map for units that cannot move.
  void AddPathInfo();
  void RemovePathInfo();
  void ResetPathInfo();
  void AddObjInfo();
  void RemoveObjInfo();
  bool PathInfoAdded() const { return m_PathInfoAdded; }

  void HandleEvent(eGameEvent e);

  // Combat values.
  SovoFloat CriticalRate() const;
  SovoFloat CriticalDmg() const;
  SovoFloat DamageTakenScale(eSovoDamageElementType damageType) const;
  SovoFloat DamageReturnScale() const;
  void StopAllBuff();
  // The combined value of one category over the carried active, or passive, buffs.
  SovoFloat ActiveBuffValue(eSovoBuffCategory category) const;
  SovoFloat PassiveBuffValue(eSovoBuffCategory category) const;
  void TrimBuffList();

  // Reads.
  SovoContext& Context() const { return m_Context; }
  eSovoAIType AIType() const { return m_InputParam->m_InputParam.m_AIType; }
  int32_t AIClass() const { return m_InputParam->m_InputParam.m_AIClassType; }
  SovoFloat MaxHP() const { return m_InputParam->m_InputParam.m_MaxHP; }
  void SetMaxHP(SovoFloat maxHp) { m_InputParam->m_InputParam.m_MaxHP = maxHp; }
  int32_t SizeX() const { return m_InputParam->m_InputParam.m_SizeX; }
  void SetSizeX(int32_t size) { m_InputParam->m_InputParam.m_SizeX = size; }
  int32_t SizeZ() const { return m_InputParam->m_InputParam.m_SizeZ; }
  void SetSizeZ(int32_t size) { m_InputParam->m_InputParam.m_SizeZ = size; }
  SovoFloat AttackRange() const { return m_InputParam->m_InputParam.m_AttackRange; }
  int32_t BrainId() const { return m_SpawningInfo->m_SpawningInfo.m_BrainId; }
  int32_t IdAI() const { return m_SpawningInfo->m_SpawningInfo.m_IdAI; }
  int32_t Level() const { return m_SpawningInfo->m_SpawningInfo.m_Level; }
  bool IsMine() const { return m_SpawningInfo->m_SpawningInfo.m_IsMine; }
  bool Defense() const { return m_SpawningInfo->m_SpawningInfo.m_IsDefense; }
  eSovoAIBrain BrainType() const { return m_BrainType; }
  void SetBrainType(eSovoAIBrain brainType) { m_BrainType = brainType; }
  const std::shared_ptr<CInputParam>& InputParam() const { return m_InputParam; }
  SovoAIStateMachine& FSM() const { return *m_FSM; }
  const SovoAITaskPtr& CurTask() const { return m_CurTask; }
  const SovoAITaskPtr& PreTask() const { return m_PreTask; }
  SovoAIState* CurState() const;
  SovoFloat HP() const { return m_HP; }
  void SetHP(SovoFloat hp) { m_HP = hp; }
  SovoVector2 Direction() const { return m_Direction; }
  // A zero-length facing changes nothing; any other is stored normalised.
  void SetDirection(SovoVector2 direction);
  SovoFloat TimeScale() const { return m_TimeScale; }
  const SovoAgentHandle& AgentObject() const { return m_AgentObject; }
  bool EndTaskFlag() const { return m_EndTaskFlag; }
  const std::shared_ptr<SovoAIBuffList>& BuffList() const { return m_BuffList; }
  const std::vector<SovoAITaskPtr>& TasksToDo() const { return m_TasksToDo; }
  const SovoAIStateStepFilePtr& StateSteps() const { return m_StateSteps; }

  const std::shared_ptr<SovoAIStateStepHandler>& StepHandler() const { return m_StepHandler; }
  const std::shared_ptr<SovoAIStateChangeHandler>& StateChangeHandler() const { return m_StateChangeHandler; }
  const std::shared_ptr<SovoAIBuffChangeHandler>& BuffChangeHandler() const { return m_BuffChangeHandler; }
  const std::shared_ptr<SovoAIHpChangeHandler>& HpChangeHandler() const { return m_HpChangeHandler; }
  const std::shared_ptr<SovoAIDeathHandler>& DeathHandler() const { return m_DeathHandler; }
  const std::shared_ptr<SovoAIPauseHandler>& PauseHandler() const { return m_PauseHandler; }
  const std::shared_ptr<SovoAIVisibleHandler>& VisibleHandler() const { return m_VisibleHandler; }

  bool CanMove() const;
  bool Destroyed() const;
  std::string Name() const;

 protected:
  // What a brain class adds once the common set-up is done.
  virtual void AfterInitialise() {}
  virtual void ConstructFSM() = 0;
  virtual SovoAITaskPtr PickupATask() = 0;
  // The corner cell of the footprint on the object map.
  std::pair<int64_t, int64_t> ObjMapCorner() const;

  SovoContext& m_Context;
  std::shared_ptr<CInputParam> m_InputParam;
  std::shared_ptr<CSpawningInfo> m_SpawningInfo;
  eSovoAIBrain m_BrainType = eSovoAIBrain::None;
  std::unique_ptr<SovoAIStateMachine> m_FSM;
  std::vector<SovoAITaskPtr> m_TasksToDo;
  std::shared_ptr<SovoAIBuffList> m_BuffList = std::make_shared<SovoAIBuffList>();
  bool m_AIPaused = false;
  SovoFloat m_TimeScale = SovoFloat::FromRaw(SovoFloat::INT_SCALE);
  SovoAITaskPtr m_CurTask;
  SovoAITaskPtr m_PreTask;
  SovoAIStateStepFilePtr m_StateSteps;
  SovoAgentHandle m_AgentObject;
  SovoFloat m_HP;
  SovoVector2 m_Position;
  SovoVector2 m_Direction;
  std::shared_ptr<SovoAIStateStepHandler> m_StepHandler;
  std::shared_ptr<SovoAITaskChangeHandler> m_TaskChangeHandler;
  std::shared_ptr<SovoAIStateChangeHandler> m_StateChangeHandler;
  std::shared_ptr<SovoAIBuffChangeHandler> m_BuffChangeHandler;
  std::shared_ptr<SovoAIHpChangeHandler> m_HpChangeHandler;
  std::shared_ptr<SovoAIDeathHandler> m_DeathHandler;
  std::shared_ptr<SovoAITargetedHandler> m_TargetedHandler;
  std::shared_ptr<SovoAIPauseHandler> m_PauseHandler;
  std::shared_ptr<SovoAIVisibleHandler> m_VisibleHandler;
  std::shared_ptr<SovoAITrajectoryHandler> m_TrajectoryHandler;
  bool m_EndTaskFlag = false;
  bool m_HandleTaskFlag = false;
  bool m_PathInfoAdded = false;
  // The footprint stamped when the path info was last added, lifted again as it was stamped, and the centre
  // and size it was worked out from: a unit that has not moved since stamps the same cells again.
  SovoUtility::Corner m_PathInfoFootprint;
  SovoVector2 m_PathInfoCentre;
  SovoVector2 m_PathInfoSize;
  bool m_PathInfoKnown = false;
};

// Steps through the brains of the types in a mask, lowest type first, each filling the same record.
class SovoAIBrainIterator {
 public:
  SovoAIBrainIterator(SovoContextObject* contextObj, eSovoAIType typeAI);
  bool GetNext(Param& param);

 private:
  int32_t m_TypeAIBitPos = 32;
  eSovoAIType m_TypeAI = eSovoAIType::None;
  int32_t m_Index = -1;
  SovoContext* m_Context = nullptr;
};

}  // namespace AILib
