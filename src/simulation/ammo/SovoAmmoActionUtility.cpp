/*
 * Turns a projectile's arrival into damage on its target and the effects that follow. ApplyAction
 * deals with one projectile and its own target, then hands over to ApplyOneTimeAction, which goes
 * on only if the attacker reports itself ready and then walks the attacker's whole projectile list
 * for readiness damage, buffs and action points. The attacker carries the state between the two:
 * the hit points a target lost are added up on it, and the damage return interlude reads that sum
 * later. Damage has to come first, because the return is granted only to a target still alive.
 */
#include "simulation/ammo/SovoAmmoActionUtility.h"

#include <set>

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIBrain_ATB_Trigger.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/core/SovoContext.h"

namespace AILib {

namespace {

// The result refers into the action held by the record, so it must not outlive that action.
// Without an action the shared default record is returned, which spares the callers a null test.
const ATBBasicActionParam& Basic(const CAmmoParam& ammoParam) {
  static const ATBBasicActionParam kNone;
  const auto& action = ammoParam.m_AmmoParam.m_ActionParamObj;
  return action ? action->m_ATBActionParam.m_BasicActionParam : kNone;
}

}  // namespace

void SovoAmmoActionUtility::ApplyAction(SovoContext& context, SovoAIBrain_Ammo& ammo) {
  CAmmoParam& record = *ammo.AmmoParam();
  SovoAIBrain_ATB* attacker = ammo.AttackerATB();
  auto* target = dynamic_cast<SovoAIBrain_ATB_Monster*>(ammo.Target());
  const SovoFloat hpBefore = target ? target->HP() : SovoFloat::ZERO;
  const eSovoDamageType kind = record.m_AmmoParam.m_DamageType;
  // Asked before TakeDamage, so the answer rests on the target as it was before the blow.
  const bool shielded = (attacker && SovoUtility::ShouldDoDamageReturnShield(*attacker, target, record)) ||
                        kind == eSovoDamageType::Shielded;
  if (target) {
    target->TakeDamage(record, attacker);
    const SovoFloat lost = hpBefore - target->HP();
    // Booked before the shield gives the hit points back, so a shielded blow still counts: 100
    // falling to 70 books 30, and SetHP then restores 100. A blow that costs nothing, or heals,
    // books nothing.
    if (lost > SovoFloat::ZERO && attacker) attacker->AddTargetHpLostInOneAction(target->BrainId(), lost);
    if (shielded) target->SetHP(hpBefore);
    bool interrupt = true;
    const auto& action = record.m_AmmoParam.m_ActionParamObj;
    const bool skill = action && action->m_ATBActionParam.IsSkill();
    // Outside this case the blow interrupts whatever its size: a skill, a critical hit, a target
    // with no current action, or combo pause switched on.
    if (!skill && !SovoConstants::COMBO_PAUSE() && target->GetCurActionParam() != nullptr &&
        kind != eSovoDamageType::Critical) {
      const int32_t hits = action ? action->m_UpdateAICountToReach : 1;
      // The share of the threshold one hit must pass; a count of 0 is taken as one hit.
      const SovoFloat share = (target->MaxHP() * SovoConstants::INTERRUPT_THRESHOLD()) /
                              SovoFloat(static_cast<float>(hits < 1 ? 1 : hits));
      // With 1000 maximum hit points, a threshold of 0.2 and 4 hits the share is 50, and a loss of
      // exactly 50 does not interrupt. After a shielded blow the measured loss is 0.
      interrupt = (hpBefore - target->HP()) > share;
    }
    target->PlayDamageEffect(hpBefore, &record, attacker, interrupt);
    // Reads the hit points after the shield has restored them, so a shielded blow that would have
    // killed raises no event.
    if (target->HP() <= SovoFloat::ZERO) target->HandleEvent(eGameEvent::My_HP_Zero);
    NotifyTriggers(context, attacker, target);
    if (target->HP() > target->MaxHP()) target->SetHP(target->MaxHP());
  }
  // Stands outside the target block, so an action whose projectile has no monster target still
  // pays its buffs and points.
  if (!shielded && kind != eSovoDamageType::Splash) ApplyOneTimeAction(context, ammo);
}

void SovoAmmoActionUtility::ApplyOneTimeAction(SovoContext& context, SovoAIBrain_Ammo& ammo) {
  const CAmmoParam& record = *ammo.AmmoParam();
  SovoAIBrain_ATB* attacker = ammo.AttackerATB();
  if (!attacker || !attacker->ReadyForOneTimeAction(Basic(record).m_ActionId)) return;
  auto* target = dynamic_cast<SovoAIBrain_ATB_Monster*>(ammo.Target());
  // Brain ids already served. Three projectiles on one monster give it one readiness damage and
  // one set of buffs.
  std::set<int32_t> reached;
  for (int32_t i = 0; i < attacker->GetActionAmmoListCount(); ++i) {
    auto* each = dynamic_cast<SovoAIBrain_Ammo*>(attacker->GetActionAmmo(i));
    SovoAIBrain* hit = each ? each->Target() : nullptr;
    // The insert comes last in the test, so projectiles without a monster target leave the set
    // empty, and the test for TargetActionPoint below relies on that.
    if (!hit || hit->AIType() != eSovoAIType::ATBMonster || !reached.insert(hit->BrainId()).second) continue;
    DoActionReadinessDamage(hit, record);
    CastBuffOnTarget(attacker, hit, record);
  }
  CastBuffOnSelf(attacker, record);
  GainActionPoints(context, attacker, record);
  if (!reached.empty()) TargetActionPoint(context, attacker, record);
  SovoATBManager& battle = context.SovoATBManagerInstance();
  // A shot still on its way from an earlier turn lands while another unit's interlude has the battle
  // paused: the damage return would be a second main actor on the stack, which the battle refuses.
  const bool otherInterlude = battle.Paused() && !battle.CinematicsManager().IsMainActor(*attacker);
  if (target && target->HP() > SovoFloat::ZERO && record.m_AmmoParam.m_NextActionId == 0 && !otherInterlude &&
      SovoUtility::ShouldDoDamageReturn(*attacker, target, record)) {
    // Queued before the pause because an interlude takes its supporting cast when it starts. The
    // damage return reads supporting actor 0 as the one that strikes back and the main actor as
    // the one struck.
    battle.CinematicsManager().AddSupportingActor(target);
    battle.Pause(attacker, eATBInterludeType::DamageReturn);
  }
}

void SovoAmmoActionUtility::DoActionReadinessDamage(SovoAIBrain* target, const CAmmoParam& ammoParam) {
  const SovoFloat damage = Basic(ammoParam).m_ActionReadinessDamage;
  if (damage == SovoFloat::ZERO) return;
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(target))
    monster->TakeActionReadinessInterrupt(damage);
}

void SovoAmmoActionUtility::CastBuffOnTarget(SovoAIBrain* attacker, SovoAIBrain* target,
                                             const CAmmoParam& ammoParam) {
  const ATBBasicActionParam& basic = Basic(ammoParam);
  // The slots are pushed in order from 1 to 4; one whose id is not positive is dropped by
  // PushBuff.
  for (const InnerBuffInfo* buff :
       {&basic.m_TargetBuff1, &basic.m_TargetBuff2, &basic.m_TargetBuff3, &basic.m_TargetBuff4})
    PushBuff(*buff, attacker, target);
}

void SovoAmmoActionUtility::CastBuffOnSelf(SovoAIBrain* attacker, const CAmmoParam& ammoParam) {
  const ATBBasicActionParam& basic = Basic(ammoParam);
  for (const InnerBuffInfo* buff :
       {&basic.m_SelfBuff1, &basic.m_SelfBuff2, &basic.m_SelfBuff3, &basic.m_SelfBuff4})
    PushBuff(*buff, attacker, attacker);
}

void SovoAmmoActionUtility::PushBuff(const InnerBuffInfo& innerBuff, SovoAIBrain* caster,
                                     SovoAIBrain* carrier) {
  if (static_cast<int32_t>(innerBuff.m_BuffId) <= 0 || carrier == nullptr || caster == nullptr) return;
  std::shared_ptr<SovoAIActiveSkillBuff> buff =
      SovoAIBuffUtility::GenerateActiveSkillBuff(innerBuff.m_BuffId, innerBuff.m_BuffLv, caster, carrier);
  if (!buff) return;
  // Effects and duration are set before the push, so the carrier does not receive a
  // half-configured buff.
  buff->SetEffectName(innerBuff.m_BuffEffect, innerBuff.m_BuffExitEffect);
  buff->SetDuration(innerBuff.m_BuffDuration);
  carrier->PushBuff(buff);
}

void SovoAmmoActionUtility::GainActionPoints(SovoContext& context, SovoAIBrain* attacker,
                                             const CAmmoParam& ammoParam) {
  if (!attacker) return;
  context.SovoATBManagerInstance().AddActionPoint(Basic(ammoParam).m_ActionPoint, attacker->Defense());
}

void SovoAmmoActionUtility::TargetActionPoint(SovoContext& context, SovoAIBrain* attacker,
                                              const CAmmoParam& ammoParam) {
  if (!attacker) return;
  // The negated side makes the attacker's opponents pay, whereas GainActionPoints credits the
  // attacker's own side.
  context.SovoATBManagerInstance().UseActionPoint(Basic(ammoParam).m_TgtAP, !attacker->Defense());
}

void SovoAmmoActionUtility::DoNormalDamage(SovoAIBrain* attacker, SovoAIBrain* target,
                                           CAmmoParam& ammoParam) {
  // Plain damage without the loss bookkeeping, shield, effect, death event or one-time part of
  // ApplyAction.
  if (target) target->TakeDamage(ammoParam, attacker);
}

void SovoAmmoActionUtility::NotifyTriggers(SovoContext& context, SovoAIBrain* attacker, SovoAIBrain* target) {
  if (!target || target->AIType() != eSovoAIType::ATBMonster || !target->Defense()) return;
  SovoAIDatabase& database = context.SovoAIDatabaseInstance();
  database.IterateAliveBrain_AIType(
      eSovoAIType::ATBTriggerAreaWakeUp, [attacker, target](SovoAIBrain& brain) {
        // Returning Continue below keeps the walk going, so one hit reaches the other wake-up
        // areas as well as the first.
        if (auto* wakeUp = dynamic_cast<SovoAIBrain_ATB_TriggerArea_WakeUp*>(&brain))
          wakeUp->OnDefenderMonsterBeingHit(attacker, target);
        return eBrainHandlerReturnValue::Continue;
      });
}

}  // namespace AILib
