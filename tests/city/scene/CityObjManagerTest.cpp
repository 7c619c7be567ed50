/*
 * Feeds server strings, editor callbacks and direct calls into a CityObjManager and reads back the
 * records it keeps by uid. The mode decides which dictionary a parse fills and CurCityObjDic
 * returns: the own city's when building, the other's on a visit. Construction entries work on
 * records already there, so the buildings have to be parsed before them. The last two tests need
 * no records and check the static helpers for a wall's footprint and a facing's rotation.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/modes/Bootstrap.h"
#include "city/scene/CityObjManager.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "support/battle/ContentBattle.h"

namespace {

using Strings = std::optional<std::vector<TorvProtocol::Text>>;

// The mode is global and one test switches it to Visit, so it is set on both sides of each test.
// The manager itself is new for each test and starts without buildings.
struct CityObjManagerTest : ::testing::Test {
  CityObjManagerTest() { Bootstrap::sCurrentMode = eGameMode::Building; }
  ~CityObjManagerTest() override { Bootstrap::sCurrentMode = eGameMode::Building; }

  CityObjManager objects;
};

TEST_F(CityObjManagerTest, BuildingStringsFillTheOwnCityAndARoadTakesItsEighthField) {
  // The fields are uid, building id, level, x, y, facing and variant. The first string is thus
  // building 1 with id 1 at level 2, at (23, 21), facing 2, which is South. For the road, id 100,
  // the seventh field is passed over and the eighth becomes Var.
  objects.ParseCityObjDataFromServer(
      Strings{{"1|1|2|23|21|2|0", "14|100|1|27|0|1|7|1010", "9|2|1|22|18|4|x"}});
  CityObjDic& own = objects.MyCityObjDic();
  ASSERT_EQ(own.size(), 3u);
  // Comparing addresses shows that the current dictionary is the own one itself and not a copy.
  EXPECT_EQ(&objects.CurCityObjDic(), &own);
  const CityObjData& hall = *own.at(1);
  EXPECT_EQ(hall.BId, 1);
  EXPECT_EQ(hall.Level, 2);
  EXPECT_EQ(hall.Pos, Dimension2D(23, 21));
  EXPECT_EQ(hall.Ori, eFacing::South);
  EXPECT_EQ(hall.CurState, eBuildingState::Normal);
  EXPECT_EQ(own.at(14)->Var, "1010") << "a road's directions are its eighth field";
  EXPECT_EQ(own.at(9)->Var, "x") << "any other building's variant is its seventh";
  EXPECT_EQ(objects.GetCityHallLevel(), 2);
}

TEST_F(CityObjManagerTest, AnEmptyListChangesNothingAndAVisitLeavesTheOwnCity) {
  objects.ParseCityObjDataFromServer(Strings{{"1|1|3|23|21|2|0"}});
  // A list that is present but empty and a list that is absent are both taken as no news, and not
  // as a city without buildings.
  objects.ParseCityObjDataFromServer(Strings{std::vector<TorvProtocol::Text>{}});
  objects.ParseCityObjDataFromServer(std::nullopt);
  EXPECT_EQ(objects.MyCityObjDic().size(), 1u);

  Bootstrap::sCurrentMode = eGameMode::Visit;
  objects.ParseCityObjDataFromServer(Strings{{"5|2|1|10|10|1|0", "6|2|1|12|10|1|0"}});
  EXPECT_EQ(objects.MyCityObjDic().size(), 1u);
  EXPECT_EQ(objects.OtherCityObjDic().size(), 2u);
  EXPECT_EQ(&objects.CurCityObjDic(), &objects.OtherCityObjDic());
  EXPECT_EQ(objects.GetCityHallLevel(), 3) << "the own city's hall";

  Bootstrap::sCurrentMode = eGameMode::Building;
  objects.ParseCityObjDataFromServer(Strings{{"1|1|3|23|21|2|0"}});
  EXPECT_TRUE(objects.OtherCityObjDic().empty()) << "a parse of the own city also empties the other";
}

// A bad or repeated string used to leave the city half filled; now the city stays as it was, and the caller
// still hears of the fault.
TEST_F(CityObjManagerTest, ABadListThrowsAndLeavesTheCityAsItWas) {
  objects.ParseCityObjDataFromServer(Strings{{"1|1|3|23|21|2|0", "2|51|1|20|21|2|0"}});
  // The first three lists open with a good entry for uid 3. A parser that stored entries while
  // reading would leave it behind, which the check for uid 3 below would catch.
  const std::vector<std::vector<TorvProtocol::Text>> bad = {
      {"3|2|1|22|18|4|0", "4|2|1"},              // too few fields
      {"3|2|1|22|18|4|0", "4|2|one|22|18|4|0"},  // not a number
      {"3|2|1|22|18|4|0", "3|2|1|24|18|4|0"},    // a uid twice
      {"5|100|1|27|0|1|0"},                      // a road without its directions
  };
  for (const auto& list : bad) {
    SCOPED_TRACE(list.back().value_or(""));
    EXPECT_THROW(objects.ParseCityObjDataFromServer(Strings{list}), std::invalid_argument);
    EXPECT_EQ(objects.MyCityObjDic().size(), 2u);
    EXPECT_FALSE(objects.MyCityObjDic().contains(3));
    EXPECT_EQ(&objects.CurCityObjDic(), &objects.MyCityObjDic());
  }
}

// An entry marks a known building as under construction since the server's start. One whose time is already
// over is read finished, as the city's first frame would finish it (at the next level, waiting to be
// unveiled), so that the computation made before the buildings are built does not count the old level.
TEST_F(CityObjManagerTest, ConstructionEntriesMarkKnownBuildingsAndSkipOthers) {
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  constexpr int64_t kNow = 1800000100;  // a house's level 2 takes 45 s, a new house 10 s
  int64_t nowMs = kNow * 1000;
  // The source reads nowMs by reference, so it has to be taken out before this function returns.
  // GameTime is set to the same instant, so the two clocks agree.
  engine::WallClock::SetSource([&] { return nowMs; });
  GameTime::SetServerTime(static_cast<int32_t>(kNow));
  objects.ParseCityObjDataFromServer(Strings{
      {"1|1|3|23|21|2|0", "2|2|1|20|21|2|0", "3|2|0|20|23|2|0", "4|2|1|20|25|2|0", "5|2|1|20|27|2|0"}});
  // An entry is a uid and a start time in seconds. Uid 77 belongs to no building and is passed
  // over without an exception, unlike the malformed entries further down.
  objects.ParseUpgradeTimeFromServer(Strings{
      {"2|" + std::to_string(kNow - 40), "3|" + std::to_string(kNow - 40), "4|" + std::to_string(kNow - 45),
       "5|" + std::to_string(kNow - 46), "77|" + std::to_string(kNow - 40)}});
  const CityObjDic& own = objects.MyCityObjDic();
  const struct {
    int32_t uid;
    eBuildingState state;
    int32_t level;
  } expected[] = {
      {1, eBuildingState::Normal, 3},         // no entry
      {2, eBuildingState::Building, 1},       // 40 of 45 s
      {3, eBuildingState::ReadyToNormal, 1},  // a new house, 40 of 10 s
      {4, eBuildingState::Building, 1},       // exactly 45 s: not more
      {5, eBuildingState::ReadyToNormal, 2},  // 46 of 45 s
  };
  for (const auto& e : expected) {
    EXPECT_EQ(own.at(e.uid)->CurState, e.state) << e.uid;
    EXPECT_EQ(own.at(e.uid)->Level, e.level) << e.uid;
  }
  // The entry's seconds are stored as milliseconds.
  EXPECT_EQ(own.at(2)->StateStartTime, (kNow - 40) * 1000);
  EXPECT_EQ(own.at(5)->Var, "0") << "the new level's only look";
  EXPECT_THROW(objects.ParseUpgradeTimeFromServer(Strings{{"1|soon"}}), std::invalid_argument);
  EXPECT_THROW(objects.ParseUpgradeTimeFromServer(Strings{{"1"}}), std::invalid_argument);
  // The source goes first, because NowSeconds on the next line has to read the real clock for
  // GameTime to return to it.
  engine::WallClock::SetSource(nullptr);
  GameTime::SetServerTime(static_cast<int32_t>(engine::WallClock::NowSeconds()));
}

TEST_F(CityObjManagerTest, UidsAndTheRecordsOfTheCurrentMap) {
  EXPECT_EQ(objects.GetCityHallLevel(), 1) << "no hall";
  EXPECT_EQ(objects.GetMaxResearchLabLv(), 0) << "no lab";
  objects.ParseCityObjDataFromServer(Strings{{"4|30|2|20|13|2|0", "7|30|5|30|13|2|0"}});
  // With several labs the highest level counts: 5 from uid 7, not 2 from uid 4.
  EXPECT_EQ(objects.GetMaxResearchLabLv(), 5);
  EXPECT_EQ(objects.NextCityObjUId(), objects.NextCityObjUId()) << "asking reserves nothing";

  // Uid 40 is not in the city yet, so a record is created for it, and the next free uid moves to
  // 41.
  auto first = objects.GetOrCreateCityObjDataForUId(40);
  first->Level = 9;
  EXPECT_EQ(objects.NextCityObjUId(), 41);
  auto other = std::make_shared<CityObjData>();
  other->UId = 40;
  objects.AddCityObjData(other);
  EXPECT_EQ(objects.GetCityObjData(40)->Level, 9) << "a uid already there keeps its record";
  // The next uid follows the highest one registered: 100 moves it to 101, and 50 later does not
  // pull it back.
  objects.RegisterUId(100);
  EXPECT_EQ(objects.NextCityObjUId(), 101);
  objects.RegisterUId(50);
  EXPECT_EQ(objects.NextCityObjUId(), 101);

  // Uid 0 has no record, and removing it has to pass without effect.
  objects.RemoveCityObjData(0);
  objects.RemoveCityObjData(40);
  EXPECT_EQ(objects.GetCityObjData(40), nullptr);
}

TEST_F(CityObjManagerTest, DrawnAndChangedRoadTiles) {
  // Fields not named here keep their defaults, so this tile differs from a usable one by its uid
  // of 0 among others.
  objects.CallbackCreateRoad({.uid = 0, .x = 1, .y = 1});
  EXPECT_TRUE(objects.CurCityObjDic().empty()) << "a tile without a uid is refused";
  objects.CallbackCreateRoad({.uid = 60, .x = 3, .y = 4, .roadLevel = 2, .text = "0101"});
  std::shared_ptr<CityObjData> road = objects.GetCityObjData(60);
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->BId, 100);
  EXPECT_EQ(road->Pos, Dimension2D(3, 4));
  EXPECT_EQ(road->Size, Dimension2D(1, 1));
  EXPECT_EQ(road->Var, "0101");
  // The record is edited in place, so the pointer fetched above sees the new level and directions.
  objects.CallbackChangeRoad({.uid = 60, .roadLevel = 3, .text = "1101"});
  EXPECT_EQ(road->Level, 3);
  EXPECT_EQ(road->Var, "1101");
  objects.CallbackChangeRoad({.uid = 60, .text = "0000"});
  // The lookup is what has to fail. The local shared pointer still keeps the removed record alive
  // until the test ends.
  EXPECT_EQ(objects.GetCityObjData(60), nullptr) << "a tile joined to nothing goes";
}

// The size is stored as for a wall facing East, so 2 by 6 becomes 6 by 2 for South and North. The
// same wall serves all four cases, since only its facing is changed between them.
TEST(CityObjManagerWalls, AWallFacingSouthOrNorthIsTurned) {
  CityObjData wall;
  wall.Size = Dimension2D(2, 6);
  const std::pair<eFacing, Dimension2D> cases[] = {
      {eFacing::East, {2, 6}}, {eFacing::West, {2, 6}}, {eFacing::South, {6, 2}}, {eFacing::North, {6, 2}}};
  for (auto [facing, footprint] : cases) {
    wall.Ori = facing;
    EXPECT_EQ(CityObjManager::WallFootprint(wall), footprint) << static_cast<int>(facing);
  }
}

// A model's front is its own +x axis. The facings go clockwise seen from above, so a quarter turn
// from East points the front to -z, which is South, and the next one to -x.
TEST(Facing2Quat, QuarterTurnsFromEast) {
  const std::pair<eFacing, engine::Vec3> cases[] = {{eFacing::East, {1, 0, 0}},
                                                    {eFacing::South, {0, 0, -1}},
                                                    {eFacing::West, {-1, 0, 0}},
                                                    {eFacing::North, {0, 0, 1}}};
  for (auto [facing, front] : cases)
    EXPECT_EQ(CityObjManager::Facing2Quat(facing) * engine::Vec3(1, 0, 0), front) << static_cast<int>(facing);
}

}  // namespace
