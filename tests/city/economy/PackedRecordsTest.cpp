/*
 * Checks how city records are read from, written to and walked through a flat list of 32-bit
 * integers. A record opens with five header integers (type, version, uid, count, the marker 1234),
 * and the header decides how many payload integers follow. The tests append records, read the
 * header first and hand it to the payload readers, which start five positions later. Errors sit in
 * the shared context, where a newer one replaces the older, so the order of calls and error checks
 * matters. The last tests cover comparison order and the choice between the old and the new list.
 */
#include "EconomyFixture.h"

namespace economy_test {
namespace {

using PackedRecords = EconomyTest;

// Walks a packed list as the copy-back does and returns the header positions it met.
std::vector<int32_t> Walk(E::Context& context, const E::IntList& list) {
  std::vector<int32_t> positions;
  for (int32_t pos = 0; pos < list.m_Length;) {
    positions.push_back(pos);
    // Records store no length of their own, so the step comes from the header found at pos. One
    // wrong length would make the following header reads start inside a payload.
    pos = E::MoveForward_Record(context, pos, E::GetHeaderInfoFromIntList(context, list, pos));
  }
  return positions;
}

// The expected positions are running sums of record lengths: 11 for two buff items (5 + 2 x 3), 11
// for happiness, 10 for gold, 11 for faith, 5 for the bare header and 7 for the container, which
// ends the list at 55.
TEST_F(PackedRecords, AHouseCityListWalksRecordByRecord) {
  const int32_t t = 1700000000;
  AppendOld({1, 1, 17, 2, 1234, 5, 16, 3, 8, 2, 0});
  AppendOld({3, 2, 17, 1, 1234, t, 9000, 0, 30, 0, 9000});
  AppendOld({4, 2, 17, 1, 1234, t, 705032704, 10, 60000, 2});
  AppendOld({5, 2, 17, 1, 1234, t, 11, 12, 13, 0, 44});
  // The count of -1 has to be taken as zero items when skipping. Multiplied by three it would lead
  // from 43 back to 45, inside this same header.
  AppendOld({1, 1, 18, -1, 1234});  // A house without road: no items.
  AppendOld({6, 2, 1, 1, 1234, 500, 3});
  EXPECT_EQ(Walk(m_Context, Old()), (std::vector<int32_t>{0, 11, 22, 32, 43, 48}));
  EXPECT_EQ(E::GetError(m_Context), 0);

  // The second item starts at 8, after five header integers and one item of three.
  const E::HeaderInfo buff = E::GetHeaderInfoFromIntList(m_Context, Old(), 0);
  const E::BuffInfo second = E::GetBuffInfoFromIntList(m_Context, Old(), 8, buff);
  EXPECT_EQ(second.m_GeneratorUId, 8);
  EXPECT_EQ(second.m_BuffType, E::BUFFTYPE_SAFETY);
  EXPECT_EQ(second.m_AoeValue, 0);

  // The amount is split into two parts: 2 x 2^31 + 705,032,704 = 5,000,000,000. The high part is
  // the last payload integer, after the rate.
  const E::GoldInfo gold =
      E::GetGoldInfoFromIntList(m_Context, Old(), 27, E::GetHeaderInfoFromIntList(m_Context, Old(), 22), t);
  EXPECT_EQ(E::StorageAmount(gold.m_StorageInfo), 5000000000);
  EXPECT_EQ(gold.m_StorageInfo.m_Rate, 60000);

  const E::FaithHouseInfo faith = E::GetFaithHouseInfoFromIntList(
      m_Context, Old(), 37, E::GetHeaderInfoFromIntList(m_Context, Old(), 32), t);
  EXPECT_EQ(faith.m_ShrineUId, 44);
  EXPECT_EQ(faith.m_Version, 2);
}

// Old layouts are filled up while reading. The version that ends up in the new list comes from the
// separately written header, because the supply value itself keeps the version it was read with.
TEST_F(PackedRecords, OlderVersionsReadAndAreWrittenInTheCurrentOne) {
  E::BuildingInfo factory = E::CreateBuildingInfo();
  factory.m_UId = 9;
  factory.m_Level = 4;
  AppendOld({2, 1, 9, 1, 1234, 100, 250, 20, 130});
  const E::HeaderInfo header = E::GetHeaderInfoFromIntList(m_Context, Old(), 0);
  const E::SupplyInfo supply = E::GetSupplyInfoFromIntList(m_Context, Old(), 5, header, factory);
  EXPECT_EQ(supply.m_Version, 1);
  EXPECT_EQ(supply.m_BuildingLevel, 4);  // Version 1 has no level of its own.
  EXPECT_EQ(supply.m_StorageInfo.m_LastCheckStorageHigh, 0);
  EXPECT_EQ(E::MoveForward_SupplyInfo(m_Context, 5, header), 9);

  // The header is passed with 0 as its marker, yet 1234 is expected in the list, so the writer
  // supplies the marker itself. The payload grows from four integers to six: a zero high half and
  // the building's level 4.
  E::SetHeaderInfoIntoIntList(New(), 0, E::HeaderInfo{2, 3, 9, 1, 0});
  E::SetSupplyInfoIntoIntList(New(), 5, supply);
  EXPECT_EQ(Ints(New(), 0, New().m_Length),
            (std::vector<int32_t>{2, 3, 9, 1, 1234, 100, 250, 20, 130, 0, 4}));

  // Version 1 stores the low amount alone, version 2 adds the level and version 3 puts the high
  // half after it. The first row therefore expects the factory's level 4, and missing high halves
  // read as 0.
  const struct {
    std::initializer_list<int32_t> record;
    int32_t next;
    int32_t storageLow, level, high;
  } containers[] = {
      {{6, 1, 3, 1, 1234, 77}, 6, 77, 4, 0},
      {{6, 2, 3, 1, 1234, 77, 2}, 7, 77, 2, 0},
      {{6, 3, 3, 1, 1234, 77, 2, 5}, 8, 77, 2, 5},
  };
  for (const auto& c : containers) {
    // Without the reset the next record would land behind the previous one, and position 0 would
    // still show version 1.
    E::ResetIntList(Old());
    AppendOld(c.record);
    const E::HeaderInfo h = E::GetHeaderInfoFromIntList(m_Context, Old(), 0);
    const E::ResourceContainerInfo info =
        E::GetResourceContainerInfoFromIntList(m_Context, Old(), 5, h, factory);
    EXPECT_EQ(E::MoveForward_Record(m_Context, 0, h), c.next);
    EXPECT_EQ(info.m_LastCheckStorage, c.storageLow);
    EXPECT_EQ(info.m_BuildingLevel, c.level);
    EXPECT_EQ(info.m_LastCheckStorageHigh, c.high);
  }

  E::ResetIntList(Old());
  // Version 1 of this type has no high half, so the destination is the fifth payload integer,
  // where version 2 keeps it sixth.
  AppendOld({3, 1, 5, 1, 1234, 10, 6000, 0, 60, 9000});
  const E::HappinessInfo happiness = E::GetHappinessInfoFromIntList(
      m_Context, Old(), 5, E::GetHeaderInfoFromIntList(m_Context, Old(), 0), 0);
  EXPECT_EQ(happiness.m_DestinationValue, 9000);
  EXPECT_EQ(happiness.m_StorageInfo.m_Rate, 60);
  EXPECT_EQ(E::GetError(m_Context), 0);
}

TEST_F(PackedRecords, UnknownVersionsAndMarkersReportAndFallBack) {
  const int32_t now = 500;
  const E::BuildingInfo building = E::CreateBuildingInfo();
  const auto header = [](int32_t type, int32_t version) { return E::HeaderInfo{type, version, 1, 1, 1234}; };
  E::IntList list = E::CreateIntList(16);

  const E::BuffInfo buff = E::GetBuffInfoFromIntList(m_Context, list, 0, header(1, 2));
  EXPECT_EQ(E::GetError(m_Context), 20);
  EXPECT_EQ(buff.m_GeneratorUId, -1);
  // The skip reports the version but still moves over one item of three integers, from 5 to 8, so
  // a walk goes on.
  EXPECT_EQ(E::MoveForward_BuffInfo(m_Context, 5, header(1, 2)), 8);
  EXPECT_EQ(E::GetError(m_Context), 30);

  // The fallback is a settled record: checked at now, with the stored value equal to the
  // destination.
  const E::HappinessInfo happiness = E::GetHappinessInfoFromIntList(m_Context, list, 0, header(3, 3), now);
  EXPECT_EQ(E::GetError(m_Context), 40);
  EXPECT_EQ(happiness.m_StorageInfo.m_LastCheckTime, now);
  EXPECT_EQ(happiness.m_StorageInfo.m_LastCheckStorage, 9000);
  EXPECT_EQ(happiness.m_StorageInfo.m_Rate, 30);
  EXPECT_EQ(happiness.m_DestinationValue, 9000);

  const E::ResourceContainerInfo container =
      E::GetResourceContainerInfoFromIntList(m_Context, list, 0, header(6, 0), building);
  EXPECT_EQ(E::GetError(m_Context), 120);
  EXPECT_EQ(container.m_Version, 3);

  // Skips of an unknown version report and assume the current length.
  const struct {
    int32_t type, error, next;
  } skips[] = {{2, 90, 6}, {3, 50, 6}, {4, 70, 5}, {5, 110, 6}, {6, 130, 3}};
  for (const auto& s : skips) {
    EXPECT_EQ(E::MoveForward_Record(m_Context, 0, header(s.type, 9)), 5 + s.next) << s.type;
    EXPECT_EQ(E::GetError(m_Context), s.error) << s.type;
  }
  // Clears the 130 left by the last skip, or the zero expected below could not hold.
  E::ResetError(m_Context);
  // A type the walk does not know has no payload to skip.
  EXPECT_EQ(E::MoveForward_Record(m_Context, 0, header(7, 1)), 5);
  EXPECT_EQ(E::GetError(m_Context), 0);

  // A wrong marker is reported, but the fields are returned as they stand. A caller notices it
  // through the error, not through the values.
  AppendOld({1, 1, 4, 0, 1233});
  const E::HeaderInfo read = E::GetHeaderInfoFromIntList(m_Context, Old(), 0);
  EXPECT_EQ(E::GetError(m_Context), 10);
  EXPECT_EQ(read.m_Dummy, 1233);
  EXPECT_EQ(read.m_UId, 4);
}

TEST_F(PackedRecords, ADamagedBuffCountNeitherStallsNorReadsPastTheList) {
  AppendOld({1, 7, 4, 2000000000, 1234});
  const E::HeaderInfo header = E::GetHeaderInfoFromIntList(m_Context, Old(), 0);
  int32_t calls = 0;
  // Following the count would mean two billion rounds. The unreadable version ends the loop after
  // one callback.
  E::ForEachBuffInfo(m_Context, Old(), 5, header, [&](const E::BuffInfo&) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(E::GetError(m_Context), 30);
  // At three integers an item the record would end at 6,000,000,005, which does not fit in 32
  // bits, so the result stays at the maximum instead of wrapping to a wrong position.
  EXPECT_EQ(E::MoveForward_Record(m_Context, 0, header), INT32_MAX);  // Past any list: the walk ends.

  // A current-version record whose items run past the list's capacity fails as a caller error.
  E::IntList cut = E::CreateIntList(8);
  for (int32_t v : {1, 1, 4, 3, 1234, 5, 16, 3})
    E::AddItemIntoIntList(cut, v);
  const E::HeaderInfo cutHeader = E::GetHeaderInfoFromIntList(m_Context, cut, 0);
  EXPECT_THROW(E::ForEachBuffInfo(m_Context, cut, 5, cutHeader, [](const E::BuffInfo&) {}),
               std::out_of_range);
}

TEST_F(PackedRecords, ComparisonsFollowTheirFieldOrder) {
  // Check times up to 40 days apart (3,456,000 s) compare as equal. One second more returns the
  // whole difference, not just the excess.
  const E::StorageInfo base{1000, 5, 20, 100, 0};
  E::StorageInfo later = base;
  later.m_LastCheckTime = 3457000;
  EXPECT_EQ(E::CompareStorageInfo(base, later), 0);
  later.m_LastCheckTime = 3457001;
  EXPECT_EQ(E::CompareStorageInfo(base, later), 3456001);
  later.m_LastCheckStorage = 999;  // Amounts are not compared.
  later.m_LastCheckTime = 1000;
  EXPECT_EQ(E::CompareStorageInfo(base, later), 0);
  // Both fields differ here: the rate gives 100 - 90 = 10, while the buff would give 20.
  later.m_Rate = 90;
  later.m_BuffValue = 0;
  EXPECT_EQ(E::CompareStorageInfo(base, later), 10);  // Rate before buff.

  // The marker takes no part in the comparison. In the next line the uid decides with 5 - 7 = -2
  // before the count could give -7.
  EXPECT_EQ(E::CompareHeaderInfo({1, 1, 5, 2, 1234}, {1, 1, 5, 2, 0}), 0);
  EXPECT_EQ(E::CompareHeaderInfo({1, 1, 5, 2, 1234}, {1, 1, 7, 9, 1234}), -2);
  EXPECT_EQ(E::CompareBuffInfo({5, 16, 3}, {5, 16, 1}), 2);
  EXPECT_EQ(E::CompareSupplyInfo({3, base, 2}, {2, base, 9}), 1);
  EXPECT_EQ(E::CompareSupplyInfo({3, base, 2}, {3, base, 9}), -7);
  EXPECT_EQ(E::CompareFaithHouseInfo({2, base, 4}, {2, base, 6}), -2);
  EXPECT_EQ(E::CompareHappinessInfo({base, 9000}, {base, 4000}), 5000);
  EXPECT_EQ(E::CompareResourceContainerInfo({3, 10, 1, 0}, {3, 10, 5, 2}), -2);  // High half before level.
}

TEST_F(PackedRecords, BuffRecordLookupPrefersTheNewList) {
  E::BuildingInfo house = E::CreateBuildingInfo();
  house.m_UId = 3;
  EXPECT_EQ(E::FindBuffRecord(m_Context, house).list, nullptr);
  house.m_OldBuffIndex = AppendOld({1, 1, 3, 2, 1234, 5, 16, 3, 6, 16, 5});
  EXPECT_EQ(E::SumBuffValue(m_Context, house, E::BUFFTYPE_POPULATION), 8);
  // The new record replaces the old one instead of adding to it: the sum becomes 20, not 28. A
  // buff type it does not list sums to 0.
  E::SetHeaderInfoIntoIntList(New(), 0, E::BuffHeaderInfo(house, 1));
  E::SetBuffInfoIntoIntList(New(), 5, {5, 16, 20});
  house.m_NewBuffIndex = 0;
  EXPECT_EQ(E::SumBuffValue(m_Context, house, E::BUFFTYPE_POPULATION), 20);
  EXPECT_EQ(E::SumBuffValue(m_Context, house, E::BUFFTYPE_SAFETY), 0);
}

}  // namespace
}  // namespace economy_test
