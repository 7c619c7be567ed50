/*
 * Turns one hit into the HP its target is left with. The base damage is multiplied by the hit's
 * and the action's scales, then cut by defence and multiplied by the affinity and damage-taken
 * factors unless the element is True. How the hit landed adjusts the result next, and the
 * one-point minimum comes last. Nothing is written to a brain here: the new HP is only returned.
 */
#include "base/Enum.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoDebugInfo.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoExtension.h"

namespace AILib {

namespace {

constexpr SovoFloat kOne = SovoFloat::FromRaw(SovoFloat::INT_SCALE);
constexpr int64_t kLevelDefence = 30;

}  // namespace

SovoFloat SovoUtility::AffinityFactor(eSovoAffinityRelation relation) {
  switch (relation) {
    case eSovoAffinityRelation::None:
      return SovoConstants::AFFINITY_NONE();
    case eSovoAffinityRelation::NoneWithAura:
      return SovoConstants::AFFINITY_NONE_AURA();
    case eSovoAffinityRelation::Same:
      return SovoConstants::AFFINITY_SAME();
    case eSovoAffinityRelation::SameWithAura:
      return SovoConstants::AFFINITY_SAME_AURA();
    case eSovoAffinityRelation::Advantage:
      return SovoConstants::AFFINITY_ADV();
    case eSovoAffinityRelation::AdvantageWithAura:
      return SovoConstants::AFFINITY_ADV_AURA();
    case eSovoAffinityRelation::Disadvantage:
      return SovoConstants::AFFINITY_DISADV();
    case eSovoAffinityRelation::DisadvantageWithAura:
      return SovoConstants::AFFINITY_DISADV_AURA();
  }
  // Reached only when the relation matches no case. No value is returned after this call, so the
  // function relies on Fail not coming back.
  SovoDebug::Fail("unknown affinity relation " + std::to_string(static_cast<int32_t>(relation)));
}

SovoFloat SovoUtility::HPFormula(SovoFloat hpBeforeDamage, SovoFloat criticalDmg, SovoFloat damageTakenScale,
                                 SovoFloat physicalDefense, SovoFloat magicalDefense, const CAmmoParam& param,
                                 int32_t attackerLevel) {
  const AmmoParam& hit = param.m_AmmoParam;
  // These factors apply to every element, True included, because they are multiplied in before the
  // element is looked at.
  SovoFloat damage = hit.m_BaseDamage * hit.m_BaseDamageScale;
  if (const auto action = SovoExtension::ActionParam(param))
    damage = damage * action->m_ATBActionParam.m_BasicActionParam.m_DamageScale;
  // The hit's direction does not enter: a hit in the back does no more.
  const SovoFloat scale = damageTakenScale * AffinityFactor(hit.m_affinityRelation);

  switch (hit.m_DamageElementType) {
    // True damage skips both the defence and the combined scale, so affinity and the target's
    // damage-taken scale have no effect on it.
    case eSovoDamageElementType::True:
      break;
    case eSovoDamageElementType::Physical:
    case eSovoDamageElementType::None: {
      // An element of None is not undefended: it is reduced by the magical defence.
      const SovoFloat defence =
          hit.m_DamageElementType == eSovoDamageElementType::Physical ? physicalDefense : magicalDefense;
      // The product is formed in 64 bits, so a large level cannot overflow it.
      const SovoFloat levelTerm(static_cast<float>(static_cast<int64_t>(attackerLevel) * kLevelDefence));
      // Defence removes the share defence / (defence + 30 * level). With defence 100 against level
      // 10 that is 100 / 400 = 0.25, so 200 damage becomes 150, and a scale of 1.2 then makes it
      // 180. With non-negative defence, a level of at least 1 keeps the divisor above zero.
      const SovoFloat share = defence / (defence + levelTerm);
      damage = damage * (kOne - share);
      damage = damage * scale;
      break;
    }
    case eSovoDamageElementType::Magical:
      SovoDebug::Fail("no magic");
  }

  switch (hit.m_DamageType) {
    // A zero set here stays zero, since the one-point minimum below applies only to damage above
    // zero.
    case eSovoDamageType::Shielded:
    case eSovoDamageType::Ignored:
      damage = SovoFloat::ZERO;
      break;
    // The critical factor multiplies damage already reduced by defence, and it applies to True
    // damage as well.
    case eSovoDamageType::Critical:
      damage = damage * criticalDmg;
      break;
    case eSovoDamageType::Blocked:
      damage = damage * SovoConstants::BLOCKED_DAMAGE_SCALE();
      break;
    case eSovoDamageType::Splash:
      damage = damage * SovoConstants::SPLASH_DAMAGE_SCALE();
      break;
    default:
      break;
  }
  // Any damage at all takes at least one point; a negative one heals.
  if (damage > SovoFloat::ZERO && damage < kOne) damage = kOne;
  // Prints the final damage, after the hit-type factor and the minimum, next to the inputs it came
  // from.
  if (SovoConstants::s_DebugPrint && SovoDebugInfo::Gathering()) {
    const auto action = SovoExtension::ActionParam(param);
    SovoDebugInfo::Print("=============================================== Info From HPFormula");
    SovoDebugInfo::Print("damage:" + SovoDebugInfo::Text(damage));
    if (action)
      SovoDebugInfo::Print("ActionId:" +
                           SovoDebugInfo::Text(action->m_ATBActionParam.m_BasicActionParam.m_ActionId));
    SovoDebugInfo::Print("magicalDefense" + SovoDebugInfo::Text(magicalDefense));
    SovoDebugInfo::Print("physicalDefense: " + SovoDebugInfo::Text(physicalDefense));
    if (action)
      SovoDebugInfo::Print("ActionDamageScale:" +
                           SovoDebugInfo::Text(action->m_ATBActionParam.m_BasicActionParam.m_DamageScale));
    SovoDebugInfo::Print("DamageDirection:" + base::EnumToString(hit.m_DamageDirection));
    SovoDebugInfo::Print("affinityRelation:" + base::EnumToString(hit.m_affinityRelation));
    SovoDebugInfo::Print("criticalDmg: " + SovoDebugInfo::Text(criticalDmg));
    SovoDebugInfo::Print("DamageType: " + base::EnumToString(hit.m_DamageType));
    SovoDebugInfo::Print("BaseDamage:" + SovoDebugInfo::Text(hit.m_BaseDamage));
    SovoDebugInfo::Print("BaseDamageScale:" + SovoDebugInfo::Text(hit.m_BaseDamageScale));
    SovoDebugInfo::Print("damageTakenScale:" + SovoDebugInfo::Text(damageTakenScale));
    SovoDebugInfo::Print("AttackIndex:" + SovoDebugInfo::Text(hit.m_AttackIndex));
  }
  // The result is not held at zero: 50 HP less 80 damage returns -30. Negative damage raises it,
  // with no cap at the maximum here.
  return hpBeforeDamage - damage;
}

}  // namespace AILib
