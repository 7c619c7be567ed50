/*
 * Tests the damage formula and the geometry and target-search helpers, mostly as tables of cases.
 * The formula takes the HP, a critical factor, a damage-taken scale, two defences, the hit and the
 * attacker's level, and returns the HP left. Its relation, block and splash factors come from the
 * static constants block, so the fixture installs known ones before each test and puts a zero
 * block back after it. Results are compared exactly, without a tolerance.
 */
#include "simulation/brain/SovoUtility.h"

#include <gtest/gtest.h>

#include <memory>

#include "simulation/battle/SovoConstants.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {
namespace {

// 4000 raw units make 1.0 and the cast drops any rest, so F(0.25f) is raw 1000 exactly.
constexpr SovoFloat F(float f) {
  return SovoFloat::FromRaw(static_cast<int64_t>(f * 4000.0f));
}

// Relation factors that differ from each other, so that a wrong pick shows.
class HPFormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SovoConstants::ConstantsFromTable constants;
    // On a base of 100 the five factors give 100, 150, 50, 25 and 75 damage.
    constants.AFFINITY_NONE = F(1.0f);
    constants.AFFINITY_ADV = F(1.5f);
    constants.AFFINITY_DISADV_AURA = F(0.5f);
    constants.BLOCKED_DAMAGE_SCALE = F(0.25f);
    constants.SPLASH_DAMAGE_SCALE = F(0.75f);
    SovoConstants::Constants(constants);
  }
  void TearDown() override { SovoConstants::Constants({}); }

  static CAmmoParam Hit(float base, eSovoDamageElementType element, eSovoDamageType type,
                        eSovoAffinityRelation relation = eSovoAffinityRelation::None) {
    CAmmoParam hit;
    hit.m_AmmoParam.m_BaseDamage = F(base);
    hit.m_AmmoParam.m_BaseDamageScale = F(1.0f);
    hit.m_AmmoParam.m_DamageElementType = element;
    hit.m_AmmoParam.m_DamageType = type;
    hit.m_AmmoParam.m_affinityRelation = relation;
    return hit;
  }
  // HP 1000, critical factor 2, damage-taken scale 1, the given defence against a level-10 attacker (term
  // 300).
  static SovoFloat After(const CAmmoParam& hit, float defence = 0.0f) {
    return SovoUtility::HPFormula(F(1000.0f), F(2.0f), F(1.0f), F(defence), F(defence), hit, 10);
  }
};

TEST_F(HPFormulaTest, TrueDamageIgnoresDefenceScaleAndRelation) {
  const CAmmoParam hit =
      Hit(10.0f, eSovoDamageElementType::True, eSovoDamageType::Normal, eSovoAffinityRelation::Advantage);
  // The scale of 9, the defences of 500 and the relation's 1.5 would each change the loss; only
  // the plain 10 comes off.
  EXPECT_EQ(SovoUtility::HPFormula(F(1000.0f), F(2.0f), F(9.0f), F(500.0f), F(500.0f), hit, 10), F(990.0f));
}

TEST_F(HPFormulaTest, DefenceShareRelationAndDamageTypes) {
  struct Case {
    eSovoDamageElementType element;
    eSovoDamageType type;
    eSovoAffinityRelation relation;
    float defence;
    float hpAfter;
  };
  using E = eSovoDamageElementType;
  using T = eSovoDamageType;
  using R = eSovoAffinityRelation;
  // The loss is 100 times the factors that apply. Defence takes off defence / (defence + level
  // term): 300 / (300 + 300) is a half, so 50 goes. A critical doubles the loss to 200. Shielded
  // takes nothing even with an advantage, and Ignored nothing even as true damage.
  const Case cases[] = {
      {E::Physical, T::Normal, R::None, 0.0f, 900.0f},
      {E::Physical, T::Normal, R::Advantage, 0.0f, 850.0f},
      {E::Physical, T::Normal, R::DisadvantageWithAura, 0.0f, 950.0f},
      {E::Physical, T::Normal, R::None, 300.0f, 950.0f},  // defence equal to the level term halves it
      {E::None, T::Normal, R::None, 300.0f, 950.0f},      // a hit of no element meets the magical defence
      {E::Physical, T::Critical, R::None, 0.0f, 800.0f},
      {E::Physical, T::Blocked, R::None, 0.0f, 975.0f},
      {E::Physical, T::Splash, R::None, 0.0f, 925.0f},
      {E::Physical, T::DOT, R::None, 0.0f, 900.0f},
      {E::Physical, T::Shielded, R::Advantage, 0.0f, 1000.0f},
      {E::True, T::Ignored, R::None, 0.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(After(Hit(100.0f, c.element, c.type, c.relation), c.defence), F(c.hpAfter))
        << base::EnumName(c.element) << " " << base::EnumName(c.type) << " " << base::EnumName(c.relation);
  }
  // Only the element's own defence counts.
  EXPECT_EQ(SovoUtility::HPFormula(F(1000.0f), F(2.0f), F(1.0f), F(300.0f), F(0.0f),
                                   Hit(100.0f, E::None, T::Normal), 10),
            F(900.0f));
}

TEST_F(HPFormulaTest, TheActionScalesTheHitAndTheDirectionDoesNot) {
  CAmmoParam hit = Hit(100.0f, eSovoDamageElementType::True, eSovoDamageType::Normal);
  ATBActionParam action;
  action.m_BasicActionParam.m_DamageScale = F(1.5f);
  hit.m_AmmoParam.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
  hit.m_AmmoParam.m_DamageDirection = eDamageDirection::Back;
  // The direction's factor is not the formula's work: it is already in the base damage scale once
  // a hit has been filled in. Here 100 times the action's 1.5 leaves 850 for both directions.
  const SovoFloat back = After(hit);
  hit.m_AmmoParam.m_DamageDirection = eDamageDirection::Face;
  EXPECT_EQ(After(hit), back);
  EXPECT_EQ(back, F(850.0f));
}

TEST_F(HPFormulaTest, SmallDamageTakesAWholePointAndNothingIsBounded) {
  // The base is set raw, below one whole point: raw 1 is 0.00025 and raw 3999 is 0.99975, and both
  // cost a full 1.
  CAmmoParam tiny = Hit(0.0f, eSovoDamageElementType::True, eSovoDamageType::Normal);
  tiny.m_AmmoParam.m_BaseDamage = SovoFloat::FromRaw(1);
  EXPECT_EQ(After(tiny), F(999.0f));
  tiny.m_AmmoParam.m_BaseDamage = SovoFloat::FromRaw(3999);
  EXPECT_EQ(After(tiny), F(999.0f));
  // Exactly 0 stays 0 rather than rising to 1. A negative hit adds HP even past the starting 1000
  // and a large one goes below zero, so any bounding is left to the caller.
  EXPECT_EQ(After(Hit(0.0f, eSovoDamageElementType::True, eSovoDamageType::Normal)), F(1000.0f));
  EXPECT_EQ(After(Hit(-5.0f, eSovoDamageElementType::True, eSovoDamageType::Normal)), F(1005.0f));
  EXPECT_EQ(After(Hit(3000.0f, eSovoDamageElementType::True, eSovoDamageType::Normal)), F(-2000.0f));
}

TEST_F(HPFormulaTest, MagicalHitsAndAZeroDefenceShareDivisorFail) {
  try {
    After(Hit(10.0f, eSovoDamageElementType::Magical, eSovoDamageType::Normal));
    ADD_FAILURE() << "a magical hit was taken";
  } catch (const SovoAssertException& e) {
    EXPECT_STREQ(e.what(), "no magic");
  }
  const CAmmoParam hit = Hit(10.0f, eSovoDamageElementType::Physical, eSovoDamageType::Normal);
  // Level 0 makes the level term 0, and with a defence of 0 the share would be 0 / 0.
  EXPECT_THROW(SovoUtility::HPFormula(F(1000.0f), F(2.0f), F(1.0f), F(0.0f), F(0.0f), hit, 0),
               SovoAssertException);
}

TEST(SovoUtilityGeometry, DistanceAndLineRanges) {
  // The offset (3, 4) has length 5: a distance equal to the range still counts.
  EXPECT_TRUE(SovoUtility::IsDistanceInRange(SovoVector2(0.0f, 0.0f), SovoVector2(3.0f, 4.0f), F(5.0f)));
  EXPECT_FALSE(SovoUtility::IsDistanceInRange(SovoVector2(0.0f, 0.0f), SovoVector2(3.0f, 4.01f), F(5.0f)));

  struct Case {
    SovoVector2 target;
    bool inside;
  };
  // A line from (10, 10) along (2, 0), cast range 5, half width 1.
  const Case line[] = {{{13.0f, 10.5f}, true},  {{15.0f, 10.0f}, true},  {{15.1f, 10.0f}, false},
                       {{12.0f, 11.5f}, false}, {{10.0f, 10.5f}, false}, {{8.0f, 10.0f}, false}};
  // The direction's length of 2 does not stretch the range: 5 ahead is in, 5.1 is out. A point 1.5
  // aside is too wide, and one level with the start is out just like one behind it.
  for (const Case& c : line) {
    EXPECT_EQ(SovoUtility::InLinearRangeWithDir(SovoVector2(2.0f, 0.0f), SovoVector2(10.0f, 10.0f), c.target,
                                                F(5.0f), F(1.0f)),
              c.inside)
        << c.target.ToString();
  }
  // The perpendicular form: p = (0, 1) unnormalised; ahead means cross(d, p) > 0, i.e. d.x > 0.
  const Case across[] = {{{13.0f, 10.5f}, true}, {{13.0f, 11.5f}, false}, {{8.0f, 10.0f}, false}};
  for (const Case& c : across) {
    EXPECT_EQ(SovoUtility::InLinearRangeWithPerpendicularDir(
                  SovoVector2(0.0f, 1.0f), SovoVector2(10.0f, 10.0f), c.target, F(5.0f), F(1.0f)),
              c.inside)
        << c.target.ToString();
  }
}

TEST(SovoUtilityGeometry, ClampsCornersAndPause) {
  SovoContext context;
  // The upper bound is the map size less one: 63 on the default map, 31 at size 32, where the
  // fraction of 12.5 is kept.
  EXPECT_EQ(SovoUtility::ClampBattleGrid(context, SovoVector2(-1.0f, 70.0f)), SovoVector2(0.0f, 63.0f));
  context.Set_ATB_Map_Size(32);
  EXPECT_EQ(SovoUtility::ClampBattleGrid(context, SovoVector2(40.0f, 12.5f)), SovoVector2(31.0f, 12.5f));

  const SovoUtility::Corner corner =
      SovoUtility::GetCorner(context, SovoVector2(10.0f, 20.0f), SovoVector2(3.0f, 2.0f));
  EXPECT_EQ(corner.cornerX1, 8);  // 8.5 rounds toward zero
  EXPECT_EQ(corner.cornerX2, 11);
  EXPECT_EQ(corner.cornerZ1, 19);
  EXPECT_EQ(corner.cornerZ2, 21);

  SovoUtility::SetPause(context, true);
  EXPECT_TRUE(context.SovoTimeInstance().Pause());
}

TEST(SovoUtilityGeometry, TargetSearchModes) {
  struct Case {
    eATBActionType type;
    int32_t skillLevel;
    eATBTargetType target;
    float aoe;
    eATBTargetSearchMode mode;
  };
  using A = eATBActionType;
  using T = eATBTargetType;
  using M = eATBTargetSearchMode;
  // At skill level 0 the action type decides, so a Combo aimed at friends still seeks enemies. At
  // level 1 the target type decides, except for the spiked club; Loot then seeks enemies instead
  // of a building. SelfCenteredAOE turns from friends to enemies once it has an area, 2 here.
  const Case cases[] = {
      {A::Loot, 0, T::TargetEnemy_TargetCentered, 0.0f, M::Building},
      {A::Protector, 0, T::TargetEnemy_TargetCentered, 0.0f, M::Friends_WithoutSelf},
      {A::Combo, 0, T::TargetFriends_IncludingSelf, 0.0f, M::Enemy},
      {A::Skill_SpikedClub, 1, T::TargetEnemy_TargetCentered, 0.0f, M::Friends_IncludingSelf},
      {A::Skill_AOE, 1, T::TargetFriends_WithoutSelf, 0.0f, M::Friends_WithoutSelf},
      {A::Skill_AOE, 1, T::TargetFriends_IncludingSelf, 0.0f, M::Friends_IncludingSelf},
      {A::Skill_AOE, 1, T::SelfCenteredAOE, 0.0f, M::Friends_IncludingSelf},
      {A::Skill_AOE, 1, T::SelfCenteredAOE, 2.0f, M::Enemy},
      {A::Loot, 1, T::TargetLine, 0.0f, M::Enemy},
  };
  for (const Case& c : cases) {
    CATBActionParam action;
    action.m_ATBActionParam.m_BasicActionParam.m_ActionType = c.type;
    action.m_ATBActionParam.m_BasicActionParam.m_TargetType = c.target;
    action.m_ATBActionParam.m_ExtraSkillParam.m_Level = c.skillLevel;
    action.m_ATBActionParam.m_ExtraSkillParam.m_AOERange = F(c.aoe);
    EXPECT_EQ(SovoUtility::GetTargetSearchMode(action), c.mode)
        << base::EnumName(c.type) << " " << c.skillLevel;
  }
}

}  // namespace
}  // namespace AILib
