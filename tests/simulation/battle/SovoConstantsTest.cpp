/*
 * Checks the constants block that a table fills, the built-in values, the conversions between the
 * city and battle grids, and the numbers behind some action types. The block is static state
 * shared by the whole process, and each install swaps it as one piece. The first test therefore
 * has to start with nothing installed, or with a zeroed block put back by whatever ran before it.
 */
#include "simulation/battle/SovoConstants.h"

#include <gtest/gtest.h>

#include "simulation/battle/SovoBattleEnums.h"

namespace AILib {
namespace {

TEST(SovoConstants, BlockIsZeroUntilInstalledAndReplacedWhole) {
  EXPECT_EQ(SovoConstants::DECISION_WAITING_TIME(), 0);
  EXPECT_EQ(SovoConstants::DAMAGE_RANDOM(), SovoFloat::ZERO);
  SovoConstants::ConstantsFromTable first;
  first.DECISION_WAITING_TIME = 10;
  first.DASH_SPEED = SovoFloat(6.0f);
  first.COMBO_PAUSE = true;
  SovoConstants::Constants(first);
  EXPECT_EQ(SovoConstants::DECISION_WAITING_TIME(), 10);
  EXPECT_TRUE(SovoConstants::COMBO_PAUSE());
  // Sets one field only, so the 10, the 6 and the true of the first table must all vanish; a merge
  // of the two tables would leave them standing.
  SovoConstants::ConstantsFromTable second;
  second.DAMAGE_RANDOM = SovoFloat(5.0f);
  SovoConstants::Constants(second);
  EXPECT_EQ(SovoConstants::DECISION_WAITING_TIME(), 0);
  EXPECT_EQ(SovoConstants::DASH_SPEED(), SovoFloat::ZERO);
  EXPECT_FALSE(SovoConstants::COMBO_PAUSE());
  EXPECT_EQ(SovoConstants::DAMAGE_RANDOM(), SovoFloat(5.0f));
}

TEST(SovoConstants, BuiltInsAndTheCityToBattleConversion) {
  EXPECT_EQ(SovoConstants::TICK_TIME_INTERVAL_SOVOFLOAT, SovoFloat(0.02f));
  EXPECT_EQ(SovoConstants::LOOT_OFFSET, SovoFloat(0.2f));
  EXPECT_EQ(SovoConstants::ACTION_READINESS_MAX_VALUE, SovoFloat(120.0f));
  // A lone number is a length and passes through unshifted; only points take the offset.
  EXPECT_EQ(SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoFloat(2.5f)), SovoFloat(2.5f));
  EXPECT_EQ(SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoFloat::FromRaw(-7)).v, -7);
}

TEST(SovoConstants, PointsMoveBySevenCellsBetweenTheGrids) {
  using C = SovoConstants;
  EXPECT_EQ(C::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2(0.0f, 0.0f)), SovoVector2(7.0f, 7.0f));
  EXPECT_EQ(C::ConvertFromBattleGridSystemToCityGridSystem(SovoVector2(7.0f, 7.0f)), SovoVector2());
  EXPECT_EQ(C::ConvertFromBattleGridSystemToCityGridSystem(SovoVector2()), SovoVector2(-7.0f, -7.0f));
  EXPECT_EQ(C::ConvertFromBattleGridSystemToCityGridSystem(SovoFloat(3.5f)), SovoFloat(3.5f));
  // Raw values off the whole cell, such as 40001 (10.00025), and mixed signs show that the round
  // trip is exact.
  for (const int64_t raw : {int64_t{-123457}, int64_t{1}, int64_t{40001}, int64_t{999999999}}) {
    const SovoVector2 city = SovoVector2::FromRaw(raw, -raw);
    EXPECT_EQ(
        C::ConvertFromBattleGridSystemToCityGridSystem(C::ConvertFromCityGridSystemToBattleGridSystem(city)),
        city);
  }
}

TEST(SovoBattleEnums, SharedAliasesAndSkillTaskKinds) {
  EXPECT_EQ(eATBActionType::FirstSharedAction, eATBActionType::Combo);
  EXPECT_EQ(eATBActionType::LastSharedAction, eATBActionType::Skip);
  EXPECT_EQ(base::EnumName(eATBActionType::FirstSharedAction), "Combo");
  EXPECT_EQ(static_cast<int32_t>(eATBActionType::Skill_GaiaForce), 1010);
  EXPECT_EQ(static_cast<int32_t>(eATBActionType::Skill_StunField), 1020);
  EXPECT_EQ(static_cast<int32_t>(eATBActionType::Skill_UltraCannonBomb), 1030);
  EXPECT_EQ(static_cast<int32_t>(eATBActionType::Skill_Gatie_IonWall) + SKILL_READY_TASK_OFFSET, 6038);
}

}  // namespace
}  // namespace AILib
