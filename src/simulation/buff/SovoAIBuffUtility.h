#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/buff/SovoAIBuff.h"

// Rules over buff lists: how buffs of one category combine, admission into a list, look-ups, the active-buff
// factory, areas that keep a buff on the units inside them, cleansing and the passing of battle events.
namespace AILib {

class SovoAIBrain_ATB_Monster;
class SovoAIPassiveSkillBuff;

// How the buffs of one category combine, for active and for passive buffs, and the value with none.
struct BuffCategoryInfo {
  eSovoBuffCategoryStackType m_StackTypeForActive = eSovoBuffCategoryStackType::Override;
  eSovoBuffCategoryStackType m_StackTypeForPassive = eSovoBuffCategoryStackType::Override;
  SovoFloat m_InitValue;
};

class SovoAIBuffUtility {
 public:
  // Builds the process-wide category table once and checks that every single category bit is in it.
  static void InitBuffCategoryInfoTable();
  // The record of one single category bit.
  static const BuffCategoryInfo& GetBuffCategoryInfo(eSovoBuffCategory category);
  // The combined value of one category over the enabled buffs of that kind; the category's initial value
  // when none applies.
  static SovoFloat GetSkillBuffValue(const SovoAIBuffList& buffList, eSovoBuffCategory category,
                                     eSovoBuffType buffType);
  // The first enabled buff of that kind sharing a bit with the category, or none.
  static std::shared_ptr<SovoAIBuff> GetSkillBuff(const SovoAIBuffList& buffList, eSovoBuffCategory category,
                                                  eSovoBuffType buffType);
  // Whether there is such a buff, asked without taking a share of it.
  static bool HasSkillBuff(const SovoAIBuffList& buffList, eSovoBuffCategory category,
                           eSovoBuffType buffType);
  // Every status effect the list's protections shield against, enabled or not.
  static eSovoBuffEffect GetBuffEffectToImmune(const SovoAIBuffList& buffList);
  // Admits a buff: a protected effect drops it; otherwise a unique buff stops its namesakes, overriding and
  // opposite buffs lose the categories it brings, and it is appended. Returns whether it was.
  static bool PushBuffToList(const std::shared_ptr<SovoAIBuff>& buff, SovoAIBuffList& buffList);
  // One damage-over-time step of an active buff on its carrier, with the caster's life steal.
  static void TakeDotDamage(SovoAIActiveSkillBuff& buff);
  // Applies an amount of damage over time (a negative amount heals) of one element.
  static void TakeDotDamage(SovoFloat dotDamage, SovoAIBrain* caster, SovoAIBrain* damageTaker,
                            eSovoDamageElementType elementType);
  // Passes a battle event to every enabled buff, those added meanwhile included.
  static void HandleEvent(eGameEvent e, const SovoAIBuffList& buffList);
  // The first enabled buff of that id whose caster matches (a caster id below 1 matches any), or none;
  // arrayIndex receives its position, or the list's count.
  static std::shared_ptr<SovoAIBuff> GetSkillBuff(const SovoAIBuffList& buffList, eSovoBuff buffId,
                                                  int32_t casterBrainId, int32_t& arrayIndex);
  static std::shared_ptr<SovoAIBuff> GetSkillBuff(const SovoAIBuffList& buffList, eSovoBuff buffId,
                                                  int32_t casterBrainId);
  // A turn-based buff when the host's table gives turns, else a time-based one when it gives seconds.
  static std::shared_ptr<SovoAIActiveSkillBuff> GenerateActiveSkillBuff(eSovoBuff buffId, int32_t buffLevel,
                                                                        SovoAIBrain* caster,
                                                                        SovoAIBrain* carrier);
  // The passive kind the id names, cast and carried by the monster; none for an id without a kind.
  static std::shared_ptr<SovoAIPassiveSkillBuff> GeneratePassiveSkillBuff(SovoAIBrain_ATB_Monster* monster,
                                                                          eSovoBuff buffId, SovoFloat value,
                                                                          SovoFloat param1, SovoFloat param2,
                                                                          SovoFloat param3, SovoFloat param4);
  // Keeps the buff on exactly the enemy monsters within range of the centre.
  static void CastInRangeBuff(eSovoBuff buffId, int32_t buffLevel, SovoAIBrain* caster, SovoVector2 center,
                              SovoFloat range);
  // Stops every enabled active buff on the carrier cast by the other side.
  static void RemoveAllEnemyBuff(SovoAIBrain& carrier);
  static void RemoveAllBuff(SovoAIBrain& carrier) { RemoveAllEnemyBuff(carrier); }
  static bool AnyEnemyBuff(const SovoAIBrain& carrier);

 private:
  // Each single category bit to its record; built on first use and never changed.
  static std::map<int64_t, BuffCategoryInfo>* m_BuffCategoryInfoTable;
};

}  // namespace AILib
