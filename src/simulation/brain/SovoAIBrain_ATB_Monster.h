#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "simulation/brain/SovoAIBrain_ATB.h"
#include "simulation/brain/SovoAvailableAction.h"
#include "simulation/core/SovoAction.h"

namespace AILib {

class SovoAIDecisionContext;
class SovoAITask_ATB;
class SovoAITask_ATB_Action_Ready;
class SovoAITask_Idle_Timed;

// A monster fighting in an active-time battle. Its readiness fills from 0 to the prepare point; there it
// waits for a choice (the player's, through an interlude that pauses the battle, or the AI's); the accepted
// choice spends the side's action points and fills the action chain, which its action-ready tasks carry out;
// when the ready phase completes, readiness drops to 0 and the next turn begins. It also classifies the hits
// it lands, takes the hits it receives, and knocks down city buildings it walks through.
//
// The three parts live in their own files: turns and input, tasks and AI states, damage.
class SovoAIBrain_ATB_Monster final : public SovoAIBrain_ATB {
 public:
  TORV_NESTED_ENUM(eConnectivityState, int32_t, None = 0, Connected = 1, NotConnected = 2);

  // A new turn: readiness grows from 0 to the prepare point.
  class ATBState_ActionReadiness_Zero_To_Prepare final : public ATBState_Base {
   public:
    using ATBState_Base::ATBState_Base;
    void EnterState() override;
    void UpdateState() override;
  };

  // At the prepare point: waits until an action is chosen.
  class ATBState_ActionReadiness_Prepare_Waiting_For_Input final : public ATBState_Base {
   public:
    using ATBState_Base::ATBState_Base;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
    // Runs from the battle loop's callback queue.
    void MakeDecisionOrWaitForInput();
    void DoNext();
    bool DoNextDecided() const { return m_DoNextDecided; }

   private:
    SovoAIBrain_ATB_Monster& Monster() const;

    std::shared_ptr<SovoAITask_ATB> m_PrepareAnimTask;
    bool m_DoNextDecided = false;
  };

  // The chosen action is carried out; the turn ends when readiness falls again.
  class ATBState_ActionReadiness_Ready final : public ATBState_Base {
   public:
    using ATBState_Base::ATBState_Base;
    void UpdateState() override;
  };

  SovoAIBrain_ATB_Monster(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                          std::shared_ptr<CInputParam> param, std::shared_ptr<CSpawningInfo> spawningInfo);
  ~SovoAIBrain_ATB_Monster() override;

  // --- overrides ------------------------------------------------------------------------------------------
  void FillParam(Param& param) const override;
  void SetSpawningInfo(std::shared_ptr<CSpawningInfo> info) override;
  SovoVector2 BattleGridPosition() const override { return Position(); }
  void AssignSteps() override;
  void HandleTask() override;
  void SetParam(std::shared_ptr<CInputParam> input) override { SovoAIBrain_ATB::SetParam(std::move(input)); }
  void Update() override;
  void PostUpdate() override;
  void TakeDamage(CAmmoParam& param, SovoAIBrain* attacker) override;
  void PushBuff(std::shared_ptr<SovoAIBuff> newBuff) override;
  void GetPathInfoBattleGridPosition(SovoVector2& battleGridCenterPosition, SovoVector2& size) const override;
  void RemovePathInfo(const SovoUtility::Corner& footprint) override;
  void AddPathInfo(const SovoUtility::Corner& footprint) override;
  using SovoAIBrain::AddPathInfo;
  using SovoAIBrain::RemovePathInfo;
  void UpdateATB() override;
  bool AIDriven() const override { return Defense() || m_AIDriven; }
  void SetAIDriven(bool aiDriven) override { m_AIDriven = aiDriven; }
  void FillAmmoParamInfoWhenCreate(SovoAIBrain* target, CAmmoParam& ammoParam) override;
  void FillAmmoParamInfoWhenApplyDamage(SovoAIBrain* attacker, SovoAIBrain* target,
                                        CAmmoParam& ammoParam) override;

  // --- turns and input ------------------------------------------------------------------------------------
  // Accepts a choice while waiting; false (and a logged error) when the side lacks the action points.
  bool InputATB(int32_t actionId, int32_t targetId, SovoVector2 targetBattleGridSpot);
  void AIMakeDecision();
  bool WaitingForInput() const;
  bool InWaitingForInputState() const;
  SovoFloat ActionReadinessPoint() const { return m_ActionReadinessPoint; }
  void SetActionReadinessPoint(SovoFloat point) { m_ActionReadinessPoint = point; }
  void SetActionReadinessPointPauseDuration(SovoFloat duration) {
    m_ActionReadinessPointPauseDuration = duration;
  }
  SovoFloat ActionReadinessPointPauseDuration() const { return m_ActionReadinessPointPauseDuration; }
  void TakeActionReadinessInterrupt(SovoFloat points);
  void ActionReadyPhaseCompleteCallBack();
  // The same callback object every time, so that a task's list holds it once.
  const Action& ActionReadyPhaseCompleteAction() const { return m_ActionReadyPhaseComplete; }
  SovoFloat ActionReadinessPoint_Speed() const;
  SovoFloat ARG_Point_Speed_Zero_Prepare() const;
  SovoFloat ARG_Point_Speed_Prepare_Ready(const CATBActionParam& param) const;
  int32_t TurnsCount() const { return m_TurnsCount; }
  void SetTurnsCount(int32_t turns) { m_TurnsCount = turns; }
  void IncreaseTurnsCount();
  void ResetForNextLevel();
  SovoFloat MovementDuration() const { return m_MovementDuration; }
  void SetMovementDuration(SovoFloat duration) { m_MovementDuration = duration; }
  SovoFloat MovementDurationMax() const { return m_InputParam->m_InputParam.m_ATB.m_MovementDuration; }
  SovoFloat RetreatDist() const;
  SovoFloat PathFindingTime() const { return m_PathFindingTime; }
  void SetPathFindingTime(SovoFloat time) { m_PathFindingTime = time; }
  const std::string& LevelId() const { return m_LevelId; }
  void SetLevelId(std::string id) { m_LevelId = std::move(id); }
  bool FirstTaskAfterInput() const { return m_FirstTaskAfterInput; }
  void SetFirstTaskAfterInput(bool first) { m_FirstTaskAfterInput = first; }
  eConnectivityState ConnectivityState() const { return m_ConnectivityState; }
  eSleepState SleepState() const { return m_SleepState; }
  SovoAvailableActionList& AvailableActionList() { return m_AvailableActionList; }
  const SovoAvailableActionList& AvailableActionList() const { return m_AvailableActionList; }
  int32_t PveMonsterId() const { return m_PveMonsterId; }
  // Only defenders have one.
  void SetPveMonsterId(int32_t id);
  void WakeUp() { m_SleepState = eSleepState::Awake; }
  using SovoAIBrain::RegisterAgentHandler;
  void RegisterAgentHandler(
      std::shared_ptr<SovoAIATBEventHandler> atbEventHandler,
      std::shared_ptr<SovoAIComboShieldPointChangeHandler> comboShieldPointChangeHandler);
  SovoAvailableActionData* GetActionDataOfId(int32_t id);
  SovoAvailableActionData* GetActionDataOfType(eATBActionType type);
  int32_t SkillId1() const { return m_InputParam->m_InputParam.m_SkillId1; }
  int32_t SkillId2() const { return m_InputParam->m_InputParam.m_SkillId2; }
  eATBActionType SkillType1() const;
  eATBActionType SkillType2() const;
  int32_t SkillLevel1() const { return m_SpawningInfo->m_SpawningInfo.m_SkillOneLvl; }
  int32_t SkillLevel2() const { return m_SpawningInfo->m_SpawningInfo.m_SkillTwoLvl; }
  int32_t PassiveLevel() const { return m_SpawningInfo->m_SpawningInfo.m_PassiveSkillLvl; }
  eSovoAmmoType AmmoType() const { return m_InputParam->m_InputParam.m_AmmoType; }
  const std::string& AmmoConfig() const { return m_InputParam->m_InputParam.m_AmmoConfig; }
  SovoFloat AmmoSpeed() const { return m_InputParam->m_InputParam.m_AmmoSpeed; }
  eSovoEaseType AmmoEaseType() const { return m_InputParam->m_InputParam.m_AmmoEaseType; }
  SovoFloat AmmoAngle() const { return m_InputParam->m_InputParam.m_AmmoAngle; }
  SovoFloat DecisionTimer() const { return m_DecisionTimer; }
  int32_t DecisionTickCount() const { return m_DecisionTickCount; }
  const std::shared_ptr<SovoAIATBEventHandler>& ATBEventHandler() const { return m_ATBEventHandler; }

  // --- tasks and AI states --------------------------------------------------------------------------------
  std::shared_ptr<SovoAITask_ATB_Action_Ready> GetTaskForActionReady();
  // Appends the action and its follow-ups to the chain, stopping at the first repeated id.
  void PushAllActionParam(const std::shared_ptr<CATBActionParam>& param);
  void Retarget(eATBTargetSearchMode targetSearchMode);
  void ChangeStateForActionReady(eSovoAIState state);
  void DoChangeStateForActionReady(eSovoAIState state);
  void UpdateConnectivity();
  const std::map<eSovoAIState, bool>& ReadyStates() const { return m_ReadyStates; }

  // --- damage ---------------------------------------------------------------------------------------------
  void PlayDamageEffect(SovoFloat hpBeforeDamage, const CAmmoParam* param, SovoAIBrain* attacker,
                        bool interrupt);
  SovoFloat ComboShieldPoint() const { return m_ComboShieldPoint; }
  void SetComboShieldPoint(SovoFloat value);
  SovoFloat MaxComboShieldPoint() const { return m_MaxComboShieldPoint; }
  void SetMaxComboShieldPoint(SovoFloat value);
  void PushPassiveSkillBuff(const TCPassiveInfo& tcInfo);
  void DestroyBuilding(SovoAIBrain& building);
  SovoFloat PhysicalDefense() const;
  SovoFloat MagicalDefense() const;
  SovoFloat Agility() const;

 protected:
  void AfterInitialise() override;
  void ConstructFSM() override;
  SovoAITaskPtr PickupATask() override;
  void ConstructATBFSM() override;

 private:
  void ConstructSkillFSM(eATBActionType skillType);
  void AddActionState(eSovoAIState name, std::shared_ptr<SovoAIState> state, bool readyState);
  void BuildTaskStateTable();

  int32_t m_DecisionTickCount = 0;
  bool m_FirstTaskAfterInput = false;
  int32_t m_PveMonsterId = 0;
  std::shared_ptr<SovoAIATBEventHandler> m_ATBEventHandler;
  std::shared_ptr<SovoAIComboShieldPointChangeHandler> m_ComboShieldPointChangeHandler;
  SovoFloat m_ActionReadinessPoint;
  SovoFloat m_ActionReadinessPointPauseDuration;
  SovoFloat m_MovementDuration;
  bool m_AIDriven = false;
  SovoVector2 m_LastPosition;
  SovoAvailableActionList m_AvailableActionList;
  std::shared_ptr<SovoAIDecisionContext> m_DecisionContext;
  int32_t m_TurnsCount = 0;
  SovoFloat m_DecisionTimer;
  SovoFloat m_PathFindingTime;
  SovoFloat m_ComboShieldPoint;
  SovoFloat m_MaxComboShieldPoint;
  std::string m_LevelId;
  eConnectivityState m_ConnectivityState = eConnectivityState::None;
  eSleepState m_SleepState = eSleepState::Awake;
  std::map<eSovoAITask, eSovoAIState> m_TaskStateTable;
  // Which of the registered AI states are action states built as ready states.
  std::map<eSovoAIState, bool> m_ReadyStates;
  Action m_ActionReadyPhaseComplete;
  // The idle tasks PickupATask hands out nearly every tick, most of them dropped at once as equal to the
  // current task: one held back of each kind, made again in place while nothing else holds it.
  std::shared_ptr<SovoAITask_Idle_Timed> m_SpareIdle;
  std::shared_ptr<SovoAITask_ATB> m_SparePrepareToReady;
};

}  // namespace AILib
