#pragma once

#include <cstdint>

#include "base/Enum.h"

namespace AILib {

class SovoContext;

TORV_ENUM(eStarCheckResult, int32_t, None = 0, Yes = 1, No = 2);

// One star of a level: a condition on the battle that the referee asks for its verdict at the end of every
// level. The verdict given at the end of the final level is frozen. Attackers are the player's side
// (Defense false), defenders the level's side; only battle monsters are counted.
class SovoAIStarCondition {
 public:
  SovoAIStarCondition(SovoContext& context, int32_t param) : m_Context(context), m_Param(param) {}
  virtual ~SovoAIStarCondition() = default;
  SovoAIStarCondition(const SovoAIStarCondition&) = delete;
  SovoAIStarCondition& operator=(const SovoAIStarCondition&) = delete;

  SovoContext& Context() const { return m_Context; }
  int32_t Param() const { return m_Param; }
  eStarCheckResult LastStarCheck() const { return m_LastStarCheck; }
  eStarCheckResult FinalStarCheck() const { return m_FinalStarCheck; }

  // The star's current verdict; once the final level has been judged, that verdict without evaluating again.
  bool CheckCondition(bool endOfLevel, bool endOfFinalLevel);

 protected:
  virtual eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) = 0;

  SovoContext& m_Context;
  int32_t m_Param = 0;
  eStarCheckResult m_LastStarCheck = eStarCheckResult::None;
  eStarCheckResult m_FinalStarCheck = eStarCheckResult::None;
};

// Every attacker is of the class m_Param; decided at the first evaluation.
class SovoAIStarCondition_UseOnlyXClass : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;
};

// At least m_Param defenders destroyed, counted again at every level end into a running total.
class SovoAIStarCondition_DefeatXOpponent : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;
  int32_t DefenderMonsterKilled() const { return m_DefenderMonsterKilled; }

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;

 private:
  int32_t m_DefenderMonsterKilled = 0;
};

// Every defender beaten with no more than m_Param attackers deployed.
class SovoAIStarCondition_UseXMonsters : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;
};

// The battle took no more than m_Param seconds.
class SovoAIStarCondition_LessInXTime : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;
};

// No more than m_Param attackers fell; after a revive every deployed attacker counts as fallen.
class SovoAIStarCondition_NoMoreThanXAllyKilled : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;
};

// No defender is left standing at the end.
class SovoAIStarCondition_DefeatAllMonsters : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;
  // True when no living defending monster is left.
  static bool Check(SovoContext& context);

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;
};

// No later attacker shares the class of the first attacker with a class; decided at the first evaluation.
class SovoAIStarCondition_AllyGuardianClassesDontOverlap : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;
};

// Every monster the level registered has been spawned and destroyed.
class SovoAIStarCondition_AllHiddenMonsterKilled : public SovoAIStarCondition {
 public:
  using SovoAIStarCondition::SovoAIStarCondition;

 protected:
  eStarCheckResult DoCheckCondition(bool endOfLevel, bool endOfFinalLevel) override;
};

}  // namespace AILib
