/*
 * Checks the road shape of one map cell, held as a level from 0 to 3 for each of its four sides,
 * and the small coordinate type beside it. The text form lists the sides as up, left, down, right,
 * and shape, lowest level and mixed state all follow from these levels. Whatever changes a side
 * has to keep the derived values in step with it, which the tests check after edits and after
 * parsing bad text.
 */
#include <gtest/gtest.h>

#include "city/roads/Point.h"
#include "city/roads/RoadFlag.h"

namespace {

RoadFlag Parsed(const char* text) {
  RoadFlag flag;
  flag.Parse(text);
  return flag;
}

TEST(RoadFlag, ChangeFlagClampsReturnsThePreviousLevelAndJudgesTheShape) {
  RoadFlag flag;
  // The 5 is cut to 3, and the return value is the level before the change, not the new one.
  EXPECT_EQ(flag.ChangeFlag(eDirection::RIGHT, 5), 0);
  EXPECT_EQ(flag.ToString(), "0003");
  EXPECT_TRUE(flag.DirRight());
  EXPECT_EQ(flag.RoadType(), eRoadType::End);

  RoadFlag straight = Parsed("2020");
  EXPECT_EQ(straight.RoadType(), eRoadType::Straight);
  EXPECT_EQ(straight.ChangeFlag(eDirection::UP, 0), 2);
  EXPECT_FALSE(straight.DirUp());
  EXPECT_EQ(straight.RoadType(), eRoadType::End);

  // NONE names no side, so nothing changes and 0 is returned.
  EXPECT_EQ(straight.ChangeFlag(eDirection::NONE, 2), 0);
  EXPECT_EQ(straight.ToString(), "0020");
}

TEST(RoadFlag, TheShapeFollowsTheJoinedSides) {
  // Two opposite sides make a straight road and two neighbouring ones a turn. The level does not
  // matter, as "0120" shows.
  const std::pair<const char*, eRoadType> cases[] = {
      {"0000", eRoadType::None},  {"1010", eRoadType::Straight}, {"0101", eRoadType::Straight},
      {"1001", eRoadType::Turn},  {"0120", eRoadType::Turn},     {"1110", eRoadType::T},
      {"1111", eRoadType::Cross}, {"0010", eRoadType::End}};
  for (const auto& [text, type] : cases) {
    const RoadFlag flag = Parsed(text);
    EXPECT_EQ(flag.RoadType(), type) << text;
    EXPECT_EQ(flag.DirectionsString().find('1') == std::string::npos, type == eRoadType::None) << text;
  }
}

TEST(RoadFlag, TheLevelIsTheLowestJoinAndMixedMeansUnequalJoins) {
  // Sides without a join are left out of the minimum, or "0231" would give 0 instead of 1.
  EXPECT_EQ(Parsed("0231").RoadLevel(), 1);
  EXPECT_EQ(Parsed("0330").RoadLevel(), 3);
  EXPECT_EQ(Parsed("0000").RoadLevel(), 0);
  EXPECT_FALSE(Parsed("0101").IsMixed());
  EXPECT_FALSE(Parsed("1000").IsMixed());
  EXPECT_TRUE(Parsed("0102").IsMixed());
  EXPECT_TRUE(Parsed("3113").IsMixed());
}

TEST(RoadFlag, UpgradeDegradeAndAppendKeepTheirBounds) {
  RoadFlag flag = Parsed("3000");
  EXPECT_EQ(flag.Upgrade(eDirection::UP), 3);
  EXPECT_EQ(flag.ToString(), "3000");
  EXPECT_EQ(flag.Upgrade(eDirection::NONE), 0);
  // Upgrading a side without a join returns its old level 0 and creates a level-1 join.
  EXPECT_EQ(flag.Upgrade(eDirection::LEFT), 0);
  EXPECT_EQ(flag.ToString(), "3100");

  flag.Degrade(eDirection::LEFT);
  EXPECT_EQ(flag.ToString(), "3100") << "a level-1 side stays at 1";
  flag.Degrade(eDirection::UP);
  flag.Degrade(eDirection::DOWN);
  EXPECT_EQ(flag.ToString(), "2110") << "a side without a join becomes a level-1 join";

  RoadFlag appended = Parsed("2000");
  // The mask says which sides are joined but carries no levels, so a new join starts at 1.
  appended.AppendFromDirFlag(RoadFlag::MASK_UP | RoadFlag::MASK_RIGHT);
  EXPECT_EQ(appended.ToString(), "2001") << "a joined side keeps its level";
}

TEST(RoadFlag, ParseClampsAndLeavesABadTextConsistent) {
  EXPECT_EQ(Parsed("0500").ToString(), "0300");
  EXPECT_EQ(Parsed("01201").ToString(), "0120") << "a longer text is read by its first four";
  // The flag starts with four joins, so a side left over from before would show up if its level
  // and its join disagreed after a bad text.
  for (const char* bad : {"", "1", "1x1", "ab12"}) {
    RoadFlag flag = Parsed("1111");
    flag.Parse(bad);
    for (eDirection side : {eDirection::UP, eDirection::LEFT, eDirection::DOWN, eDirection::RIGHT})
      EXPECT_EQ(flag.HasRoadInDir(side), flag.LevelInDir(side) > 0) << bad;
    EXPECT_EQ(flag.RoadType() == eRoadType::None, flag.DirectionsCount() == 0) << bad;
  }
  // Characters that are not digits count as 0 while the rest keep their places. IsRoadText is
  // stricter and rejects such a text.
  EXPECT_EQ(Parsed("ab12").ToString(), "0012");
  EXPECT_TRUE(RoadFlag::IsRoadText("0120"));
  EXPECT_FALSE(RoadFlag::IsRoadText("012"));
  EXPECT_FALSE(RoadFlag::IsRoadText("01a0"));
}

// Parsing replaces the levels alone, and a clone carries uid and cell along with them.
TEST(RoadFlag, ParseKeepsTheUidAndTheCell) {
  RoadFlag flag;
  flag.Init(27, 19);
  flag.SetUId(40);
  flag.Parse("0010");
  const RoadFlag copy = flag.Clone();
  EXPECT_EQ(copy.X(), 27);
  EXPECT_EQ(copy.Y(), 19);
  EXPECT_EQ(copy.UId(), 40);
  EXPECT_EQ(copy.ToString(), "0010");
}

TEST(Point, ComparesBothCoordinatesAndPrintsThem) {
  EXPECT_EQ((Point{3, 4}), (Point{3, 4}));
  EXPECT_NE((Point{3, 4}), (Point{4, 3}));
  EXPECT_EQ((Point{27, 19}).ToString(), "x:27 y:19");
  // The hash is the sum 27 + 19, which is the same for swapped coordinates, so a lookup relies on
  // the equality above to tell such points apart.
  EXPECT_EQ(PointHash{}(Point{27, 19}), 46u);
  EXPECT_EQ(std::optional<Point>(), std::optional<Point>()) << "two missing points are equal";
  EXPECT_NE(std::optional<Point>(), std::optional<Point>(Point{0, 0}));
}

}  // namespace
