/*
 * Judges the stars of a level by counting or inspecting battle monsters in the database, the
 * level's registered monsters and the referee's clock and respawn count. CheckCondition is the
 * entry point: it calls the subclass's DoCheckCondition, stores the verdict in m_LastStarCheck and
 * freezes it at the final level. Some conditions reuse m_LastStarCheck as their first and lasting
 * decision, others answer No until the final level. The objects must therefore live across levels.
 */
#include "simulation/battle/SovoAIStarCondition.h"

#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoContext.h"
#include "simulation/level/LELoaderManager.h"

namespace AILib {
namespace {

eStarCheckResult Verdict(bool yes) {
  return yes ? eStarCheckResult::Yes : eStarCheckResult::No;
}

// Visits every battle monster of a side, living or destroyed, in database order.
template <typename Visit>
void ForAllMonsters(const SovoContext& context, bool defense, Visit visit) {
  context.SovoAIDatabaseInstance().IterateAllBrain_AIType_Defense(
      eSovoAIType::ATBMonster, defense, [&visit](SovoAIBrain& brain) {
        return visit(brain) ? eBrainHandlerReturnValue::Continue : eBrainHandlerReturnValue::Break;
      });
}

// With destroyedOnly false this is the number of monsters deployed on that side, fallen ones
// included.
int32_t CountMonsters(const SovoContext& context, bool defense, bool destroyedOnly) {
  int32_t count = 0;
  ForAllMonsters(context, defense, [&count, destroyedOnly](SovoAIBrain& brain) {
    if (!destroyedOnly || brain.Destroyed()) ++count;
    return true;
  });
  return count;
}

}  // namespace

bool SovoAIStarCondition::CheckCondition(bool endOfLevel, bool endOfFinalLevel) {
  // Prevents a second evaluation after the final level, which would add to running totals again.
  if (m_FinalStarCheck != eStarCheckResult::None) return m_FinalStarCheck == eStarCheckResult::Yes;
  const eStarCheckResult result = DoCheckCondition(endOfLevel, endOfFinalLevel);
  m_LastStarCheck = result;
  if (endOfFinalLevel) m_FinalStarCheck = result;
  return result == eStarCheckResult::Yes;
}

eStarCheckResult SovoAIStarCondition_UseOnlyXClass::DoCheckCondition(bool, bool) {
  if (m_LastStarCheck != eStarCheckResult::None) return m_LastStarCheck;
  bool otherClass = false;
  ForAllMonsters(m_Context, false, [this, &otherClass](SovoAIBrain& brain) {
    // Overwriting is harmless because the visit stops at the first attacker of another class. With
    // no attackers at all the verdict is Yes.
    otherClass = brain.AIClass() != m_Param;
    return !otherClass;
  });
  return Verdict(!otherClass);
}

eStarCheckResult SovoAIStarCondition_DefeatXOpponent::DoCheckCondition(bool endOfLevel, bool) {
  // Between level ends the previous verdict is repeated and the total stays as it is.
  if (!endOfLevel) return m_LastStarCheck;
  // The defenders destroyed now are added at every level end, including those counted at an earlier one.
  m_DefenderMonsterKilled += CountMonsters(m_Context, true, true);
  return Verdict(m_DefenderMonsterKilled >= m_Param);
}

eStarCheckResult SovoAIStarCondition_UseXMonsters::DoCheckCondition(bool, bool endOfFinalLevel) {
  if (!endOfFinalLevel || !SovoAIStarCondition_DefeatAllMonsters::Check(m_Context))
    return eStarCheckResult::No;
  // Fallen attackers count as used too, so losing one does not help to stay within the limit.
  return Verdict(CountMonsters(m_Context, false, false) <= m_Param);
}

eStarCheckResult SovoAIStarCondition_LessInXTime::DoCheckCondition(bool, bool endOfFinalLevel) {
  if (!endOfFinalLevel) return eStarCheckResult::No;
  const SovoFloat limit(static_cast<float>(m_Param));
  // The clock runs on through all levels, and finishing exactly at the limit still earns the star.
  return Verdict(m_Context.SovoAIFlowManagerInstance().TimePassed() <= limit);
}

eStarCheckResult SovoAIStarCondition_NoMoreThanXAllyKilled::DoCheckCondition(bool, bool endOfFinalLevel) {
  if (!endOfFinalLevel) return eStarCheckResult::No;
  const bool revived = m_Context.SovoAIFlowManagerInstance().RespawnCount() >= 1;
  // With a limit of 2, four attackers and one fallen, the count is 1 and the star is earned. After
  // a respawn all four count and it is lost.
  const int32_t killed = CountMonsters(m_Context, false, !revived);
  return Verdict(killed <= m_Param);
}

// Static so that UseXMonsters can ask the same question without an object. A defending side
// without monsters counts as beaten.
bool SovoAIStarCondition_DefeatAllMonsters::Check(SovoContext& context) {
  bool anyAlive = false;
  context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, true, [&anyAlive](SovoAIBrain& brain) {
        if (brain.Destroyed()) return eBrainHandlerReturnValue::Continue;
        anyAlive = true;
        return eBrainHandlerReturnValue::Break;
      });
  return !anyAlive;
}

eStarCheckResult SovoAIStarCondition_DefeatAllMonsters::DoCheckCondition(bool, bool endOfFinalLevel) {
  if (!endOfFinalLevel) return eStarCheckResult::No;
  return Verdict(Check(m_Context));
}

eStarCheckResult SovoAIStarCondition_AllyGuardianClassesDontOverlap::DoCheckCondition(bool, bool) {
  if (m_LastStarCheck != eStarCheckResult::None) return m_LastStarCheck;
  // Only repeats of the first class met count; the other attackers' classes are not compared.
  int32_t firstClass = 0;
  bool repeat = false;
  ForAllMonsters(m_Context, false, [&firstClass, &repeat](SovoAIBrain& brain) {
    const int32_t aiClass = brain.AIClass();
    // Class 0 means no class and is passed over. Classes 0, 3, 5, 3 give No because 3 returns; 3,
    // 5, 5 give Yes; attackers that all have class 0 give No.
    if (aiClass == 0) return true;
    if (firstClass == 0) {
      firstClass = aiClass;
      return true;
    }
    repeat = aiClass == firstClass;
    return !repeat;
  });
  return Verdict(firstClass != 0 && !repeat);
}

eStarCheckResult SovoAIStarCondition_AllHiddenMonsterKilled::DoCheckCondition(bool, bool) {
  // A null entry has not been spawned and fails the star just like a living monster. A level that
  // registered none earns it.
  for (const auto& [id, monster] : m_Context.LEManager().MonsterSpawnedByPve()) {
    if (!monster || !monster->Destroyed()) return eStarCheckResult::No;
  }
  return eStarCheckResult::Yes;
}

}  // namespace AILib
