/*
 * Declares the scoring terms that a monster's decisions are weighed by: a base that caches one
 * length per tick and a set of kinds that each calculate it in their own way. Callers create a
 * kind by name, attach a decision and ask for GetEntryLength, which calls the virtual
 * CalculateEntryLength only when ShouldReCalculate says so. Entries hold plain pointers and
 * references to brains, context and decision, which must outlive their use here.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIBrain;
class SovoAIDecision;
class SovoAIDecisionContext;
class SovoContext;
struct CATBActionParam;

// One scoring term of a decision: a measure of the battle seen from the deciding monster, between 0 and 1.
// An entry is shared by every decision of the monster with the same targets, and its length is computed at
// most once per clock tick, for the decision that asks first.
class SovoAIDecisionEntry {
 public:
  SovoAIDecisionEntry(std::string entryName, SovoAIDecisionContext& context, SovoAIBrain* target,
                      SovoAIBrain* subTarget1, SovoAIBrain* subTarget2);
  SovoAIDecisionEntry(const SovoAIDecisionEntry&) = delete;
  SovoAIDecisionEntry& operator=(const SovoAIDecisionEntry&) = delete;
  // CreateDecisionEntry hands out the kinds as pointers to this base, so deleting them has to go
  // through a virtual destructor.
  virtual ~SovoAIDecisionEntry() = default;

  // Must return a value from zero to one, which GetEntryLength asserts. Calling it directly goes
  // past the cache, and for the kinds that draw random numbers it uses up a draw.
  virtual SovoFloat CalculateEntryLength() = 0;
  virtual bool ShouldReCalculate();

  SovoFloat GetEntryLength();

  const std::string& EntryName() const { return m_EntryName; }
  SovoAIDecision* Decision() const { return m_Decision; }
  // Set this before asking for a length: kinds that look at the action read it through this
  // pointer, and it starts out null.
  void SetDecision(SovoAIDecision* decision) { m_Decision = decision; }
  SovoAIDecisionContext& DecisionContext() const { return m_DicisionContext; }
  SovoContext& Context() const;
  SovoAIBrain* TargetBrain() const { return m_TargetBrain; }
  eATBActionType ActionType() const;
  const CATBActionParam& ActionParam() const;

  // The parameter order differs between the two: each takes its smaller bound first, which is the
  // one for zero here and the one for one in LerpDecend.
  static SovoFloat LerpAscend(SovoFloat posFor0, SovoFloat posFor1, SovoFloat pos);
  static SovoFloat LerpDecend(SovoFloat posFor1, SovoFloat posFor0, SovoFloat pos);
  SovoFloat GetCastRange(const SovoAIBrain& brain, eATBActionType actionType) const;

 protected:
  std::string m_EntryName;
  // Holds -1 until the first calculation, a value no valid length can have.
  SovoFloat m_EntryLength;
  // Tick of the cached length; -1 means nothing has been calculated yet.
  int32_t m_Tick = -1;
  SovoAIDecisionContext& m_DicisionContext;
  // May be null. It is the deciding monster itself when the entry was created for
  // "MyselfFocusFiredByEnemy".
  SovoAIBrain* m_TargetBrain = nullptr;
  SovoAIBrain* m_SubTargetBrain1 = nullptr;
  SovoAIBrain* m_SubTargetBrain2 = nullptr;
  SovoAIDecision* m_Decision = nullptr;
};

class SovoAIDecisionEntry_LowHp : public SovoAIDecisionEntry {
 public:
  SovoAIDecisionEntry_LowHp(std::string entryName, SovoAIDecisionContext& context, SovoAIBrain* target,
                            SovoAIBrain* subTarget1, SovoAIBrain* subTarget2, SovoAIBrain* monsterToCheckHP);
  SovoFloat CalculateEntryLength() override;

 protected:
  // The monster whose HP is scored, which need not be the target. It also picks the side whose HP
  // range is compared.
  SovoAIBrain* m_MonsterToCheckHP = nullptr;
};

// Adds no behaviour of its own: this and the next class differ only in type, and the factory's
// last argument decides whose HP is read.
class SovoAIDecisionEntry_LowHp_Target : public SovoAIDecisionEntry_LowHp {
 public:
  using SovoAIDecisionEntry_LowHp::SovoAIDecisionEntry_LowHp;
};

class SovoAIDecisionEntry_LowHp_MySelf : public SovoAIDecisionEntry_LowHp {
 public:
  using SovoAIDecisionEntry_LowHp::SovoAIDecisionEntry_LowHp;
};

class SovoAIDecisionEntry_FocusFire : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
};

class SovoAIDecisionEntry_Random : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
  // Skips the per-tick cache, so decisions that share this entry can each get a different value
  // within one tick.
  bool ShouldReCalculate() override { return true; }
};

class SovoAIDecisionEntry_HighChanceToInterrupt : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
  bool SmallDistance() const;
  // Static, as it is used for both the deciding monster and its target.
  static SovoFloat GetEstimatedPreparationTime(const SovoAIBrain& brain, const CATBActionParam& actionParam);
};

class SovoAIDecisionEntry_CoverMoreTargets : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
};

class SovoAIDecisionEntry_SmallDistance : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
};

class SovoAIDecisionEntry_ChanceOfOne : public SovoAIDecisionEntry {
 public:
  SovoAIDecisionEntry_ChanceOfOne(std::string entryName, SovoAIDecisionContext& context, SovoAIBrain* target,
                                  SovoAIBrain* subTarget1, SovoAIBrain* subTarget2, int32_t chance);
  SovoFloat CalculateEntryLength() override;

 private:
  // Percentage taken from the end of the entry's name; the factory does not limit it to 100.
  int32_t m_Chance = 0;
};

class SovoAIDecisionEntry_EnoughActionPoint : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
};

class SovoAIDecisionEntry_SetValue : public SovoAIDecisionEntry {
 public:
  SovoAIDecisionEntry_SetValue(std::string entryName, SovoAIDecisionContext& context, SovoAIBrain* target,
                               SovoAIBrain* subTarget1, SovoAIBrain* subTarget2, SovoFloat setValue);
  SovoFloat CalculateEntryLength() override { return m_SetValue; }

 private:
  // Returned unchanged as the length, so it has to lie between zero and one.
  SovoFloat m_SetValue;
};

class SovoAIDecisionEntry_NewBuff : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
};

class SovoAIDecisionEntry_AnyDebuff : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
};

// Can only be attached to an ion wall decision, because it needs the wall's spots from it.
class SovoAIDecisionEntry_BlockEnemyByIonWall : public SovoAIDecisionEntry {
 public:
  using SovoAIDecisionEntry::SovoAIDecisionEntry;
  SovoFloat CalculateEntryLength() override;
};

// Creates the entry a decision-parameter row names; fails "GenerateAIDecisionEntry Error: " with the name
// for a name it does not know.
std::unique_ptr<SovoAIDecisionEntry> CreateDecisionEntry(const std::string& entryName,
                                                         SovoAIDecisionContext& context, SovoAIBrain* target,
                                                         SovoAIBrain* subTarget1, SovoAIBrain* subTarget2);

}  // namespace AILib
