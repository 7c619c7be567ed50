/*
 * Checks which monsters the area shapes catch, and in what order. A test places monsters by hand,
 * packs an action type, two ranges and a level into a record, and runs a shape's search with an
 * attacker, an optional main target and a spot. Most results are compared as lists, element by
 * element, so the order in which monsters are placed matters. The slicer is searched through a
 * call of its own and read lane by lane.
 */
#include "simulation/ammo/SovoAOERange.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"

namespace AILib::testing {
namespace {

// Battle monsters placed by hand on a loaded battle level, and the records a shape reads.
class AOERangeTest : public SimulationFixture {
 protected:
  static constexpr int32_t kMage = 701;

  AOERangeTest() {
    LoadEmptyBattle();
    params[kMage] = params[kBattleMonster];
    params[kMage].m_AIClassType = static_cast<int32_t>(eSovoATBMonsterClass::Mage);
  }

  // A record of an action: a skill when level is above 0.
  static CAmmoParam Record(eATBActionType type, float castRange, float aoeRange, int32_t level,
                           SovoVector2 source = {}) {
    ATBActionParam action;
    action.m_BasicActionParam.m_ActionType = type;
    action.m_BasicActionParam.m_CastRange = SovoFloat(castRange);
    action.m_ExtraSkillParam.m_AOERange = SovoFloat(aoeRange);
    action.m_ExtraSkillParam.m_Level = level;
    CAmmoParam record;
    // The action is copied into shared storage, so the returned record stays usable after the
    // local one is gone.
    record.m_AmmoParam.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
    record.m_AmmoParam.m_AmmoSourcePos = source;
    return record;
  }

  // The search leaves its result in the shape and BrainsInAOERange reads it back, so the two calls
  // belong together in this order. The tests build a new shape for each search, which keeps
  // results apart.
  static std::vector<SovoAIBrain_ATB*> Search(SovoAOERange& shape, SovoAIBrain& attacker, SovoAIBrain* target,
                                              SovoVector2 spot, const CAmmoParam& record) {
    shape.SearchAllMonstersInAOERange(&attacker, target, spot, record);
    return shape.BrainsInAOERange();
  }

  static SovoVector2 At(float x, float z) { return {SovoFloat(x), SovoFloat(z)}; }
};

// The circle lies on the main target at (10, 0) with radius 2: 12.0 is exactly 2 away and counts,
// 12.1 does not. The main target and the friendly unit both stand at distance 0, so what leaves
// them out is their role and their side.
TEST_F(AOERangeTest, CircleCountsItsBorderLeavesOutTheMainTargetAndFiltersBySide) {
  auto& attacker = PlaceMonster(false, 0.0f, 0.0f);
  auto& friendly = PlaceMonster(false, 10.0f, 0.0f);
  auto& main = PlaceMonster(true, 10.0f, 0.0f);
  auto& onBorder = PlaceMonster(true, 12.0f, 0.0f);
  auto& outside = PlaceMonster(true, 12.1f, 0.0f);
  (void)friendly;
  (void)outside;
  SovoAOERange_Ranged circle;
  EXPECT_EQ(Search(circle, attacker, &main, main.Position(),
                   Record(eATBActionType::Skill_StaticStorm, 5.0f, 2.0f, 1)),
            std::vector<SovoAIBrain_ATB*>{&onBorder});

  // Radius 0 catches nobody, even on the spot; a mage's plain attack uses the splash range instead.
  SovoAOERange_Ranged none;
  // With no main target passed, the enemy standing on the spot is a candidate at distance 0, and
  // radius 0 must still leave it out.
  EXPECT_TRUE(
      Search(none, attacker, nullptr, main.Position(), Record(eATBActionType::Combo, 5.0f, 0.0f, 1)).empty());
  // Level 0 makes this a plain attack. The record's range of 9 would cover the spot, so the empty
  // result shows that this range is not the one read.
  SovoAOERange_Ranged plain;
  EXPECT_TRUE(Search(plain, attacker, nullptr, main.Position(), Record(eATBActionType::Combo, 5.0f, 9.0f, 0))
                  .empty());
}

// The enemy at (1, 1) is about 1.41 away, well inside the range of 5, so the differences come from
// the action type: the aura takes the attacker and its friend, the protector just the friend, and
// loot takes all three units.
TEST_F(AOERangeTest, FriendlyModesLeaveTheOtherSideAndOptionallyTheAttackerOut) {
  auto& attacker = PlaceMonster(false, 0.0f, 0.0f);
  auto& friendly = PlaceMonster(false, 1.0f, 0.0f);
  PlaceMonster(true, 1.0f, 1.0f);
  SovoAOERange_AllTrue all;
  EXPECT_EQ(Search(all, attacker, nullptr, {}, Record(eATBActionType::Skill_CleansingAura, 5.0f, 5.0f, 1)),
            (std::vector<SovoAIBrain_ATB*>{&attacker, &friendly}));
  SovoAOERange_AllTrue protector;
  EXPECT_EQ(Search(protector, attacker, nullptr, {}, Record(eATBActionType::Protector, 5.0f, 5.0f, 0)),
            std::vector<SovoAIBrain_ATB*>{&friendly});
  SovoAOERange_AllTrue loot;
  EXPECT_EQ(Search(loot, attacker, nullptr, {}, Record(eATBActionType::Loot, 5.0f, 5.0f, 0)).size(), 3u);
  SovoAOERange_NoTarget nobody;
  EXPECT_TRUE(Search(nobody, attacker, nullptr, {}, Record(eATBActionType::Loot, 5.0f, 5.0f, 0)).empty());
}

// The lane runs from (0, 0) through (4, 0) with reach 6 and half-width 1. The spot gives the
// direction, not the end: the unit at (6, 0) still counts. It also comes first in the result, as
// it was placed before the nearer one.
TEST_F(AOERangeTest, LaneLeavesOutAUnitLevelWithItsOriginAndCountsItsEnd) {
  auto& attacker = PlaceMonster(false, 0.0f, 0.0f);
  PlaceMonster(true, 0.0f, 1.0f);  // level with the origin: d . L = 0
  auto& atEnd = PlaceMonster(true, 6.0f, 0.0f);
  auto& nearSide = PlaceMonster(true, 3.0f, 1.0f);
  PlaceMonster(true, 3.0f, 1.5f);  // beyond the half-width
  PlaceMonster(true, 6.5f, 0.0f);  // beyond the reach
  SovoAOERange_Linear lane;
  EXPECT_EQ(Search(lane, attacker, nullptr, At(4.0f, 0.0f),
                   Record(eATBActionType::Skill_LeadHorizon, 6.0f, 1.0f, 1, attacker.Position())),
            (std::vector<SovoAIBrain_ATB*>{&atEnd, &nearSide}));
}

// The second range carries the half-angle here. The unit at (40, 1) is about 1.4 degrees off the
// axis and is caught far beyond the cast range of 3, while (1, 3) is about 72 degrees off. Moving
// the spot from 3.0 to 3.1 empties the result.
TEST_F(AOERangeTest, FanTestsTheSpotsReachNotTheCandidates) {
  auto& attacker = PlaceMonster(false, 0.0f, 0.0f);
  auto& far = PlaceMonster(true, 40.0f, 1.0f);
  PlaceMonster(true, 1.0f, 3.0f);  // outside a half-angle of 30 degrees
  SovoAOERange_FanShaped fan;
  EXPECT_EQ(Search(fan, attacker, nullptr, At(3.0f, 0.0f),
                   Record(eATBActionType::Skill_StaticStorm, 3.0f, 30.0f, 1)),
            std::vector<SovoAIBrain_ATB*>{&far});
  SovoAOERange_FanShaped outOfReach;
  EXPECT_TRUE(Search(outOfReach, attacker, nullptr, At(3.1f, 0.0f),
                     Record(eATBActionType::Skill_StaticStorm, 3.0f, 30.0f, 1))
                  .empty());
}

TEST_F(AOERangeTest, BulletLanesTakeTheFirstEnemyInDatabaseOrderEvenIfFarther) {
  auto& attacker = PlaceMonster(false, 0.0f, 0.0f);
  // The lanes run toward +x, 1.0 either side of the centre line (half-width 0.5 x 2.0 from centre 0.5).
  auto& leftFar = PlaceMonster(true, 8.0f, 1.0f);
  // Nearer than leftFar but placed after it, so the left lane has already taken its one target.
  auto& leftNear = PlaceMonster(true, 2.0f, 1.0f);
  auto& right = PlaceMonster(true, 4.0f, -1.0f);
  (void)leftNear;
  SovoAOERange_BulletHell lanes(&attacker);
  const CAmmoParam record = Record(eATBActionType::Skill_BulletHell, 10.0f, 2.0f, 1);
  EXPECT_EQ(Search(lanes, attacker, nullptr, At(5.0f, 0.0f), record),
            (std::vector<SovoAIBrain_ATB*>{&leftFar, &right}));
  EXPECT_EQ(lanes.LTarget(), &leftFar);
  EXPECT_EQ(lanes.RTarget(), &right);
}

// Unlike the bullet lanes, the middle lane takes the enemy at 3 although the one at 6 was placed
// first. The side lanes run at 45 degrees, so (3, -3) and (3, 3) lie right on their centre lines.
TEST_F(AOERangeTest, SlicerGivesEachLaneOneEnemyNearestFirst) {
  auto& attacker = PlaceMonster(false, 0.0f, 0.0f);
  auto& middleFar = PlaceMonster(true, 6.0f, 0.0f);
  auto& middleNear = PlaceMonster(true, 3.0f, 0.0f);
  auto& up = PlaceMonster(true, 3.0f, -3.0f);
  auto& down = PlaceMonster(true, 3.0f, 3.0f);
  SovoAOERange_SkeletalSlicer slicer(&attacker, At(5.0f, 0.0f));
  EXPECT_EQ(slicer.AmmoDirMiddle(), At(1.0f, 0.0f));
  EXPECT_EQ(slicer.AmmoDirUp(), SovoVector2(SovoFloat::FromRaw(2828), SovoFloat::FromRaw(-2828)));
  // The record is a temporary that lives until the end of this statement, which keeps the action
  // valid for the length of the call.
  slicer.SearchTarget(
      *Record(eATBActionType::Skill_SkeletalSlicer, 10.0f, 2.0f, 1).m_AmmoParam.m_ActionParamObj);
  EXPECT_EQ(slicer.TargetMiddle(), &middleNear);
  EXPECT_EQ(slicer.TargetUp(), &up);
  EXPECT_EQ(slicer.TargetDown(), &down);
  EXPECT_LT(slicer.SortByDistance(&middleNear, &middleFar), 0);
}

}  // namespace
}  // namespace AILib::testing
