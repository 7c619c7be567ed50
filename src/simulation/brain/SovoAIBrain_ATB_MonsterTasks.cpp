/*
 * Chooses a monster's next task and turns it into a state of its state machine. ConstructFSM fills
 * the action list and registers the states, and AssignSteps then copies step counts from the
 * states to the actions, so they must run in that order and before any task is handled. After that
 * PickupATask proposes a task, GetTaskForActionReady builds the one for a chosen action, and
 * HandleTask looks up the matching state. States flagged as ready pass two more gates, the battle
 * pause and the distance to the target. Defenders cut off from the attackers patrol instead of
 * taking turns.
 */
#include <algorithm>
#include <memory>

#include "simulation/ammo/SovoAIState_ATB_Action_AOE.h"
#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoCast.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState_ATB.h"
#include "simulation/state/SovoAIState_ATBDash.h"
#include "simulation/state/SovoAIState_ATBMovement.h"
#include "simulation/state/SovoAIState_ATBRetreat.h"
#include "simulation/task/SovoAITask_ATB.h"
#include "simulation/task/SovoAITask_ATBDash.h"
#include "simulation/task/SovoAITask_ATBRangerLoot.h"
#include "simulation/task/SovoAITask_PositionProgression.h"

// A battle monster's tasks and AI states: what it registers, which task it takes next, how a chosen action
// becomes its ready task, and its footprint on the path map.
namespace AILib {

namespace {

// A task of exactly type T built from the arguments, in the spare's storage when only the spare holds it (a
// task handed out before and dropped, or ended and let go), otherwise newly made and kept as the spare. A
// task is built from the brain and the clock alone, so one made again in place is the same as a new one.
template <class T, class... Args>
std::shared_ptr<T> MakeReusing(std::shared_ptr<T>& spare, Args&&... args) {
  if (spare && spare.use_count() == 1) {
    T* task = spare.get();
    // Only the object is replaced; the shared pointer and its control block stay, so nothing is
    // allocated. The arguments must not refer into the old task, since it is gone before they are
    // used.
    std::destroy_at(task);
    std::construct_at(task, std::forward<Args>(args)...);
  } else {
    // The previous task is not touched: whoever still holds it keeps it, and the spare merely
    // stops pointing to it.
    spare = std::make_shared<T>(std::forward<Args>(args)...);
  }
  return spare;
}

constexpr int16_t kMonsterPathCost = 120;
// Attack indices run from 0 to 8; HandleTask turns away anything else before ComboState does
// arithmetic on it.
constexpr int32_t kMaxComboAttacks = 9;
constexpr SovoFloat kPatrolPauseMin = SovoFloat::FromRaw(8000);
constexpr SovoFloat kPatrolPauseMax = SovoFloat::FromRaw(20000);

// Relies on the skill action types and the skill tasks standing in the same order in both enums, a
// fixed offset apart. Inserting a skill in one enum alone would send later skills to the wrong
// task.
eSovoAITask SkillTask(eATBActionType type) {
  return static_cast<eSovoAITask>(static_cast<int32_t>(type) + SKILL_READY_TASK_OFFSET);
}

// The combo states of the first to the ninth attack, in order.
eSovoAIState ComboState(bool twice, int32_t attackIndex) {
  const eSovoAIState first =
      twice ? eSovoAIState::ATB_Ready_Interlude_Combo2x : eSovoAIState::ATB_Ready_Interlude_Combo;
  if (attackIndex == 0) return first;
  const eSovoAIState second = twice ? eSovoAIState::ATB_Ready_Interlude_Combo2x_2ndAttack
                                    : eSovoAIState::ATB_Ready_Interlude_Combo_2ndAttack;
  // States from the second attack on must be consecutive enum values. Index 1 gives the second
  // attack's state itself and index 3 the one two places after it, the fourth attack. The first
  // attack's state is picked separately and may lie anywhere.
  return static_cast<eSovoAIState>(static_cast<int32_t>(second) + attackIndex - 1);
}

}  // namespace

// Registers the state and remembers whether entering it is subject to the pause and distance
// checks. HandleTask reads that flag.
void SovoAIBrain_ATB_Monster::AddActionState(eSovoAIState name, std::shared_ptr<SovoAIState> state,
                                             bool readyState) {
  m_FSM->AddState(name, std::move(state));
  m_ReadyStates[name] = readyState;
}

// The action list is filled before the states are made, because ConstructSkillFSM looks up a
// skill's target type in it.
void SovoAIBrain_ATB_Monster::ConstructFSM() {
  const ::AILib::InputParam& input = m_InputParam->m_InputParam;
  const std::pair<int32_t, SovoFloat> actions[] = {{input.m_ActionId1, input.m_ActionWeight1},
                                                   {input.m_ActionId2, input.m_ActionWeight2},
                                                   {input.m_ActionId3, input.m_ActionWeight3},
                                                   {input.m_ActionId4, input.m_ActionWeight4}};
  for (const auto& [id, weight] : actions) {
    // An id of zero marks an empty slot. Ordinary actions are entered with level 0, whereas skills
    // take theirs from the spawning info.
    if (id > 0) m_AvailableActionList.Add(SovoAvailableActionData(id, 0, weight));
  }
  const ::AILib::SpawningInfo& spawning = m_SpawningInfo->m_SpawningInfo;
  if (input.m_SkillId1 > 0)
    m_AvailableActionList.Add(
        SovoAvailableActionData(input.m_SkillId1, spawning.m_SkillOneLvl, input.m_SkillWeight1));
  if (input.m_SkillId2 > 0)
    m_AvailableActionList.Add(
        SovoAvailableActionData(input.m_SkillId2, spawning.m_SkillTwoLvl, input.m_SkillWeight2));
  m_AvailableActionList.AddNext();
  // A configured skill must have at least level 1. An empty skill slot passes whatever its level
  // says.
  SovoDebug::Assert(!(input.m_SkillId1 > 0 && spawning.m_SkillOneLvl < 1), "skill1 level");
  SovoDebug::Assert(!(input.m_SkillId2 > 0 && spawning.m_SkillTwoLvl < 1), "skill2 level");

  SovoAIStateMachine& fsm = *m_FSM;
  // States added this way are entered by HandleTask at once, with no check for a pause or for
  // distance.
  auto plain = [&](eSovoAIState name, std::shared_ptr<SovoAIState> state) {
    AddActionState(name, std::move(state), false);
  };
  plain(eSovoAIState::Init, std::make_shared<SovoAIState_ATB_Init>(*this, fsm, eSovoAIState::Init));
  plain(eSovoAIState::Destroyed,
        std::make_shared<SovoAIState_ATB_Destroyed>(*this, fsm, eSovoAIState::Destroyed));
  plain(eSovoAIState::Idle, std::make_shared<SovoAIState_Idle_Timed>(*this, fsm, eSovoAIState::Idle));
  plain(eSovoAIState::PauseForOneFrame,
        std::make_shared<SovoAIState_PauseForOneFrame>(*this, fsm, eSovoAIState::PauseForOneFrame));
  plain(eSovoAIState::ATB_Being_Hit,
        std::make_shared<SovoAIState_ATB_Being_Hit>(*this, fsm, eSovoAIState::ATB_Being_Hit));
  plain(eSovoAIState::ATB_Stunned,
        std::make_shared<SovoAIState_ATB_Stunned>(*this, fsm, eSovoAIState::ATB_Stunned));
  plain(eSovoAIState::Patrol, std::make_shared<SovoAIState_Patrol>(*this, fsm, eSovoAIState::Patrol));
  plain(eSovoAIState::ATB_Being_Tired_After_Movement,
        std::make_shared<SovoAIState_ATB_Tired_After_Movement>(*this, fsm,
                                                               eSovoAIState::ATB_Being_Tired_After_Movement));
  for (eSovoAIState name : {eSovoAIState::ATB_Prepare_Interlude_Skip, eSovoAIState::ATB_Prepare_To_Ready,
                            eSovoAIState::ATB_Idle_Prepare_To_Ready}) {
    plain(name, std::make_shared<SovoAIState_ATB_Monster_Action>(*this, fsm, name, false));
  }
  for (eSovoAIState name :
       {eSovoAIState::ATB_Ready_Interlude_Combo, eSovoAIState::ATB_Ready_Interlude_Combo_2ndAttack,
        eSovoAIState::ATB_Ready_Interlude_Combo_3rdAttack,
        eSovoAIState::ATB_Ready_Interlude_Combo_4thAttack}) {
    AddActionState(name,
                   std::make_shared<SovoAIState_ATB_Action_AOE_Ranged>(*this, fsm, name, true,
                                                                       eATBInterludeType::RegularAction),
                   true);
  }
  // Flagged plain because no entry of the task table leads here. The movement state is chosen
  // directly, for looting or when the target is out of range.
  plain(eSovoAIState::ATB_Ready_Movement,
        std::make_shared<SovoAIState_ATB_Ready_Movement>(*this, fsm, eSovoAIState::ATB_Ready_Movement));
  plain(eSovoAIState::ATB_Ready_Dash,
        std::make_shared<SovoAIState_ATB_Ready_Dash>(*this, fsm, eSovoAIState::ATB_Ready_Dash));
  plain(eSovoAIState::ATB_Retreat_After_Ready_Action,
        std::make_shared<SovoAIState_ATB_Retreat_After_Ready_Action>(
            *this, fsm, eSovoAIState::ATB_Retreat_After_Ready_Action));
  plain(eSovoAIState::PositionProgression,
        std::make_shared<SovoAIState_PositionProgression>(*this, fsm, eSovoAIState::PositionProgression));
  ConstructSkillFSM(SkillType1());
  ConstructSkillFSM(SkillType2());
}

// Registers one state under the name of the skill's slot, or nothing for None. The type passed in
// must be that of the first or the second skill, since the slot name is found by comparing with
// both.
void SovoAIBrain_ATB_Monster::ConstructSkillFSM(eATBActionType skillType) {
  if (skillType == eATBActionType::None) return;
  eSovoAIState name = eSovoAIState::None;
  if (skillType == SkillType1()) {
    name = eSovoAIState::ATB_Skill1;
  } else if (skillType == SkillType2()) {
    name = eSovoAIState::ATB_Skill2;
  } else {
    SovoDebug::Fail("skill not 1 not 2");
  }
  const auto make = [&]() -> std::shared_ptr<SovoAIState> {
    SovoAIStateMachine& fsm = *m_FSM;
    constexpr eATBInterludeType kSkill = eATBInterludeType::AOESkill;
    // Skills with behaviour of their own get a dedicated state class. All others leave the switch
    // and are told apart below by the shape of their target area.
    switch (skillType) {
      case eATBActionType::Skill_BulletHell:
        return std::make_shared<SovoAIState_ATB_Action_AOE_BulletHell>(*this, fsm, name, true, kSkill);
      case eATBActionType::Skill_LeadHorizon:
        return std::make_shared<SovoAIState_ATB_Action_AOE_LeadHorizon>(*this, fsm, name, true, kSkill);
      case eATBActionType::Skill_OrbitalBasher:
        return std::make_shared<SovoAIState_ATB_Action_AOE_OrbitalBasher>(*this, fsm, name, true, kSkill);
      case eATBActionType::Skill_SkeletalSlicer:
        return std::make_shared<SovoAIState_ATB_Action_AOE_SkeletalSlicer>(*this, fsm, name, true, kSkill);
      case eATBActionType::Skill_Gatie_RageBoost:
        return std::make_shared<SovoAIState_ATB_Action_AOE_AllTrue>(*this, fsm, name, true, kSkill);
      case eATBActionType::Skill_Gatie_IonWall:
        return std::make_shared<SovoAIState_ATB_Action_AOE_NoTarget>(*this, fsm, name, true, kSkill);
      case eATBActionType::Skill_Death_SoulStealer:
        return std::make_shared<SovoAIState_ATB_Skill_Death_SoulStealer>(*this, fsm, name, true, kSkill);
      case eATBActionType::Skill_Death_UnyieldingDeath:
        return std::make_shared<SovoAIState_ATB_Skill_Death_UnyieldingDeath>(*this, fsm, name, true, kSkill);
      default:
        break;
    }
    const int32_t id = skillType == SkillType1() ? SkillId1() : SkillId2();
    const SovoAvailableActionData* data = m_AvailableActionList.GetData(id);
    // A skill missing from the action list counts as self-centered, which ends in the ranged state
    // at the bottom.
    const eATBTargetType target = data ? data->ActionParam()->m_ATBActionParam.m_BasicActionParam.m_TargetType
                                       : eATBTargetType::SelfCenteredAOE;
    if (target == eATBTargetType::TargetLine)
      return std::make_shared<SovoAIState_ATB_Action_AOE_Linear>(*this, fsm, name, true, kSkill);
    if (target == eATBTargetType::TargetFanShaped)
      return std::make_shared<SovoAIState_ATB_Action_AOE_FanShaped>(*this, fsm, name, true, kSkill);
    return std::make_shared<SovoAIState_ATB_Action_AOE_Ranged>(*this, fsm, name, true, kSkill);
  };
  // Skill states are flagged ready, so they wait during another monster's interlude and walk up to
  // the target first if it is too far.
  AddActionState(name, make(), true);
}

// Copies to each action the number of UpdateAI steps its state runs through. A state with three
// such steps gives 3, and one with none gives 1. The base class goes first, and the states are
// read after it.
void SovoAIBrain_ATB_Monster::AssignSteps() {
  SovoAIBrain_ATB::AssignSteps();
  auto count = [this](int32_t actionId, eSovoAIState state) {
    if (actionId == 0) return;
    SovoAvailableActionData* data = m_AvailableActionList.GetData(actionId);
    const auto* aiState = dynamic_cast<const SovoAIState*>(m_FSM->GetState(state));
    // An action that is not in the list, or whose state was never registered, keeps the count it
    // had.
    if (!data || !aiState) return;
    // An action is counted as at least one hit: its damage is divided by the count.
    data->ActionParam()->m_UpdateAICountToReach = std::max(aiState->GetStepCount(eSovoCmd::UpdateAI), 1);
  };
  const int32_t first = m_InputParam->m_InputParam.m_ActionId1;
  count(first, eSovoAIState::ATB_Ready_Interlude_Combo);
  // The second attack is found through the first action's follow-up id. If there is no follow-up
  // the id is zero and count skips it.
  if (const SovoAvailableActionData* data = m_AvailableActionList.GetData(first))
    count(data->ActionParam()->m_ATBActionParam.m_BasicActionParam.m_NextActionId,
          eSovoAIState::ATB_Ready_Interlude_Combo_2ndAttack);
  count(SkillId1(), eSovoAIState::ATB_Skill1);
  count(SkillId2(), eSovoAIState::ATB_Skill2);
}

// Tries the choices in order of priority: dying, waiting for input, the chosen action, patrolling,
// and finally idling. Each step is reached only if the earlier ones did not return, and the last
// makes sure the caller never gets a null task.
SovoAITaskPtr SovoAIBrain_ATB_Monster::PickupATask() {
  if (HP() <= SovoFloat::ZERO)
    return std::make_shared<SovoAITask_Die>(*this, eTaskSource::FromPipeline, nullptr);
  if (InWaitingForInputState())
    return MakeReusing(m_SparePrepareToReady, *this, eTaskSource::FromLocalBrain,
                       eSovoAITask::ATB_Idle_Prepare_To_Ready);
  // An action that has taken all its effects is not taken up again: one that launched no projectile (a
  // skill whose every target escaped it) would otherwise be rebuilt as the same task for ever.
  const auto* ready = SovoCast<const SovoAITask_ATB_Action_Ready>(m_CurTask.get());
  const bool actionDone = ready && ready->ActionComplete();
  // No new action is taken up while the list still holds ammo of the current one, or right after
  // the task of being tired from movement. The call may also return null for lack of readiness,
  // and the choice then goes on below.
  if (m_ActionAmmoList.empty() && m_CurTask && !actionDone &&
      m_CurTask->GetSovoTask() != eSovoAITask::ATB_Being_Tired_After_Movement) {
    if (auto task = GetTaskForActionReady()) return task;
  }
  // Cut off means sleepwalking, or awake with no attacker reachable. It matters for defenders
  // only.
  const bool cutOff =
      m_SleepState == eSleepState::SleepWalking ||
      (m_SleepState == eSleepState::Awake && m_ConnectivityState == eConnectivityState::NotConnected);
  if (Defense() && cutOff) {
    // Patrols and pauses alternate: after any other task comes a patrol, and after a patrol an
    // idle spell of random length.
    if (!m_CurTask || m_CurTask->GetSovoTask() != eSovoAITask::Patrol)
      return std::make_shared<SovoAITask_Patrol>(*this, eTaskSource::FromLocalBrain);
    return std::make_shared<SovoAITask_Idle_Timed>(
        *this, eTaskSource::FromLocalBrain,
        Context().SovoAIRandomInstance().Float(kPatrolPauseMin, kPatrolPauseMax));
  }
  return MakeReusing(m_SpareIdle, *this, eTaskSource::FromLocalBrain, SovoFloat::ZERO);
}

// Builds the task for the current action, or returns null if there is none or readiness is below
// the prepare point. The target is refreshed first, because the distance test further down reads
// it.
std::shared_ptr<SovoAITask_ATB_Action_Ready> SovoAIBrain_ATB_Monster::GetTaskForActionReady() {
  // Clears the first-task flag on every way out, the early null return included. The flag cannot
  // simply be cleared at the top, because the test for a target standing too close still reads it.
  struct ClearFirst {
    bool& flag;
    ~ClearFirst() { flag = false; }
  } clearFirst{m_FirstTaskAfterInput};
  const std::shared_ptr<CATBActionParam> param = GetCurActionParam();
  if (!param || m_ActionReadinessPoint < SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE) return nullptr;
  const ATBActionParam& action = param->m_ATBActionParam;
  const eATBTargetSearchMode mode = SovoUtility::GetTargetSearchMode(*param);
  Retarget(mode);
  const eATBActionType type = action.m_BasicActionParam.m_ActionType;
  // Each ordinary action type has a task of its own; whatever is left must be a skill, whose task
  // is found by the enum offset.
  eSovoAITask kind = eSovoAITask::None;
  switch (type) {
    case eATBActionType::Combo:
      kind = eSovoAITask::ATB_Ready_Interlude_Combo;
      break;
    case eATBActionType::Interrupt:
      kind = eSovoAITask::ATB_Ready_Interlude_Interrupt;
      break;
    case eATBActionType::Combo2x:
      kind = eSovoAITask::ATB_Ready_Interlude_Combo2x;
      break;
    case eATBActionType::Protector:
      kind = eSovoAITask::ATB_Ready_Interlude_Protector;
      break;
    case eATBActionType::Boost:
      kind = eSovoAITask::ATB_Ready_Interlude_Boost;
      break;
    case eATBActionType::Steal:
      kind = eSovoAITask::ATB_Ready_Interlude_Steal;
      break;
    case eATBActionType::Loot:
      kind = eSovoAITask::ATB_Loot;
      break;
    default:
      SovoDebug::Assert(action.IsSkill(), "skill only");
      kind = SkillTask(type);
      break;
  }
  // A skill brings its own ammo type, while other actions use the monster's.
  const eSovoAmmoType ammo = action.IsSkill() ? action.m_ExtraSkillParam.m_AmmoType : AmmoType();
  SovoFloat range = action.m_BasicActionParam.CastRange();
  // A cast range of zero means the action sets none, so the monster's attack range stands in.
  if (range == SovoFloat::ZERO) range = AttackRange();
  const SovoFloat nearDistance = range * SovoConstants::RANGER_DISTANCE_MIN();
  const int32_t next = action.m_BasicActionParam.m_NextActionId;
  std::shared_ptr<SovoAITask_ATB_Action_Ready> task;
  // Looting and the invasion strike have task classes of their own and are settled before the
  // distance test, so neither is replaced by the ranger task.
  if (type == eATBActionType::Loot) {
    task = std::make_shared<SovoAITask_ATB_Loot>(*this, eTaskSource::FromPipeline, kind, mode,
                                                 m_CurActionParamIndex, next);
    task->Construct();
  } else if (type == eATBActionType::Skill_InvasionStrike) {
    task = std::make_shared<SovoAITask_ATB_DashAction_Ready>(*this, eTaskSource::FromPipeline, kind, mode,
                                                             m_CurActionParamIndex, next);
    // A ranged monster whose target is too close gets the distance task, but only for a plain
    // action and only for the first task after input. With range 10 and a minimum factor of 0.5
    // the limit is 5, so a target at distance 4 qualifies (16 < 25) and one at exactly 5 does not.
    task->Construct();
  } else if (ammo != eSovoAmmoType::Melee && m_Target && m_FirstTaskAfterInput && !action.IsSkill() &&
             (m_Target->BattleGridPosition() - BattleGridPosition()).sqrMagnitude() <
                 nearDistance * nearDistance) {
    task = std::make_shared<SovoAITask_ATB_RangerDistance>(*this, eTaskSource::FromPipeline, kind, mode,
                                                           m_CurActionParamIndex, next);
    task->Construct();
  }
  // The general task serves every action that none of the special cases claimed.
  if (!task) {
    task = std::make_shared<SovoAITask_ATB_Action_Ready>(*this, eTaskSource::FromPipeline, kind, mode,
                                                         m_CurActionParamIndex, next);
    task->Construct();
  }
  // Added to whichever task was built, after its Construct call. It is marked inheritable because
  // RetargetOnTargetDestroyed passes callbacks on from a task to its duplicate.
  task->AddCallBack(m_ActionReadyPhaseComplete, SovoAITask_ATB::CallBackType::Inheritable);
  return task;
}

// Replaces a destroyed target and leaves a living one alone. It does nothing without a target,
// when the action aims at buildings or once the level has ended. If no replacement is found, the
// destroyed target stays set, so callers cannot take the target to be alive afterwards.
void SovoAIBrain_ATB_Monster::Retarget(eATBTargetSearchMode targetSearchMode) {
  if (!m_Target || targetSearchMode == eATBTargetSearchMode::Building || !m_Target->Destroyed()) return;
  // Monsters with this ammo type hold on to their target even after it is destroyed.
  if (AmmoType() == eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward) return;
  SovoContext& context = Context();
  if (context.SovoAIFlowManagerInstance().LevelEnded()) return;
  // An enemy target is replaced by the nearest connected brain of the same side as the old one,
  // measured from this monster.
  if (m_Target->Defense() != Defense()) {
    if (SovoAIBrain* nearest =
            SovoUtility::FindNearestConnectedBrain(context, Position(), m_Target->Defense()))
      m_Target = nearest;
  } else if (targetSearchMode == eATBTargetSearchMode::Friends_WithoutSelf) {
    context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
        eSovoAIType::ATBMonster, Defense(), [this](SovoAIBrain& brain) {
          // The first living ally the database offers is taken, not the nearest. The monster
          // passes over itself, so alone on its side it finds nobody.
          if (&brain == this) return eBrainHandlerReturnValue::Continue;
          m_Target = &brain;
          return eBrainHandlerReturnValue::Break;
        });
  } else if (targetSearchMode == eATBTargetSearchMode::Friends_IncludingSelf) {
    m_Target = this;
  }
}

// Looting and combos are absent because HandleTask deals with them before it consults the table.
void SovoAIBrain_ATB_Monster::BuildTaskStateTable() {
  const std::pair<eSovoAITask, eSovoAIState> table[] = {
      {eSovoAITask::Init, eSovoAIState::Init},
      {eSovoAITask::ATB_Idle, eSovoAIState::Idle},
      {eSovoAITask::ATB_Being_Hit, eSovoAIState::ATB_Being_Hit},
      {eSovoAITask::ATB_Stunned, eSovoAIState::ATB_Stunned},
      {eSovoAITask::PositionProgression, eSovoAIState::PositionProgression},
      {eSovoAITask::ATB_Protector_Being_Hit, eSovoAIState::ATB_Protector_Being_Hit},
      {eSovoAITask::ATB_Retreat_After_Ready_Action, eSovoAIState::ATB_Retreat_After_Ready_Action},
      {eSovoAITask::ATB_Prepare_To_Ready, eSovoAIState::ATB_Prepare_To_Ready},
      {eSovoAITask::ATB_Idle_Prepare_To_Ready, eSovoAIState::ATB_Idle_Prepare_To_Ready},
      {eSovoAITask::ATB_Being_Tired_After_Movement, eSovoAIState::ATB_Being_Tired_After_Movement},
      {eSovoAITask::ATB_Ready_Interlude_Interrupt, eSovoAIState::ATB_Ready_Interlude_Interrupt},
      {eSovoAITask::ATB_Ready_Interlude_Protector, eSovoAIState::ATB_Ready_Interlude_Protector},
      {eSovoAITask::ATB_Ready_Interlude_Boost, eSovoAIState::ATB_Ready_Interlude_Boost},
      {eSovoAITask::ATB_Ready_Interlude_Steal, eSovoAIState::ATB_Ready_Interlude_Steal},
      {eSovoAITask::Patrol, eSovoAIState::Patrol},
  };
  for (const auto& [task, state] : table)
    m_TaskStateTable[task] = state;
  // Skill tasks depend on which skills the monster has, so their entries are added per monster. An
  // empty slot adds none.
  if (SkillId1() > 0) m_TaskStateTable[SkillTask(SkillType1())] = eSovoAIState::ATB_Skill1;
  if (SkillId2() > 0) m_TaskStateTable[SkillTask(SkillType2())] = eSovoAIState::ATB_Skill2;
}

// Leads the current task to its state. Loot and combo tasks are settled first, then the table is
// asked, and a kind it does not list is left to the base class. The table is built on the first
// call that has a task, so the skill ids must be final by then.
void SovoAIBrain_ATB_Monster::HandleTask() {
  if (!m_CurTask) return;
  if (m_TaskStateTable.empty()) BuildTaskStateTable();
  const eSovoAITask kind = m_CurTask->GetSovoTask();
  const auto* ready = SovoCast<const SovoAITask_ATB_Action_Ready>(m_CurTask.get());
  if (kind == eSovoAITask::ATB_Loot) {
    // Looting begins with movement whether or not the target is in range, since both outcomes of
    // the distance check give this same state.
    ChangeStateForActionReady(eSovoAIState::ATB_Ready_Movement);
    return;
  }
  if (kind == eSovoAITask::ATB_Ready_Interlude_Combo || kind == eSovoAITask::ATB_Ready_Interlude_Combo2x) {
    const int32_t index = ready ? ready->AttackIndex() : 0;
    // An index outside 0 to 8 leaves the present state running.
    if (index < 0 || index >= kMaxComboAttacks) return;
    ChangeStateForActionReady(ComboState(kind == eSovoAITask::ATB_Ready_Interlude_Combo2x, index));
    return;
  }
  const auto mapped = m_TaskStateTable.find(kind);
  if (mapped == m_TaskStateTable.end()) {
    SovoAIBrain_ATB::HandleTask();
    return;
  }
  // A state without an entry in the ready map is treated as a plain one.
  const auto readyState = m_ReadyStates.find(mapped->second);
  if (readyState != m_ReadyStates.end() && readyState->second) {
    ChangeStateForActionReady(mapped->second);
  } else {
    m_FSM->ChangeState(mapped->second);
  }
}

// While the battle is paused for one monster's interlude, the others are parked in a one-frame
// pause state. Their current task is not changed. The interlude's own actor goes ahead, and so
// does everyone if the pause has no actor.
void SovoAIBrain_ATB_Monster::ChangeStateForActionReady(eSovoAIState state) {
  SovoATBManager& battle = Context().SovoATBManagerInstance();
  if (battle.Paused()) {
    const SovoAIBrain* main = battle.InterludeActor();
    if (main && main->BrainId() != BrainId()) {
      m_FSM->ChangeState(eSovoAIState::PauseForOneFrame);
      return;
    }
  }
  DoChangeStateForActionReady(state);
}

// The current task must be an action-ready task, as its target and range decide the state. Without
// a target there is no distance to check, so the state is entered directly.
void SovoAIBrain_ATB_Monster::DoChangeStateForActionReady(eSovoAIState state) {
  auto* task = dynamic_cast<SovoAITask_ATB_Action_Ready*>(m_CurTask.get());
  SovoDebug::Assert(task != nullptr, "action ready task");
  SovoAIBrain* target = task->Target();
  if (!target) {
    m_FSM->ChangeState(state);
    return;
  }
  SovoDebug::Assert(target->AIType() == eSovoAIType::ATBMonster || target->AIType() == eSovoAIType::Wall,
                    "target type");
  // Too far away, the monster walks first. The task remains the current one, so the intended
  // action is not lost.
  m_FSM->ChangeState(task->IsDistanceOkFromTarget(BattleGridPosition()) ? state
                                                                        : eSovoAIState::ATB_Ready_Movement);
}

// Attackers go straight to the base class. A defender takes part only when it is awake and an
// attacker can reach it.
void SovoAIBrain_ATB_Monster::UpdateATB() {
  if (Defense()) {
    // Connectivity is worked out here only while it is still None; a known answer is used as it
    // stands.
    if (m_ConnectivityState == eConnectivityState::None) UpdateConnectivity();
    if (m_ConnectivityState == eConnectivityState::NotConnected) {
      const eSovoAITask current = m_CurTask ? m_CurTask->GetSovoTask() : eSovoAITask::None;
      // A patrol or idle task already under way is not replaced, otherwise each update would start
      // the patrol anew.
      if (current != eSovoAITask::Patrol && current != eSovoAITask::Idle)
        PushTask(std::make_shared<SovoAITask_Patrol>(*this, eTaskSource::FromLocalBrain));
      return;
    }
    if (m_SleepState != eSleepState::Awake) return;
  }
  SovoAIBrain_ATB::UpdateATB();
}

// For defenders only. One living attacker monster with a connection is enough, and the search
// stops there. With no attackers alive the result is NotConnected.
void SovoAIBrain_ATB_Monster::UpdateConnectivity() {
  SovoDebug::Assert(Defense(), "defense");
  SovoContext& context = Context();
  bool connected = false;
  SovoWallManager& walls = context.SovoWallManagerInstance();
  context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, false, [&](SovoAIBrain& attacker) {
        if (!walls.IsConnected(Position(), attacker.Position())) return eBrainHandlerReturnValue::Continue;
        connected = true;
        return eBrainHandlerReturnValue::Break;
      });
  m_ConnectivityState = connected ? eConnectivityState::Connected : eConnectivityState::NotConnected;
}

// The progression offset is taken off the monster's position, so the center does not shift with
// it. The size is given in whole cells.
void SovoAIBrain_ATB_Monster::GetPathInfoBattleGridPosition(SovoVector2& battleGridCenterPosition,
                                                            SovoVector2& size) const {
  battleGridCenterPosition = Position() - Context().SovoAIFlowManagerInstance().PositionProgressionOffset();
  size = SovoVector2(SovoWhole(SizeX()), SovoWhole(SizeZ()));
}

// Adds the monster's cost to the cells it covers. Each call needs a matching RemovePathInfo with
// the same footprint, or the cost stays on the map after the monster has moved on.
void SovoAIBrain_ATB_Monster::AddPathInfo(const SovoUtility::Corner& footprint) {
  SovoUtility::AddFootprintToPathMap(m_Context, footprint, kMonsterPathCost);
}

// Must use the same cost as AddPathInfo: 120 put on a cell and 120 taken off leave it as it was.
void SovoAIBrain_ATB_Monster::RemovePathInfo(const SovoUtility::Corner& footprint) {
  SovoUtility::RemoveFootprintFromPathMap(m_Context, footprint, kMonsterPathCost);
}

// Starts the monster's action over against a new target when the old one is gone. Brains that are
// not battle monsters, or that have no action-ready task, are left alone.
void SovoUtility::RetargetOnTargetDestroyed(SovoAIBrain* monsterBrain) {
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(monsterBrain);
  if (!monster) return;
  auto* task = dynamic_cast<SovoAITask_ATB_Action_Ready*>(monster->CurTask().get());
  const SovoAIState* state = monster->CurState();
  // Once the state has run an UpdateAI step the action has begun to take effect, and repeating it
  // would apply that part twice.
  if (!task || (state && state->UpdateAICount() > 0)) return;
  if (monster->Context().SovoAIFlowManagerInstance().LevelEnded()) return;
  monster->Retarget(task->TargetSearchMode());
  if (!monster->Target()) return;
  // Lets the next GetTaskForActionReady call treat the monster as freshly ordered, so a ranged one
  // may step back from a new target that is too close.
  monster->SetFirstTaskAfterInput(true);
  std::shared_ptr<SovoAITask_ATB_Action_Ready> again = task->Duplicate();
  // The callbacks are handed over before the duplicate is queued, so it cannot run without them.
  // The end flag is raised last, when the replacement is already waiting.
  again->InheritCallBack(*task);
  monster->PushTask(again);
  monster->SetEndTaskFlag();
}

}  // namespace AILib
