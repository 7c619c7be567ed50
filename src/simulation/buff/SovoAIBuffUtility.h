#pragma once

#include <cstdint>
#include <memory>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/buff/SovoAIBuff.h"

// Rules over buff lists: look-ups, the active-buff factory, areas that keep a buff on the units inside them,
// and cleansing.
namespace AILib {

class SovoAIBuffUtility {
 public:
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
  // Keeps the buff on exactly the enemy monsters within range of the centre.
  static void CastInRangeBuff(eSovoBuff buffId, int32_t buffLevel, SovoAIBrain* caster, SovoVector2 center,
                              SovoFloat range);
  // Stops every enabled active buff on the carrier cast by the other side.
  static void RemoveAllEnemyBuff(SovoAIBrain& carrier);
  static void RemoveAllBuff(SovoAIBrain& carrier) { RemoveAllEnemyBuff(carrier); }
  static bool AnyEnemyBuff(const SovoAIBrain& carrier);
};

}  // namespace AILib
