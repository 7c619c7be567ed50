/*
 * Pins the arithmetic that turns a stored amount, a rate and the elapsed time into supplies,
 * happiness, gold and faith. An amount is worked out on demand from its last check time, so the
 * tests build a record and ask for a later moment. Supplies and happiness count in hundredths;
 * gold and faith are stored in thousandths and come out of their record formulas as whole units.
 * Gold also depends on the happiness record and splits its time where happiness reaches its
 * destination. The last test derives missing services and nuisances from buff records.
 */
#include "EconomyFixture.h"

namespace economy_test {
namespace {

constexpr int32_t STORED_AT = 1000000;
constexpr int32_t DAY = 86400;

// Splits the amount into the low and high 31 bits that the record stores, so a test can pass
// amounts beyond 32 bits.
E::SupplyInfo Supply(int64_t stored, int32_t rate, int32_t buff, int32_t level) {
  return E::SupplyInfo{3, E::StorageInfo{STORED_AT, E::GetLow31(stored), buff, rate, E::GetHigh31(stored)},
                       level};
}

E::HappinessInfo Happiness(int32_t stored, int32_t destination, int32_t rate, int32_t buff = 0) {
  return E::HappinessInfo{E::StorageInfo{STORED_AT, stored, buff, rate, 0}, destination};
}

TEST(ProductionFormulas, SuppliesGrowByTheHourUpToTheCap) {
  // 100 an hour with a 20 % buff over 1.5 hours makes 180, or 18,000 in hundredths.
  EXPECT_EQ(E::SupplyAmountFormula(Supply(0, 100, 20, 1), STORED_AT + 5400), 18000);
  EXPECT_EQ(E::SupplyAmountFormula(Supply(0, 100, 20, 1), STORED_AT + 100 * 3600),
            40000);  // Level 1 holds 400.
  EXPECT_EQ(E::SupplyAmountFormula(Supply(40000, 100, 20, 1), STORED_AT + 7 * DAY), 40000);
  EXPECT_EQ(E::SupplyAmountFormula(Supply(30000, 0, 20, 1), STORED_AT + 7 * DAY), 30000);
  // The cap also cuts an amount that was stored above it, even with no rate and no time passed.
  EXPECT_EQ(E::SupplyAmountFormula(Supply(50000, 0, 0, 1), STORED_AT), 40000);
  EXPECT_EQ(E::SupplyAmountFormula(Supply(50000, 100, 0, 11), STORED_AT + 3600), 0);  // No level, no storage.
  // 50 days count as 40 at level 10 (cap 270,000), from a rate of 1 per hour.
  EXPECT_EQ(E::SupplyAmountFormula(Supply(0, 1, 0, 10), STORED_AT + 50 * DAY), 40 * 24 * 100);
  // The amount's high half counts.
  const int64_t large = int64_t{3} << 31;
  EXPECT_EQ(E::SupplyAmountFormula(Supply(large, 0, 0, 10), STORED_AT), 270000);
}

// A rate of 60 moves the value by 6,000 an hour, so 1,800 s lead from 4000 to 7000. The value
// stays between 4000 and 9000, and a buff of 20 raises the upper bound to 10,800 (9000 x 120 /
// 100) without making the move faster.
TEST(ProductionFormulas, HappinessMovesTowardItsDestinationWithinTheClamps) {
  const struct {
    E::HappinessInfo record;
    int32_t elapsed;
    int32_t value;
  } cases[] = {
      {Happiness(4000, 9000, 60), 1800, 7000},
      {Happiness(4000, 9000, 60), 3000, 9000},
      {Happiness(4000, 9000, 60), 200000, 9000},
      {Happiness(4000, 9000, 60, 20), 3600, 10000},
      {Happiness(4000, 9000, 60, 20), 4080, 10800},
      {Happiness(4000, 9000, 60, 20), 298811, 10800},  // Past the destination until the destination time...
      {Happiness(4000, 9000, 60, 20), 298812, 9000},   // ...then at it.
      {Happiness(9000, 4000, 30), 1800, 7500},
      {Happiness(9000, 4000, 30), 3600, 6000},
      {Happiness(9000, 4000, 30), 6000, 4000},
      {Happiness(12000, 12000, 60, 20), 0, 10800},
      {Happiness(3000, 3000, 60), 0, 4000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(E::HappinessAmountFormula(c.record, STORED_AT + c.elapsed), c.value)
        << c.record.m_StorageInfo.m_LastCheckStorage << " after " << c.elapsed;
  }
  // The destination time runs on a slower scale than the value, which is at 9000 after 3,000 s. It
  // is 83 whole hours for 5000 / 60 (298,800 s) plus 12 s for the remaining 20.
  EXPECT_EQ(E::GetTimeOfDestination(Happiness(4000, 9000, 60)), STORED_AT + 298812);
  EXPECT_EQ(E::GetTimeOfDestination(Happiness(9000, 4000, 30)), STORED_AT + 597624);
}

// With a rate of zero there is nothing to divide by, so the destination time is the check time
// itself, and from that second on the destination counts instead of the stored value.
TEST(ProductionFormulas, AStoredRateOfZeroIsAtItsDestinationAtOnce) {
  const E::HappinessInfo still = Happiness(5000, 9000, 0);
  EXPECT_EQ(E::GetTimeOfDestination(still), STORED_AT);
  EXPECT_EQ(E::HappinessAmountFormula(still, STORED_AT), 9000);
  EXPECT_EQ(E::HappinessAmountFormula(still, STORED_AT + DAY), 9000);
  EXPECT_EQ(E::HappinessAmountFormula(still, STORED_AT - 1),
            5000);  // Before its check time it is what was stored.

  E::Context context;
  const E::GoldInfo gold{E::StorageInfo{STORED_AT, 0, 0, 1000, 0}};
  // 90 % all the way: 1000 x 100 x 90 / 100 a hour, in thousandths.
  EXPECT_EQ(E::GoldAmountFormula(context, gold, still, STORED_AT + 3600), 90);
}

TEST(ProductionFormulas, Rates) {
  // The rate moves by 85 for each inhabitant above or below 45 at level 1: 55 more give 60,000 +
  // 4,675. Level 11 yields 0.
  EXPECT_EQ(E::PopulationToGoldRateFormula(45, 1), 60000);
  EXPECT_EQ(E::PopulationToGoldRateFormula(100, 1), 64675);
  EXPECT_EQ(E::PopulationToGoldRateFormula(0, 1), 60000 - 85 * 45);
  EXPECT_EQ(E::PopulationToGoldRateFormula(100, 11), 0);
  EXPECT_EQ(E::PopulationToFaithHouseRateFormula(45, 1), 48000);
  EXPECT_EQ(E::PopulationToFaithHouseRateFormula(300, 2), 20000 + 25 * 20 + 38000);
  EXPECT_EQ(E::PopulationToFaithHouseRateFormula(300, 0), 0);
}

TEST(ProductionFormulas, HourlyAmounts) {
  EXPECT_EQ(E::GoldAmount(0, 90, 0, 0, 3600), 0);
  // At 40 the result is 1000 x 40 x 40 %, but at 41 it is the full 1000 x 41, so the amount jumps
  // between these two values.
  EXPECT_EQ(E::GoldAmount(1000, 40, 0, 0, 3600), 16000);  // An unhappy house makes 40 %.
  EXPECT_EQ(E::GoldAmount(1000, 41, 0, 0, 3600), 41000);
  EXPECT_EQ(E::GoldAmount(1, 100, 30000, 0, 3600), 20000);  // Happiness and bonus count up to 20,000.
  EXPECT_EQ(E::GoldAmount(1000, 90, 0, 0, 1800), 45000);
  EXPECT_EQ(E::GoldAmount(1000, 90, 0, 0, 50 * DAY), E::GoldAmount(1000, 90, 0, 0, 40 * DAY));
  // 48,000 x 90 x 110 / 100 = 4,752,000 thousandths for a full hour.
  EXPECT_EQ(E::FaithHouseAmount(48000, 90, 0, 10, 0, 3600), 4752000);
  EXPECT_EQ(E::FaithHouseAmount(48000, 90, 0, 10, 0, 1800), 2376000);
}

TEST(ProductionFormulas, GoldSplitsAtTheMomentHappinessArrives) {
  E::Context context;
  const E::HappinessInfo rising{E::StorageInfo{0, 4000, 0, 60, 0}, 9000};
  const E::GoldInfo gold{E::StorageInfo{0, 0, 0, 60000, 0}};
  // Before the destination: the mean of 40 % and 90 %.
  EXPECT_EQ(E::GoldAmountFormula(context, gold, rising, 7200), 7800);
  // After it: 65 % until 298,812 s, 90 % from then on.
  EXPECT_EQ(E::GoldAmountFormula(context, gold, rising, 400000), 475495);
  EXPECT_EQ(E::GetError(context), 0);

  // Each stretch counts at most 40 days: about 29.7 days rising, then 50.3 days capped to 40.
  const E::HappinessInfo slow{E::StorageInfo{0, 4000, 0, 7, 0}, 9000};
  // The sum below rests on this split point, so the test stops here if it moves.
  ASSERT_EQ(E::GetTimeOfDestination(slow), 2570411);
  const E::GoldInfo small{E::StorageInfo{0, 0, 0, 1000, 0}};
  // About 714 hours at 65,000 thousandths make 46,410 gold, and 960 hours at 90,000 make 86,400.
  EXPECT_EQ(E::GoldAmountFormula(context, small, slow, 80 * DAY), 132810);
}

// Rate and elapsed time are zero in the table, which leaves the rounding alone: 1500 thousandths
// give 1 and 1501 give 2. An early check is a gold record checked before its happiness record,
// here by one second.
TEST(ProductionFormulas, GoldRoundsHalfDownAndReportsAnEarlyCheck) {
  E::Context context;
  const E::HappinessInfo settled{E::StorageInfo{STORED_AT, 9000, 0, 60, 0}, 9000};
  const struct {
    int32_t stored;
    int64_t gold;
  } roundings[] = {{1500, 1}, {1501, 2}, {1999, 2}, {2500, 2}, {2501, 3}, {0, 0}};
  for (const auto& r : roundings) {
    EXPECT_EQ(E::GoldAmountFormula(context, E::GoldInfo{E::StorageInfo{STORED_AT, r.stored, 0, 0, 0}},
                                   settled, STORED_AT),
              r.gold);
  }
  EXPECT_EQ(E::GetError(context), 0);
  E::GoldAmountFormula(context, E::GoldInfo{E::StorageInfo{STORED_AT - 1, 0, 0, 0, 0}}, settled, STORED_AT);
  EXPECT_EQ(E::GetError(context), 220);
}

TEST(ProductionFormulas, FaithGoesOnlyToAShrine) {
  const E::HappinessInfo settled{E::StorageInfo{STORED_AT, 9000, 0, 60, 0}, 9000};
  // A shrine uid of -1 yields 0 even though an hour of production has passed. With a shrine, 2000
  // stored thousandths add 2 to the 4752.
  E::FaithHouseInfo faith{2, E::StorageInfo{STORED_AT, 0, 10, 48000, 0}, -1};
  EXPECT_EQ(E::FaithHouseAmountFormula(faith, settled, STORED_AT + 3600), 0);
  faith.m_ShrineUId = 4;
  EXPECT_EQ(E::FaithHouseAmountFormula(faith, settled, STORED_AT + 3600), 4752);
  faith.m_StorageInfo.m_LastCheckStorage = 2000;
  EXPECT_EQ(E::FaithHouseAmountFormula(faith, settled, STORED_AT + 3600), 4754);
}

using HappinessNeeds = EconomyTest;

// Buff types are bits, and the result joins the missing services with the nuisances present. An
// item counts by its type even when its value is 0: level 1 needs 256 and 512, so a record with
// 256 lacks 512, and a nuisance of 4 makes that 516.
TEST_F(HappinessNeeds, LackingBasicServicesAndSufferingNuisances) {
  E::BuildingInfo house = E::CreateBuildingInfo();
  house.m_UId = 1;
  house.m_BId = E::HOUSE_BID;
  house.m_OldBuffIndex = AppendOld({1, 1, 1, 1, 1234, 50, 256, 0});
  EXPECT_EQ(E::LackBasicHappinessBuff(m_Context, house, 1), 512);
  house.m_OldBuffIndex = AppendOld({1, 1, 1, 2, 1234, 50, 256, 0, 3, 4, 0});
  EXPECT_EQ(E::LackBasicHappinessBuff(m_Context, house, 1), 516);
  house.m_OldBuffIndex = AppendOld({1, 1, 1, 1, 1234, 57, 1024, 0});
  EXPECT_EQ(E::LackBasicHappinessBuff(m_Context, house, 11), 1024);  // Nothing is available past level 10.
  // A count of -1 and no record at all both mean that the house receives nothing, so the whole set
  // for its level is missing.
  house.m_OldBuffIndex = AppendOld({1, 1, 1, -1, 1234});
  EXPECT_EQ(E::LackBasicHappinessBuff(m_Context, house, 6), 1 + 2 + 256 + 512 + 2048 + 4096);
  house.m_OldBuffIndex = -1;
  EXPECT_EQ(E::LackBasicHappinessBuff(m_Context, house, 2), 256 + 512);
}

}  // namespace
}  // namespace economy_test
