/*
 * Works out what a hit amounts to and carries out its consequences. An ammo parameter block
 * carries the result along: one method stamps the acting monster's attack settings on it, another
 * picks direction, damage type and affinity, and TakeDamage turns it into lost HP.
 * PlayDamageEffect expects the HP to be lowered already, then reports the change and queues a
 * flinch or a death. Combo-shield points are spent during hit resolution, so resolving a hit can
 * change the target before any damage is taken. PostUpdate is a separate path that feeds buildings
 * near a moving monster into their own TakeDamage.
 */
#include <array>

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/buff/SovoAIPassiveSkillBuffShields.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/grid/SovoLocationManager.h"
#include "simulation/math/SovoCell.h"
#include "simulation/task/SovoAITask_ATB.h"

// A battle monster's share of combat: classifying the hits it lands, taking the hits it receives, its
// combo-shield points, and knocking down city buildings it walks through.
namespace AILib {

namespace {

constexpr SovoFloat kBackstabScale = SovoFloat::FromRaw(4800);
// This limit and kSideDot are compared with the dot product of the target's facing and the shot's
// line of travel. Above kBackDot the hit comes from behind, between the two it is a side hit, and
// at or below kSideDot it is frontal.
constexpr SovoFloat kBackDot = SovoFloat::FromRaw(2800);
constexpr SovoFloat kSideDot = SovoFloat::FromRaw(-2000);
constexpr SovoFloat kHitChanceMax = SovoFloat::FromRaw(3600);
constexpr SovoFloat kReadinessBelowMax = SovoFloat::FromRaw(400);
constexpr SovoFloat kKnockDownDamage = SovoFloat::FromRaw(399996000);
// Counted in city cells to each side, so 2 covers a block of 5 by 5 cells around the monster.
constexpr int32_t kKnockDownReach = 2;
constexpr int32_t kAffinityKinds = 5;

// The difference is this monster's affinity minus the target's, so 1 against 2 gives -1 and
// Advantage, while 2 against 1 gives 1 and Disadvantage. Gaps beyond one fall to None. The aura
// flag leaves the relation as it is and selects its WithAura variant.
eSovoAffinityRelation Relation(int32_t difference, bool aura) {
  switch (difference) {
    case -1:
      return aura ? eSovoAffinityRelation::AdvantageWithAura : eSovoAffinityRelation::Advantage;
    case 0:
      return aura ? eSovoAffinityRelation::SameWithAura : eSovoAffinityRelation::Same;
    case 1:
      return aura ? eSovoAffinityRelation::DisadvantageWithAura : eSovoAffinityRelation::Disadvantage;
    default:
      return aura ? eSovoAffinityRelation::NoneWithAura : eSovoAffinityRelation::None;
  }
}

}  // namespace

// Base defense times the active and the passive buff multiplier. A negative product is raised to
// zero, so HPFormula never receives a negative defense from here.
SovoFloat SovoAIBrain_ATB_Monster::PhysicalDefense() const {
  const SovoFloat value = m_InputParam->m_InputParam.m_PhysicalDefense *
                          ActiveBuffValue(eSovoBuffCategory::PhysicalDefense) *
                          PassiveBuffValue(eSovoBuffCategory::PhysicalDefense);
  return value < SovoFloat::ZERO ? SovoFloat::ZERO : value;
}

// Clamped like PhysicalDefense. TakeDamage passes both values to HPFormula whatever the element of
// the hit.
SovoFloat SovoAIBrain_ATB_Monster::MagicalDefense() const {
  const SovoFloat value = m_InputParam->m_InputParam.m_MagicalDefense *
                          ActiveBuffValue(eSovoBuffCategory::MagicalDefense) *
                          PassiveBuffValue(eSovoBuffCategory::MagicalDefense);
  return value < SovoFloat::ZERO ? SovoFloat::ZERO : value;
}

// In hit resolution the striking monster's value is the numerator of the hit chance, and the
// target's value goes into the denominator.
SovoFloat SovoAIBrain_ATB_Monster::Agility() const {
  return m_InputParam->m_InputParam.m_Agility * ActiveBuffValue(eSovoBuffCategory::Agility) *
         PassiveBuffValue(eSovoBuffCategory::Agility);
}

// This monster supplies critical rate, agility and affinity, while attacker, when given, supplies
// side, position and base damage. The damage type starts as None and the first check that applies
// settles it: active combo shield, direction shield, distance shield, combo-shield points, splash,
// then the hit roll. Reordering the checks changes which shield answers a hit, and whether a point
// is spent on it.
void SovoAIBrain_ATB_Monster::FillAmmoParamInfoWhenApplyDamage(SovoAIBrain* attacker, SovoAIBrain* target,
                                                               CAmmoParam& ammoParam) {
  AmmoParam& ammo = ammoParam.m_AmmoParam;
  ammo.m_DamageType = eSovoDamageType::None;
  auto* targetMonster = dynamic_cast<SovoAIBrain_ATB_Monster*>(target);
  // A target of another kind takes a plain frontal hit: no spread, no shields, no dodge and no
  // random draw.
  if (target && (target->AIType() != eSovoAIType::ATBMonster || !targetMonster)) {
    ammo.m_DamageType = eSovoDamageType::Normal;
    ammo.m_DamageDirection = eDamageDirection::Face;
  } else if (targetMonster) {
    SovoAIRandom& random = Context().SovoAIRandomInstance();
    const SovoFloat critical = CriticalRate();
    const SovoFloat ownAgility = Agility();
    const SovoFloat targetAgility = targetMonster->Agility();
    const SovoFloat spread = SovoConstants::DAMAGE_RANDOM();
    // The roll is a percentage either way: 5 scales the damage by 1.05 and -5 by 0.95. The hit and
    // critical rolls below use the same generator, so moving a draw shifts the numbers the others
    // get.
    const SovoFloat rnd = random.Float(SovoFloat::ZERO - spread, spread);
    ammo.m_BaseDamageScale = ammo.m_BaseDamageScale * ((SovoFloat(100.0f) + rnd) / SovoFloat(100.0f));
    SovoVector2 v = target->Position() - ammo.m_AmmoSourcePos;
    // A shot from exactly the target's position has no direction to normalize, so the ammo keeps
    // the direction it already had and gets no backstab bonus.
    if (v.sqrMagnitude() > SovoFloat::ZERO) {
      v = v.normalized();
      const SovoFloat dot = SovoVector2::Dot(target->Direction(), v);
      // v runs from the source to the target, so a large dot product means the target faces away
      // from the shot. Facing (1, 0) with a shot travelling along (1, 0) gives 1, a hit in the
      // back.
      if (dot > kBackDot) {
        ammo.m_DamageDirection = eDamageDirection::Back;
        ammo.m_BaseDamageScale = ammo.m_BaseDamageScale * kBackstabScale;
      } else if (dot > kSideDot) {
        ammo.m_DamageDirection = SovoVector2::Cross(target->Direction(), v) > SovoFloat::ZERO
                                     ? eDamageDirection::LeftSide
                                     : eDamageDirection::RightSide;
      } else {
        ammo.m_DamageDirection = eDamageDirection::Face;
      }
    }
    const bool isSkill = ammo.m_ActionParamObj && ammo.m_ActionParamObj->m_ATBActionParam.IsSkill();
    // The active combo shield cancels plain attacks outright, without spending a point. Skills
    // pass this check and go on to the ones below.
    if (!isSkill &&
        SovoAIBuffUtility::GetSkillBuff(*targetMonster->BuffList(), eSovoBuffCategory::ComboShield,
                                        eSovoBuffType::ActiveSkillBuff))
      ammo.m_DamageType = eSovoDamageType::Ignored;
    const SovoAIBrain& striker = attacker ? *attacker : *this;
    // Direction and distance shields answer hits from the other side alone; the combo-shield
    // points further down do not look at sides.
    const bool opponents = striker.Defense() != target->Defense();
    if (ammo.m_DamageType == eSovoDamageType::None && opponents) {
      const auto* guard = dynamic_cast<const SovoAIPassiveSkillBuff_DirectionShield*>(
          SovoAIBuffUtility::GetSkillBuff(*target->BuffList(), eSovoBuffCategory::DirectionShield,
                                          eSovoBuffType::PassiveSkillBuff)
              .get());
      if (guard && guard->Shielded(ammo.m_DamageDirection)) ammo.m_DamageType = eSovoDamageType::Shielded;
    }
    if (ammo.m_DamageType == eSovoDamageType::None && opponents) {
      const auto* distance = dynamic_cast<const SovoAIPassiveSkillBuff_DistanceShield*>(
          SovoAIBuffUtility::GetSkillBuff(*target->BuffList(), eSovoBuffCategory::DistanceShield,
                                          eSovoBuffType::PassiveSkillBuff)
              .get());
      const SovoFloat radius = distance ? distance->Radius() : SovoFloat::ZERO;
      // Shields against strikers beyond the radius. With radius 3, a distance of 4 compares 16
      // with 9 and is shielded, while a distance of exactly 3 gets through.
      if (distance &&
          (target->BattleGridPosition() - striker.BattleGridPosition()).sqrMagnitude() > radius * radius)
        ammo.m_DamageType = eSovoDamageType::Shielded;
    }
    // Each hit that gets this far costs one point and is absorbed whole, so 3 points stop three
    // hits. Skills are absorbed as well.
    if (ammo.m_DamageType == eSovoDamageType::None && targetMonster->m_ComboShieldPoint > SovoFloat::ZERO) {
      ammo.m_DamageType = eSovoDamageType::Shielded;
      targetMonster->SetComboShieldPoint(targetMonster->m_ComboShieldPoint - SovoFloat(1.0f));
    }
    const auto* attackerMonster = dynamic_cast<const SovoAIBrain_ATB_Monster*>(attacker);
    // Splash is settled before the hit roll, so it can be neither blocked nor critical.
    if (ammo.m_DamageType == eSovoDamageType::None && attackerMonster &&
        attackerMonster->AIClass() == static_cast<int32_t>(eSovoATBMonsterClass::Mage) &&
        ammo.m_AmmoType == eSovoAmmoType::SubAmmo)
      ammo.m_DamageType = eSovoDamageType::Splash;
    if (ammo.m_DamageType == eSovoDamageType::None) {
      const SovoFloat r = random.Float(SovoFloat::ZERO, SovoFloat(1.0f));
      // Each target level counts as two points of agility. Agility 30 against agility 40 at level
      // 10 gives 30 / (40 + 20) = 0.5, before the cap.
      const SovoFloat guard = targetAgility + SovoWhole(2 * target->Level());
      // A target with no agility and no level cannot dodge.
      const SovoFloat hit =
          guard == SovoFloat::ZERO ? kHitChanceMax : SovoFloat::Min(ownAgility / guard, kHitChanceMax);
      const eDamageDirection dir = ammo.m_DamageDirection;
      // A failed roll blocks a frontal hit but not one from the side or back. The critical roll is
      // drawn only for hits that land.
      if (r <= hit || dir == eDamageDirection::LeftSide || dir == eDamageDirection::RightSide ||
          dir == eDamageDirection::Back) {
        const SovoFloat r2 = random.Float(SovoFloat::ZERO, SovoFloat(1.0f));
        ammo.m_DamageType = r2 <= critical ? eSovoDamageType::Critical : eSovoDamageType::Normal;
      } else {
        ammo.m_DamageType = eSovoDamageType::Blocked;
      }
    }
    // Affinities are compared modulo five, so 7 and 2 count as the same kind. For 6 against 2 the
    // remainders are 1 and 2, and the difference of -1 is an advantage.
    const int32_t difference =
        static_cast<int32_t>(m_InputParam->m_InputParam.m_Affinity) % kAffinityKinds -
        static_cast<int32_t>(target->InputParam()->m_InputParam.m_Affinity) % kAffinityKinds;
    const bool aura = SovoAIBuffUtility::GetSkillBuff(*target->BuffList(), eSovoBuffCategory::ElementAura,
                                                      eSovoBuffType::PassiveSkillBuff) != nullptr;
    ammo.m_affinityRelation = Relation(difference, aura);
  }
  // Applies to every kind of target. Without an attacker the ammo keeps the base damage it came
  // with.
  if (attacker) ammo.m_BaseDamage = attacker->AttackDamage();
}

// Without an attacker the formula gets a critical factor of 1 and level 0.
void SovoAIBrain_ATB_Monster::TakeDamage(CAmmoParam& param, SovoAIBrain* attacker) {
  const SovoFloat hpBefore = m_HP;
  const SovoFloat criticalDmg = attacker ? attacker->CriticalDmg() : SovoFloat(1.0f);
  m_HP = SovoUtility::HPFormula(m_HP, criticalDmg, DamageTakenScale(param.m_AmmoParam.m_DamageElementType),
                                PhysicalDefense(), MagicalDefense(), param, attacker ? attacker->Level() : 0);
  const bool isSkill =
      param.m_AmmoParam.m_ActionParamObj && param.m_AmmoParam.m_ActionParamObj->m_ATBActionParam.IsSkill();
  // The combo event needs a plain attack that really lowered HP, so a hit that cost nothing does
  // not raise it.
  if (attacker && attacker->AIType() == eSovoAIType::ATBMonster && hpBefore > m_HP && !isSkill)
    attacker->HandleEvent(eGameEvent::I_Combo_Attacked_Enemy_Monster);
}

void SovoAIBrain_ATB_Monster::PlayDamageEffect(SovoFloat hpBeforeDamage, const CAmmoParam* param,
                                               SovoAIBrain* attacker, bool interrupt) {
  if (m_HpChangeHandler) {
    AmmoParam report;
    // Damage that came without ammo is still reported, with a blank parameter block naming just
    // the agents involved.
    if (param) {
      report = param->m_AmmoParam;
    } else {
      if (attacker) report.m_SourceAgent = attacker->AgentObject();
      report.m_TargetAgent = m_AgentObject;
    }
    m_HpChangeHandler->CallDelegate(hpBeforeDamage, m_HP, MaxHP(), report, interrupt);
  }
  // Death is handled first and returns, so a dying monster never also queues the survivor's flinch
  // or loses readiness below.
  if (m_HP <= SovoFloat::ZERO) {
    auto die = std::make_shared<SovoAITask_Die>(*this, eTaskSource::FromPipeline, attacker);
    if (interrupt) {
      // The flinch plays first; the death follows it.
      auto hit = std::make_shared<SovoAITask_ATB_Being_Hit>(*this, eTaskSource::FromPipeline);
      hit->SetNextTask(die);
      PushTask(hit);
    } else {
      PushTask(die);
    }
    if (IsMine()) SetEndTaskFlag();
    return;
  }
  if (interrupt && m_HP < hpBeforeDamage) {
    PushTask(std::make_shared<SovoAITask_ATB_Being_Hit>(*this, eTaskSource::FromPipeline));
    // A full readiness bar is pushed just under the maximum, so the interrupted monster has to
    // fill it again. A bar that was not yet full is left alone.
    if (m_ActionReadinessPoint >= SovoConstants::ACTION_READINESS_MAX_VALUE)
      m_ActionReadinessPoint = SovoConstants::ACTION_READINESS_MAX_VALUE - kReadinessBelowMax;
    if (IsMine()) SetEndTaskFlag();
  }
}

// Raises the maximum when needed but never lowers it: with a maximum of 3, setting 5 makes both 5,
// and setting 2 later leaves the maximum at 5. The buff and the handler are told before the member
// is written, so code they run still finds the old value in it.
void SovoAIBrain_ATB_Monster::SetComboShieldPoint(SovoFloat value) {
  if (m_MaxComboShieldPoint <= value) m_MaxComboShieldPoint = value;
  if (value == m_ComboShieldPoint) return;
  const SovoFloat old = m_ComboShieldPoint;
  // The passive shield hears of losses only, whereas the handler below hears of gains too.
  if (value < old) {
    const std::shared_ptr<SovoAIBuff> shield = SovoAIBuffUtility::GetSkillBuff(
        *m_BuffList, eSovoBuffCategory::ComboShield, eSovoBuffType::PassiveSkillBuff);
    if (auto* passive = dynamic_cast<SovoAIPassiveSkillBuff_ComboShield*>(shield.get()))
      passive->OnComboShieldPointDecrease(old, value, m_MaxComboShieldPoint);
  }
  if (m_ComboShieldPointChangeHandler)
    m_ComboShieldPointChangeHandler->CallDelegate(old, value, m_MaxComboShieldPoint);
  m_ComboShieldPoint = value;
}

// A value below the current maximum is ignored.
void SovoAIBrain_ATB_Monster::SetMaxComboShieldPoint(SovoFloat value) {
  if (m_MaxComboShieldPoint <= value) m_MaxComboShieldPoint = value;
}

void SovoAIBrain_ATB_Monster::PushBuff(std::shared_ptr<SovoAIBuff> newBuff) {
  SovoAIBrain_ATB::PushBuff(newBuff);
  auto* turnBased = dynamic_cast<SovoAIActiveSkillBuff_TurnBased*>(newBuff.get());
  // Turns are counted from the moment the buff is pushed, even if the object had a count before.
  if (turnBased) turnBased->SetTurnsCount(0);
  // Categories are tested as bits, so a buff carrying any one of the three damage-over-time flags
  // gets the damage step.
  const int64_t dot = static_cast<int64_t>(eSovoBuffCategory::DOTPhysical) |
                      static_cast<int64_t>(eSovoBuffCategory::DOTMagical) |
                      static_cast<int64_t>(eSovoBuffCategory::DOTTrue);
  if (!newBuff || (static_cast<int64_t>(newBuff->BuffCategory()) & dot) == 0) return;
  const auto step = [](SovoAIActiveSkillBuff& buff) { SovoAIBuffUtility::TakeDotDamage(buff); };
  // The kind of buff decides the rhythm: time-based buffs deal damage at their update interval,
  // turn-based ones when their turn count rises.
  if (auto* timeBased = dynamic_cast<SovoAIActiveSkillBuff_TimeBased*>(newBuff.get()))
    timeBased->SetUpdateInvervalCallBack(step);
  else if (turnBased)
    turnBased->SetTurnIncreaseCallBack(step);
}

// An id that yields no buff is skipped without an error.
void SovoAIBrain_ATB_Monster::PushPassiveSkillBuff(const TCPassiveInfo& tcInfo) {
  const std::shared_ptr<SovoAIPassiveSkillBuff> buff = SovoAIBuffUtility::GeneratePassiveSkillBuff(
      this, tcInfo.m_Id, tcInfo.m_Value, tcInfo.m_Param1, tcInfo.m_Param2, tcInfo.m_Param3, tcInfo.m_Param4);
  if (buff) PushBuff(buff);
}

void SovoAIBrain_ATB_Monster::FillAmmoParamInfoWhenCreate(SovoAIBrain* target, CAmmoParam& ammoParam) {
  SovoAIBrain_ATB::FillAmmoParamInfoWhenCreate(target, ammoParam);
  AmmoParam& ammo = ammoParam.m_AmmoParam;
  const bool isSkill = ammo.m_ActionParamObj && ammo.m_ActionParamObj->m_ATBActionParam.IsSkill();
  // The base class fills the block first; a plain attack then overwrites these fields with the
  // monster's own settings, while a skill keeps what the base class set.
  if (!isSkill) {
    ammo.m_AmmoType = AmmoType();
    ammo.m_AmmoConfig = AmmoConfig();
    ammo.m_Width = AmmoAngle();
    ammo.m_Angle = AmmoAngle();
    ammo.m_Duration = AmmoSpeed();
    ammo.m_Speed = AmmoSpeed();
    ammo.m_EaseType = AmmoEaseType();
  }
  const std::shared_ptr<CATBActionParam> first = GetCurActionParam(0);
  ammo.m_FirstActionId = first ? first->m_ATBActionParam.m_BasicActionParam.m_ActionId : 0;
}

// Does nothing while the monster stands still or its time scale is zero. In the frozen case the
// last position is not updated, so a move made meanwhile is still noticed afterwards.
void SovoAIBrain_ATB_Monster::PostUpdate() {
  if (m_TimeScale <= SovoFloat::ZERO || Position() == m_LastPosition) return;
  SovoLocationManager& locations = Context().SovoLocationManagerInstance();
  // A map without buildings or walls has nothing to knock down.
  if (locations.Empty()) {
    m_LastPosition = Position();
    return;
  }
  const SovoVector2 city = SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(Position());
  // The city cells within reach: a cell's column depends on its x step alone and its row on its z step, so
  // each is rounded once rather than once a cell.
  constexpr int32_t kSpan = 2 * kKnockDownReach + 1;
  std::array<int32_t, kSpan> columns{};
  std::array<int32_t, kSpan> rows{};
  for (int32_t d = -kKnockDownReach; d <= kKnockDownReach; ++d) {
    columns[static_cast<size_t>(d + kKnockDownReach)] = SovoFloat::Round(city.x + SovoWhole(d));
    rows[static_cast<size_t>(d + kKnockDownReach)] = SovoFloat::Round(city.z + SovoWhole(d));
  }
  for (int32_t dx = -kKnockDownReach; dx <= kKnockDownReach; ++dx) {
    for (int32_t dz = -kKnockDownReach; dz <= kKnockDownReach; ++dz) {
      const auto* brains = locations.GetBuilding(columns[static_cast<size_t>(dx + kKnockDownReach)],
                                                 rows[static_cast<size_t>(dz + kKnockDownReach)]);
      if (!brains) continue;
      // Knocking one down may record more: walk a copy.
      const std::vector<SovoAIBrain*> standing = *brains;
      for (SovoAIBrain* brain : standing) {
        // Destroyed is asked again for each entry, so a building already felled in an earlier cell
        // or by an earlier blow is not struck twice. Walls and other kinds are left standing.
        if (!brain->Destroyed() && brain->AIType() == eSovoAIType::Building) DestroyBuilding(*brain);
      }
    }
  }
  m_LastPosition = Position();
}

// Fells the building through its own TakeDamage, with this monster as the attacker, rather than
// removing it directly. It is unpaused before the blow lands.
void SovoAIBrain_ATB_Monster::DestroyBuilding(SovoAIBrain& building) {
  building.SetAIPaused(false);
  CAmmoParam blow;
  AmmoParam& ammo = blow.m_AmmoParam;
  ammo.m_AmmoType = eSovoAmmoType::Melee;
  ammo.m_DamageType = eSovoDamageType::None;
  ammo.m_BaseDamageScale = SovoFloat(1.0f);
  ammo.m_BaseDamage = kKnockDownDamage;
  ammo.m_DamageElementType = eSovoDamageElementType::True;
  ammo.m_SourceAgent = m_AgentObject;
  ammo.m_TargetAgent = building.AgentObject();
  building.TakeDamage(blow, this);
}

}  // namespace AILib
