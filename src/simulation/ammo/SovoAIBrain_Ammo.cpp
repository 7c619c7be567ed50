/*
 * Carries a projectile from launch to death by turning tasks into states of its state machine.
 * ConstructFSM installs the states that do not depend on the record; SetAmmoProperty then stores
 * the record and adds the ones its type and action call for. From there PickupATask chooses the
 * next task from the current state, and HandleTask turns the current task into a state change.
 * Sub-projectiles wait in Idle and are ended from outside, through the parent's list, either by
 * acting with it or by dying in CallBack.
 */
#include "simulation/ammo/SovoAIBrain_Ammo.h"

#include "simulation/ammo/SovoAIState_Ammo.h"
#include "simulation/ammo/SovoAITask_AmmoFlying.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/brain/SovoAIBrain_ATB.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

SovoAIBrain_Ammo::SovoAIBrain_Ammo(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                                   std::shared_ptr<CInputParam> param,
                                   std::shared_ptr<CSpawningInfo> spawningInfo)
    : SovoAIBrain(context, std::move(stateSteps), std::move(param), std::move(spawningInfo)) {}

// Read from the record on each call, so a type changed in the record shows at once. Without a
// record the answer is None.
eSovoAmmoType SovoAIBrain_Ammo::AmmoType() const {
  return m_Param ? m_Param->m_AmmoParam.m_AmmoType : eSovoAmmoType::None;
}

SovoAIBrain_ATB* SovoAIBrain_Ammo::AttackerATB() const {
  return dynamic_cast<SovoAIBrain_ATB*>(m_Attacker);
}

// Never null, so callers read fields without a check. The fallback is one static object shared by
// all projectiles; the other reference points into the record and lasts only as long as the object
// held there.
const CATBActionParam& SovoAIBrain_Ammo::ActionParam() const {
  static const CATBActionParam kNone;
  return m_Param && m_Param->m_AmmoParam.m_ActionParamObj ? *m_Param->m_AmmoParam.m_ActionParamObj : kNone;
}

bool SovoAIBrain_Ammo::IdlesUntilCalledBack() const {
  // Only an inheriting projectile has the state of its recall; its record's type may have changed since. One
  // with a task queued is on its way already.
  const auto* state = dynamic_cast<const SovoAIState*>(m_FSM->CurState());
  // A waiting sub-projectile idles too, but no AmmoAction2 state was installed for it, so it
  // answers false here.
  return !Destroyed() && state && state->StateName() == eSovoAIState::Idle &&
         m_FSM->GetState(eSovoAIState::AmmoAction2) != nullptr && m_TasksToDo.empty();
}

void SovoAIBrain_Ammo::CallBack() {
  // A recall without steps would never end, and a projectile made for one of an area's units has none: such
  // a projectile flies back at once.
  const auto* recall = dynamic_cast<const SovoAIState*>(m_FSM->GetState(eSovoAIState::AmmoAction2));
  // Both ways end in the same flight: after AmmoAction2, PickupATask makes an AmmoFlying task with
  // the same arguments, 0 and false.
  if (recall && recall->AIStepsCount() > 0) {
    PushTask(std::make_shared<SovoAITask_ATB>(*this, eTaskSource::FromLocalBrain, eSovoAITask::AmmoAction2));
  } else {
    PushTask(std::make_shared<SovoAITask_AmmoFlying>(*this, eTaskSource::FromLocalBrain, 0, false));
  }
  SetEndTaskFlag();
  // Once the hit has been applied the sub-projectiles are no longer this method's concern. Before
  // that they still idle, waiting for an action that will not come, and must be ended here.
  if (m_ActionApplied) return;
  for (SovoAIBrain_Ammo* sub : m_SubAmmoList) {
    // AddSubAmmo takes a projectile of any type, so the list is filtered here: one that is not a
    // SubAmmo runs its own course and is left to finish it.
    if (sub->Destroyed() || sub->AmmoType() != eSovoAmmoType::SubAmmo) continue;
    sub->PushTask(std::make_shared<SovoAITask_Die>(*sub, eTaskSource::FromPipeline, nullptr));
    if (sub->IsMine()) sub->SetEndTaskFlag();
  }
}

// Nothing here reads the record. AmmoAction, AmmoAction2, AmmoFlyingBackward and Standby are
// missing until SetAmmoProperty has run, so tasks that lead to them depend on that call.
void SovoAIBrain_Ammo::ConstructFSM() {
  SovoAIStateMachine& fsm = *m_FSM;
  fsm.AddState(eSovoAIState::Init, std::make_shared<SovoAIState_Init>(*this, fsm, eSovoAIState::Init));
  fsm.AddState(eSovoAIState::Idle, std::make_shared<SovoAIState_Idle_Timed>(*this, fsm, eSovoAIState::Idle));
  fsm.AddState(eSovoAIState::AmmoFlying,
               std::make_shared<SovoAIState_AmmoFlying>(*this, fsm, eSovoAIState::AmmoFlying));
  fsm.AddState(eSovoAIState::AmmoFlying_Combo2ndAttack,
               std::make_shared<SovoAIState_AmmoFlying>(*this, fsm, eSovoAIState::AmmoFlying_Combo2ndAttack));
  fsm.AddState(eSovoAIState::Destroyed,
               std::make_shared<SovoAIState_Destroyed>(*this, fsm, eSovoAIState::Destroyed));
}

// Looks for the first lingering buff and moves it, with all slots after it, to the front. If slot
// 3 is the first that lingers, b1 takes slot 3, b2 takes slot 4, and b3 and b4 keep their
// defaults. With no lingering buff all four stay default, which SetAmmoProperty recognises by b1's
// id being None.
SovoAIBrain_Ammo::OverTimeBuffs SovoAIBrain_Ammo::GetOverTimeBuffFromBasicActionParam(
    const ATBBasicActionParam& basicActionParam) {
  OverTimeBuffs result;
  const InnerBuffInfo* buffs[] = {&basicActionParam.m_TargetBuff1, &basicActionParam.m_TargetBuff2,
                                  &basicActionParam.m_TargetBuff3, &basicActionParam.m_TargetBuff4};
  InnerBuffInfo* outputs[] = {&result.b1, &result.b2, &result.b3, &result.b4};
  for (size_t first = 0; first < 4; ++first) {
    const eSovoBuff id = buffs[first]->m_BuffId;
    if (id != eSovoBuff::BuffOverTime && id != eSovoBuff::BuffDamageField && id != eSovoBuff::BuffPoisonField)
      continue;
    for (size_t i = first; i < 4; ++i)
      *outputs[i - first] = *buffs[i];
    // Later lingering buffs were already copied into b2 to b4. Going on would restart at b1 and
    // overwrite the first one found.
    break;
  }
  return result;
}

// The record must not be null, as its direction is read without a check; the attacker may be null.
// States are added in order of priority: by type, by action, then a fallback. The first AmmoAction
// installed wins, so moving a block changes which behaviour a projectile gets.
void SovoAIBrain_Ammo::SetAmmoProperty(std::shared_ptr<CAmmoParam> param, SovoAIBrain* attacker,
                                       SovoAIBrain* target) {
  // Stored before anything else because AmmoType and ActionParam below read it. Asked earlier,
  // they would report None and an empty action, and the wrong states would be chosen.
  m_Param = std::move(param);
  m_Attacker = attacker;
  m_Target = target;
  m_Direction = m_Param->m_AmmoParam.m_AmmoDir;

  SovoAIStateMachine& fsm = *m_FSM;
  const eSovoAmmoType type = AmmoType();
  const ATBActionParam& action = ActionParam().m_ATBActionParam;
  const eATBActionType actionType = action.m_BasicActionParam.m_ActionType;
  if (type == eSovoAmmoType::Projectile_NeedFlyingBackward) {
    fsm.AddState(eSovoAIState::AmmoAction, std::make_shared<SovoAIState_AmmoAction_NeedFlyingBackward>(
                                               *this, fsm, eSovoAIState::AmmoAction));
    // Only the flight back differs for this skill; the action on arrival is the same as for other
    // projectiles of this type.
    if (actionType == eATBActionType::Skill_GodImpalement) {
      fsm.AddState(eSovoAIState::AmmoFlyingBackward,
                   std::make_shared<SovoAIState_AmmoFlying_Backward_GodImpalement>(
                       *this, fsm, eSovoAIState::AmmoFlyingBackward));
    } else {
      fsm.AddState(eSovoAIState::AmmoFlyingBackward,
                   std::make_shared<SovoAIState_AmmoFlying>(*this, fsm, eSovoAIState::AmmoFlyingBackward));
    }
  } else if (type == eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward) {
    fsm.AddState(eSovoAIState::AmmoAction, std::make_shared<SovoAIState_AmmoAction_IdleAfterward>(
                                               *this, fsm, eSovoAIState::AmmoAction));
    // The recall state. Its presence is what IdlesUntilCalledBack tests and what CallBack looks
    // up, so adding it for another type would make that type recallable too.
    fsm.AddState(eSovoAIState::AmmoAction2,
                 std::make_shared<SovoAIState_Idle>(*this, fsm, eSovoAIState::AmmoAction2));
    fsm.AddState(eSovoAIState::AmmoFlyingBackward,
                 std::make_shared<SovoAIState_AmmoFlying>(*this, fsm, eSovoAIState::AmmoFlyingBackward));
  }

  // A second action state under one name is refused by the state machine; the first one installed stays.
  const auto addAction = [&fsm](std::shared_ptr<SovoAIState> state) {
    if (!fsm.GetState(eSovoAIState::AmmoAction)) fsm.AddState(eSovoAIState::AmmoAction, std::move(state));
  };
  // The target type is tested before the action type, so a self-centered area action never reaches
  // the two skill branches below.
  if (action.m_BasicActionParam.m_TargetType == eATBTargetType::SelfCenteredAOE) {
    const OverTimeBuffs buffs = GetOverTimeBuffFromBasicActionParam(action.m_BasicActionParam);
    // StayAfterward and Standby are installed as a pair. Checking for an existing AmmoAction first
    // keeps a Standby state from being added beside an action chosen by type. Without a lingering
    // buff neither is added, and the fallback below supplies the action.
    if (buffs.b1.m_BuffId != eSovoBuff::None && !fsm.GetState(eSovoAIState::AmmoAction)) {
      addAction(std::make_shared<SovoAIState_AmmoAction_StayAfterward>(*this, fsm, eSovoAIState::AmmoAction));
      // Only the first buff passes on its duration; the ones after it contribute their ids alone.
      fsm.AddState(eSovoAIState::Standby,
                   std::make_shared<SovoAIState_AmmoStay_DotRangeBuff>(
                       *this, fsm, eSovoAIState::Standby, buffs.b1.m_BuffId, buffs.b1.m_BuffDuration,
                       buffs.b2.m_BuffId, buffs.b3.m_BuffId, buffs.b4.m_BuffId));
    }
  } else if (actionType == eATBActionType::Skill_CleansingAura) {
    addAction(std::make_shared<SovoAIState_AmmoAction_CleansingAura>(*this, fsm, eSovoAIState::AmmoAction));
  } else if (actionType == eATBActionType::Skill_Gatie_IonWall && !fsm.GetState(eSovoAIState::AmmoAction)) {
    addAction(std::make_shared<SovoAIState_AmmoAction_StayAfterward>(*this, fsm, eSovoAIState::AmmoAction));
    const OverTimeBuffs buffs = GetOverTimeBuffFromBasicActionParam(action.m_BasicActionParam);
    fsm.AddState(eSovoAIState::Standby,
                 std::make_shared<SovoAIState_AmmoStay_GatieIonWall>(
                     *this, fsm, eSovoAIState::Standby, buffs.b1.m_BuffId, buffs.b1.m_BuffDuration));
  }

  // Guarantees that each projectile leaves this method with an AmmoAction state, whatever its type
  // and action.
  if (!fsm.GetState(eSovoAIState::AmmoAction)) {
    // This is the unit the attacker is aiming at now, which may differ from this projectile's own
    // target, for example when it was made for another unit caught in an area.
    const auto* attackerTarget = attacker ? attacker->Target() : nullptr;
    const bool splash = attacker && attacker->AIType() == eSovoAIType::ATBMonster &&
                        attacker->AIClass() == static_cast<int32_t>(eSovoATBMonsterClass::Mage) &&
                        attackerTarget && attackerTarget->AIType() == eSovoAIType::ATBMonster &&
                        actionType == eATBActionType::Combo && type != eSovoAmmoType::SubAmmo;
    if (splash) {
      addAction(std::make_shared<SovoAIState_AmmoAction_SplashDamage>(*this, fsm, eSovoAIState::AmmoAction));
    } else {
      addAction(std::make_shared<SovoAIState_AmmoAction_Regular>(*this, fsm, eSovoAIState::AmmoAction));
    }
  }
  // Comes last, when all the states chosen above are in place. CallBack later relies on the recall
  // state's step count.
  AssignSteps();
}

// A melee blow skips Init and flight and goes straight to its action; the others begin with Init
// and get their next task from PickupATask.
SovoAITaskPtr SovoAIBrain_Ammo::GetFirstTask() {
  if (AmmoType() == eSovoAmmoType::Melee)
    return std::make_shared<SovoAITask_ATB>(*this, eTaskSource::FromLocalBrain, eSovoAITask::AmmoAction);
  return std::make_shared<SovoAITask_Init>(*this, eTaskSource::FromPipeline);
}

// The current state alone decides what follows. A plain projectile goes Init, AmmoFlying,
// AmmoAction, Die; a recalled one with steps goes AmmoAction2, a flight with arguments 0 and
// false, then Die.
SovoAITaskPtr SovoAIBrain_Ammo::PickupATask() {
  const auto* state = dynamic_cast<const SovoAIState*>(m_FSM->CurState());
  const eSovoAIState name = state ? state->StateName() : eSovoAIState::None;
  constexpr eTaskSource kLocal = eTaskSource::FromLocalBrain;
  switch (name) {
    case eSovoAIState::Init: {
      // A sub-projectile does not fly. It idles until its parent makes it act or die.
      if (AmmoType() == eSovoAmmoType::SubAmmo) return std::make_shared<SovoAITask_Idle>(*this, kLocal);
      if (AmmoType() == eSovoAmmoType::Melee)
        return std::make_shared<SovoAITask_ATB>(*this, kLocal, eSovoAITask::AmmoAction);
      // The index comes from the attacker's task at the moment the flight is picked. If the
      // attacker is gone or busy with another kind of task, it stays 0, the first attack.
      int32_t attackIndex = 0;
      if (m_Attacker) {
        if (const auto* ready = dynamic_cast<const SovoAITask_ATB_Action_Ready*>(m_Attacker->CurTask().get()))
          attackIndex = ready->AttackIndex();
      }
      return std::make_shared<SovoAITask_AmmoFlying>(*this, kLocal, attackIndex, true);
    }
    case eSovoAIState::AmmoFlying:
    case eSovoAIState::AmmoFlying_Combo2ndAttack:
      return std::make_shared<SovoAITask_ATB>(*this, kLocal, eSovoAITask::AmmoAction);
    case eSovoAIState::AmmoFlyingBackward:
    case eSovoAIState::AmmoAction:
      // HandleTask goes by a task's kind and not its class, so a general ATB task of kind Die
      // leads to Destroyed as well.
      return std::make_shared<SovoAITask_ATB>(*this, kLocal, eSovoAITask::Die);
    case eSovoAIState::AmmoAction2:
      return std::make_shared<SovoAITask_AmmoFlying>(*this, kLocal, 0, false);
    case eSovoAIState::Idle:
      // Waits in slices of 1.0 and is picked again after each, so idling lasts until some other
      // task is pushed.
      return std::make_shared<SovoAITask_Idle_Timed>(*this, kLocal, SovoFloat(1.0f));
    default:
      SovoDebug::Assert(false, "No idea with picking up : " + base::EnumToString(name));
      return std::make_shared<SovoAITask_Idle>(*this, kLocal);
  }
}

// Each known task kind maps to the state of the same meaning. With no current task, or with an
// unknown kind, the machine stays in the state it is in. A new task kind needs a case here and a
// state installed under that name.
void SovoAIBrain_Ammo::HandleTask() {
  if (!m_CurTask) return;
  const eSovoAITask kind = m_CurTask->GetSovoTask();
  eSovoAIState state = eSovoAIState::None;
  switch (kind) {
    case eSovoAITask::Init:
      state = eSovoAIState::Init;
      break;
    case eSovoAITask::Idle:
      state = eSovoAIState::Idle;
      break;
    case eSovoAITask::Die:
      state = eSovoAIState::Destroyed;
      break;
    case eSovoAITask::AmmoFlying:
      state = eSovoAIState::AmmoFlying;
      break;
    case eSovoAITask::AmmoFlyingBackward:
      state = eSovoAIState::AmmoFlyingBackward;
      break;
    case eSovoAITask::AmmoAction:
      state = eSovoAIState::AmmoAction;
      break;
    case eSovoAITask::AmmoFlying_Combo2ndAttack:
      state = eSovoAIState::AmmoFlying_Combo2ndAttack;
      break;
    case eSovoAITask::AmmoAction2:
      state = eSovoAIState::AmmoAction2;
      break;
    case eSovoAITask::Standby:
      state = eSovoAIState::Standby;
      break;
    default:
      SovoDebug::Assert(false, "unknown ammo task " + base::EnumToString(kind));
      return;
  }
  m_FSM->ChangeState(state);
}

// Links both directions with plain pointers, so neither side keeps the other alive. The pointer
// must not be null, and a projectile added twice would be told to act twice.
void SovoAIBrain_Ammo::AddSubAmmo(SovoAIBrain_Ammo* sub) {
  sub->m_Parent = this;
  m_SubAmmoList.push_back(sub);
}

void SovoAIBrain_Ammo::ApplyActionToSubAmmos() {
  for (SovoAIBrain_Ammo* sub : m_SubAmmoList)
    ApplyActionToSubAmmo(*sub);
}

// Runs the action by calling the state's UpdateState directly, without a state change. The effect
// therefore happens inside this call, and the sub-projectile goes from waiting to dying without
// entering AmmoAction.
void SovoAIBrain_Ammo::ApplyActionToSubAmmo(SovoAIBrain_Ammo& sub) {
  if (sub.AmmoType() != eSovoAmmoType::SubAmmo) return;
  if (auto* action = dynamic_cast<SovoAIState_AmmoAction*>(sub.FSM().GetState(eSovoAIState::AmmoAction)))
    action->UpdateState();
  // Queued even when no action state was found, so a sub-projectile cannot stay behind idling.
  sub.PushTask(std::make_shared<SovoAITask_Die>(sub, eTaskSource::FromPipeline, nullptr));
  if (sub.IsMine()) sub.SetEndTaskFlag();
}

}  // namespace AILib
