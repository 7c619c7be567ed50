/*
 * Checks the table that answers which building uids a generator reaches with a given buff type.
 * The tests place objects in a city, build the table with ProcessBuffTable and query it through
 * Affected. Given the city alone, ProcessBuffTable reads the stored buff records, so ProcessAll
 * has to run first. Given a uid, a cell and a facing as well, it computes a preview for that
 * placement.
 */
#include <vector>

#include "EconomyFixture.h"

namespace economy_test {
namespace {

using BuffTable = CityTest;

// Returns a copy, because the table hands out a reference whose contents the next query replaces.
std::vector<int32_t> Affected(int32_t generator, int32_t type) {
  return E::GetBuildingsAffectedFromBuffTable(generator, type);
}

TEST_F(BuffTable, APumpListsTheHousesItFeeds) {
  RoadLine(1000, 10, 0, 30);
  for (int32_t uid = 1; uid <= 10; ++uid)
    Object(uid, E::HOUSE_BID, 1, 8, 2 * (uid - 1));
  Object(50, PUMP, 1, 11, 21, eFacing::West);
  // A preview with the pump where it stands, then the stored view once a recomputation stored the records.
  E::ProcessBuffTable(m_City, 50, 11, 21, static_cast<int32_t>(eFacing::West));
  // Ten houses share the road with the pump, but its capacity is 6 and the lowest uids go first,
  // so houses 7 to 10 get nothing.
  EXPECT_EQ(Affected(50, E::BUFFTYPE_WATER), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  E::ProcessBuffTable(m_City);
  EXPECT_EQ(Affected(50, E::BUFFTYPE_WATER), std::vector<int32_t>{});  // Nothing is stored yet.
  E::ProcessAll(m_City, 1700000000);
  E::ProcessBuffTable(m_City);
  const std::vector<int32_t>& first = E::GetBuildingsAffectedFromBuffTable(50, E::BUFFTYPE_WATER);
  // Read the size before the next query, which empties the vector behind this reference.
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(Affected(50, E::BUFFTYPE_ELECTRICITY), std::vector<int32_t>{});
  EXPECT_TRUE(first.empty());  // The view shows the latest result.

  // Houses without buffs are registered with empty lists; unknown uids are not.
  ASSERT_NE(E::GetReadOnlyCollectionFromBuffTable(7), nullptr);
  EXPECT_TRUE(E::GetReadOnlyCollectionFromBuffTable(7)->empty());
  EXPECT_EQ(E::GetReadOnlyCollectionFromBuffTable(999), nullptr);
  // The fourth item is the buff count. A count of -1 still registers the house, with an empty
  // list.
  Get(1).m_BuffData = {1, 1, 1, -1, 1234};
  E::ProcessBuffTable(m_City);
  ASSERT_NE(E::GetReadOnlyCollectionFromBuffTable(1), nullptr);
  EXPECT_TRUE(E::GetReadOnlyCollectionFromBuffTable(1)->empty());
}

TEST_F(BuffTable, APreviewFollowsAMovedLabAndLeavesTheCityAlone) {
  RoadLine(1000, 10, 0, 40);
  Object(1, E::HOUSE_BID, 1, 8, 0);
  Object(2, E::HOUSE_BID, 1, 8, 30);
  Object(60, LAB, 1, 11, 0, eFacing::West);
  E::ProcessAll(m_City, 1700000000);
  const std::vector<int32_t> stored = Get(1).m_BuffData;
  E::ProcessBuffTable(m_City);
  EXPECT_EQ(Affected(60, E::BUFFTYPE_LAB), std::vector<int32_t>{1});
  // At y = 29 the lab's 9 x 9 area spans y = 26 to 34, which takes in house 2 at y = 30 and leaves
  // out house 1 at y = 0.
  E::ProcessBuffTable(m_City, 60, 11, 29, static_cast<int32_t>(eFacing::West));
  EXPECT_EQ(Affected(60, E::BUFFTYPE_LAB), std::vector<int32_t>{2});
  EXPECT_EQ(Get(1).m_BuffData, stored);
  EXPECT_EQ(Get(60).Pos, Dimension2D(11, 0));
  E::ProcessBuffTable(m_City);
  EXPECT_EQ(Affected(60, E::BUFFTYPE_LAB), std::vector<int32_t>{1});
  EXPECT_EQ(Affected(61, E::BUFFTYPE_LAB), std::vector<int32_t>{});
}

}  // namespace
}  // namespace economy_test
