/*
 * Drives a monster through its turn with a three-state machine whose main signal is
 * m_ActionReadinessPoint. Readiness climbs to the prepare point and is held there while an action
 * is chosen and carried out; any drop below that point sends the machine back to the start for a
 * new turn. A choice reaches the machine through the action chain: InputATB fills it, and the
 * waiting state's UpdateState finds it, pushes the ready task and moves on. Update adds the cases
 * in which the AI decides for a monster that is still waiting. The states hold a reference to the
 * monster and change its fields directly, so the order of resets in their EnterState methods
 * matters.
 */
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/buff/SovoAIBuffUtility.h"

#include <algorithm>

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/decision/SovoAIDecisionContext.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask_ATB.h"

// A battle monster's turn: readiness, the wait for a choice, the accepted input and the turn count.
namespace AILib {

namespace {

constexpr int32_t kZeroToPreparePriority = 60;
constexpr int32_t kPrepareAnimPriority = 110;
// Upper bound of the random readiness that ResetForNextLevel hands out.
constexpr SovoFloat kResetReadinessMax = SovoFloat::FromRaw(120000);
// A tutorial's first level lets the AI choose for the player at once.
const char* const kTutorialFirstLevel = "1_1_0";

}  // namespace

SovoAIBrain_ATB_Monster::SovoAIBrain_ATB_Monster(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                                                 std::shared_ptr<CInputParam> param,
                                                 std::shared_ptr<CSpawningInfo> spawningInfo)
    : SovoAIBrain_ATB(context, std::move(stateSteps), std::move(param), std::move(spawningInfo)) {
  // Captures a raw this, so whoever holds the action must not run it after the monster is gone.
  m_ActionReadyPhaseComplete = MakeAction([this] { ActionReadyPhaseCompleteCallBack(); });
}

SovoAIBrain_ATB_Monster::~SovoAIBrain_ATB_Monster() = default;

void SovoAIBrain_ATB_Monster::AfterInitialise() {
  SovoAIBrain_ATB::AfterInitialise();
  const SovoVector2 facing = m_SpawningInfo->m_SpawningInfo.m_Direction;
  // A zero direction counts as no facing given: a defender then faces (1, 0) and an attacker (-1,
  // 0). Any other direction is used as it stands.
  if (facing.sqrMagnitude() == SovoFloat::ZERO) {
    SetDirection(Defense() ? SovoVector2(SovoFloat(1.0f), SovoFloat::ZERO)
                           : SovoVector2(SovoFloat(-1.0f), SovoFloat::ZERO));
  } else {
    SetDirection(facing);
  }
  // The passive list may be null, and then no buffs are pushed.
  if (const auto& passives = m_InputParam->m_InputParam.m_PassiveSkills) {
    for (const TCPassiveInfo& info : passives->InfoList())
      PushPassiveSkillBuff(info);
  }
}

void SovoAIBrain_ATB_Monster::ConstructATBFSM() {
  m_ATBStateMachine.AddState(eATBState::ActionReadiness_Zero_To_Prepare,
                             std::make_shared<ATBState_ActionReadiness_Zero_To_Prepare>(
                                 &m_ATBStateMachine, eATBState::ActionReadiness_Zero_To_Prepare, *this));
  m_ATBStateMachine.AddState(
      eATBState::ActionReadiness_Prepare_Waiting_For_Input,
      std::make_shared<ATBState_ActionReadiness_Prepare_Waiting_For_Input>(
          &m_ATBStateMachine, eATBState::ActionReadiness_Prepare_Waiting_For_Input, *this));
  m_ATBStateMachine.AddState(eATBState::ActionReadiness_Ready,
                             std::make_shared<ATBState_ActionReadiness_Ready>(
                                 &m_ATBStateMachine, eATBState::ActionReadiness_Ready, *this));
  // The states have to be registered before this first change. Entering this one already counts a
  // turn, so a monster whose m_TurnsCount is still 0 begins its first turn with 1.
  m_ATBStateMachine.ChangeState(eATBState::ActionReadiness_Zero_To_Prepare);
}

void SovoAIBrain_ATB_Monster::SetSpawningInfo(std::shared_ptr<CSpawningInfo> info) {
  SovoAIBrain_ATB::SetSpawningInfo(std::move(info));
  // info has been moved from by now, so the values must be read through m_SpawningInfo.
  m_ActionReadinessPoint = m_SpawningInfo->m_SpawningInfo.m_InitialActionReadinessPoint;
  m_SleepState = m_SpawningInfo->m_SpawningInfo.m_SleepState;
}

// --- battle states
// ------------------------------------------------------------------------------------------

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Zero_To_Prepare::EnterState() {
  // The cast holds because ConstructATBFSM builds these states with the monster itself as their
  // brain.
  auto& monster = static_cast<SovoAIBrain_ATB_Monster&>(m_ATBBrain);
  monster.IncreaseTurnsCount();
  monster.ClearActionParam();
  monster.m_MovementDuration = SovoFloat::ZERO;
  // Has to come before m_Target is cleared, or the previous target is lost. If nothing set
  // m_Target during the last turn, m_LastTarget becomes null too.
  monster.m_LastTarget = monster.m_Target;
  monster.m_Target = nullptr;
  monster.m_DecisionTickCount = 0;
  auto idle = std::make_shared<SovoAITask_Idle_Timed>(monster, eTaskSource::FromLocalBrain, SovoFloat::ZERO);
  idle->SetPriority(kZeroToPreparePriority);
  monster.PushTask(idle);
}

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Zero_To_Prepare::UpdateState() {
  auto& monster = static_cast<SovoAIBrain_ATB_Monster&>(m_ATBBrain);
  const SovoFloat delta = Context().SovoTimeInstance().DeltaTime_Smooth();
  // A pause is used up in whole ticks and its remainder is not credited to readiness. With a pause
  // of 0.5 and a delta of 0.2, three ticks bring no gain (0.3, 0.1, -0.1) and the fourth is the
  // first to add points.
  if (monster.m_ActionReadinessPointPauseDuration > SovoFloat::ZERO) {
    monster.m_ActionReadinessPointPauseDuration -= delta;
  } else {
    monster.m_ActionReadinessPoint +=
        (monster.ARG_Point_Speed_Zero_Prepare() * delta) * SovoConstants::ACTION_READINESS_SPEED_SCALE();
  }
  if (monster.m_ActionReadinessPoint >= SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE) {
    // Overshoot is dropped, so each turn waits at exactly the prepare point. The later states
    // compare with this same value to notice an interrupt.
    monster.m_ActionReadinessPoint = SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE;
    m_Fsm->ChangeState(eATBState::ActionReadiness_Prepare_Waiting_For_Input);
  } else if (monster.m_ActionReadinessPoint < SovoFloat::ZERO) {
    // Readiness can be set from outside, for instance by the spawning info, so a negative value is
    // lifted to 0 here.
    monster.m_ActionReadinessPoint = SovoFloat::ZERO;
  }
}

SovoAIBrain_ATB_Monster&
SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Prepare_Waiting_For_Input::Monster() const {
  return static_cast<SovoAIBrain_ATB_Monster&>(m_ATBBrain);
}

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Prepare_Waiting_For_Input::EnterState() {
  SovoAIBrain_ATB_Monster& monster = Monster();
  monster.m_DecisionTickCount = Context().SovoTimeInstance().TickCount();
  // The decision is queued for the battle loop instead of being made here. The monster may have
  // changed by the time it runs, which is why MakeDecisionOrWaitForInput checks everything again.
  Context().SovoATBManagerInstance().PushATBCallback(
      SovoATBCallback{MakeAction([this] { MakeDecisionOrWaitForInput(); }), monster.BrainId()});
  m_DoNextDecided = false;
  m_PrepareAnimTask.reset();
  monster.m_DecisionTimer = SovoFloat::ZERO;
  // UpdateState takes any action in the chain for the new choice, so leftovers must be gone before
  // the wait begins.
  monster.ClearActionAmmoList();
  monster.ClearActionParam();
  // The prepare task is for a monster that really waits for a player. With a waiting time of 0,
  // Update makes the AI decide on its first tick in this state, and no task is pushed.
  if (!monster.AIDriven() && SovoConstants::DECISION_WAITING_TIME() >= 1) {
    m_PrepareAnimTask = std::make_shared<SovoAITask_ATB>(monster, eTaskSource::FromLocalBrain,
                                                         eSovoAITask::ATB_Prepare_To_Ready);
    m_PrepareAnimTask->AddCallBack(MakeAction([] {}), SovoAITask_ATB::CallBackType::Private);
    m_PrepareAnimTask->SetPriority(kPrepareAnimPriority);
    monster.PushTask(m_PrepareAnimTask);
    if (monster.IsMine()) monster.SetEndTaskFlag();
  }
}

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Prepare_Waiting_For_Input::
    MakeDecisionOrWaitForInput() {
  SovoAIBrain_ATB_Monster& monster = Monster();
  // Between queueing and this call the choice may already have been made, an interrupt may have
  // lowered readiness, or the monster may have been destroyed. In each case there is nothing left
  // to decide.
  if (m_Fsm->CurState() != this) return;
  if (monster.m_ActionReadinessPoint < SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE) return;
  if (monster.Destroyed()) return;
  SovoContext& context = Context();
  if (monster.AIDriven()) {
    monster.AIMakeDecision();
  } else {
    SovoATBManager& battle = context.SovoATBManagerInstance();
    SovoWallManager& walls = context.SovoWallManagerInstance();
    const bool allConnected = walls.IsSpaceAllConnected();
    // Gathers the other living ATB brains of monster type that this monster can reach as
    // supporting actors of the interlude. When the whole space is connected, the test for each
    // pair is skipped.
    context.SovoAIDatabaseInstance().IterateAliveBrain_AIType(
        eSovoAIType::ATBMonster, [&](SovoAIBrain& brain) {
          if (&brain == &monster || brain.HP() <= SovoFloat::ZERO || !dynamic_cast<SovoAIBrain_ATB*>(&brain))
            return eBrainHandlerReturnValue::Continue;
          if (!allConnected && !walls.IsConnected(brain.BattleGridPosition(), monster.BattleGridPosition()))
            return eBrainHandlerReturnValue::Continue;
          battle.CinematicsManager().AddSupportingActor(&brain);
          return eBrainHandlerReturnValue::Continue;
        });
    // The battle stays paused for the player's choice; UpdateState lifts the pause once an action
    // has been taken up.
    battle.Pause(&monster, eATBInterludeType::PlayerMakeDecision);
  }
  // Raised for AI and player alike, after the AI has decided or the pause has been requested.
  if (monster.m_ATBEventHandler) monster.m_ATBEventHandler->CallDelegate(eATBEvent::ARG_Reach_Prepare);
}

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Prepare_Waiting_For_Input::UpdateState() {
  SovoAIBrain_ATB_Monster& monster = Monster();
  // An interrupt took points away during the wait. The monster starts over with a new turn, which
  // also raises the turn count and advances the turn-based buffs.
  if (monster.m_ActionReadinessPoint < SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE) {
    m_Fsm->ChangeState(eATBState::ActionReadiness_Zero_To_Prepare);
    return;
  }
  const std::shared_ptr<CATBActionParam> param = monster.GetCurActionParam();
  // An action id of 0 means no choice, just like a missing param, so the wait goes on.
  if (!param || param->m_ATBActionParam.m_BasicActionParam.m_ActionId == 0) return;
  // An action with a preparation scale of 0 has no ready phase. DoNext is skipped, so no ready
  // task is pushed, and the next turn begins from 0 readiness.
  if (param->m_ATBActionParam.m_BasicActionParam.m_PreparationSpeedScale == SovoFloat::ZERO) {
    monster.m_ActionReadinessPoint = SovoFloat::ZERO;
    m_Fsm->ChangeState(eATBState::ActionReadiness_Zero_To_Prepare);
  } else {
    DoNext();
    m_Fsm->ChangeState(eATBState::ActionReadiness_Ready);
  }
  SovoATBManager& battle = Context().SovoATBManagerInstance();
  // Lifts the pause if it is this monster's own decision interlude. An interlude of another kind,
  // or one led by another monster, is left running.
  if (battle.Paused() && battle.CinematicsManager().IsMainActor(monster) &&
      battle.InterludeType() == eATBInterludeType::PlayerMakeDecision)
    battle.Unpause();
}

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Prepare_Waiting_For_Input::DoNext() {
  SovoAIBrain_ATB_Monster& monster = Monster();
  // UpdateState and outside callers can both get here; the flag lets one ready task through for
  // each entry into the state. EnterState clears it again.
  if (m_DoNextDecided || !monster.GetCurActionParam() || monster.Destroyed()) return;
  m_DoNextDecided = true;
  monster.m_FirstTaskAfterInput = true;
  monster.PushTask(monster.GetTaskForActionReady());
  if (monster.IsMine()) monster.SetEndTaskFlag();
}

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Prepare_Waiting_For_Input::ExitState() {
  // FillParam reports this timer, so it goes back to 0 as soon as the wait is over.
  Monster().m_DecisionTimer = SovoFloat::ZERO;
}

void SovoAIBrain_ATB_Monster::ATBState_ActionReadiness_Ready::UpdateState() {
  auto& monster = static_cast<SovoAIBrain_ATB_Monster&>(m_ATBBrain);
  // Readiness rests at the prepare point while the action runs. It falls when
  // ActionReadyPhaseCompleteCallBack sets it to 0 or when an interrupt takes points, so either one
  // ends the turn.
  if (monster.m_ActionReadinessPoint >= SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE) return;
  // Must precede the state change: the next state's EnterState clears the action chain and the
  // target and raises the turn count, which would otherwise be gone when the event is handled.
  monster.HandleEvent(eGameEvent::End_Of_Turn);
  m_Fsm->ChangeState(eATBState::ActionReadiness_Zero_To_Prepare);
}

// --- the tick
// -----------------------------------------------------------------------------------------------

void SovoAIBrain_ATB_Monster::Update() {
  SovoAIBrain_ATB::Update();
  if (!InWaitingForInputState()) return;
  SovoContext& context = Context();
  // The timer grows in the waiting state alone, so it measures the current wait.
  m_DecisionTimer += context.SovoTimeInstance().DeltaTime_Smooth();
  const SovoAIFlowManager& referee = context.SovoAIFlowManagerInstance();
  const std::shared_ptr<CATBActionParam> chosen = GetCurActionParam();
  const bool nothingChosen = !chosen || chosen->m_ATBActionParam.m_BasicActionParam.m_ActionId == 0;
  const int32_t waiting = SovoConstants::DECISION_WAITING_TIME();
  // Three cases let the AI choose: a waiting time of 0, the tutorial's first level, and a timeout.
  // The timeout applies when nothing is chosen and the battle input carries no level id, and the
  // comparison is strict: with a waiting time of 10, a timer of exactly 10 still waits and the
  // next tick decides.
  const bool decide = waiting == 0 || referee.FirstLevelId() == kTutorialFirstLevel ||
                      (nothingChosen && m_DecisionTimer > SovoWhole(waiting) &&
                       referee.GetBattleInitInput().m_LevelID.empty());
  if (!decide) return;
  AIMakeDecision();
  // Lets the waiting state act on the choice in this same tick.
  m_ATBStateMachine.Update();
}

void SovoAIBrain_ATB_Monster::AIMakeDecision() {
  // Built on the first decision and kept for later turns.
  if (!m_DecisionContext) m_DecisionContext = std::make_shared<SovoAIDecisionContext>(*this);
  m_DecisionContext->MakeADecision();
}

bool SovoAIBrain_ATB_Monster::WaitingForInput() const {
  // Stricter than InWaitingForInputState: a dead monster, or one whose action is already in the
  // chain, no longer counts as waiting although its state may not have changed yet.
  return HP() > SovoFloat::ZERO && InWaitingForInputState() && !GetCurActionParam();
}

bool SovoAIBrain_ATB_Monster::InWaitingForInputState() const {
  return ATBStateName() == eATBState::ActionReadiness_Prepare_Waiting_For_Input;
}

// Checks the choice, pays for it, fills the action chain, works out the spot to aim at and then
// runs the state machine. The caller must ensure that the monster is in the waiting state and that
// actionId is in its available list.
bool SovoAIBrain_ATB_Monster::InputATB(int32_t actionId, int32_t targetId, SovoVector2 targetBattleGridSpot) {
  SovoDebug::Assert(InWaitingForInputState(), "atb state error " + base::EnumToString(ATBStateName()));
  SovoDebug::Assert(m_AvailableActionList.Contains(actionId), "action error " + std::to_string(actionId));
  // The second skill needs an awaken level of at least 2; level 1 fails here.
  if (m_SpawningInfo->m_SpawningInfo.m_AwakenLevel <= 1 && actionId == SkillId2())
    SovoDebug::Fail("awaken level problem");
  SovoAvailableActionData& data = *m_AvailableActionList.GetData(actionId);
  const std::shared_ptr<CATBActionParam> param = data.ActionParam();
  // Cooldowns are counted in this monster's turns and apply to skills, not to other actions.
  if (param->m_ATBActionParam.IsSkill()) SovoDebug::Assert(data.IsCoolDownReady(m_TurnsCount), "cd problem");
  // Paying comes before this method changes anything on the monster. After a refusal the cooldown,
  // chain, target and spot are as they were, and another action can still be chosen.
  if (!Context().SovoATBManagerInstance().UseActionPoint(*this, *param)) {
    SovoDebug::LogError("not enough action point for this action: " + std::to_string(actionId));
    return false;
  }
  // Records the turn of use, which the cooldown is measured against.
  data.SetTurnsCount(m_TurnsCount);
  PushAllActionParam(param);
  const ATBBasicActionParam& basic = param->m_ATBActionParam.m_BasicActionParam;
  SovoVector2 spot = targetBattleGridSpot;
  switch (basic.m_TargetType) {
    case eATBTargetType::SelfCenteredAOE:
      spot = Position();
      break;
    case eATBTargetType::TargetLine:
    case eATBTargetType::TargetFanShaped:
      // Lines and fans follow the target the monster already has; targetId is not looked up for
      // them. Without a target, the spot passed in stands.
      if (m_Target) spot = m_Target->BattleGridPosition();
      break;
    case eATBTargetType::TargetSpotRanged:
      if (param->m_ATBActionParam.m_ExtraSkillParam.m_AmmoType == eSovoAmmoType::Projectile) {
        SovoDebug::Assert(param->m_ATBActionParam.IsSkill(), "skill");
        // A projectile goes to the chosen spot as adjusted to the skill's range. Other ammo types
        // use the current target's position, if there is one.
        spot = SovoUtility::GetTargetSpotWithinRange(spot, *this, *param);
      } else if (m_Target) {
        spot = m_Target->BattleGridPosition();
      }
      break;
    default: {
      // The remaining target types need a real target, so targetId must name an existing brain. A
      // wall is accepted if its IdAI is below 1000.
      m_Target = Context().SovoAIDatabaseInstance().GetBrain(targetId);
      SovoDebug::Assert(m_Target != nullptr, "target null");
      if (m_Target->AIType() == eSovoAIType::Wall) SovoDebug::Assert(m_Target->IdAI() < 1000, "solid wall");
      spot = m_Target->BattleGridPosition();
      break;
    }
  }
  m_TargetSpot = spot;
  SetDirection(spot - Position());
  // Runs the waiting state at once: it finds the filled chain, moves the turn on and lifts the
  // decision pause without waiting for the next tick.
  m_ATBStateMachine.Update();
  return true;
}

void SovoAIBrain_ATB_Monster::PushAllActionParam(const std::shared_ptr<CATBActionParam>& param) {
  // A chain of follow-ups that comes back to an action already in it ends there.
  std::vector<int32_t> seen;
  std::shared_ptr<CATBActionParam> current = param;
  while (current) {
    const int32_t id = current->m_ATBActionParam.m_BasicActionParam.m_ActionId;
    // If action 5 leads to 7 and 7 leads back to 5, then 5 and 7 are pushed and the second 5 stops
    // the loop. Without this check such a chain would grow forever.
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) break;
    seen.push_back(id);
    PushActionParam(current);
    const int32_t next = current->m_ATBActionParam.m_BasicActionParam.m_NextActionId;
    if (next == 0) break;
    const SovoAvailableActionData* data = m_AvailableActionList.GetData(next);
    // A follow-up that is not in the available list ends the chain quietly; the actions before it
    // stay.
    current = data ? data->ActionParam() : nullptr;
  }
}

void SovoAIBrain_ATB_Monster::TakeActionReadinessInterrupt(SovoFloat points) {
  m_ActionReadinessPoint -= points;
  // Taking 30 points from 20 leaves 0, not -10. Any result below the prepare point also ends a
  // wait or a ready phase at that state's next update.
  if (m_ActionReadinessPoint < SovoFloat::ZERO) m_ActionReadinessPoint = SovoFloat::ZERO;
}

void SovoAIBrain_ATB_Monster::ActionReadyPhaseCompleteCallBack() {
  // Does not change the state itself; the ready state sees the drop at its next update and ends
  // the turn.
  m_ActionReadinessPoint = SovoFloat::ZERO;
}

SovoFloat SovoAIBrain_ATB_Monster::ActionReadinessPoint_Speed() const {
  return m_InputParam->m_InputParam.m_ATB.m_ATBSpeed * ActiveBuffValue(eSovoBuffCategory::ARSpeed) *
         PassiveBuffValue(eSovoBuffCategory::ARSpeed);
}

SovoFloat SovoAIBrain_ATB_Monster::ARG_Point_Speed_Zero_Prepare() const {
  // Both ARSpeed values enter a second time here. Each is looked up once: nothing changes the buffs between
  // the two uses, and the products are taken in the same order as in ActionReadinessPoint_Speed.
  const SovoFloat active = ActiveBuffValue(eSovoBuffCategory::ARSpeed);
  const SovoFloat passive = PassiveBuffValue(eSovoBuffCategory::ARSpeed);
  // With a speed of 100, an active value of 1.5 and a passive value of 1.2,
  // ActionReadinessPoint_Speed gives 180, while this gives 100 * 1.5 * 1.2 * 1.5 * 1.2 = 324.
  SovoFloat speed = m_InputParam->m_InputParam.m_ATB.m_ATBSpeed * active * passive * active * passive;
  if (Context().SovoAIFlowManagerInstance().Tutorial())
    speed = speed * SovoConstants::TUTORIAL_ATBSPEED_SCALE();
  return speed;
}

SovoFloat SovoAIBrain_ATB_Monster::ARG_Point_Speed_Prepare_Ready(const CATBActionParam& param) const {
  // Continuing from a filling speed of 324, a preparation scale of 0.5 gives 162.
  return ARG_Point_Speed_Zero_Prepare() * param.m_ATBActionParam.m_BasicActionParam.m_PreparationSpeedScale;
}

void SovoAIBrain_ATB_Monster::IncreaseTurnsCount() {
  ++m_TurnsCount;
  // A copy: a turn's callback may add buffs or stop others.
  const SovoAIBuffList buffs = *m_BuffList;
  // The copied list shares ownership, so a buff removed by an earlier callback stays alive and
  // still gets its call. A buff added during the loop is first counted in the next turn. Buffs
  // that are not turn-based are passed over.
  for (const std::shared_ptr<SovoAIBuff>& buff : buffs) {
    if (auto* turnBased = dynamic_cast<SovoAIActiveSkillBuff_TurnBased*>(buff.get()))
      turnBased->IncreaseTurnsCount();
  }
}

void SovoAIBrain_ATB_Monster::ResetForNextLevel() {
  m_ActionReadinessPoint = SovoFloat::ZERO;
  SovoAIBuffUtility::RemoveAllBuff(*this);
  ClearTaskQueue();
  if (IsMine()) SetEndTaskFlag();
  // Keeps the task that is still running from leading into its follow-up in the new level.
  if (m_CurTask) m_CurTask->SetNextTaskEnabled(false);
  // Takes one draw from the context's random source, so adding, dropping or moving this call
  // shifts the results of later draws.
  m_ActionReadinessPoint = Context().SovoAIRandomInstance().Float(SovoFloat::ZERO, kResetReadinessMax);
}

SovoFloat SovoAIBrain_ATB_Monster::RetreatDist() const {
  // A monster that cannot move has no retreat distance, whatever its input says.
  if (MovementSpeed() == SovoFloat::ZERO) return SovoFloat::ZERO;
  return m_InputParam->m_InputParam.m_ATB.m_RetreatDistance;
}

void SovoAIBrain_ATB_Monster::SetPveMonsterId(int32_t id) {
  SovoDebug::Assert(Defense(), "");
  m_PveMonsterId = id;
}

void SovoAIBrain_ATB_Monster::RegisterAgentHandler(
    std::shared_ptr<SovoAIATBEventHandler> atbEventHandler,
    std::shared_ptr<SovoAIComboShieldPointChangeHandler> comboShieldPointChangeHandler) {
  m_ATBEventHandler = std::move(atbEventHandler);
  m_ComboShieldPointChangeHandler = std::move(comboShieldPointChangeHandler);
  // A handler registered after the shield was set learns of it as a change from 0: with 30 of 50
  // points it is called with (0, 30, 50). An empty shield causes no call.
  if (m_ComboShieldPoint != SovoFloat::ZERO && m_ComboShieldPointChangeHandler)
    m_ComboShieldPointChangeHandler->CallDelegate(SovoFloat::ZERO, m_ComboShieldPoint, m_MaxComboShieldPoint);
}

SovoAvailableActionData* SovoAIBrain_ATB_Monster::GetActionDataOfId(int32_t id) {
  return m_AvailableActionList.GetData(id);
}

SovoAvailableActionData* SovoAIBrain_ATB_Monster::GetActionDataOfType(eATBActionType type) {
  for (int32_t i = 0; i < m_AvailableActionList.Count(); ++i) {
    SovoAvailableActionData& data = m_AvailableActionList.Item(i);
    // Returns the first match in list order, as a pointer to the list's own entry, so changes made
    // through it affect the monster. Null if no action has this type.
    if (data.ActionParam()->m_ATBActionParam.m_BasicActionParam.m_ActionType == type) return &data;
  }
  return nullptr;
}

eATBActionType SovoAIBrain_ATB_Monster::SkillType1() const {
  // Ids below 1 mean that the monster has no such skill. A valid id that is missing from the
  // available list gives None as well.
  if (SkillId1() < 1) return eATBActionType::None;
  const SovoAvailableActionData* data = m_AvailableActionList.GetData(SkillId1());
  return data ? data->ActionParam()->m_ATBActionParam.m_BasicActionParam.m_ActionType : eATBActionType::None;
}

eATBActionType SovoAIBrain_ATB_Monster::SkillType2() const {
  if (SkillId2() < 1) return eATBActionType::None;
  const SovoAvailableActionData* data = m_AvailableActionList.GetData(SkillId2());
  return data ? data->ActionParam()->m_ATBActionParam.m_BasicActionParam.m_ActionType : eATBActionType::None;
}

void SovoAIBrain_ATB_Monster::FillParam(Param& param) const {
  SovoAIBrain_ATB::FillParam(param);
  Param::ATBInfo& info = param.m_Info.m_ATBInfo;
  // Absent things are reported as plain values: 0 for no target, no action or no skill, and None
  // for the action type.
  info.m_TargetId = m_Target ? m_Target->BrainId() : 0;
  info.m_TargetSpot = m_TargetSpot;
  info.m_ActionReadinessPoint = m_ActionReadinessPoint;
  info.m_WaitingForInput = WaitingForInput();
  const std::shared_ptr<CATBActionParam> current = GetCurActionParam();
  info.m_CurActionId = current ? current->m_ATBActionParam.m_BasicActionParam.m_ActionId : 0;
  info.m_CurActionType =
      current ? current->m_ATBActionParam.m_BasicActionParam.m_ActionType : eATBActionType::None;
  info.m_MovementDuration = m_MovementDuration;
  info.m_TurnsCount = m_TurnsCount;
  const SovoAvailableActionData* skill1 =
      SkillId1() > 0 ? m_AvailableActionList.GetData(SkillId1()) : nullptr;
  const SovoAvailableActionData* skill2 =
      SkillId2() > 0 ? m_AvailableActionList.GetData(SkillId2()) : nullptr;
  info.m_TurnsCountSkill1 = skill1 ? skill1->TurnsCount() : 0;
  info.m_TurnsCountSkill2 = skill2 ? skill2->TurnsCount() : 0;
  info.m_DecisionTimer = m_DecisionTimer;
}

}  // namespace AILib
