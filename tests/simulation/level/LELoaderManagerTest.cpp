/*
 * Loads levels built in memory and checks what they leave behind in the simulation: map sizes,
 * spawn points, roads, buildings, walls, wall groups and trigger units. A test adds records to the
 * fixture's level, then calls Load, whose host callback answers with that level. It then reads the
 * outcome from the level manager, from the list of created units or from the roads reported to the
 * host. City positions move by 7 cells on both axes on the battle grid, and HP is compared as raw
 * values of 4000 per point.
 */
#include "simulation/level/LELoaderManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Trigger.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/level/LELoader.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {
namespace {

using testing::AssertionText;

// Keys into params, where the fixture keeps the host's answer for each kind. Both wall kinds have
// 80 HP there; the wall HP tables in these tests name kWallKind alone, so kTowerKind shows the
// fallback.
constexpr int32_t kHouse = 30;
constexpr int32_t kWallKind = 7;
constexpr int32_t kTowerKind = 31;

// A host whose load-level callback answers the level the test builds.
class LevelTest : public testing::SimulationFixture {
 public:
  // The handlers are installed before any test body runs, so a test has only to fill level and
  // call Load. They capture this and read the fixture's members at the time of the call, not as
  // they are now.
  LevelTest() {
    AddBuildingKind(kHouse, 2, 4, 100.0f);
    scripts["Wall"] = "9;c:2:17,t:1:0,r:2:0,brain:2:10";
    params[kWallKind] = Unit(eSovoAIType::Wall, 2, 6, 80.0f, "Wall");
    params[kTowerKind] = Unit(eSovoAIType::Wall, 2, 2, 80.0f, "Wall");
    Facade().SetAILibLoadLevelHandler(
        [this](eGameMode mode, const std::string& levelId, const BattleInitInput&) {
          loads.emplace_back(mode, levelId);
          // Returned by value, but the records inside are shared pointers, so the loader works on
          // the same record objects the test holds.
          return level;
        });
    // Roads are gathered here because they are reported to the host and do not appear among the
    // created units.
    Facade().SetAILibCreateRoadHandler(std::make_shared<SovoAICreateRoadHandler>(
        [this](const RoadSpawningInfo& road) { roads.push_back(road); }));
  }

  // The record goes into the table of its own kind at once, and the shared pointer lets the test
  // fill in fields afterwards, up to the call of Load. Records of one kind keep the order in which
  // they were added.
  template <class T>
  std::shared_ptr<T> Add(int32_t id) {
    auto record = std::make_shared<T>();
    record->SetIDForPVELevel(id);
    level.dataTable[static_cast<int32_t>(T::kDataType)].push_back(record);
    return record;
  }
  std::shared_ptr<LEData_Wall> AddWall(int32_t id, int32_t bid, float x, float z, int32_t group = 0,
                                       int32_t hp = 0) {
    auto wall = Add<LEData_Wall>(id);
    wall->bid = bid;
    wall->posX = x;
    wall->posZ = z;
    // Orientation 1 keeps the footprint as the host gives it; 0 would turn 2 by 6 into 6 by 2.
    wall->ori = 1;
    wall->group = group;
    wall->hp = hp;
    return wall;
  }
  void Load(const std::string& levelId = "1_1_0", bool swap = false) {
    SovoUtility::LoadLevel(Context(), eGameMode::Battle, levelId, swap);
  }
  // Asks the context on each call, so it still gives the current manager after a ResetLEManager
  // between two loads.
  LELoaderManager& Manager() { return Context().LEManager(); }
  // Lists one side's spots by index; the order matters to the tests that compare the whole vector.
  static std::vector<SovoVector2> Positions(const LELoaderManager& manager, bool defense) {
    std::vector<SovoVector2> positions;
    for (int32_t i = 0; i < manager.GetSpawnPointCount(defense); ++i)
      positions.push_back(manager.GetSpawnPoint(defense, i).m_Position);
    return positions;
  }

  SovoLevelLoadResult level;
  std::vector<std::pair<eGameMode, std::string>> loads;
  std::vector<RoadSpawningInfo> roads;
};

TEST_F(LevelTest, TheMapSizeSetsTheObjectAndPathMaps) {
  // The object map is 14 cells smaller than the path map, 7 on each side: 64 - 14 = 50 and 32 - 14
  // = 18. A map size of 0 stands for 64.
  for (const auto& [size, objectMap, pathMap] : {std::tuple{0, 50, 64}, {64, 50, 64}, {32, 18, 32}}) {
    level.mapSize = size;
    Load();
    EXPECT_EQ(Context().SovoMapManagerInstance().MapSizeX(), objectMap) << size;
    EXPECT_EQ(Context().SovoPathManagerInstance().MapSizeZ(), pathMap) << size;
    EXPECT_EQ(Context().ATB_MAP_SIZE_X(), pathMap);
  }
  EXPECT_EQ(loads.back(), (std::pair{eGameMode::Battle, std::string("1_1_0")}));
  // 48 is rejected by an assertion and not rounded to a neighbouring power of two.
  level.mapSize = 48;  // no power of two
  EXPECT_EQ(AssertionText([&] { Load(); }), "power of 2 48   64");
}

TEST_F(LevelTest, TheFacadeLoadsLevels) {
  AddWall(1, kTowerKind, 30.0f, 30.0f);
  Facade().LoadLevel(Object(), eGameMode::Battle, "2_1_0", false);
  EXPECT_EQ(loads.back(), (std::pair{eGameMode::Battle, std::string("2_1_0")}));
  EXPECT_EQ(Manager().LevelId(), std::optional<std::string>("2_1_0"));
  EXPECT_NE(Manager().GetPveWall(1), nullptr);
  // The tower's city position (30, 30) is (37, 37) on the battle grid, so the first point lies
  // inside a wall and connects to nothing outside it.
  EXPECT_FALSE(
      Context().SovoWallManagerInstance().IsConnected(SovoVector2(37.0f, 37.0f), SovoVector2(10.0f, 10.0f)));
}

TEST_F(LevelTest, ALevelWithoutRecordsHasTheSixDefaultSpots) {
  Context().SovoTimeInstance().SetPause(true);
  Load("");
  // Loading ends a pause that was set beforehand.
  EXPECT_FALSE(Context().SovoTimeInstance().Pause());
  EXPECT_EQ(Manager().LevelId(), std::optional<std::string>(""));
  EXPECT_FALSE(Manager().HasWallHpTable());  // no level id, no table
  // The false side stands at x 52 and the true side at x 12, each with its middle spot first and
  // then the two outer ones.
  EXPECT_EQ(Positions(Manager(), false),
            (std::vector{SovoVector2(52.0f, 32.0f), SovoVector2(52.0f, 7.0f), SovoVector2(52.0f, 57.0f)}));
  EXPECT_EQ(Positions(Manager(), true),
            (std::vector{SovoVector2(12.0f, 32.0f), SovoVector2(12.0f, 7.0f), SovoVector2(12.0f, 57.0f)}));
  // The spot at x 52 looks along -x, towards the other side at x 12.
  EXPECT_EQ(Manager().GetSpawnPoint(false, 0).m_Direction, SovoVector2(-1.0f, 0.0f));
  EXPECT_EQ(Manager().GetSpawnPoint(true, 2).m_ForCount, LESpawnPointForCount::_2);
  EXPECT_THROW(Manager().GetSpawnPoint(true, 3), std::out_of_range);
}

TEST_F(LevelTest, TeamsTakeTheirSpotsInOrder) {
  Load();
  LELoaderManager& manager = Manager();
  // The second argument is matched against a spot's count. The two outer spots are marked for 2,
  // so they go before the middle one although it comes first in the list.
  EXPECT_EQ(manager.PopUnusedSpawnPoint(false, 2).position, SovoVector2(52.0f, 7.0f));
  EXPECT_EQ(manager.PopUnusedSpawnPoint(false, 2).position, SovoVector2(52.0f, 57.0f));
  EXPECT_EQ(manager.PopUnusedSpawnPoint(false, 2).position,
            SovoVector2(52.0f, 32.0f));  // the pair's spots are gone
  // An exhausted side raises no error: the answer is a zero position with direction (0, 1), which
  // a caller cannot tell from a real spot at the origin.
  const LELoaderManager::SpawnSpot none = manager.PopUnusedSpawnPoint(false, 1);
  EXPECT_EQ(none.position, SovoVector2());
  EXPECT_EQ(none.direction, SovoVector2(0.0f, 1.0f));

  // The two sides are drawn from separately, so emptying one left these three untouched. The
  // second request for 1 finds no spot marked for 1 and takes the first that remains; the request
  // for 3 does the same.
  EXPECT_EQ(manager.PopUnusedSpawnPoint(true, 1).position, SovoVector2(12.0f, 32.0f));
  EXPECT_EQ(manager.PopUnusedSpawnPoint(true, 1).position, SovoVector2(12.0f, 7.0f));
  EXPECT_EQ(manager.PopUnusedSpawnPoint(true, 3).position, SovoVector2(12.0f, 57.0f));
}

TEST_F(LevelTest, TheLevelsSpotsComeInReverseAndTheSwapComesAfterTheDefaults) {
  auto a = Add<LEData_SpawnPoint>(1);
  a->m_PosX = 1.0f;
  a->m_DirX = 0.5f;
  auto b = Add<LEData_SpawnPoint>(2);
  b->m_PosX = 2.0f;
  b->m_ForCount = LESpawnPointForCount::_2;
  Load();
  // The record added last comes first, and both positions are moved by 7: 2 + 7 = 9 and 1 + 7 = 8.
  // The direction of the other record, checked next, is not moved.
  EXPECT_EQ(Positions(Manager(), false), (std::vector{SovoVector2(9.0f, 7.0f), SovoVector2(8.0f, 7.0f)}));
  EXPECT_EQ(Manager().GetSpawnPoint(false, 1).m_Direction, SovoVector2(0.5f, 0.0f));
  EXPECT_EQ(Manager().GetSpawnPointCount(true), 3);

  // Gives the second load a fresh manager, so spots from the first cannot mix with it.
  Context().ResetLEManager();
  Load("1_1_0", true);  // the level's spots now stand for the defenders
  EXPECT_EQ(Positions(Manager(), true), (std::vector{SovoVector2(9.0f, 7.0f), SovoVector2(8.0f, 7.0f)}));
  // The false side receives the true side's default at x 12. Had the swap come before the defaults
  // were filled in, its empty list would have been given its own spot at x 52.
  EXPECT_EQ(Positions(Manager(), false).front(), SovoVector2(12.0f, 32.0f));
}
TEST_F(LevelTest, BuildingsBecomeRoadsBuildingsAndWalls) {
  level.wallHpTable = {{kWallKind, 300}};
  auto road = Add<LEData_Building>(4);
  // One record type serves three purposes: this bid makes a road, kWallType below makes a wall,
  // and the house takes the ordinary path.
  road->bid = LEData_Building::kRoadBid;
  road->level = 2;
  road->posX = 3.9f;
  road->posZ = 5.2f;
  road->data = "1010";
  // A road cell that is not a number lies off the map and is refused there, not cut to an arbitrary cell.
  auto lost = Add<LEData_Building>(7);
  lost->bid = LEData_Building::kRoadBid;
  lost->posX = std::numeric_limits<float>::quiet_NaN();
  lost->posZ = 1.0f;
  auto house = Add<LEData_Building>(5);
  house->bid = kHouse;
  house->posX = 10.0f;
  house->posZ = 20.0f;
  // The blanks around the number are accepted, and the value is expected back in m_RNum.
  house->data = " 3 ";
  auto wall = Add<LEData_Building>(6);
  wall->bid = kWallKind;
  wall->type = LEData_Building::kWallType;
  wall->ori = 1;
  wall->posX = 30.0f;
  wall->posZ = 30.0f;
  wall->data = "0";
  Load();

  ASSERT_EQ(roads.size(), 2u);
  // The road without a valid x is still reported to the host, with a negative cell.
  EXPECT_LT(roads[1].m_PosX, 0);
  // Positions are cut to whole cells: 3.9 becomes 3 and 5.2 becomes 5.
  EXPECT_EQ(roads[0].m_PosX, 3);
  EXPECT_EQ(roads[0].m_PosZ, 5);
  EXPECT_EQ(roads[0].m_Flag, "1010");
  EXPECT_EQ(roads[0].m_Uid, 4);
  EXPECT_EQ(Context().SovoMapManagerInstance().GetMapId(3, 5), SOVO_ROAD_MARKER);

  // The two roads create no units; only the house and the wall do, in record order.
  ASSERT_EQ(created.size(), 2u);
  SovoAIBrain& building = *Database().GetBrain(created[0]);
  EXPECT_EQ(building.AIType(), eSovoAIType::Building);
  EXPECT_EQ(building.Level(), 1);
  EXPECT_EQ(building.SpawningInfo()->m_SpawningInfo.m_RNum, 3);
  EXPECT_EQ(building.SpawningInfo()->m_SpawningInfo.m_UIdOutsideWorld, 5);
  EXPECT_EQ(building.SizeX(), 4);  // orientation 0 turns the 2 x 4 footprint
  EXPECT_EQ(building.SizeZ(), 2);
  EXPECT_EQ(building.Position(), SovoVector2(10.0f, 20.0f));

  SovoAIBrain& standing = *Database().GetBrain(created[1]);
  EXPECT_EQ(standing.AIType(), eSovoAIType::Wall);
  // 300 from the table times 4000 raw units per point; without the entry the kind's own 80 would
  // apply.
  EXPECT_EQ(standing.HP().v, 1'200'000);  // from the table
  // A wall that comes from a building record is not registered under its level id and joins no
  // group. The check on the wall manager shows that the connectivity map has not been computed
  // either.
  EXPECT_EQ(Manager().GetPveWall(6), nullptr);
  EXPECT_TRUE(Manager().WallGroupTable().empty());
  EXPECT_EQ(Context().SovoWallManagerInstance().InnerState(),
            SovoWallManager::eInnerState::InitedNotCaculated);
}

TEST_F(LevelTest, ABuildingsModelVariantMustBeANumber) {
  // The whole text has to be one number with at most one sign. 99999999999 is well formed but
  // exceeds the int32_t limit of 2147483647, so it is refused instead of wrapping.
  for (const char* bad : {"", "x", "3x", "+-3", "99999999999"}) {
    EXPECT_THROW(LEParseDecimal(std::string(bad)), std::invalid_argument) << bad;
  }
  EXPECT_THROW(LEParseDecimal(std::nullopt), std::invalid_argument);
  EXPECT_EQ(LEParseDecimal(std::string("+12")), 12);
  EXPECT_EQ(LEParseDecimal(std::string("-7")), -7);

  auto house = Add<LEData_Building>(1);
  house->bid = kHouse;
  EXPECT_THROW(Load(), std::invalid_argument);  // a building without data
  // The exception comes before the unit is made, so no half-built house is left behind.
  EXPECT_TRUE(created.empty());
}

TEST_F(LevelTest, WallsTakeTheirHpAndFormGroups) {
  level.wallHpTable = {{kWallKind, 300}};
  params[0] = Unit(eSovoAIType::WallGroup, 0, 0);  // the host's answer for a wall group
  AddWall(1, kWallKind, 10.0f, 10.0f, 5);
  AddWall(2, kWallKind, 14.0f, 10.0f, 5, 50);
  AddWall(3, kWallKind, 18.0f, 10.0f, 5);
  AddWall(4, kTowerKind, 30.0f, 30.0f);
  Load();
  SovoAIBrain_Wall* first = Manager().GetPveWall(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->PveWallId(), 1);
  EXPECT_EQ(first->HP().v, 1'200'000);
  // The record's 50 takes precedence over the 300 in the table: 50 * 4000 = 200,000.
  EXPECT_EQ(Manager().GetPveWall(2)->HP().v, 200'000);  // the level's own HP wins
  // The third choice is the host's parameter value: 80 * 4000 = 320,000.
  EXPECT_EQ(Manager().GetPveWall(4)->HP().v, 320'000);  // no table entry: its parameters
  auto* group = dynamic_cast<SovoAIBrain_WallGroup*>(Manager().WallGroupTable().at(5));
  ASSERT_NE(group, nullptr);
  // Members are kept in record order, and the unregistered tower, with group 0, forms no group of
  // its own.
  EXPECT_EQ(group->WallList(),
            (std::vector<SovoAIBrain_Wall*>{first, Manager().GetPveWall(2), Manager().GetPveWall(3)}));
  EXPECT_EQ(Manager().WallGroupTable().count(0), 0u);
  // A kind without an entry answers 0, so 0 here means no value and not a wall without HP.
  EXPECT_EQ(Manager().GetWallHpFromTable(kTowerKind), 0);
  // The walls cut the map: the tower's stamp is a wall cell.
  EXPECT_FALSE(Context().SovoWallManagerInstance().GetConnectivityMapValue(37, 37).free);
}

TEST_F(LevelTest, RecordsNamingMissingOrDuplicateAreasFail) {
  auto wall = AddWall(1, kWallKind, 10.0f, 10.0f);
  wall->m_LEWallSpawnType = LEWallSpawnType::TriggerByEnteringArea;
  wall->m_TriggerSpawnId = 9;
  // The wall refers to area 9 and the level has none, so the load stops with an exception rather
  // than leaving a wall that could never appear.
  EXPECT_THROW(Load(), std::out_of_range);

  // The wall has to go, or it would fail the next load before the monster is looked at.
  level.dataTable.clear();
  auto monster = Add<LEData_Monster>(1);
  monster->m_SleepState = eSleepState::SleepWalking;
  // Neither area 2 nor area 3 exists, so whichever reference is resolved first ends the load.
  monster->m_TriggerWakeUpId = 2;
  monster->m_LEMonsterSpawnType = LEMonsterSpawnType::TriggerByEnteringArea;
  monster->m_TriggerSpawnId = 3;
  Context().ResetLEManager();
  EXPECT_THROW(Load(), std::out_of_range);

  level.dataTable.clear();
  // Inserted by hand because Add would file the monster under its own kind.
  level.dataTable[static_cast<int32_t>(eLEDataType::Wall)].push_back(std::make_shared<LEData_Monster>());
  EXPECT_THROW(Load(), std::invalid_argument);  // a record under another kind
}

// The battle operations on units that need a loaded level around them.
TEST_F(LevelTest, WallsOnTheWayAndTheirFall) {
  AddWall(1, kWallKind, 20.0f, 10.0f);  // 2 x 6 cells around city (20, 10)
  Load();
  SovoAIBrain_Wall* wall = Manager().GetPveWall(1);
  ASSERT_NE(wall, nullptr);
  const SovoVector2 west(20.0f, 17.0f), east(34.0f, 17.0f);  // battle grid: city (13, 10) and (27, 10)
  // The straight line at z 17 runs from x 20 to x 34 and crosses the wall, whose centre is at (27,
  // 17) on the battle grid. The third line stays at x 20 and misses it.
  EXPECT_TRUE(SovoUtility::AnyWallOnTheWay(Context(), west, east, nullptr));
  EXPECT_FALSE(SovoUtility::AnyWallOnTheWay(Context(), west, east, wall));  // the wall that is the target
  EXPECT_FALSE(SovoUtility::AnyWallOnTheWay(Context(), west, SovoVector2(20.0f, 30.0f), nullptr));
  // Less than a city cell apart: nothing is sampled, even standing in the wall.
  EXPECT_FALSE(
      SovoUtility::AnyWallOnTheWay(Context(), SovoVector2(26.5f, 17.0f), SovoVector2(27.4f, 17.9f), nullptr));

  // No simulation step runs between this call and the checks. HP, flags and the queued Die task
  // are all set at once, and the way is open before that task has run.
  SovoUtility::DestroyWallBrain(*wall);
  EXPECT_EQ(wall->HP(), SovoFloat::ZERO);
  EXPECT_TRUE(wall->Destroyed());
  EXPECT_TRUE(wall->EndTaskFlag());
  ASSERT_FALSE(wall->TasksToDo().empty());
  EXPECT_EQ(wall->TasksToDo().back()->GetSovoTask(), eSovoAITask::Die);
  EXPECT_FALSE(SovoUtility::AnyWallOnTheWay(Context(), west, east, nullptr));
}

TEST_F(LevelTest, HealingReportsTheUncappedHpAndStopsAtTheMaximum) {
  // Set before Load, because the unit takes its parameters when the level creates it.
  params[kHouse].m_AttackRange = SovoFloat(3.0f);
  auto house = Add<LEData_Building>(1);
  house->bid = kHouse;
  house->posX = 10.0f;
  house->posZ = 10.0f;
  house->data = "0";
  Load();
  SovoAIBrain& building = *Database().GetBrain(created.at(0));
  std::vector<std::pair<SovoFloat, SovoFloat>> reports;
  building.RegisterAgentHandler(
      {}, nullptr, nullptr, nullptr, nullptr,
      std::make_shared<SovoAIHpChangeHandler>([&](SovoFloat before, SovoFloat after, SovoFloat, AmmoParam,
                                                  bool) { reports.emplace_back(before, after); }),
      nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(SovoUtility::Heal(building, building, SovoFloat(50.0f)));  // at full HP: nothing, no report
  building.SetHP(SovoFloat(80.0f));
  EXPECT_TRUE(SovoUtility::Heal(building, building, SovoFloat(50.0f)));
  // The report carries 80 + 50 = 130, while the stored HP stops at the maximum of 100. A listener
  // must not take the reported value for the current HP.
  EXPECT_EQ(reports, (std::vector{std::pair{SovoFloat(80.0f), SovoFloat(130.0f)}}));
  EXPECT_EQ(building.HP(), SovoFloat(100.0f));
  EXPECT_TRUE(SovoUtility::Damage(nullptr, building, SovoFloat(130.0f), false));
  EXPECT_EQ(building.HP(), SovoFloat(-30.0f));  // no lower bound
  // Once HP is below zero, healing and further damage both return false; only a direct SetHP
  // brings the unit back for the range checks.
  EXPECT_FALSE(SovoUtility::Heal(building, building, SovoFloat(50.0f)));
  EXPECT_FALSE(SovoUtility::Damage(nullptr, building, SovoFloat(1.0f), false));
  building.SetHP(SovoFloat(80.0f));

  // Spots are pulled onto the attack range (the action has none) or pushed out to the inner range.
  CATBActionParam action;
  // The building stands at (10, 10). A spot 10 cells away is pulled back along the same line to
  // its attack range of 3; one at distance 2 stays where it is.
  EXPECT_EQ(SovoUtility::GetTargetSpotWithinRange(SovoVector2(20.0f, 10.0f), building, action),
            SovoVector2(13.0f, 10.0f));
  EXPECT_EQ(SovoUtility::GetTargetSpotWithinRange(SovoVector2(12.0f, 10.0f), building, action),
            SovoVector2(12.0f, 10.0f));
  action.m_ATBActionParam.m_BasicActionParam.m_CastRange = SovoFloat(5.0f);
  action.m_ATBActionParam.m_BasicActionParam.m_CastInnerRange = SovoFloat(2.0f);
  // With an action range of 5 and an inner range of 2, distance 1 is pushed out to 2 and distance
  // 20 is pulled in to 5. The action's own range replaces the unit's 3.
  EXPECT_EQ(SovoUtility::GetTargetSpotWithinRange(SovoVector2(10.0f, 11.0f), building, action),
            SovoVector2(10.0f, 12.0f));
  EXPECT_EQ(SovoUtility::GetTargetSpotWithinRange(SovoVector2(10.0f, 30.0f), building, action),
            SovoVector2(10.0f, 15.0f));

  // Only battle monsters teleport.
  EXPECT_EQ(AssertionText([&] { SovoUtility::Teleport(Context(), &building, {}, {}, false); }),
            "teleport monster only Building");
  // A null unit passes quietly, while a unit of another kind fails the assertion above.
  SovoUtility::Teleport(Context(), nullptr, {}, {}, false);
  EXPECT_EQ(SovoUtility::FindNearestConnectedBrain(Context(), SovoVector2(10.0f, 10.0f), true), nullptr);
}

}  // namespace
}  // namespace AILib

namespace AILib {
namespace {

// The loaders hand each scripted record to the trigger unit that watches it.
TEST_F(LevelTest, TriggeredRecordsReachTheirTriggerUnits) {
  // Replaces the fixture's handler: trigger units are recognised by type before the id lookup, as
  // they have no entry of their own in params. An unknown id gets empty parameters.
  Facade().SetAILibBrainParamReadHandler([this](const SpawningInfo& info, const std::string&) {
    if (static_cast<int32_t>(info.m_TypeAI) >= 1024 && static_cast<int32_t>(info.m_TypeAI) <= 32768)
      return Unit(info.m_TypeAI);
    auto found = params.find(info.m_IdAI);
    return found == params.end() ? InputParam{} : found->second;
  });
  // The records form a chain: area 3 releases monster 11, time releases monster 12, the death of
  // 12 releases 13, and the death of 13 brings down wall 1.
  auto spawnArea = Add<LEData_AreaTriggerSpawn>(3);
  spawnArea->m_AreaTriggerType = LEAreaTriggerType::All;
  auto endArea = Add<LEData_AreaTriggerEndGame>(4);
  endArea->m_NextLevel = "1_2_0";
  auto byArea = Add<LEData_Monster>(11);
  byArea->m_LEMonsterSpawnType = LEMonsterSpawnType::TriggerByEnteringArea;
  byArea->m_TriggerSpawnId = 3;
  auto byTime = Add<LEData_Monster>(12);
  byTime->m_LEMonsterSpawnType = LEMonsterSpawnType::TriggerByTime;
  byTime->m_TriggerTimeDuration = 30;
  auto byDeath = Add<LEData_Monster>(13);
  byDeath->m_LEMonsterSpawnType = LEMonsterSpawnType::TriggerByDeath;
  // The second of three slots is used and the first left alone, so the lookup of 12 below has to
  // consider more than the first.
  byDeath->m_TriggerMonster2 = 12;
  auto wall = AddWall(1, kWallKind, 10.0f, 10.0f);
  wall->m_DestroyTriggerMonsterPveId1 = 13;
  wall->m_LEWallTriggeredDestroyStyle = LETriggeredStyle::Secretly;
  Load();

  // A dynamic_cast to a reference throws std::bad_cast on a unit of another type, so the cast is
  // itself a check.
  auto& area = dynamic_cast<SovoAIBrain_ATB_TriggerArea_Spawn&>(Manager().GetTriggerAreaSpawn(3));
  EXPECT_EQ(area.GetLEAreaTriggerType(), LEAreaTriggerType::All);
  // The list is a pointer that can be null, hence the check before it is dereferenced.
  ASSERT_NE(area.ListToTrigger(), nullptr);
  EXPECT_EQ(area.ListToTrigger()->at(0)->m_PveIdToSpawn, 11);
  auto& time = dynamic_cast<SovoAIBrain_ATB_TriggerTime&>(Manager().TimeTriggerBrain());
  EXPECT_EQ(time.ListToTrigger()->at(0)->m_TimeToTrigger, 30);
  auto& death = dynamic_cast<SovoAIBrain_ATB_TriggerDeathSpawn&>(Manager().DeathTriggerBrain());
  EXPECT_TRUE(death.WillTriggerSomething(12));
  auto& walls = dynamic_cast<SovoAIBrain_ATB_TriggerWallDestroy&>(Manager().WallDestroyBrain());
  const auto& destroy = *walls.ListToTrigger()->at(0);
  EXPECT_EQ(destroy.WallPveIdToDestroy(), 1);
  EXPECT_EQ(destroy.TriggeredDestroyStyle(), LETriggeredStyle::Secretly);
  EXPECT_EQ(destroy.m_TriggerByDeath.m_DeathPveId1, 13);
  // Counts the visits, because the checks inside the callback would pass unnoticed if no such unit
  // existed.
  int32_t endGames = 0;
  Database().IterateAliveBrain_AIType(eSovoAIType::ATBTriggerAreaEndGame, [&](SovoAIBrain& brain) {
    auto& end = dynamic_cast<SovoAIBrain_ATB_TriggerArea_EndGame&>(brain);
    EXPECT_EQ(end.GetNextLevelName(), "1_2_0");
    ++endGames;
    // Going on after the first hit lets a second end area show up in the count.
    return eBrainHandlerReturnValue::Continue;
  });
  EXPECT_EQ(endGames, 1);
}

}  // namespace
}  // namespace AILib
