/*
 * Checks the plain data types of a city object: cell pairs, the record with its defaults and text
 * form, and the numeric values of the enumerations. The tests need no city or fixture, since a
 * record can be built and printed by itself.
 */
#include <gtest/gtest.h>

#include "city/economy/CityObjData.h"

namespace {

TEST(CityObjData, CellPairsCompareAndPrint) {
  EXPECT_EQ(Dimension2D(12, 7), Dimension2D(12, 7));
  EXPECT_NE(Dimension2D(12, 7), Dimension2D(7, 12));
  EXPECT_EQ(Dimension2D(12, 7).ToString(), "(12,7)");
  EXPECT_EQ(Dimension2D(-1, 0).ToString(), "(-1,0)");
}

TEST(CityObjData, NewRecordDefaultsAndTextForm) {
  CityObjData record;
  EXPECT_EQ(record.ToString(), "CityObjData{UID=0 BID=0 LVL=0 POS=(0,0) SIZE=(0,0) ORI=East VAR=0}");
  EXPECT_EQ(record.CurState, eBuildingState::Init);
  EXPECT_EQ(record.StateStartTime, 0);
  EXPECT_TRUE(record.m_BuffData.empty() && record.m_ResourceContainerData.empty());

  record.UId = 7;
  record.BId = static_cast<int32_t>(eBuildingID::House);
  record.Level = 3;
  record.Pos = {12, 7};
  record.Size = {2, 2};
  record.Ori = eFacing::North;
  record.Var = "1213";
  EXPECT_EQ(record.ToString(), "CityObjData{UID=7 BID=2 LVL=3 POS=(12,7) SIZE=(2,2) ORI=North VAR=1213}");
  // An enumeration can hold a number that has no name. The text form then prints the number, and
  // the trailing space in the search makes sure that nothing follows the 9.
  record.Ori = static_cast<eFacing>(9);
  EXPECT_NE(record.ToString().find("ORI=9 "), std::string::npos);
}

// The numbers are part of the data exchanged with the server, so inserting or reordering
// enumerators must not shift them.
TEST(CityObjData, EnumerationValuesMatchTheServer) {
  EXPECT_EQ(static_cast<int32_t>(eBuildingID::ConstructionCompany), 51);
  EXPECT_EQ(static_cast<int32_t>(eBuildingID::Road), 100);
  EXPECT_EQ(static_cast<int32_t>(eBuildingID::TrapPortal), 126);
  EXPECT_EQ(static_cast<int32_t>(eBuildingType::Decoration), 20);
  EXPECT_EQ(static_cast<int32_t>(eBuildingType::Wall), 500);
  EXPECT_EQ(static_cast<int32_t>(eBuildingState::Cleaning), 5);
  EXPECT_EQ(base::EnumName(eBuildingID::City_Hall), "City_Hall");
}

}  // namespace
