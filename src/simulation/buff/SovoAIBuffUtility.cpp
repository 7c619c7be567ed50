/*
 * Combines, admits and removes the buffs in a brain's list, and turns damage-over-time buffs into
 * hits. A table gives each category an initial value and two stacking rules, one for active and
 * one for passive buffs. Value look-ups fold the list by those rules, and PushBuffToList reads the
 * same table to find which running buffs a newcomer displaces. Categories, kinds and effects are
 * bit masks, so they are matched with a bitwise and. Stopping a buff can change the list it sits
 * in, which is why the loops that stop a list's buffs walk a copy.
 */
#include "simulation/buff/SovoAIBuffUtility.h"

#include <array>
#include <bit>
#include <map>
#include <mutex>

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

namespace {

// The side is judged by comparing the caster's Defense() with the carrier's. RemoveAllEnemyBuff
// and AnyEnemyBuff share this test, so the second returns true exactly when the first would find
// something to stop.
bool EnemyActive(const SovoAIBuff& buff, const SovoAIBrain& carrier) {
  return buff.IsActive() && buff.Enabled() && buff.Caster()->Defense() != carrier.Defense();
}

int64_t Bits(eSovoBuffCategory category) {
  return static_cast<int64_t>(category);
}
int32_t Bits(eSovoBuffType type) {
  return static_cast<int32_t>(type);
}
int32_t Bits(eSovoBuffEffect effect) {
  return static_cast<int32_t>(effect);
}

SovoFloat Magnitude(SovoFloat value) {
  return value < SovoFloat::ZERO ? -value : value;
}

bool IsDotBit(int64_t bit) {
  return bit == Bits(eSovoBuffCategory::DOTPhysical) || bit == Bits(eSovoBuffCategory::DOTMagical) ||
         bit == Bits(eSovoBuffCategory::DOTTrue);
}

using CategoryTable = std::map<int64_t, BuffCategoryInfo>;

std::once_flag g_TableOnce;

CategoryTable BuildTable() {
  using S = eSovoBuffCategoryStackType;
  using C = eSovoBuffCategory;
  const SovoFloat one(1.0f);
  const SovoFloat zero = SovoFloat::ZERO;
  CategoryTable table;
  const auto put = [&](C category, S active, S passive, SovoFloat init) {
    table[Bits(category)] = BuffCategoryInfo{active, passive, init};
  };
  put(C::MoveSpeed, S::Biggest, S::Stack, one);
  put(C::AttackDamage, S::Biggest, S::Stack, one);
  put(C::ARSpeed, S::Biggest, S::Stack, one);
  put(C::PhysicalDamageTaken, S::Smallest, S::Stack, one);
  put(C::MagicalDamageTaken, S::Smallest, S::Stack, one);
  put(C::NotUsed, S::Override, S::Override, zero);
  put(C::APBoost, S::Biggest, S::Stack, one);
  put(C::Stunned, S::Biggest, S::Increment, zero);
  put(C::DOTPhysical, S::Increment, S::Increment, zero);
  put(C::DOTMagical, S::Increment, S::Increment, zero);
  put(C::DOTTrue, S::Increment, S::Increment, zero);
  put(C::PhysicalDefense, S::Biggest, S::Stack, one);
  put(C::MagicalDefense, S::Biggest, S::Stack, one);
  put(C::DamageReturn, S::Biggest, S::Increment, zero);
  put(C::Agility, S::Biggest, S::Stack, one);
  put(C::Critical, S::Biggest, S::Stack, one);
  put(C::DirectionShield, S::Biggest, S::Stack, one);
  put(C::DistanceShield, S::Biggest, S::Stack, one);
  put(C::ElementAura, S::Biggest, S::Stack, one);
  put(C::ComboShield, S::Biggest, S::Stack, one);
  return table;
}

// The argument may be a query mask as well as a single buff's kind. A mask that shares a bit with
// ActiveSkillBuff gets the active rule, even if it covers passive buffs too.
eSovoBuffCategoryStackType RuleFor(const BuffCategoryInfo& info, eSovoBuffType buffType) {
  return (Bits(buffType) & Bits(eSovoBuffType::ActiveSkillBuff)) != 0 ? info.m_StackTypeForActive
                                                                      : info.m_StackTypeForPassive;
}

// Takes a category bit away from a buff, stopping the buff once it has none left.
void RemoveCategory(SovoAIBuff& buff, int64_t bit) {
  if ((Bits(buff.BuffCategory()) & bit) == 0) return;
  // Categories of 12 without bit 4 leave 8, and the buff runs on; categories of 4 without bit 4
  // leave 0, and the buff stops. The new mask is stored before Stop(), so the snapshot an active
  // buff sends from there already shows category 0.
  const int64_t left = Bits(buff.BuffCategory()) & ~bit;
  buff.SetBuffCategory(static_cast<eSovoBuffCategory>(left));
  if (left == 0) buff.Stop();
}

}  // namespace

std::map<int64_t, BuffCategoryInfo>* SovoAIBuffUtility::m_BuffCategoryInfoTable = nullptr;

void SovoAIBuffUtility::InitBuffCategoryInfoTable() {
  // Built and checked once: every look-up of a buff value comes through here.
  std::call_once(g_TableOnce, [] { m_BuffCategoryInfoTable = new CategoryTable(BuildTable()); });
  // The walk over the table runs once, in the initializer of a static; later calls only assert its
  // stored result. It doubles the bit from _Smallest to _Biggest, so a category added in that
  // range without its own put() in BuildTable is caught here.
  static const bool s_Complete = [] {
    for (int64_t bit = Bits(eSovoBuffCategory::_Smallest); bit <= Bits(eSovoBuffCategory::_Biggest); bit *= 2)
      if (!m_BuffCategoryInfoTable->contains(bit)) return false;
    return true;
  }();
  SovoDebug::Assert(s_Complete, "buffCategory table");
}

const BuffCategoryInfo& SovoAIBuffUtility::GetBuffCategoryInfo(eSovoBuffCategory category) {
  // Each category is one bit, and a buff's value looks its category up several times a tick: the table's
  // entries by bit position, taken once the table is made (it is never changed after).
  static const std::array<const BuffCategoryInfo*, 64> s_ByBit = [] {
    InitBuffCategoryInfoTable();
    std::array<const BuffCategoryInfo*, 64> byBit{};
    // Keeping the addresses is sound because std::map does not move its nodes. A key of 8 lands in
    // slot 3, its count of trailing zeros; slots without a category stay null.
    for (const auto& [bits, info] : *m_BuffCategoryInfoTable) {
      const auto bit = static_cast<uint64_t>(bits);
      if (std::has_single_bit(bit)) byBit[static_cast<size_t>(std::countr_zero(bit))] = &info;
    }
    return byBit;
  }();
  const auto bit = static_cast<uint64_t>(Bits(category));
  // A single bit, tested without a population count (a library call on the build's baseline processor).
  if (bit != 0 && (bit & (bit - 1)) == 0) {
    if (const BuffCategoryInfo* info = s_ByBit[static_cast<size_t>(std::countr_zero(bit))]) return *info;
  }
  // Reached for zero, for a combination of bits, or for a bit with no slot. The table is keyed by
  // single categories, so a mask such as 4|8 finds no entry and trips the assertion; callers with
  // several categories have to ask for them one at a time.
  InitBuffCategoryInfoTable();
  auto found = m_BuffCategoryInfoTable->find(Bits(category));
  SovoDebug::Assert(found != m_BuffCategoryInfoTable->end(), "buffCategory table");
  return found->second;
}

// Folds the values of the enabled buffs that match both masks into one number. The category has to
// be a single one, because it also selects the table entry; the kind may be a wider mask.
SovoFloat SovoAIBuffUtility::GetSkillBuffValue(const SovoAIBuffList& buffList, eSovoBuffCategory category,
                                               eSovoBuffType buffType) {
  const BuffCategoryInfo& info = GetBuffCategoryInfo(category);
  const eSovoBuffCategoryStackType rule = RuleFor(info, buffType);
  SovoFloat value = info.m_InitValue;
  bool taken = false;
  // The buff's kind is a field, its category and whether it is enabled are asked of it: the cheap test first.
  for (const std::shared_ptr<SovoAIBuff>& buff : buffList) {
    if (!buff || (Bits(buff->BuffType()) & Bits(buffType)) == 0 ||
        (Bits(buff->BuffCategory()) & Bits(category)) == 0 || !buff->Enabled())
      continue;
    const SovoFloat v = buff->GetValue(category);
    // The first match replaces the initial value instead of being combined with it, so the initial
    // value is returned only when nothing matches. With Smallest, a lone buff of 1.3 therefore
    // gives 1.3 and not the initial 1.
    if (!taken) {
      value = v;
      taken = true;
      if (rule == eSovoBuffCategoryStackType::Override || rule == eSovoBuffCategoryStackType::Latest) break;
      continue;
    }
    switch (rule) {
      case eSovoBuffCategoryStackType::Stack:
        value = value * v;
        break;
      case eSovoBuffCategoryStackType::Biggest:
        // Compared by size without sign, but stored with it: -0.4 wins over 0.3 and stays
        // negative. On a tie the earlier buff's value is kept.
        if (Magnitude(value) < Magnitude(v)) value = v;
        break;
      case eSovoBuffCategoryStackType::Smallest:
        if (Magnitude(value) > Magnitude(v)) value = v;
        break;
      case eSovoBuffCategoryStackType::Increment:
        value = value + v;
        break;
      default:
        break;
    }
  }
  return value;
}

namespace {

// Returns the address of the list's own entry, which spares HasSkillBuff a shared_ptr copy. The
// pointer holds only while the list is unchanged, so GetSkillBuff copies the entry before handing
// it out.
const std::shared_ptr<SovoAIBuff>* FindSkillBuff(const SovoAIBuffList& buffList, eSovoBuffCategory category,
                                                 eSovoBuffType buffType) {
  for (const std::shared_ptr<SovoAIBuff>& buff : buffList) {
    if (buff && (Bits(buff->BuffType()) & Bits(buffType)) != 0 &&
        (Bits(buff->BuffCategory()) & Bits(category)) != 0 && buff->Enabled())
      return &buff;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<SovoAIBuff> SovoAIBuffUtility::GetSkillBuff(const SovoAIBuffList& buffList,
                                                            eSovoBuffCategory category,
                                                            eSovoBuffType buffType) {
  const std::shared_ptr<SovoAIBuff>* found = FindSkillBuff(buffList, category, buffType);
  return found ? *found : nullptr;
}

bool SovoAIBuffUtility::HasSkillBuff(const SovoAIBuffList& buffList, eSovoBuffCategory category,
                                     eSovoBuffType buffType) {
  return FindSkillBuff(buffList, category, buffType) != nullptr;
}

// Merges the masks of the passive buffs into one. A buff is then refused if it shares even a
// single effect bit with the result.
eSovoBuffEffect SovoAIBuffUtility::GetBuffEffectToImmune(const SovoAIBuffList& buffList) {
  int32_t immune = 0;
  for (const std::shared_ptr<SovoAIBuff>& buff : buffList) {
    if (buff && buff->IsPassive()) immune |= Bits(buff->BuffEffectToImmune());
  }
  return static_cast<eSovoBuffEffect>(immune);
}

// Returns false, with the list untouched, for a null buff or one whose effect the carrier is
// immune to. Otherwise it first clears what the new buff displaces and then appends it.
bool SovoAIBuffUtility::PushBuffToList(const std::shared_ptr<SovoAIBuff>& buff, SovoAIBuffList& buffList) {
  if (!buff) return false;
  // Only logs; the buff is still handled. Stopped buffs that have not been trimmed yet count
  // towards the size.
  if (buffList.size() > 30) SovoDebug::LogError("too many buff!!");
  // Must stay ahead of the loops below: a refused buff would otherwise already have stopped
  // others.
  if ((Bits(buff->BuffEffect()) & Bits(GetBuffEffectToImmune(buffList))) != 0) return false;
  // Stopping a buff tells the host, which may act on the list: walk a copy.
  const SovoAIBuffList held = buffList;
  // The match is on id alone, whoever the caster is, so the newcomer takes the place of the
  // running buff.
  if (buff->Unique()) {
    for (const std::shared_ptr<SovoAIBuff>& other : held) {
      if (other && other->Enabled() && other->BuffId() == buff->BuffId()) other->Stop();
    }
  }
  const int64_t categories = Bits(buff->BuffCategory());
  for (int64_t bit = Bits(eSovoBuffCategory::_Smallest); bit <= Bits(eSovoBuffCategory::_Biggest); bit *= 2) {
    if ((categories & bit) == 0) continue;
    const auto category = static_cast<eSovoBuffCategory>(bit);
    const BuffCategoryInfo& info = GetBuffCategoryInfo(category);
    // The older buff loses just this category and only if it is of a kind the new buff shares; its
    // other categories run on.
    if (RuleFor(info, buff->BuffType()) == eSovoBuffCategoryStackType::Override) {
      for (const std::shared_ptr<SovoAIBuff>& other : held) {
        if (other && other->Enabled() && (Bits(other->BuffCategory()) & bit) != 0 &&
            (Bits(other->BuffType()) & Bits(buff->BuffType())) != 0)
          RemoveCategory(*other, bit);
      }
    }
    // Damage over time is left out because its values are meant to add up, and passive buffs
    // cancel nothing.
    if (buff->IsActive() && !IsDotBit(bit)) {
      // Opposite effects cancel: the running buff on the other side of the initial value loses the category.
      const SovoFloat newSide = info.m_InitValue - buff->GetValue(category);
      for (const std::shared_ptr<SovoAIBuff>& other : held) {
        if (!other || !other->Enabled() || !other->IsActive()) continue;
        // The product is negative only when the values lie on opposite sides of the initial value.
        // For a start of 1, a new 0.5 gives 0.5 and a running 1.3 gives -0.3, so the product is
        // -0.15 and the older buff loses the category. A value equal to the initial one gives 0
        // and cancels nothing. Buffs that lack the category may get this far, but RemoveCategory
        // ignores them.
        if (newSide * (info.m_InitValue - other->GetValue(category)) < SovoFloat::ZERO)
          RemoveCategory(*other, bit);
      }
    }
  }
  // Added to the live list, not the copy, and only now, so the loops above could not have stopped
  // the new buff itself.
  buffList.push_back(buff);
  return true;
}

void SovoAIBuffUtility::TakeDotDamage(SovoAIActiveSkillBuff& buff) {
  SovoAIBrain* carrier = buff.Carrier();
  SovoAIBrain* caster = buff.Caster();
  if (!carrier || !caster) return;
  // HP and attack are read once before the steps: the attack value stays the same for each
  // element, and the HP serves to measure the total loss afterwards.
  const SovoFloat hpBefore = carrier->HP();
  const SovoFloat attack = carrier->AttackDamage();
  const int64_t categories = Bits(buff.BuffCategory());
  const struct {
    eSovoBuffCategory category;
    eSovoDamageElementType element;
  } steps[] = {{eSovoBuffCategory::DOTPhysical, eSovoDamageElementType::Physical},
               {eSovoBuffCategory::DOTMagical, eSovoDamageElementType::Magical},
               {eSovoBuffCategory::DOTTrue, eSovoDamageElementType::True}};
  for (const auto& step : steps) {
    if ((categories & Bits(step.category)) == 0) continue;
    const SovoFloat amount = buff.GetValue(step.category) * attack;
    if (amount != SovoFloat::ZERO) TakeDotDamage(amount, caster, carrier, step.element);
    SovoDebug::Assert(step.category != eSovoBuffCategory::DOTMagical, "no magic");
  }
  const SovoFloat lifeSteal = buff.InputParam().m_DOTLifeStealScale;
  if (lifeSteal > SovoFloat::ZERO) {
    // Life steal is based on the HP really lost, not on the amounts requested. If the carrier
    // drops from 100 to 20 with a scale of 0.25, the loss is 80 and the caster is dealt -20, which
    // relies on negative damage raising HP.
    const SovoFloat lost = hpBefore - carrier->HP();
    if (lost > SovoFloat::ZERO && caster->HP() > SovoFloat::ZERO) {
      TakeDotDamage(-(lost * lifeSteal), caster, caster, eSovoDamageElementType::True);
      const SovoFloat maxHp = caster->InputParam()->m_InputParam.m_MaxHP;
      // The call above has already capped HP at MaxHP(); this also holds it to the maximum in the
      // caster's input parameters.
      if (caster->HP() > maxHp) caster->SetHP(maxHp);
    }
  }
}

// Builds a melee-type hit marked as DOT, with both scales at 1 so that they leave the amount as it
// is, and then handles the outcome itself: death, HP above the maximum, or a visible hit. A null
// caster leaves the source agent unset.
void SovoAIBuffUtility::TakeDotDamage(SovoFloat dotDamage, SovoAIBrain* caster, SovoAIBrain* damageTaker,
                                      eSovoDamageElementType elementType) {
  if (!damageTaker) return;
  CAmmoParam param;
  AmmoParam& ammo = param.m_AmmoParam;
  ammo.m_AmmoType = eSovoAmmoType::Melee;
  ammo.m_DamageType = eSovoDamageType::DOT;
  if (caster) ammo.m_SourceAgent = caster->AgentObject();
  ammo.m_TargetAgent = damageTaker->AgentObject();
  ammo.m_BaseDamage = dotDamage;
  ammo.m_BaseDamageScale = SovoFloat(1.0f);
  ammo.m_DamageElementType = elementType;
  ATBActionParam action{};
  action.m_BasicActionParam.m_DamageScale = SovoFloat(1.0f);
  ammo.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
  ammo.m_ActionParamObj->m_UpdateAICountToReach = 1;

  const SovoFloat hpBefore = damageTaker->HP();
  damageTaker->TakeDamage(param, caster);
  SovoContext& context = damageTaker->Context();
  if (damageTaker->HP() <= SovoFloat::ZERO) {
    SovoAIFlowManager& referee = context.SovoAIFlowManagerInstance();
    // When the referee reports true here, the taker is put back to 1 HP and the function returns,
    // so no death task is pushed and no position change is started.
    if (referee.AllMonsterKilled(!damageTaker->Defense())) {
      damageTaker->SetHP(SovoFloat(1.0f));
      return;
    }
    damageTaker->PushTask(std::make_shared<SovoAITask_Die>(*damageTaker, eTaskSource::FromPipeline, caster));
    if (damageTaker->IsMine()) damageTaker->SetEndTaskFlag();
    referee.SetPositionProgression();
    // The offsets are compared after SetPositionProgression() has run. Only if they differ is the
    // taker added as a supporting actor and the battle paused for the interlude.
    if (referee.LastPositionProgressionOffset() != referee.PositionProgressionOffset()) {
      SovoATBManager& battle = context.SovoATBManagerInstance();
      battle.CinematicsManager().AddSupportingActor(damageTaker);
      battle.Pause(caster, eATBInterludeType::PositionProgression);
    }
  } else if (damageTaker->HP() > damageTaker->MaxHP()) {
    // Reached when a negative amount has healed the taker past its maximum.
    damageTaker->SetHP(damageTaker->MaxHP());
  } else if (damageTaker->HP() < hpBefore) {
    // Only a drop in HP that the taker survives plays the effect, and only on monsters; a heal or
    // a hit without loss shows nothing.
    if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(damageTaker))
      monster->PlayDamageEffect(hpBefore, &param, caster, false);
  }
}

void SovoAIBuffUtility::HandleEvent(eGameEvent e, const SovoAIBuffList& buffList) {
  // Walks by index and reads the size anew each round, because a handler may change the list. The
  // local shared_ptr keeps the buff alive through its own handler, and a buff appended meanwhile
  // is reached in the same walk.
  for (size_t i = 0; i < buffList.size(); ++i) {
    std::shared_ptr<SovoAIBuff> buff = buffList[i];
    if (buff && buff->Enabled()) buff->HandleEvent(e);
  }
}

// A casterBrainId below 1 accepts any caster. If nothing enabled matches, the result is null and
// arrayIndex is the list's size, one past the last valid index.
std::shared_ptr<SovoAIBuff> SovoAIBuffUtility::GetSkillBuff(const SovoAIBuffList& buffList, eSovoBuff buffId,
                                                            int32_t casterBrainId, int32_t& arrayIndex) {
  for (size_t i = 0; i < buffList.size(); ++i) {
    const std::shared_ptr<SovoAIBuff>& buff = buffList[i];
    if (!buff || buff->BuffId() != buffId) continue;
    if (casterBrainId >= 1 && buff->Caster()->SpawningInfo()->m_SpawningInfo.m_BrainId != casterBrainId)
      continue;
    if (!buff->Enabled()) continue;
    arrayIndex = static_cast<int32_t>(i);
    return buff;
  }
  arrayIndex = static_cast<int32_t>(buffList.size());
  return nullptr;
}

std::shared_ptr<SovoAIBuff> SovoAIBuffUtility::GetSkillBuff(const SovoAIBuffList& buffList, eSovoBuff buffId,
                                                            int32_t casterBrainId) {
  int32_t index = 0;
  return GetSkillBuff(buffList, buffId, casterBrainId, index);
}

std::shared_ptr<SovoAIActiveSkillBuff> SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff buffId,
                                                                                  int32_t buffLevel,
                                                                                  SovoAIBrain* caster,
                                                                                  SovoAIBrain* carrier) {
  BuffInputParam input;
  if (const auto& read = SovoAILibInterface::Instance().AILibBuffParamReadHandler())
    input = read(buffId, buffLevel);
  // Turns take precedence: parameters with 2 turns and 5 seconds make a turn-based buff and the
  // seconds go unused. With neither above zero there is no way to time the buff, so the result is
  // null and callers have to test for it.
  if (input.m_DurationTurns > 0)
    return std::make_shared<SovoAIActiveSkillBuff_TurnBased>(input, caster, carrier);
  if (input.m_DurationSecs > SovoFloat::ZERO)
    return std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, caster, carrier);
  SovoDebug::Assert(false, "");
  return nullptr;
}

// Brings the monsters on the other side in line with the area: one inside gains the buff, one
// outside loses it, and the rest are left alone. Each call judges positions as they are now, so
// the area follows movement only if this is called again.
void SovoAIBuffUtility::CastInRangeBuff(eSovoBuff buffId, int32_t buffLevel, SovoAIBrain* caster,
                                        SovoVector2 center, SovoFloat range) {
  if (!caster) return;
  caster->Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, !caster->Defense(), [&](SovoAIBrain& monster) {
        if (monster.Destroyed()) return eBrainHandlerReturnValue::Continue;
        // The 0 matches any caster, so a monster that already carries this buff from someone else
        // is not given a second one.
        std::shared_ptr<SovoAIBuff> existing = GetSkillBuff(*monster.BuffList(), buffId, 0);
        const bool inside = SovoUtility::IsDistanceInRange(monster.Position(), center, range);
        if (inside && !existing) {
          if (auto buff = GenerateActiveSkillBuff(buffId, buffLevel, caster, &monster))
            monster.PushBuff(buff);
        } else if (!inside && existing) {
          existing->Stop();
        }
        return eBrainHandlerReturnValue::Continue;
      });
}

void SovoAIBuffUtility::RemoveAllEnemyBuff(SovoAIBrain& carrier) {
  // A copy: stopping a buff may change the carrier's list.
  const SovoAIBuffList buffs = *carrier.BuffList();
  for (const std::shared_ptr<SovoAIBuff>& buff : buffs) {
    if (buff && EnemyActive(*buff, carrier)) buff->Stop();
  }
}

// Needs no copy of the list, unlike RemoveAllEnemyBuff, because it only reads the buffs and stops
// at the first match.
bool SovoAIBuffUtility::AnyEnemyBuff(const SovoAIBrain& carrier) {
  for (const std::shared_ptr<SovoAIBuff>& buff : *carrier.BuffList()) {
    if (buff && EnemyActive(*buff, carrier)) return true;
  }
  return false;
}

}  // namespace AILib
