#include <algorithm>
#include <map>

#include "EconomyFixture.h"

namespace economy_test {
namespace {

constexpr int32_t WATER = E::BUFFTYPE_WATER;

// Each test lines a road column at x = 10 (uids from 1000, after every building) with houses facing east
// at x = 8 and services facing west at x = 11, so that every front lies on the column.
class BuffPropagation : public EconomyTest {
 protected:
  void Run() {
    AddRoadLine(1000, 10, 0, 10, 40);
    E::ParseRoad(m_Context);
    E::ParseBuffFromGeneratorReceiver(m_Context);
  }

  // What the server would store: every new record becomes the stored one, ready for the next computation
  // of the same city, which the test then adds again.
  void StoreNewRecords() {
    E::IntList stored = E::CreateIntList(E::INFO_LIST_CAPACITY);
    m_StoredBuffIndex.clear();
    for (int32_t i = 0; i < Buildings().m_Length; ++i) {
      const E::BuildingInfo info = At(i);
      const bool renewed = info.m_NewBuffIndex >= 0;
      const int32_t from = renewed ? info.m_NewBuffIndex : info.m_OldBuffIndex;
      if (from < 0) continue;
      const E::IntList& source = renewed ? New() : Old();
      const int32_t count = E::GetItemFromIntList(source, from + E::HEADER_INFO_COUNT);
      m_StoredBuffIndex[info.m_UId] = stored.m_Length;
      E::CopyIntList(source, from, E::HEADER_INFO_INT_SIZE + E::BUFF_INFO_INT_SIZE * std::max(count, 0),
                     stored, stored.m_Length);
    }
    E::IntList& old = E::CreateOldInfoList(m_Context, E::INFO_LIST_CAPACITY);
    E::CopyIntList(stored, 0, stored.m_Length, old, 0);
    E::CreateNewInfoList(m_Context, E::INFO_LIST_CAPACITY);
    E::ResetBuildingInfoList(Buildings());
  }

  // Points the buildings added since at their stored records.
  void UseStoredRecords() {
    for (int32_t i = 0; i < Buildings().m_Length; ++i) {
      E::BuildingInfo info = At(i);
      if (auto it = m_StoredBuffIndex.find(info.m_UId); it != m_StoredBuffIndex.end()) {
        info.m_OldBuffIndex = it->second;
        Put(i, info);
      }
    }
  }

  std::map<int32_t, int32_t> m_StoredBuffIndex;
};

TEST_F(BuffPropagation, APumpServesTheLowestUIdsUpToItsCapacity) {
  for (int32_t uid = 1; uid <= 10; ++uid)
    Add(uid, E::HOUSE_BID, 1, 8, 2 * (uid - 1));
  Add(50, PUMP, 1, 11, 21, WEST);
  Run();
  for (int32_t uid = 1; uid <= 10; ++uid) {
    const std::vector<int32_t> expected =
        uid <= 6 ? std::vector<int32_t>{1, 50, WATER, 0} : std::vector<int32_t>{0};
    EXPECT_EQ(BuffRecord(ByUId(uid)), expected) << uid;
  }
  EXPECT_EQ(ByUId(50).m_AoeCount, 6);
  EXPECT_EQ(BuffRecord(ByUId(50)), std::vector<int32_t>{0});  // Not a receiver: an empty record.
  EXPECT_EQ(ByUId(1000).m_NewBuffIndex, -1);                  // Roads get none.
}

TEST_F(BuffPropagation, PathBuffsComeFromTheLowestUIdOnTheNetwork) {
  Add(1, E::HOUSE_BID, 1, 8, 0);
  Add(2, E::HOUSE_BID, 1, 8, 30);
  Add(50, PUMP, 1, 11, 20, WEST);
  Add(51, PUMP, 2, 11, 10, WEST);
  Add(52, PUMP, 3, 40, 40, WEST);  // Off the network.
  Run();
  EXPECT_EQ(BuffRecord(ByUId(1)), (std::vector<int32_t>{1, 50, WATER, 0}));
  EXPECT_EQ(BuffRecord(ByUId(2)), (std::vector<int32_t>{1, 50, WATER, 0}));
  EXPECT_EQ(ByUId(51).m_AoeCount, -1);
  EXPECT_EQ(ByUId(52).m_ConnectToRoad, 0);
}

TEST_F(BuffPropagation, APowerPlantSpendsItsCapacityOnBothOfItsBuffs) {
  for (int32_t uid = 1; uid <= 6; ++uid)
    Add(uid, E::HOUSE_BID, 1, 8, 2 * (uid - 1));  // All inside its area.
  Add(60, FUSION, 1, 11, 4, WEST);
  Run();
  const std::vector<int32_t> both{2, 60, E::BUFFTYPE_POLLUTION, 0, 60, E::BUFFTYPE_ELECTRICITY, 0};
  for (int32_t uid = 1; uid <= 3; ++uid)
    EXPECT_EQ(BuffRecord(ByUId(uid)), both) << uid;
  for (int32_t uid = 4; uid <= 6; ++uid)
    EXPECT_EQ(BuffRecord(ByUId(uid)), std::vector<int32_t>{0}) << uid;
  EXPECT_EQ(ByUId(60).m_AoeCount, 6);
}

TEST_F(BuffPropagation, AreaBuffsStackUnlessUnique) {
  Add(1, E::HOUSE_BID, 1, 8, 10);
  Add(20, POLICE, 1, 11, 10, WEST);
  Add(21, POLICE, 1, 11, 8, WEST);
  Add(30, E::SHRINE_BID, 1, 11, 12, WEST);
  Add(31, E::SHRINE_BID, 4, 11, 6, WEST);
  Run();
  EXPECT_EQ(BuffRecord(ByUId(1)), (std::vector<int32_t>{3, 20, E::BUFFTYPE_SAFETY, 0, 21, E::BUFFTYPE_SAFETY,
                                                        0, 30, E::BUFFTYPE_SHRINE, 0}));
  EXPECT_EQ(ByUId(31).m_AoeCount, -1);
}

TEST_F(BuffPropagation, JamsUnconnectedHousesAndIdleGenerators) {
  Add(1, E::HOUSE_BID, 1, 8, 10);
  Add(2, E::HOUSE_BID, 1, 8, 12);
  Add(3, E::HOUSE_BID, 1, 8, 14);
  Add(20, POLICE, 1, 11, 10, WEST);  // Covers houses 1 and 2, but stands idle.
  Add(21, POLICE, 1, 11, 12, WEST);  // Covers all three.
  AddRoadLine(1000, 10, 0, 10, 40);
  E::ParseRoad(m_Context);
  const struct { int32_t index, roadState; } states[] = {{0, -57}, {1, 0}, {3, 0}};
  for (const auto& s : states) {
    E::BuildingInfo info = At(s.index);
    info.m_ConnectToRoad = s.roadState;
    Put(s.index, info);
  }
  E::ParseBuffFromGeneratorReceiver(m_Context);
  EXPECT_EQ(BuffRecord(At(0)),
            (std::vector<int32_t>{2, 57, E::BUFFTYPE_TRAFFICJAM, 0, 21, E::BUFFTYPE_SAFETY, 0}));
  EXPECT_EQ(BuffRecord(At(1)), std::vector<int32_t>{-1});
  EXPECT_EQ(BuffRecord(At(2)), (std::vector<int32_t>{1, 21, E::BUFFTYPE_SAFETY, 0}));
  EXPECT_EQ(At(3).m_AoeCount, -1);
  EXPECT_EQ(At(4).m_AoeCount, 2);
}

TEST_F(BuffPropagation, FactoriesTakeOnlySupplyProduction) {
  Add(1, E::FACTORY_BID, 1, 8, 0);
  Add(2, E::HOUSE_BID, 1, 8, 3);
  Add(20, POLICE, 1, 11, 3, WEST);
  Add(40, TRADE_SCHOOL, 1, 11, 0, WEST);
  Run();
  EXPECT_EQ(BuffRecord(ByUId(1)), (std::vector<int32_t>{1, 40, E::BUFFTYPE_PRODUCTIONSUPPLIES, 10}));
  // The house takes no supply production, but the factory's pollution.
  EXPECT_EQ(BuffRecord(ByUId(2)),
            (std::vector<int32_t>{2, 1, E::BUFFTYPE_POLLUTION, 0, 20, E::BUFFTYPE_SAFETY, 0}));
}

TEST_F(BuffPropagation, UnchangedRecordsAreNotWrittenAgain) {
  const auto city = [this] {
    for (int32_t uid = 1; uid <= 8; ++uid)
      Add(uid, E::HOUSE_BID, 1, 8, 2 * (uid - 1));
    Add(50, PUMP, 1, 11, 21, WEST);
    Add(60, POLICE, 1, 11, 0, WEST);
  };
  city();
  Run();
  EXPECT_GT(New().m_Length, 0);
  StoreNewRecords();
  city();
  UseStoredRecords();
  Run();
  EXPECT_EQ(New().m_Length, 0);
  for (int32_t i = 0; i < Buildings().m_Length; ++i)
    EXPECT_EQ(At(i).m_NewBuffIndex, -1) << i;

  // One house more changes only the records that differ: house 9 is new, and the pump's six are unchanged.
  StoreNewRecords();
  city();
  Add(9, E::HOUSE_BID, 1, 8, 30);
  UseStoredRecords();
  Run();
  int32_t rewritten = 0;
  for (int32_t i = 0; i < Buildings().m_Length; ++i)
    rewritten += At(i).m_NewBuffIndex >= 0 ? 1 : 0;
  EXPECT_EQ(rewritten, 1);
  EXPECT_EQ(BuffRecord(ByUId(9)), std::vector<int32_t>{0});
}

}  // namespace
}  // namespace economy_test

namespace economy_test {
namespace {

TEST_F(BuffPropagation, AGeneratorWithABadFacingStillReportsAtEveryVisit) {
  Add(1, E::HOUSE_BID, 1, 8, 10);
  Add(2, E::HOUSE_BID, 1, 8, 12);
  Add(20, POLICE, 1, 11, 10, WEST);
  Run();
  E::BuildingInfo police = ByUId(20);
  ASSERT_EQ(police.m_UId, At(2).m_UId);
  police.m_Orientation = 7;
  Put(2, police);
  E::ResetError(m_Context);
  std::vector<std::string>().swap(m_ErrorLines);
  E::CreateNewInfoList(m_Context, E::INFO_LIST_CAPACITY);
  for (int32_t i = 0; i < 2; ++i) {
    E::BuildingInfo house = At(i);
    house.m_NewBuffIndex = -1;
    Put(i, house);
  }
  E::ParseBuffFromGeneratorReceiver(m_Context);
  // Area (150) and footprint (140) are reported again for each house the station is weighed for.
  EXPECT_EQ(
      std::count(m_ErrorLines.begin(), m_ErrorLines.end(), "Something wrong in BuffUtility errorCode = 150"),
      2);
  EXPECT_EQ(E::GetError(m_Context), 140);
  // Unrotated, its 6 x 10 area still covers both houses.
  EXPECT_EQ(BuffRecord(At(0)), (std::vector<int32_t>{1, 20, E::BUFFTYPE_SAFETY, 0}));
}

}  // namespace
}  // namespace economy_test
