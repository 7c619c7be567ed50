/*
 * Checks the building blocks under the economy computation: 62-bit amounts split into two halves,
 * the open-range geometry of effect areas, the fixed-capacity lists, and the context that owns
 * shared buffers and the last error. The tests here build their own lists or context and need no
 * fixture. The last one works on the process-wide context, so what it sets there outlives its own
 * variables.
 */
#include <stdexcept>

#include "EconomyFixture.h"

namespace economy_test {
namespace {

TEST(EconomyFrame, HalvesSplitAndJoinSixtyTwoBitAmounts) {
  const int64_t max62 = (int64_t{1} << 62) - 1;
  EXPECT_EQ(E::GetLow31(max62), 2147483647);
  EXPECT_EQ(E::GetHigh31(max62), 2147483647);
  EXPECT_EQ(E::GetLow31(int64_t{1} << 31), 0);
  EXPECT_EQ(E::GetHigh31(int64_t{1} << 31), 1);
  // 5,000,000,000 is 2 x 2^31 + 705,032,704, so the high half is 2. Each half fits a non-negative
  // int32, which lets a record carry the amount as two integers.
  EXPECT_EQ(E::GetLow31(5000000000), 705032704);
  EXPECT_EQ(E::GetHigh31(5000000000), 2);
  EXPECT_EQ(E::SetHigh31(E::SetLow31(0, 705032704), 2), 5000000000);
  // The halves are ORed in, not replaced.
  EXPECT_EQ(E::SetLow31(5, 2), 7);
  // ORing means a half must be zero before it is set; setting it over an old value would mix the
  // bits of both.
  EXPECT_EQ(E::SetHigh31(1, 1), (int64_t{1} << 31) | 1);
}

TEST(EconomyFrame, PointRangeIsOpen) {
  // A point on either border is outside: x = 4 fails at the upper bound here, and z = 0 fails at
  // the lower bound below.
  EXPECT_EQ(E::IsPointInRange(0, 4, 0, 4, 4, 2), 0);
  EXPECT_EQ(E::IsPointInRange(0, 4, 0, 4, 3, 2), 1);
  EXPECT_EQ(E::IsPointInRange(0, 4, 0, 4, 3, 0), 0);
}

TEST(EconomyFrame, AreaCoversAReceiverByACornerStrictlyInside) {
  // A 2 x 2 generator at (10, 10) with a 6 x 6 area spans cells 8 to 14 on both axes.
  EXPECT_EQ(E::IsInRange(10, 10, 2, 2, 6, 6, 13, 12, 1, 1), 1);
  // The receiver's nearest corner lies at x = 14, exactly on the area's border, which does not
  // count as inside.
  EXPECT_EQ(E::IsInRange(10, 10, 2, 2, 6, 6, 14, 12, 1, 1), 0);
  EXPECT_EQ(E::IsInRange(10, 10, 2, 2, 6, 6, 7, 7, 2, 2), 1);  // Only its far corner (9, 9) is inside.
  // A receiver that covers the whole area with no corner inside is out of range.
  EXPECT_EQ(E::IsInRange(10, 10, 2, 2, 2, 2, 0, 0, 30, 30), 0);
  // Doubled centres: (22, 22) against (27, 25).
  EXPECT_EQ(E::GetSqrDoubleRange(10, 10, 2, 2, 6, 6, 13, 12, 1, 1), 25 + 9);
}

TEST(EconomyFrame, TypedListsHaveFixedCapacity) {
  E::IntList list = E::CreateIntList(16);
  EXPECT_EQ(E::GetIntListCapacity(list), 16);
  // The value comes before the index: this stores 7 in slot 9 and stretches the length to 10, so
  // the next append lands in slot 10.
  E::SetItemInIntList(list, 7, 9);
  EXPECT_EQ(E::GetIntListLength(list), 10);
  EXPECT_EQ(E::GetItemFromIntList(list, 15), 0);  // Past the length but below the capacity: readable.
  E::AddItemIntoIntList(list, 8);
  EXPECT_EQ(E::GetItemFromIntList(list, 10), 8);
  EXPECT_EQ(E::FindItemInIntList(list, 8), 1);
  E::ResetIntList(list);
  EXPECT_EQ(E::FindItemInIntList(list, 8), 0);    // Only items in use are searched...
  EXPECT_EQ(E::GetItemFromIntList(list, 10), 8);  // ...but the slots keep their contents.

  // The limit is the capacity of 16, not the length, which is 0 by now. A rejected store must
  // leave that length alone.
  EXPECT_THROW(E::GetItemFromIntList(list, 16), std::out_of_range);
  EXPECT_THROW(E::GetItemFromIntList(list, -1), std::out_of_range);
  EXPECT_THROW(E::SetItemInIntList(list, 1, 16), std::out_of_range);
  EXPECT_EQ(E::GetIntListLength(list), 0);

  E::ShortList shorts = E::CreateShortList(2);
  E::AddItemIntoShortList(shorts, -5);
  E::AddItemIntoShortList(shorts, 6);
  EXPECT_THROW(E::AddItemIntoShortList(shorts, 7), std::out_of_range);
  EXPECT_EQ(E::GetItemFromShortList(shorts, 0), -5);

  // Destroying leaves a list of capacity 0, so even slot 0 is out of range afterwards. A null
  // pointer is accepted.
  E::DestroyIntList(&list);
  EXPECT_EQ(E::GetIntListCapacity(list), 0);
  EXPECT_THROW(E::GetItemFromIntList(list, 0), std::out_of_range);
  E::DestroyByteList(nullptr);
}

TEST(EconomyFrame, CopyGrowsTheDestinationAndChecksBothRangesFirst) {
  E::ByteList src = E::CreateByteList(4);
  for (uint8_t v : {1, 2, 3, 4})
    E::AddItemIntoByteList(src, v);
  E::ByteList dst = E::CreateByteList(6);
  // Three items from source slot 1 go to slots 2 to 4, so the length becomes 2 + 3 = 5.
  E::CopyByteList(src, 1, 3, dst, 2);
  EXPECT_EQ(E::GetByteListLength(dst), 5);
  EXPECT_EQ(E::GetItemFromByteList(dst, 2), 2);
  EXPECT_EQ(E::GetItemFromByteList(dst, 4), 4);

  E::IntList from = E::CreateIntList(4);
  E::IntList to = E::CreateIntList(4);
  E::SetItemInIntList(from, 9, 3);
  // The first copy would read slots 2 to 4 of a list of four, the second would write slots 1 to 4
  // of one.
  EXPECT_THROW(E::CopyIntList(from, 2, 3, to, 0), std::out_of_range);
  EXPECT_THROW(E::CopyIntList(from, 0, 4, to, 1), std::out_of_range);
  EXPECT_EQ(E::GetIntListLength(to), 0);  // Nothing was stored.
}

TEST(EconomyFrame, SharedListsAreReusedWhenLargeEnough) {
  E::Context context;
  EXPECT_EQ(E::GetTempList(context), nullptr);
  E::IntList& first = E::CreateTempList(context, 100);
  E::SetItemInIntList(first, 42, 5);
  // A smaller request returns the same list with its length reset but its slots uncleared, so
  // callers must not read past what they have added.
  E::IntList& second = E::CreateTempList(context, 10);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(E::GetIntListCapacity(second), 100);
  EXPECT_EQ(E::GetIntListLength(second), 0);
  EXPECT_EQ(E::GetItemFromIntList(second, 5), 42);

  // Outgrowing the capacity yields zeroed slots; the 42 is not carried over.
  E::IntList& larger = E::CreateTempList(context, 200);
  EXPECT_EQ(E::GetIntListCapacity(larger), 200);
  EXPECT_EQ(E::GetItemFromIntList(larger, 5), 0);
  E::DestroyTempList(context);
  EXPECT_EQ(E::GetTempList(context), nullptr);

  E::BuildingInfoList& buildings = E::CreateBuildingInfoList(context, 8);
  for (int i = 0; i < 3; ++i)
    E::AddItemIntoBuildingInfoList(buildings, E::CreateBuildingInfo());
  E::BuildingInfo info = E::CreateBuildingInfo();
  info.m_UId = 12;
  // Appending returns the index of the new item, here 3 after three default entries.
  EXPECT_EQ(E::AddItemIntoBuildingInfoList(buildings, info), 3);
  EXPECT_EQ(E::GetItemFromBuildingInfoList(buildings, 3).m_UId, 12);
  EXPECT_EQ(E::GetItemFromBuildingInfoList(buildings, 0).m_Level, -1);
  EXPECT_EQ(&E::CreateBuildingInfoList(context, 4), &buildings);
  EXPECT_EQ(E::GetBuildingInfoListLength(buildings), 0);
}

TEST(EconomyFrame, ContextIsSharedAndKeepsTheLastError) {
  EXPECT_EQ(&E::CreateContext(), &E::CreateContext());
  std::vector<std::string> lines;
  AILib::SovoDebug::LogErrorHandler([&](const std::string& line) { lines.push_back(line); });
  E::Context& context = E::CreateContext();
  E::ReportError(context, 40);
  E::ReportError(context, 10);
  // The later code replaces the earlier one even though it is smaller.
  EXPECT_EQ(E::GetError(context), 10);
  EXPECT_EQ(lines, (std::vector<std::string>{"Something wrong in BuffUtility errorCode = 40",
                                             "Something wrong in BuffUtility errorCode = 10"}));
  E::ResetError(context);
  EXPECT_EQ(E::GetError(context), 0);
  // The handler captures the local vector by reference, so it has to be removed before the test
  // returns.
  AILib::SovoDebug::LogErrorHandler(nullptr);

  E::SetCityResourceAmount(context, -5);
  EXPECT_EQ(E::GetCityResourceAmount(context), -5);
  E::SetCityResourceDepotMaxAmount(context, 2000000000);
  EXPECT_EQ(E::GetCityResourceDepotMaxAmount(context), 2000000000);
  EXPECT_EQ(E::GetTempBuffInfoList(context).size(), 64u);
}

}  // namespace
}  // namespace economy_test
