#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "simulation/buff/SovoAIPassiveSkillBuff.h"

// The signature passive skill of each monster species, and the nearby family: kinds that look at which
// monsters stand near their owner, refreshed every 0.3 s of battle time.
namespace AILib {

// When a species bonus counts. "Applying" means while the monster resolves one of its hits.
enum class eSpeciesBonusTest {
  HpAtOrBelow,               // HP at or below p1 percent
  HpAtOrAbove,               // HP at or above p1 percent
  ApplyingOnStunned,         // the hit's target carries an enabled stun
  ApplyingOnBlinded,         // the hit's target carries an enabled blindness
  ApplyingBlocked,           // the hit was blocked
  ApplyingSkillHpAtOrBelow,  // the hit is a skill's, and HP at or below p1 percent
  ApplyingHpAtOrAbove,       // any hit, and HP at or above p1 percent
  ApplyingHpAtOrBelow,       // any hit, and HP at or below p1 percent
  ApplyingFromBack,          // the hit lands on the target's back
  ApplyingFromSide,          // the hit lands on the target's left or right side
  ApplyingOnWeakened,        // the hit's target is at or below p1 percent of its HP
};

// A bonus of (100 + v) / 100 to one category while a test holds.
class SovoAIPassiveSkillBuff_SpeciesBonus : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_SpeciesBonus(eSovoBuff buffId, eSovoBuffCategory category, eSpeciesBonusTest test,
                                      SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                      SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return m_Category; }
  bool Enabled() const override;
  SovoFloat CalculatedBuffValue() const override { return Plus(); }

 private:
  bool Holds() const;

  eSovoBuffCategory m_Category;
  eSpeciesBonusTest m_Test;
};

template <eSovoBuff Id, eSovoBuffCategory Category, eSpeciesBonusTest Test>
class SovoAIPassiveSkillBuff_SpeciesBonusOf : public SovoAIPassiveSkillBuff_SpeciesBonus {
 public:
  SovoAIPassiveSkillBuff_SpeciesBonusOf(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                        SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
      : SovoAIPassiveSkillBuff_SpeciesBonus(Id, Category, Test, value, param1, param2, param3, param4, caster,
                                            carrier) {}
};

using SovoAIPassiveSkillBuff_Monster_Chaac =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Chaac, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingOnStunned>;
using SovoAIPassiveSkillBuff_Monster_Gatol =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Gatol, eSovoBuffCategory::ARSpeed,
                                          eSpeciesBonusTest::HpAtOrBelow>;
using SovoAIPassiveSkillBuff_Monster_Panda =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Panda, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingBlocked>;
using SovoAIPassiveSkillBuff_Monster_Ogrun =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Ogrun,
                                          eSovoBuffCategory::PhysicalDefense, eSpeciesBonusTest::HpAtOrBelow>;
using SovoAIPassiveSkillBuff_Monster_Conquest =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Conquest,
                                          eSovoBuffCategory::PhysicalDefense, eSpeciesBonusTest::HpAtOrAbove>;
using SovoAIPassiveSkillBuff_Monster_Goltan =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Goltan, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingSkillHpAtOrBelow>;
using SovoAIPassiveSkillBuff_Monster_Famine =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Famine, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingHpAtOrAbove>;
using SovoAIPassiveSkillBuff_Monster_Gaterlin =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Gaterlin, eSovoBuffCategory::Agility,
                                          eSpeciesBonusTest::HpAtOrBelow>;
using SovoAIPassiveSkillBuff_Monster_Short =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Short, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingOnBlinded>;
using SovoAIPassiveSkillBuff_Monster_Gatlin =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Gatlin, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingHpAtOrBelow>;
using SovoAIPassiveSkillBuff_Monster_Byte =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Byte, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingFromBack>;
using SovoAIPassiveSkillBuff_Monster_Death =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Death, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingOnWeakened>;
using SovoAIPassiveSkillBuff_Monster_Byte_1 =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Byte_1, eSovoBuffCategory::AttackDamage,
                                          eSpeciesBonusTest::ApplyingFromSide>;
using SovoAIPassiveSkillBuff_Monster_Conquest_1 =
    SovoAIPassiveSkillBuff_SpeciesBonusOf<eSovoBuff::PassiveSkillBuff_Conquest_1, eSovoBuffCategory::Agility,
                                          eSpeciesBonusTest::HpAtOrAbove>;

// A blocked physical hit on the monster may do nothing: each evaluation during such a hit rolls, and a draw
// at or below v makes the physical damage taken 0.
class SovoAIPassiveSkillBuff_Monster_Gatus : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_Monster_Gatus(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                       SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::PhysicalDamageTaken; }
  bool Enabled() const override;
  SovoFloat CalculatedBuffValue() const override;
};

// The first hit of an enemy's action may give the monster's side an action point.
class SovoAIPassiveSkillBuff_Monster_Slorg : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_Monster_Slorg(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                       SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
  void HandleEvent(eGameEvent e) override;
};

// A combo hit that hurts may stun the monster's target.
class SovoAIPassiveSkillBuff_Monster_Chaac_1 : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_Monster_Chaac_1(SovoFloat value, SovoFloat param1, SovoFloat param2,
                                         SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                         SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
  void HandleEvent(eGameEvent e) override;
};

// --- the nearby family ---------------------------------------------------------------------------------

// A kind that keeps, for its owner, the living monsters of each side within p2 of it. The source buff (on
// its owner) refreshes the lists every 0.3 s of battle time and may place duplicates of itself on the
// monsters it finds; a duplicate only carries the value to its new carrier.
class SovoAIPassiveSkillBuff_Nearby : public SovoAIPassiveSkillBuff {
 public:
  using NearbyList = std::vector<SovoAIBrain_ATB_Monster*>;

  SovoAIPassiveSkillBuff_Nearby(eSovoBuff buffId, SovoFloat value, SovoFloat param1, SovoFloat param2,
                                SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                SovoAIBrain* carrier);

  void UpdateDeltaTime(SovoFloat deltaTime) override;
  // The value on its owner, or on a monster it was duplicated onto.
  SovoFloat CalculatedBuffValue() const override;
  virtual std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> DuplicateBuffOnNearbyEnemy(
      SovoAIBrain_ATB_Monster& carrier) const;
  virtual std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> DuplicateBuffOnNearbyAlly(
      SovoAIBrain_ATB_Monster& carrier) const;
  virtual SovoFloat BuffValue_Caster() const = 0;
  virtual SovoFloat BuffValue_Carrier() const = 0;

  SovoFloat NearbyRange() const { return m_BuffParam2; }
  // The monsters of one side (false: attackers, true: defenders) found at the last refresh.
  const NearbyList& GetNearbyList(bool defense) const;
  void UpdateNearby(bool defense);
  // Ground positions at most range apart.
  static bool Nearby(const SovoAIBrain& brain1, const SovoAIBrain& brain2, SovoFloat range);

 protected:
  bool IsSource() const;
  // The owner's own side as found at the last refresh; never holds the owner.
  const NearbyList& Allies() const;

  SovoFloat m_ATBTimeElapsed;
  SovoFloat m_UpdateTimeThreshold;
  mutable std::array<std::optional<NearbyList>, 2> m_Nearby;
};

// Its owner's category grows by v percent for each ally within range.
class SovoAIPassiveSkillBuff_NearbyCount : public SovoAIPassiveSkillBuff_Nearby {
 public:
  SovoAIPassiveSkillBuff_NearbyCount(eSovoBuff buffId, eSovoBuffCategory category, SovoFloat value,
                                     SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
                                     SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return m_Category; }
  SovoFloat BuffValue_Caster() const override;
  // It makes no copies: any other carrier gains nothing.
  SovoFloat BuffValue_Carrier() const override;

 private:
  eSovoBuffCategory m_Category;
};

// Its owner gains (100 + v) / 100 in its category while no ally stands within range.
class SovoAIPassiveSkillBuff_NearbyAlone : public SovoAIPassiveSkillBuff_Nearby {
 public:
  SovoAIPassiveSkillBuff_NearbyAlone(eSovoBuff buffId, eSovoBuffCategory category, SovoFloat value,
                                     SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
                                     SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return m_Category; }
  bool Enabled() const override;
  SovoFloat BuffValue_Caster() const override { return Plus(); }
  // It makes no copies: any other carrier gains nothing.
  SovoFloat BuffValue_Carrier() const override;

 private:
  eSovoBuffCategory m_Category;
};

// Every ally within range of its living owner carries a copy worth (100 + v) / 100; the owner gains nothing.
class SovoAIPassiveSkillBuff_NearbyGuard : public SovoAIPassiveSkillBuff_Nearby {
 public:
  SovoAIPassiveSkillBuff_NearbyGuard(eSovoBuff buffId, eSovoBuffCategory category, SovoFloat value,
                                     SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
                                     SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return m_Category; }
  bool Enabled() const override;
  std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> DuplicateBuffOnNearbyAlly(
      SovoAIBrain_ATB_Monster& carrier) const override;
  SovoFloat BuffValue_Caster() const override;
  SovoFloat BuffValue_Carrier() const override { return Plus(); }

 protected:
  // A new buff of the kind's own class with this one's numbers, cast by the owner on the carrier.
  virtual std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> Copy(SovoAIBrain* carrier) const = 0;

  eSovoBuffCategory m_Category;
};

template <class Family, eSovoBuff Id, eSovoBuffCategory Category>
class SovoAIPassiveSkillBuff_NearbyOf : public Family {
 public:
  SovoAIPassiveSkillBuff_NearbyOf(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                  SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
      : Family(Id, Category, value, param1, param2, param3, param4, caster, carrier) {}
};

template <eSovoBuff Id, eSovoBuffCategory Category>
class SovoAIPassiveSkillBuff_NearbyGuardOf : public SovoAIPassiveSkillBuff_NearbyGuard {
 public:
  SovoAIPassiveSkillBuff_NearbyGuardOf(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                       SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
      : SovoAIPassiveSkillBuff_NearbyGuard(Id, Category, value, param1, param2, param3, param4, caster,
                                           carrier) {}

 protected:
  std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> Copy(SovoAIBrain* carrier) const override {
    return std::make_shared<SovoAIPassiveSkillBuff_NearbyGuardOf>(
        m_OrignalBuffValue, m_BuffParam1, m_BuffParam2, m_BuffParam3, m_BuffParam4, m_Caster, carrier);
  }
};

using SovoAIPassiveSkillBuff_Monster_Goblot =
    SovoAIPassiveSkillBuff_NearbyOf<SovoAIPassiveSkillBuff_NearbyCount, eSovoBuff::PassiveSkillBuff_Goblot,
                                    eSovoBuffCategory::PhysicalDefense>;
using SovoAIPassiveSkillBuff_Monster_Goblot_1 =
    SovoAIPassiveSkillBuff_NearbyOf<SovoAIPassiveSkillBuff_NearbyCount, eSovoBuff::PassiveSkillBuff_Goblot_1,
                                    eSovoBuffCategory::Agility>;
using SovoAIPassiveSkillBuff_Monster_Dracone =
    SovoAIPassiveSkillBuff_NearbyOf<SovoAIPassiveSkillBuff_NearbyAlone, eSovoBuff::PassiveSkillBuff_Dracone,
                                    eSovoBuffCategory::AttackDamage>;
using SovoAIPassiveSkillBuff_Monster_Dracone_1 =
    SovoAIPassiveSkillBuff_NearbyOf<SovoAIPassiveSkillBuff_NearbyAlone, eSovoBuff::PassiveSkillBuff_Dracone_1,
                                    eSovoBuffCategory::Agility>;
using SovoAIPassiveSkillBuff_Monster_Panda_1 =
    SovoAIPassiveSkillBuff_NearbyOf<SovoAIPassiveSkillBuff_NearbyAlone, eSovoBuff::PassiveSkillBuff_Panda_1,
                                    eSovoBuffCategory::AttackDamage>;
using SovoAIPassiveSkillBuff_Monster_Trentile =
    SovoAIPassiveSkillBuff_NearbyGuardOf<eSovoBuff::PassiveSkillBuff_Trentile,
                                         eSovoBuffCategory::PhysicalDefense>;
using SovoAIPassiveSkillBuff_Monster_Trentile_1 =
    SovoAIPassiveSkillBuff_NearbyGuardOf<eSovoBuff::PassiveSkillBuff_Trentile_1, eSovoBuffCategory::Agility>;

// At the end of its owner's turn it may heal one hurt ally within range by the owner's attack.
class SovoAIPassiveSkillBuff_Monster_Gatie : public SovoAIPassiveSkillBuff_Nearby {
 public:
  SovoAIPassiveSkillBuff_Monster_Gatie(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                       SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
  void HandleEvent(eGameEvent e) override;
  // It feeds no category, so its value is the entry's, as for every passive kind without a formula of its
  // own; it makes no copies, and any carrier answers the same.
  SovoFloat BuffValue_Caster() const override { return m_OrignalBuffValue; }
  SovoFloat BuffValue_Carrier() const override { return m_OrignalBuffValue; }
};

}  // namespace AILib
