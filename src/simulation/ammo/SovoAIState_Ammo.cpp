/*
 * Drives a projectile tick by tick: a flight ends by its percentage, an action is applied and a
 * next task chosen, and a lingering area ages until its time is up. States first run the base
 * update, then act on the projectile's brain, mostly by pushing a follow-up task and raising the
 * end-task flag. The action classes vary ApplyAction and GetNextTask around the shared
 * DoApplyAction. The areas share one clock and put their effect in StayUpdate, which the ion wall
 * uses to end enemy flights while the battle is paused.
 */
#include "simulation/ammo/SovoAIState_Ammo.h"

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/ammo/SovoAITask_AmmoFlying.h"
#include "simulation/ammo/SovoAOERange.h"
#include "simulation/ammo/SovoAmmoActionUtility.h"
#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoDebugInfo.h"
#include "simulation/battle/SovoGatieIonWallUtility.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/core/SovoContext.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

namespace {

void Die(SovoAIBrain& brain) {
  brain.PushTask(std::make_shared<SovoAITask_ATB>(brain, eTaskSource::FromLocalBrain, eSovoAITask::Die));
  brain.SetEndTaskFlag();
}

bool BattlePaused(SovoContext& context) {
  return context.SovoATBManagerInstance().Paused();
}

}  // namespace

// --- flight ------------------------------------------------------------------------------------------------

SovoAIState_AmmoFlying::SovoAIState_AmmoFlying(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                               eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = false;
}

SovoAIBrain_Ammo& SovoAIState_AmmoFlying::Ammo() const {
  return static_cast<SovoAIBrain_Ammo&>(m_Brain);
}

void SovoAIState_AmmoFlying::UpdateState() {
  SovoAIState::UpdateState();
  SovoAIBrain* attacker = Ammo().Attacker();
  if (attacker == nullptr || attacker->Destroyed()) {
    Die(m_Brain);
    return;
  }
  if (m_AIStepIndex < AIStepsCount()) return;
  const auto* task = dynamic_cast<const SovoAITask_AmmoFlying*>(m_Brain.CurTask().get());
  if (!task) return;
  // A forward flight counts up from 0 to 1 and a flight back down from 1 to 0, so each has its own
  // end test. In a flight of 2 seconds, 1.5 seconds in gives 0.75 forward and 0.25 backward.
  const SovoFloat percentage = task->FlyingPercentage();
  if (task->Forward() ? percentage >= SovoFloat(1.0f) : percentage <= SovoFloat::ZERO)
    m_Brain.SetEndTaskFlag();
}

void SovoAIState_AmmoFlying_Backward_GodImpalement::EnterState() {
  SovoAIState_AmmoFlying::EnterState();
  // A move time of zero reads as a finished move in UpdateState, so when no cell is found the
  // target is put at m_TargetDstPos, which is then still its own start position.
  m_TargetMoveTotalTime = SovoFloat::ZERO;
  SovoAIBrain* target = Ammo().Target();
  SovoAIBrain* attacker = Ammo().Attacker();
  if (!target || !attacker) return;
  const SovoVector2 t = target->Position();
  m_TargetStartPos = t;
  m_TargetDstPos = t;
  const SovoVector2 a = attacker->Position();
  const SovoVector2 u = (t - a).normalized();
  SovoVector2 p = a + u;
  SovoFloat d = (p - t).magnitude();
  // The probes start one unit in front of the attacker and go towards the target in half units,
  // while d keeps the distance left to it. For a target 5 units away, d starts at 4 and n is 8, so
  // the probes lie at 1, 1.5 and so on up to 4.5, short of the target. A target between 1 and 2
  // units away gives n = 0 and is not moved.
  const int32_t n = 2 * static_cast<int32_t>(d.floatValue());
  if (n < 1) return;
  SovoContext& context = Context();
  const SovoPathManager& paths = context.SovoPathManagerInstance();
  const SovoVector2 offset = context.SovoAIFlowManagerInstance().PositionProgressionOffset();
  for (int32_t probe = 0; probe < n; ++probe) {
    const SovoMapPoint cell = paths.GetMapPointFromPosition(p - offset, 1, 1);
    if (paths.GetMapId(cell.x, cell.z) <= 120) {
      m_TargetDstPos = p;
      m_TargetMoveTotalTime = d / Ammo().AmmoParam()->m_AmmoParam.m_Speed;
      return;
    }
    p = p + u * SovoFloat(0.5f);
    d = d - SovoFloat(0.5f);
  }
}

void SovoAIState_AmmoFlying_Backward_GodImpalement::UpdateState() {
  SovoAIState_AmmoFlying::UpdateState();
  const auto* task = dynamic_cast<const SovoAITask_AmmoFlying*>(m_Brain.CurTask().get());
  SovoAIBrain* target = Ammo().Target();
  if (!task || !target || target->Destroyed()) return;
  // The drag uses the flight task's clock but its own total time, so the target can arrive before
  // the flight ends; the share then stays at 1 and holds the target at its destination.
  const SovoFloat f = SovoAITask_AmmoFlying::GetForwardFlyingPercentage(
      m_TargetMoveTotalTime, task->TimeStart(), task->Time_Smooth());
  // The path info is taken out before the move and added again after it, so that it is registered
  // from the new position and not the old one.
  target->RemovePathInfo();
  const SovoVector2 position = SovoVector2::Lerp(m_TargetStartPos, m_TargetDstPos, f);
  target->SetPosition(position);
  if (const SovoAITaskPtr& targetTask = target->CurTask()) targetTask->SetPosition(position);
  target->AddPathInfo();
}

// --- action ------------------------------------------------------------------------------------------------

SovoAIState_AmmoAction::SovoAIState_AmmoAction(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                               eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  m_EndCurrentTaskWhenStepFinished = false;
}

SovoAIBrain_Ammo& SovoAIState_AmmoAction::Ammo() const {
  return static_cast<SovoAIBrain_Ammo&>(m_Brain);
}

// Both UpdateAI and UpdateState come here, and the flag on the brain makes a second call do
// nothing. A missing or destroyed attacker or an ended level returns before the flag is set.
// Sub-projectiles come after ApplyAction, so those created in it already exist by then.
void SovoAIState_AmmoAction::DoApplyAction() {
  SovoAIBrain_Ammo& ammo = Ammo();
  if (ammo.ActionApplied()) return;
  if (ammo.Attacker() == nullptr || ammo.Attacker()->Destroyed()) return;
  if (Context().SovoAIFlowManagerInstance().LevelEnded()) return;
  ApplyAction();
  ammo.ApplyActionToSubAmmos();
  ammo.SetActionApplied(true);
}

void SovoAIState_AmmoAction::UpdateState() {
  SovoAIState::UpdateState();
  if (m_AIStepIndex < AIStepsCount()) return;
  DoApplyAction();
  if (SovoAITaskPtr next = GetNextTask()) m_Brain.PushTask(std::move(next));
  m_Brain.SetEndTaskFlag();
}

void SovoAIState_AmmoAction_Regular::ApplyAction() {
  SovoAIBrain_Ammo& ammo = Ammo();
  CAmmoParam& record = *ammo.AmmoParam();
  SovoAIBrain_ATB* attacker = ammo.AttackerATB();
  SovoAIBrain* target = ammo.Target();
  if (!attacker) return;
  // An empty target goes on to the action utility. A target that is destroyed or out of HP takes
  // no action; its handler is only told of a change from its present HP to the same HP.
  const bool applied = target == nullptr || (!target->Destroyed() && target->HP() > SovoFloat::ZERO);
  if (!applied) {
    if (const auto& handler = target->HpChangeHandler())
      handler->CallDelegate(target->HP(), target->HP(), target->MaxHP(), record.m_AmmoParam, false);
    return;
  }
  auto* monsterTarget = target && target->AIType() == eSovoAIType::ATBMonster
                            ? dynamic_cast<SovoAIBrain_ATB*>(target)
                            : nullptr;
  // Attacker and monster target refer to this projectile only while the action is applied. Both
  // are cleared at the end, so a return added in between would leave them set.
  attacker->SetAmmoImApplying(&ammo);
  if (monsterTarget) {
    monsterTarget->SetAmmoApplyingToMe(&ammo);
    monsterTarget->HandleEvent(eGameEvent::I_AM_Being_Attacked);
  }
  attacker->FillAmmoParamInfoWhenApplyDamage(attacker, target, record);
  if (SovoConstants::s_DebugPrint) SovoDebugInfo::StartPrint(Context());
  if (target && target->AIType() != eSovoAIType::ATBMonster) {
    target->TakeDamage(record, attacker);
  } else {
    SovoAmmoActionUtility::ApplyAction(Context(), ammo);
  }
  if (SovoConstants::s_DebugPrint) {
    SovoDebugInfo::Print(Context(), ammo);
    SovoDebugInfo::EndPrint();
  }
  attacker->SetAmmoImApplying(nullptr);
  if (monsterTarget) monsterTarget->SetAmmoApplyingToMe(nullptr);
}

// The main hit comes first, then one sub-projectile for each further monster round the target; the
// search leaves out the target itself. A target already out of HP gets no main hit but still marks
// the centre of the splash.
void SovoAIState_AmmoAction_SplashDamage::ApplyAction() {
  SovoAIState_AmmoAction_Regular::ApplyAction();
  if (SovoConstants::COMBO_PAUSE()) return;
  SovoAIBrain_Ammo& ammo = Ammo();
  SovoAIBrain_ATB* attacker = ammo.AttackerATB();
  SovoAIBrain* target = ammo.Target();
  if (!attacker || !target) return;
  const CAmmoParam& record = *ammo.AmmoParam();
  SovoAOERange_Ranged area;
  area.SearchAllMonstersInAOERange(attacker, target, target->BattleGridPosition(), record);
  for (SovoAIBrain_ATB* unit : area.BrainsInAOERange()) {
    auto holder = std::make_shared<CAmmoParam>(record.m_AmmoParam);
    holder->m_AmmoParam.m_AmmoType = eSovoAmmoType::SubAmmo;
    holder->m_AmmoParam.m_AmmoConfig.clear();
    holder->m_AmmoParam.m_AmmoSourcePos = target->Position();
    holder->m_AmmoParam.m_TargetAgent = unit->AgentObject();
    SovoUtility::CreateAmmo(holder, attacker, unit, &ammo);
  }
}

void SovoAIState_AmmoAction_CleansingAura::ApplyAction() {
  SovoAIState_AmmoAction_Regular::ApplyAction();
  if (SovoAIBrain* target = Ammo().Target()) SovoAIBuffUtility::RemoveAllEnemyBuff(*target);
}

SovoAITaskPtr SovoAIState_AmmoAction_IdleAfterward::GetNextTask() {
  return std::make_shared<SovoAITask_ATB>(m_Brain, eTaskSource::FromLocalBrain, eSovoAITask::Idle);
}

SovoAITaskPtr SovoAIState_AmmoAction_NeedFlyingBackward::GetNextTask() {
  return std::make_shared<SovoAITask_AmmoFlying>(m_Brain, eTaskSource::FromLocalBrain, 0, false);
}

SovoAITaskPtr SovoAIState_AmmoAction_StayAfterward::GetNextTask() {
  return std::make_shared<SovoAITask_ATB>(m_Brain, eTaskSource::FromLocalBrain, eSovoAITask::Standby);
}

void SovoAIState_AmmoAction_StayAfterward::ExitState() {
  SovoAIState_AmmoAction_Regular::ExitState();
  m_Brain.SetHP(SovoFloat::ZERO);
}

// --- lingering areas ---------------------------------------------------------------------------------------

SovoAIState_AmmoStay::SovoAIState_AmmoStay(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                           eSovoAIState stateName, eSovoBuff buffId1,
                                           SovoFloat buff1_Duration, eSovoBuff buffId2, eSovoBuff buffId3,
                                           eSovoBuff buffId4)
    : SovoAIState(brain, stateMachine, stateName),
      m_Buff1(buffId1),
      m_Buff2(buffId2),
      m_Buff3(buffId3),
      m_Buff4(buffId4) {
  m_EndCurrentTaskWhenStepFinished = false;
  const int32_t level = Ammo().ActionParam().m_ATBActionParam.m_ExtraSkillParam.m_Level;
  BuffInputParam answer;
  if (const auto& read = SovoAILibInterface::Instance().AILibBuffParamReadHandler())
    answer = read(buffId1, level);
  // A positive duration from the caller wins over the buff's: 3 gives 3 seconds even if the buff
  // lasts 5, while 0 gives 5. The interval comes from the first buff alone. Without a read handler
  // the buff's values are the defaults of BuffInputParam.
  m_DurationSecs = buff1_Duration > SovoFloat::ZERO ? buff1_Duration : answer.m_DurationSecs;
  m_UpdateInterval = answer.m_UpdateInterval;
}

SovoAIBrain_Ammo& SovoAIState_AmmoStay::Ammo() const {
  return static_cast<SovoAIBrain_Ammo&>(m_Brain);
}

eSovoBuff SovoAIState_AmmoStay::GetBuff(int32_t index) const {
  switch (index) {
    case 0:
      return m_Buff1;
    case 1:
      return m_Buff2;
    case 2:
      return m_Buff3;
    case 3:
      return m_Buff4;
    default:
      return eSovoBuff::None;
  }
}

void SovoAIState_AmmoStay::UpdateState() {
  SovoAIState::UpdateState();
  if (m_TimeElapsed > m_DurationSecs) return;
  SovoContext& context = Context();
  if (!BattlePaused(context)) m_TimeElapsed += context.SovoTimeInstance().DeltaTime_Smooth();
  if (m_UpdateInterval > SovoFloat::ZERO) {
    // Catches up on each interval that has passed. With an interval of 0.5, a duration of 2 and a
    // threshold starting at 0, the calls fall at 0, 0.5, 1 and 1.5, with none at 2. A tick that
    // takes the clock from 0.4 to 1.1 makes two calls.
    while (m_TimeElapsed >= m_UpdateTimeThreshold) {
      if (m_UpdateTimeThreshold >= m_DurationSecs) break;
      m_UpdateTimeThreshold += m_UpdateInterval;
      StayUpdate();
    }
  } else {
    // Without an interval this runs on each tick, even while the battle is paused and the clock
    // stands still. The ion wall depends on that, since it acts only during a pause.
    StayUpdate();
  }
  if (m_TimeElapsed > m_DurationSecs) Die(m_Brain);
}

void SovoAIState_AmmoStay_DotRangeBuff::StayUpdate() {
  SovoAIBrain_Ammo& ammo = Ammo();
  SovoAIBrain* caster = ammo.Attacker();
  if (!caster) return;
  const ATBActionParam& action = ammo.ActionParam().m_ATBActionParam;
  // The centre is read anew on each call, so a soul-rage area moves with its caster, while other
  // areas stay with the projectile.
  const SovoVector2 center = action.m_BasicActionParam.m_ActionType == eATBActionType::Skill_SoulRage
                                 ? caster->Position()
                                 : ammo.Position();
  const SovoFloat range = action.m_ExtraSkillParam.AOERange();
  for (eSovoBuff buff : {m_Buff1, m_Buff2, m_Buff3, m_Buff4}) {
    if (buff == eSovoBuff::None) continue;
    SovoAIBuffUtility::CastInRangeBuff(buff, action.m_ExtraSkillParam.m_Level, caster, center, range);
  }
}

SovoAIState_AmmoStay_GatieIonWall::SovoAIState_AmmoStay_GatieIonWall(SovoAIBrain& brain,
                                                                     SovoAIStateMachine& stateMachine,
                                                                     eSovoAIState stateName, eSovoBuff buffId,
                                                                     SovoFloat buffDuration)
    : SovoAIState_AmmoStay(brain, stateMachine, stateName, buffId, buffDuration, eSovoBuff::None,
                           eSovoBuff::None, eSovoBuff::None) {}

void SovoAIState_AmmoStay_GatieIonWall::EnterState() {
  SovoAIState_AmmoStay::EnterState();
  const auto wall =
      SovoGatieIonWallUtility::GetWallPoints(Ammo().ActionParam(), m_Brain.Position(), m_Brain.Direction());
  m_WallPoint1 = wall.wallPoint1;
  m_WallPoint2 = wall.wallPoint2;
}

void SovoAIState_AmmoStay_GatieIonWall::DestroyAmmo(SovoAIBrain_Ammo& ammo) {
  Die(ammo);
  for (int32_t i = 0; i < ammo.GetSubAmmoListCount(); ++i)
    DestroyAmmo(*ammo.GetSubAmmo(i));
}

void SovoAIState_AmmoStay_GatieIonWall::StayUpdate() {
  SovoContext& context = Context();
  // The shots tested are those of the cinematic's main actor, and only if it stands on the other
  // side from the caster.
  if (!BattlePaused(context)) return;
  SovoAIBrain* caster = Ammo().Attacker();
  auto* actor = dynamic_cast<SovoAIBrain_ATB_Monster*>(
      context.SovoATBManagerInstance().CinematicsManager().MainActor());
  if (!actor || !caster || actor->Defense() == caster->Defense()) return;
  for (int32_t i = 0; i < actor->GetActionAmmoListCount(); ++i) {
    auto* shot = dynamic_cast<SovoAIBrain_Ammo*>(actor->GetActionAmmo(i));
    // Sub-projectiles are passed over here because DestroyAmmo reaches them through their parent.
    if (!shot || shot->Destroyed() || shot->AmmoType() == eSovoAmmoType::SubAmmo || shot->Parent()) continue;
    auto* flight = dynamic_cast<SovoAITask_AmmoFlying*>(shot->CurTask().get());
    if (!flight || !flight->Forward()) continue;
    const SovoVector2 now = flight->GetPosition(flight->Time_Smooth());
    // The whole line from the shot's source to its present place is tested, not just its last
    // step, so a fast shot cannot jump over the wall between two ticks.
    if (SovoGatieIonWallUtility::HitWall(flight->AmmoSourcePosition(), now, m_WallPoint1, m_WallPoint2))
      DestroyAmmo(*shot);
  }
}

}  // namespace AILib
