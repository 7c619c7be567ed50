/*
 * Checks how packed records travel between one flat integer list and the city's objects, and what
 * the read-only queries make of the records an object holds. A record is a header of five integers
 * (type, a second number, owner uid, count and the marker 1234) followed by a payload whose size
 * depends on the header. The copy-back tests feed whole, cut and damaged lists to the walk that
 * hands records out. The query tests write records straight into objects and compare the results
 * with amounts worked out by hand. Both suites share one fixture, which collects the logged lines,
 * and read the error code from the process-wide context.
 */
#include <filesystem>
#include <random>
#include <stdexcept>

#include "EconomyFixture.h"
#include "base/Files.h"
#include "platform/TempFolder.h"

namespace economy_test {
namespace {

using CopyBack = CityTest;
using Queries = CityTest;

TEST_F(CopyBack, RecordsGoToTheListOfTheirTypeAndObject) {
  CityObjData& house = Object(17, E::HOUSE_BID, 1, 8, 0);
  CityObjData& hall = Object(1, E::CITYHALL_BID, 1, 20, 20);
  house.m_BuffData = {9, 9, 9};  // Replaced, not appended to.
  // Four records end to end: happiness for 17, an empty buff record for 17, a container for the
  // city hall, and a second buff record for 17 with two entries of three integers.
  E::CopyIntListInfoToCityObj(m_City, {3, 2, 17, 1,    1234, 1, 2, 3,  4, 5,    6, 1,  1, 17, 0, 1234, 6,
                                       1, 1, 1,  1234, 999,  1, 1, 17, 2, 1234, 5, 16, 3, 8,  2, 0});
  EXPECT_EQ(house.m_HappinessData, (std::vector<int32_t>{3, 2, 17, 1, 1234, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(house.m_BuffData,
            (std::vector<int32_t>{1, 1, 17, 2, 1234, 5, 16, 3, 8, 2, 0}));  // The later stays.
  EXPECT_EQ(hall.m_ResourceContainerData, (std::vector<int32_t>{6, 1, 1, 1, 1234, 999}));
  EXPECT_EQ(Error(), 0);
}

TEST_F(CopyBack, ABadMarkerSkipsTheHeaderOnly) {
  CityObjData& house = Object(17, E::HOUSE_BID, 1, 8, 0);
  // The fifth integer is 0 instead of 1234, so the walk reports 410, moves on five integers and
  // finds the next header intact. That record's count of -1 means no payload, and it is stored as
  // its bare header.
  E::CopyIntListInfoToCityObj(m_City, {1, 1, 17, 0, 0, 1, 1, 17, -1, 1234});
  EXPECT_EQ(Error(), 410);
  EXPECT_EQ(house.m_BuffData, (std::vector<int32_t>{1, 1, 17, -1, 1234}));
  // A type the walk does not know stores nothing and goes on after its header.
  E::CopyIntListInfoToCityObj(m_City, {9, 1, 17, 1, 1234, 4, 2, 17, 1, 1234, 7, 0, 0, 0, 0});
  EXPECT_EQ(house.m_GoldData, (std::vector<int32_t>{4, 2, 17, 1, 1234, 7, 0, 0, 0, 0}));
}

TEST_F(CopyBack, ARecordRunningPastTheEndIsDroppedAndStopsTheWalk) {
  CityObjData& house = Object(17, E::HOUSE_BID, 1, 8, 0);
  // The gold record lacks its last integer, the buff record after it claims three items but has one.
  const std::vector<int32_t> cut{3, 2, 17, 1, 1234, 1, 2, 3, 4, 5, 6, 4, 2, 17, 1, 1234, 1, 2, 3, 4};
  E::CopyIntListInfoToCityObj(m_City, cut);
  EXPECT_EQ(house.m_HappinessData.size(), 11u);
  EXPECT_TRUE(house.m_GoldData.empty());
  // One line shows that the walk ended at the cut gold record; going on would have risked taking
  // payload for a header.
  ASSERT_EQ(m_ErrorLines.size(), 1u);
  EXPECT_NE(m_ErrorLines[0].find("runs past the end"), std::string::npos);

  // Stale slots of the shared temporary list past the new list's length are never read as payload.
  E::CopyIntListInfoToCityObj(m_City, {1, 1, 17, 3, 1234, 5, 16, 3});
  EXPECT_TRUE(house.m_BuffData.empty());
  // Four integers cannot hold a header of five. The third logged line belongs to this call, since
  // the lines are not cleared between the calls.
  E::CopyIntListInfoToCityObj(m_City, {1, 1, 17, 0});  // A cut header.
  EXPECT_EQ(m_ErrorLines.size(), 3u);
}

TEST_F(CopyBack, ARecordOfAnUnknownObjectFailsAfterStoringTheOnesBefore) {
  CityObjData& house = Object(17, E::HOUSE_BID, 1, 8, 0);
  // Nothing is rolled back when uid 99 is not found: the record stored for 17 before it stays.
  EXPECT_THROW(E::CopyIntListInfoToCityObj(m_City, {1, 1, 17, 0, 1234, 1, 1, 99, 0, 1234}),
               std::runtime_error);
  EXPECT_EQ(house.m_BuffData, (std::vector<int32_t>{1, 1, 17, 0, 1234}));
}

// The server's list of a whole city is every object's records end to end.
std::vector<int32_t> Flatten(const CityObjDic& city) {
  std::vector<int32_t> out;
  for (const auto& [uid, object] : city) {
    for (const auto* list :
         {&object->m_BuffData, &object->m_HappinessData, &object->m_SupplyData, &object->m_GoldData,
          &object->m_FaithHouseData, &object->m_ResourceContainerData}) {
      out.insert(out.end(), list->begin(), list->end());
    }
  }
  return out;
}

TEST_F(CopyBack, ACityRoundTripsAndDamagedListsStayInBounds) {
  RoadLine(1000, 10, 0, 20);
  Object(1, E::CITYHALL_BID, 2, 11, 16, eFacing::West);
  Object(2, E::HOUSE_BID, 3, 8, 0);
  Object(3, E::HOUSE_BID, 1, 8, 2);
  Object(4, E::SHRINE_BID, 1, 11, 0, eFacing::West);
  Object(5, E::FACTORY_BID, 2, 11, 4, eFacing::West);
  Object(6, 21, 1, 11, 7, eFacing::West);
  Object(7, 18, 1, 11, 10, eFacing::West);
  E::ProcessAll(m_City, 1700000000);
  // The second run, 25 hours later, is needed because the first one starts the containers and
  // leaves the houses without gold and faith records.
  E::ProcessAll(m_City, 1700090000);
  const std::vector<int32_t> packed = Flatten(m_City);
  ASSERT_GT(packed.size(), 60u);

  CityObjDic copy;
  for (const auto& [uid, object] : m_City) {
    // The map holds shared pointers, so the object itself must be copied; clearing the lists
    // through a copied pointer would empty the original city too.
    auto blank = std::make_shared<CityObjData>(*object);
    blank->m_BuffData.clear();
    blank->m_HappinessData.clear();
    blank->m_SupplyData.clear();
    blank->m_GoldData.clear();
    blank->m_FaithHouseData.clear();
    blank->m_ResourceContainerData.clear();
    copy.insert_or_assign(uid, blank);
  }
  E::CopyIntListInfoToCityObj(copy, packed);
  // Flattening the refilled copy must give the same integers in the same order, which proves that
  // no record was lost, altered or given to another object.
  EXPECT_EQ(Flatten(copy), packed);

  // Cut at every length, and damaged anywhere: the walk stores, drops, or throws for an unknown uid.
  std::mt19937 random(7);
  // The bound is inclusive, so both the empty and the whole list are tried. No exception is
  // expected here, because cutting does not change the uids of the complete headers that remain.
  for (size_t cut = 0; cut <= packed.size(); ++cut) {
    E::CopyIntListInfoToCityObj(copy, std::vector<int32_t>(packed.begin(), packed.begin() + cut));
  }
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<int32_t> damaged = packed;
    // Shifting a random 32-bit value right by 0 to 31 places gives numbers of very different
    // sizes, down to 0 and -1, so that plausible counts and uids turn up as well as huge ones.
    damaged[random() % damaged.size()] = static_cast<int32_t>(random()) >> (random() % 32);
    try {
      // The catch below takes runtime_error, which an unknown uid raises. An out_of_range from a
      // list is a logic_error, so it would escape and fail the test.
      E::CopyIntListInfoToCityObj(copy, damaged);
    } catch (const std::runtime_error&) {
    }
  }
  // The objects still read without failing.
  for (const auto& [uid, object] : copy) {
    // The results are not compared, because the damaged payloads may hold any number; the calls
    // just have to return.
    E::GetHouseHappiness(*object, 1700090000);
    E::GetResourceContainerLocalStorage(*object);
    E::GetFactoryLocalStorage(*object);
  }
}

TEST_F(Queries, StoredAmounts) {
  CityObjData& hall = Object(1, E::CITYHALL_BID, 5, 20, 20);
  // Amounts are kept in hundredths and rounded down: 123,456 reads as 1,234. With 3 as the
  // header's second number, the payload's first and last integers are the low and high halves.
  hall.m_ResourceContainerData = {6, 3, 1, 1, 1234, 123456, 5, 0};
  EXPECT_EQ(E::GetResourceContainerLocalStorage(hall), 1234);
  hall.m_ResourceContainerData = {6, 1, 1, 1, 1234, 999};
  EXPECT_EQ(E::GetResourceContainerLocalStorage(hall), 9);
  // The halves 705,032,704 and 2 join to 5,000,000,000 hundredths, which is 50,000,000.
  hall.m_ResourceContainerData = {6, 3, 1, 1, 1234, 705032704, 5, 2};
  EXPECT_EQ(E::GetResourceContainerLocalStorage(hall), 50000000);
  hall.m_ResourceContainerData.clear();
  EXPECT_EQ(E::GetResourceContainerLocalStorage(hall), 0);

  CityObjData& factory = Object(2, E::FACTORY_BID, 1, 0, 0);
  factory.m_SupplyData = {2, 3, 2, 1, 1234, 100, 12345, 0, 100, 0, 1};
  EXPECT_EQ(E::GetFactoryLocalStorage(factory), 123);
  EXPECT_EQ(E::GetFactorySupplyProductionRate(factory), 100);
  // The payload's third integer is a percentage on top of the fourth: 110 x 120 / 100 = 132.
  factory.m_SupplyData = {2, 3, 2, 1, 1234, 100, 12345, 20, 110, 0, 2};
  EXPECT_EQ(E::GetFactorySupplyProductionRate(factory), 132);
}

TEST_F(Queries, HouseRoadPopulationAndShrine) {
  CityObjData& house = Object(17, E::HOUSE_BID, 2, 0, 0);
  EXPECT_FALSE(E::IsConnectedToRoad(house));
  EXPECT_EQ(E::GetHousePopulation(house), 280);
  // A count of -1 marks a house without a road, while a count of 0 below means connected but with
  // no buffs. A missing record reads as not connected.
  house.m_BuffData = {1, 1, 17, -1, 1234};
  EXPECT_FALSE(E::IsConnectedToRoad(house));
  house.m_BuffData = {1, 1, 17, 0, 1234};
  EXPECT_TRUE(E::IsConnectedToRoad(house));
  // The entry of type 16 adds 5 %: 280 x 105 / 100 = 294.
  house.m_BuffData = {1, 1, 17, 1, 1234, 30, 16, 5};
  EXPECT_EQ(E::GetHousePopulation(house), 294);

  // For a building that is no house, this single call returns 0 and logs the same line twice.
  EXPECT_EQ(E::GetHousePopulation(Object(3, E::FACTORY_BID, 1, 0, 0)), 0);
  EXPECT_EQ(m_ErrorLines, (std::vector<std::string>{"Should be a house UID !!", "Should be a house UID !!"}));

  // The shrine's uid is the last integer of the payload.
  house.m_FaithHouseData = {5, 2, 17, 1, 1234, 0, 0, 0, 0, 0, 44};
  EXPECT_EQ(E::GetShrineUId(house), 44);
}

TEST_F(Queries, HouseHappinessGoldAndRates) {
  const int32_t t = 1700000000;
  CityObjData& house = Object(17, E::HOUSE_BID, 1, 0, 0);
  EXPECT_EQ(E::GetHouseGold(house, t), 0);
  house.m_HappinessData = {3, 2, 17, 1, 1234, t, 4099, 0, 60, 0, 4099};
  house.m_GoldData = {4, 2, 17, 1, 1234, t, 0, 0, 60000, 0};
  EXPECT_EQ(E::GetHouseHappiness(house, t), 40);
  // 40.99 % counts as unhappy: 40 x 60,000 x 40 / 100.
  EXPECT_EQ(E::GetHouseGoldProductionRateInt64(house, t), 960000);
  // One hundredth of a percent more reaches 41 %, and the factor jumps from 40 to 100: 2,460,000
  // instead of 960,000. The plain rate divides that by 100,000 and drops the rest, giving 24.
  house.m_HappinessData = {3, 2, 17, 1, 1234, t, 4100, 0, 60, 0, 4100};
  EXPECT_EQ(E::GetHouseGoldProductionRateInt64(house, t), 100 * 60000 * 41 / 100);
  EXPECT_EQ(E::GetHouseGoldProductionRate(house, t), 24);
  EXPECT_EQ(E::GetHouseGold(house, t + 3600), 24);  // 100 x 60,000 x 41 / 100 thousandths of a hundredth.

  house.m_GoldData = {4, 2, 17, 1, 1234, t, 0, 0, 0, 0};
  EXPECT_EQ(E::GetHouseGoldProductionRateInt64(house, t), 0);

  house.m_HappinessData = {3, 2, 17, 1, 1234, t, 9000, 0, 60, 0, 9000};
  house.m_FaithHouseData = {5, 2, 17, 1, 1234, t, 0, 10, 48000, 0, 44};
  // The record's 10 % bonus and the happiness of 90 % both apply: 48,000 x 110 x 90 / 100 =
  // 4,752,000, which the plain rate below shows as 47.
  EXPECT_EQ(E::GetHouseFaithProductionRateInt64(house, t), 4752000);
  EXPECT_EQ(E::GetHouseFaithProductionRate(house, t), 47);
}

TEST_F(Queries, CityWideSumsCountOpenedHousesOnly) {
  const int32_t t = 1700000000;
  CityObjData& big = Object(1, E::HOUSE_BID, 2, 0, 0);
  big.m_HappinessData = {3, 2, 1, 1, 1234, t, 9000, 0, 60, 0, 9000};
  CityObjData& small = Object(2, E::HOUSE_BID, 1, 4, 0);
  small.m_HappinessData = {3, 2, 2, 1, 1234, t, 4000, 0, 30, 0, 4000};
  CityObjData& unopened = Object(3, E::HOUSE_BID, 1, 8, 0);
  unopened.CurState = eBuildingState::ReadyToNormal;
  Object(4, E::FACTORY_BID, 1, 12, 0);
  EXPECT_EQ(E::GetCityPopulation(m_City), 325);
  // Happiness is weighted by population: (25,200 + 1,800) / 325 is 83 after rounding down. An
  // unweighted mean would be 65.
  EXPECT_EQ(E::GetCityHappiness(m_City, t), (280 * 90 + 45 * 40) / 325);
  EXPECT_EQ(E::GetCityPopulationHappiness(m_City, t), (E::IntVector2{83, 325}));
  unopened.Level = 2;  // An upgrade waiting to be opened keeps counting.
  EXPECT_EQ(E::GetCityPopulation(m_City), 280 + 45 + 280);

  CityObjDic empty;
  // With no population the weighted mean has no divisor, so the result must be a plain zero pair.
  EXPECT_EQ(E::GetCityPopulationHappiness(empty, t), (E::IntVector2{0, 0}));

  big.m_GoldData = {4, 2, 1, 1, 1234, t, 0, 0, 100000, 0};
  small.m_GoldData = {4, 2, 2, 1, 1234, t, 0, 0, 100000, 0};
  // 90 % gives 100 x 100,000 x 90 / 100; 40 % gives 40 x 100,000 x 40 / 100.
  EXPECT_EQ(E::GetCityHallGoldProductionRate(m_City, t), (9000000 + 1600000) / 100000);
  const CityObjData& shrine = Object(9, E::SHRINE_BID, 1, 20, 20);
  big.m_FaithHouseData = {5, 2, 1, 1, 1234, t, 0, 0, 48000, 0, 9};
  small.m_FaithHouseData = {5, 2, 2, 1, 1234, t, 0, 0, 48000, 0, 8};
  // 48,000 x 100 x 100 x 90 / 10,000 an hour, from the house that pays this shrine only.
  EXPECT_EQ(E::GetShrineFaithProductionRate(m_City, shrine, t), 43);
}

TEST_F(Queries, ConversionsAndTheLayoutDump) {
  CityObjData& house = Object(7, E::HOUSE_BID, 3, 12, 9, eFacing::North);
  const E::BuildingInfo info = E::CreateBuildingInfoFromCityObjData(house);
  EXPECT_EQ(info.m_Orientation, 4);
  EXPECT_EQ(info.m_PosZ, 9);
  EXPECT_EQ(info.m_AoeCount, -1);
  E::IntList list = E::CreateIntList(8);
  // The return value is the index where the appended items begin, or -1 when there were none to
  // append.
  EXPECT_EQ(E::AppendToIntList({}, list), -1);
  EXPECT_EQ(E::AppendToIntList({4, 5}, list), 0);
  EXPECT_EQ(E::AppendToIntList({6}, list), 2);
  std::vector<int32_t> out{1};
  E::AppendToCSharpList(list, out);
  E::AppendToCSharpList(list, 1, 2, out);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 4, 5, 6, 5, 6}));

  Object(8, E::HOUSE_BID, 1, 0, 0).CurState = eBuildingState::ReadyToNormal;
  Object(9, E::ROAD_BID, 1, 1, 2);
  const TempFolder folder;  // of this test and process: test programs run side by side
  const auto previous = std::filesystem::current_path();
  // The dump goes to a bare file name in the current directory. That directory belongs to the
  // whole process, so it is put back right after the call.
  std::filesystem::current_path(folder.Path());
  E::OutputCityObjDataToFile(m_City);
  std::filesystem::current_path(previous);
  // Six numbers per object: uid, orientation, kind, level, x and z, each followed by a comma.
  // Object 8, not yet opened at level 1, is left out.
  EXPECT_EQ(base::ReadFile(folder / "BuffUtility_Params.txt"), "7,4,2,3,12,9,9,1,100,1,1,2,");
}

}  // namespace
}  // namespace economy_test
