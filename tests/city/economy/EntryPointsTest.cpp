/*
 * Runs the economy's entry points on small cities, from the full recomputation through estimates,
 * collections and looting to sorting, look-up and layout checks. Records written into the objects
 * by one call are the input of the next, so the order of calls and the clock passed to them decide
 * the amounts. Several tests therefore recompute twice at T before moving the clock on. Two tests
 * bypass the entry points and fill the shared context's buffers themselves. Failures show up as an
 * error code in that context, as logged lines, or as zero results.
 */
#include <algorithm>
#include <numeric>
#include <random>

#include "EconomyFixture.h"

namespace economy_test {
namespace {

constexpr eFacing FACING_WEST = eFacing::West;

class EntryPoints : public CityTest {
 protected:
  // A small city along a road at x = 10: houses facing east at x = 8, the rest facing west at x = 11.
  void SmallCity() {
    // Road cells take the uids 1000 to 1030, well clear of the buildings' own uids 1 to 7.
    RoadLine(1000, 10, 0, 30);
    Object(1, E::CITYHALL_BID, 2, 11, 20, FACING_WEST);
    Object(2, E::HOUSE_BID, 1, 8, 0);
    Object(3, E::HOUSE_BID, 2, 8, 2);
    Object(4, E::SHRINE_BID, 1, 11, 0, FACING_WEST);
    Object(5, E::FACTORY_BID, 1, 11, 4, FACING_WEST);
    Object(6, TRADE_SCHOOL, 1, 11, 7, FACING_WEST);
    Object(7, PUMP, 1, 11, 10, FACING_WEST);
  }
};

TEST_F(EntryPoints, AFullRecomputationGivesEveryBuildingItsRecords) {
  SmallCity();
  E::ProcessAll(m_City, T);
  EXPECT_EQ(Error(), 0);
  // Containers start at 0 without visiting their houses, so the houses' gold and faith come the next time.
  EXPECT_EQ(Get(1).m_ResourceContainerData, (std::vector<int32_t>{6, 3, 1, 1, 1234, 0, 2, 0}));
  EXPECT_EQ(Get(4).m_ResourceContainerData, (std::vector<int32_t>{6, 3, 4, 1, 1234, 0, 1, 0}));
  EXPECT_TRUE(Get(2).m_GoldData.empty());
  E::ProcessAll(m_City, T);
  for (int32_t house : {2, 3}) {
    EXPECT_FALSE(Get(house).m_BuffData.empty());
    EXPECT_FALSE(Get(house).m_HappinessData.empty());
    EXPECT_FALSE(Get(house).m_GoldData.empty());
    EXPECT_FALSE(Get(house).m_FaithHouseData.empty());
    EXPECT_TRUE(E::IsConnectedToRoad(Get(house)));
    EXPECT_EQ(E::GetShrineUId(Get(house)), 4);
  }
  // The gold record starts its clock at T with nothing earned yet; 60,000 is the base rate that
  // the happiness is later applied to.
  EXPECT_EQ(Get(2).m_GoldData, (std::vector<int32_t>{4, 2, 2, 1, 1234, T, 0, 0, 60000, 0}));
  // The trade school lifts the factory's rate by 10 %.
  EXPECT_EQ(Get(5).m_SupplyData, (std::vector<int32_t>{2, 3, 5, 1, 1234, T, 0, 10, 100, 0, 1}));
  EXPECT_EQ(E::GetFactorySupplyProductionRate(Get(5)), 110);
  // Road cells take part in the computation but get no buff record of their own.
  EXPECT_TRUE(Get(1000).m_BuffData.empty());

  // Recomputing the same city at once changes nothing.
  const CityObjDic before = [&] {
    CityObjDic copy;
    // Each object is cloned, since copying the shared pointers alone would compare the city with
    // itself.
    for (const auto& [uid, object] : m_City)
      copy.insert_or_assign(uid, std::make_shared<CityObjData>(*object));
    return copy;
  }();
  E::ProcessAll(m_City, T);
  for (const auto& [uid, object] : m_City) {
    EXPECT_EQ(object->m_BuffData, before.at(uid)->m_BuffData) << uid;
    EXPECT_EQ(object->m_HappinessData, before.at(uid)->m_HappinessData) << uid;
    EXPECT_EQ(object->m_GoldData, before.at(uid)->m_GoldData) << uid;
    EXPECT_EQ(object->m_FaithHouseData, before.at(uid)->m_FaithHouseData) << uid;
    EXPECT_EQ(object->m_ResourceContainerData, before.at(uid)->m_ResourceContainerData) << uid;
  }
}

TEST_F(EntryPoints, CollectionsAfterTime) {
  SmallCity();
  E::ProcessAll(m_City, T);
  E::ProcessAll(m_City, T);
  // 1.5 hours at 110 an hour.
  EXPECT_EQ(E::ProcessEstimateSupply(m_City, 5, T + 5400), 165);
  // The stock of 900 under a limit of 1,000 leaves room for 100 of the 165. The other 65 stay in
  // the factory, as the estimate at the same moment confirms.
  EXPECT_EQ(E::ProcessCollectSupply(m_City, 5, T + 5400, 900, 1000), 100);
  EXPECT_EQ(E::GetFactoryLocalStorage(Get(5)), 65);
  EXPECT_EQ(E::ProcessEstimateSupply(m_City, 5, T + 5400), 65);

  const int32_t later = T + 2 * 3600;
  const int32_t gold = E::ProcessEstimateGold(m_City, later);
  EXPECT_GT(gold, 0);
  // With ample room the collection returns exactly what was estimated, and a second estimate at
  // the same time finds nothing left.
  EXPECT_EQ(E::ProcessCollectGold(m_City, later, 0, 1000000), gold);
  EXPECT_EQ(E::ProcessEstimateGold(m_City, later), 0);
  EXPECT_EQ(E::GetResourceContainerLocalStorage(Get(1)), 0);

  const int32_t faith = E::ProcessEstimateFaithShrine(m_City, 4, later);
  EXPECT_GT(faith, 0);
  EXPECT_EQ(E::ProcessCollectFaithShrine(m_City, 4, later, 0, 2), 2);  // Room for two.
  // What did not fit remains in the shrine's container, not in the houses it was gathered from.
  EXPECT_EQ(E::GetResourceContainerLocalStorage(Get(4)), faith - 2);

  // Eight hours have passed since the gold and faith were collected, so all three parts of the
  // loot have had time to grow again.
  const E::IntVector3 loot = E::ProcessLoot(m_City, T + 10 * 3600, 50);
  EXPECT_GT(loot.m_X, 0);
  EXPECT_GT(loot.m_Y, 0);
  EXPECT_GT(loot.m_Z, 0);
}

TEST_F(EntryPoints, FailuresAndBuildingsNotYetOpened) {
  // A city hall at level 1 that still waits to be opened is treated as if there were none: the
  // calls below report 380, 390 and 400 in turn, each code replacing the one before.
  Object(1, E::CITYHALL_BID, 1, 11, 20, FACING_WEST).CurState = eBuildingState::ReadyToNormal;
  Object(2, E::HOUSE_BID, 1, 8, 0);
  RoadLine(1000, 10, 0, 30);
  E::ProcessAll(m_City, T);
  EXPECT_EQ(Error(), 380);
  EXPECT_FALSE(Get(2).m_HappinessData.empty());  // Everything else was recomputed.
  EXPECT_TRUE(Get(1).m_ResourceContainerData.empty());

  EXPECT_EQ(E::ProcessEstimateGold(m_City, T), 0);
  EXPECT_EQ(Error(), 390);
  EXPECT_EQ(E::ProcessLoot(m_City, T, 100), (E::IntVector3{0, 0, 0}));
  EXPECT_EQ(Error(), 400);

  // The failures above have logged lines too, so the list is emptied to count one line for each of
  // the next three calls.
  m_ErrorLines.clear();
  EXPECT_EQ(E::ProcessEstimateSupply(m_City, 2, T), 0);
  EXPECT_EQ(E::ProcessEstimateFaithShrine(m_City, 77, T), 0);
  // Uid 2 exists but is a house, which fails just as the unknown uid 77 does.
  EXPECT_EQ(E::ProcessEstimateFaithShrine(m_City, 2, T), 0);
  ASSERT_EQ(m_ErrorLines.size(), 3u);
  EXPECT_EQ(m_ErrorLines[0], "Should be a factory UID !!");
  EXPECT_EQ(m_ErrorLines[1], "Trying to find null shrine: 77");

  CityObjDic empty;
  E::ProcessAll(empty, T);
  EXPECT_EQ(E::ProcessLoot(empty, T, 50), (E::IntVector3{0, 0, 0}));
}

TEST_F(EntryPoints, TheCityHallCollectsWhereverItStandsInTheMap) {
  RoadLine(1000, 10, 0, 30);
  Object(9, E::HOUSE_BID, 1, 8, 0);
  // The city hall is added after the house but has the lower uid, so neither order may matter to
  // the collection.
  Object(3, E::CITYHALL_BID, 1, 11, 20, FACING_WEST);
  E::ProcessAll(m_City, T);
  E::ProcessAll(m_City, T);
  const int32_t houseGold = E::GetHouseGold(Get(9), T + 7200);
  EXPECT_GT(houseGold, 0);
  EXPECT_EQ(E::ProcessCollectGold(m_City, T + 7200, 0, 100000), houseGold);
  EXPECT_EQ(E::GetHouseGold(Get(9), T + 7200), 0);
  EXPECT_EQ(E::GetResourceContainerLocalStorage(Get(3)), 0);
}

TEST_F(EntryPoints, WhichOfTwoCityHallsCounts) {
  RoadLine(1000, 10, 0, 30);
  Object(3, E::CITYHALL_BID, 1, 11, 20, FACING_WEST);
  // Uid 1 is added after uid 3, which makes it the last one listed here; the expectations depend
  // on the map not ordering its entries by uid.
  Object(1, E::CITYHALL_BID, 1, 11, 10, FACING_WEST);
  // The full recomputation takes the higher uid; the gold entry points the one the map lists last.
  E::ProcessAll(m_City, T);
  EXPECT_FALSE(Get(3).m_ResourceContainerData.empty());
  EXPECT_TRUE(Get(1).m_ResourceContainerData.empty());
  // An estimate is not read-only: it gives the hall it picks a container record.
  E::ProcessEstimateGold(m_City, T);
  EXPECT_FALSE(Get(1).m_ResourceContainerData.empty());
}

TEST_F(EntryPoints, SortingAndLookUp) {
  E::Context& context = E::CreateContext();
  E::CreateAllBufferList(context);
  std::vector<int32_t> uids(300);
  std::iota(uids.begin(), uids.end(), 1);
  std::shuffle(uids.begin(), uids.end(), std::mt19937(3));
  for (int32_t uid : uids) {
    E::BuildingInfo info = E::CreateBuildingInfo();
    // Doubling leaves just the even uids 2 to 600, so an odd one such as 301 falls into a gap
    // between two neighbours.
    info.m_UId = uid * 2;
    E::AddItemIntoBuildingInfoList(*E::GetBuildingInfoList(context), info);
  }
  // The look-ups below rely on the list being in ascending order of uid.
  E::SortBuildingInfo(context);
  for (int32_t i = 0; i < 300; ++i)
    EXPECT_EQ(E::GetItemFromBuildingInfoList(*E::GetBuildingInfoList(context), i).m_UId, 2 * (i + 1));
  for (int32_t uid : {2, 300, 600})
    EXPECT_EQ(E::GetBuildingInfoByUId(context, uid).m_UId, uid);
  EXPECT_EQ(E::GetError(context), 0);
  // A miss returns a default building, recognisable by its uid of -1, and reports 210.
  EXPECT_EQ(E::GetBuildingInfoByUId(context, 301).m_UId, -1);
  EXPECT_EQ(E::GetError(context), 210);
  E::ResetError(context);
  // Uids below the first and above the last entry test both ends of the search.
  EXPECT_EQ(E::GetBuildingInfoByUId(context, 0), E::CreateBuildingInfo());
  EXPECT_EQ(E::GetBuildingInfoByUId(context, 601).m_UId, -1);

  E::ResetBuildingInfoList(*E::GetBuildingInfoList(context));
  E::BuildingInfo single = E::CreateBuildingInfo();
  single.m_UId = 5;
  // One entry is in order by itself, so no sort is needed before this look-up.
  E::AddItemIntoBuildingInfoList(*E::GetBuildingInfoList(context), single);
  EXPECT_EQ(E::GetBuildingInfoByUId(context, 5).m_UId, 5);
}

TEST_F(EntryPoints, ResultListsCopyOneNewRecord) {
  SmallCity();
  E::Context& context = E::CreateContext();
  E::CreateAllBufferList(context);
  for (const auto& [uid, object] : m_City) {
    E::AddItemIntoBuildingInfoList(*E::GetBuildingInfoList(context),
                                   E::CreateBuildingInfoFromCityObjData(*object));
  }
  E::ParseBuff(context);
  const E::BuildingInfo house = E::GetBuildingInfoByUId(context, 2);
  const E::IntList* buff = E::GetResultIntList_Buff(context, house);
  // ASSERT stops the test here, as the lines below dereference the pointer.
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(E::GetItemFromIntList(*buff, 2), 2);
  // Five header integers plus three per buff entry, with the count read from position 3; position
  // 2 holds the owner's uid.
  EXPECT_EQ(buff->m_Length, 5 + 3 * E::GetItemFromIntList(*buff, 3));
  // Only the buffs have been parsed, and a record that does not exist comes back as null, not as
  // an empty list.
  EXPECT_EQ(E::GetResultIntList_Supply(context, house), nullptr);
  EXPECT_EQ(E::GetResultIntList_Gold(context, house), nullptr);
}

TEST_F(EntryPoints, HouseInformationAndLayout) {
  SmallCity();
  E::ProcessAll(m_City, T);
  E::ProcessAll(m_City, T);
  const std::vector<E::NewsFeedInfo> houses = E::ProcessAllHouseInfo(m_City, T);
  ASSERT_EQ(houses.size(), 2u);
  EXPECT_EQ(houses[0].m_UId, 2);
  EXPECT_EQ(houses[0].m_Happiness, 90);
  EXPECT_EQ(houses[1].m_Population, 280);
  const E::NewsFeedInfo one = E::ProcessNewsFeed(m_City, T, 3);
  EXPECT_EQ(one.m_Population, 280);
  // Uid 0 asks for the whole city: 45 + 280 = 325.
  EXPECT_EQ(E::ProcessNewsFeed(m_City, T, 0).m_Population, 325);

  m_ErrorLines.clear();
  E::ProcessLayout(m_City);
  Object(8, E::HOUSE_BID, 1, 10, 5);  // On the road.
  E::ProcessLayout(m_City);
  // The layout check gives its verdict through the error log: "1" for the valid city, "0" once a
  // house overlaps the road.
  EXPECT_EQ(m_ErrorLines, (std::vector<std::string>{"1", "0"}));
}

}  // namespace
}  // namespace economy_test
