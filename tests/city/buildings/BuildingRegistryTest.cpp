/*
 * Checks the registry that makes, files, finds and removes building handlers. Records go in
 * through the fixture, and the registry picks a handler class by building id, files the handler
 * under its uid and, for some kinds, in a map of that kind as well. Many answers depend on whether
 * a building functions, which follows from its level and state together, so several tests edit a
 * record after filing it and ask again. The registry is shared by the tests, and its reported hall
 * level outlasts a reset.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/CityHallHanlder.h"
#include "city/buildings/kinds/ClassHandler.h"
#include "city/buildings/kinds/DormHandler.h"
#include "city/buildings/kinds/FactoryHandler.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ShrineHandler.h"
#include "city/buildings/kinds/StorageHandler.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"

namespace buildingtest {
namespace {

using BuildingRegistry = BuildingFixture;

TEST_F(BuildingRegistry, EachKindGetsItsHandlerClassAndOnlyTheFiveKindsJoinAMap) {
  // The type_info references stay good because such objects live as long as the program.
  struct Case {
    eBuildingID id;
    const std::type_info& handler;
  };
  const Case cases[] = {
      {eBuildingID::City_Hall, typeid(CityHallHanlder)},
      {eBuildingID::House, typeid(HouseHandler)},
      {eBuildingID::Factory, typeid(FactoryHandler)},
      {eBuildingID::Shrine, typeid(ShrineHandler)},
      {eBuildingID::Bank, typeid(StorageHandler)},
      {eBuildingID::FireStation, typeid(BuffHanlder)},
      {eBuildingID::Retail, typeid(BuffHanlder)},
      {eBuildingID::PowerPlantFusion, typeid(BuffHanlder)},
      {eBuildingID::WaterTower, typeid(BuffHanlder)},
      {eBuildingID::AttackerLab, typeid(ClassHandler)},
      {eBuildingID::MonsterDorm, typeid(DormHandler)},
      {eBuildingID::GemFactory, typeid(GemFactoryHandler)},
      {eBuildingID::MonsterBooth, typeid(BuildingHandler)},
  };
  int32_t uid = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(base::EnumName(c.id));
    // The corner moves two cells per uid, from x 4 for uid 1 to x 28 for uid 13, so no two records
    // share a corner.
    BuildingHandler& made = Make(Record(uid, c.id, 1, 2 + uid * 2, 40));
    // On a reference to a polymorphic object typeid gives the exact class, so a subclass would not
    // pass for the last case, which expects the plain base handler.
    EXPECT_EQ(typeid(made), c.handler);
    EXPECT_EQ(Registry().GetHandler(uid), &made);
    ++uid;
  }
  // The class does not decide the map: four cases use BuffHanlder, yet the fusion plant joins the
  // power map, the water tower the water map, and the other two neither.
  EXPECT_EQ(Registry().HouseHandlerDic.size(), 1u);
  EXPECT_EQ(Registry().FactoryHandlerDic.size(), 1u);
  EXPECT_EQ(Registry().ShrineHandlerDic.size(), 1u);
  EXPECT_EQ(Registry().PowerHandlerDic.size(), 1u);
  EXPECT_EQ(Registry().WaterHandlerDic.size(), 1u);
  EXPECT_EQ(Registry().HandlerDic.size(), std::size(cases));
}

TEST_F(BuildingRegistry, TheAgentStandsAtTheFootprintsCentreTurnedByTheFacingAtLevelOneOrMore) {
  // A factory is 2 x 3: facing east it covers (2, 3) cells, facing north (3, 2).
  BuildingHandler& east = Make(Record(1, eBuildingID::Factory, 0, 10, 10, eFacing::East));
  BuildingHandler& north = Make(Record(2, eBuildingID::Factory, 3, 20, 10, eFacing::North));
  const AILib::SpawningInfo eastSpawn = east.Agent()->GetSpawningInfo();
  EXPECT_EQ(eastSpawn.m_SizeX, 2);
  EXPECT_EQ(eastSpawn.m_SizeZ, 3);
  // The centre is the corner plus half the turned size: 10 + 2 / 2 = 11 and 10 + 3 / 2 = 11.5. For
  // the north-facing one it is 20 + 3 / 2 = 21.5 and 10 + 2 / 2 = 11.
  EXPECT_EQ(eastSpawn.m_Position, AILib::SovoVector2(11.0f, 11.5f));
  EXPECT_EQ(eastSpawn.m_Level, 1) << "a new building's brain is at least level 1";
  EXPECT_EQ(east.Level(), 0) << "the record keeps its own level";
  const AILib::SpawningInfo northSpawn = north.Agent()->GetSpawningInfo();
  EXPECT_EQ(northSpawn.m_SizeX, 3);
  EXPECT_EQ(northSpawn.m_SizeZ, 2);
  EXPECT_EQ(northSpawn.m_Position, AILib::SovoVector2(21.5f, 11.0f));
  EXPECT_EQ(northSpawn.m_Level, 3);
  EXPECT_EQ(north.Object().LocalEulerAngles().y, 270.0f);
  EXPECT_EQ(north.BrainId(), north.Agent()->IdForAILib());
}

TEST_F(BuildingRegistry, FilingAgainReplacesAndAMalformedVariantMakesNothing) {
  BuildingHandler& first = Make(Record(7, eBuildingID::House, 1, 10, 10));
  // The same uid again: the new handler takes over the entry both in the main map and in the house
  // map, so neither grows.
  BuildingHandler& second = Make(Record(7, eBuildingID::House, 2, 14, 10));
  EXPECT_EQ(Registry().HandlerDic.size(), 1u);
  EXPECT_EQ(Registry().GetHandler(7), &second);
  EXPECT_EQ(Registry().HouseHandlerDic.at(7).Get(), &second);
  EXPECT_NE(&first, &second);

  auto bad = Record(8, eBuildingID::House, 1, 18, 10);
  // The variant has to read as a number. The throw comes before anything is filed, so uid 8 stays
  // unknown.
  bad->Var = "x1";
  EXPECT_THROW(Registry().CreateBuildingByData(bad, true), std::invalid_argument);
  EXPECT_EQ(Registry().GetHandler(8), nullptr);

  engine::SceneObject& plain = m_Scene.Create("plain");
  EXPECT_NE(Registry().AttatchHandler(&plain, Record(9, eBuildingID::House, 1), false), nullptr);
  EXPECT_EQ(Registry().AttatchHandler(&plain, Record(9, eBuildingID::House, 1), true), nullptr)
      << "an object with a handler gets no second one";
}

TEST_F(BuildingRegistry, TheCityHallLevelNeedsExactlyOneFunctioningHall) {
  EXPECT_EQ(Registry().GetCityHallLevel(), 0) << "no hall";
  // The test keeps the shared record and edits it in place below. The registry sees each change at
  // its next query, without the building being made again.
  auto hall = Record(1, eBuildingID::City_Hall, 1, 20, 20, eFacing::East, eBuildingState::ReadyToNormal);
  Make(hall);
  EXPECT_EQ(Registry().GetCityHallLevel(), 0) << "a new hall waiting to be unveiled does not function";
  hall->Level = 3;
  // An unveiling still to come counts as the level before it: 3 gives 2, just as 1 gave 0 above.
  EXPECT_EQ(Registry().GetCityHallLevel(), 2) << "an upgraded one waiting counts one level less";
  hall->CurState = eBuildingState::Normal;
  EXPECT_EQ(Registry().GetCityHallLevel(), 3);
  // This getter returns the level that the last GetCityHallLevel call worked out.
  EXPECT_EQ(Registry().cityHalllv(), 3);
  Make(Record(2, eBuildingID::City_Hall, 2, 30, 30));
  EXPECT_EQ(Registry().GetCityHallLevel(), 0) << "two halls";
}

TEST_F(BuildingRegistry, TheHighestBuildingOfAnIdTakesTheFirstOfEqualLevels) {
  Make(Record(1, eBuildingID::PowerPlantCoal, 4, 2, 2));
  Make(Record(2, eBuildingID::PowerPlantFusion, 2, 8, 2, eFacing::East, eBuildingState::Building));
  Make(Record(3, eBuildingID::PowerPlantCoal, 4, 14, 2));
  Make(Record(4, eBuildingID::PowerPlantCoal, 6, 20, 2, eFacing::East, eBuildingState::ReadyToNormal));
  // Id 15 stands for the power plants as a group, while 11 below asks for the coal plants alone.
  EXPECT_EQ(Registry().GetHighestLevelBuildingByID(15)->UId(), 4) << "every power plant, working or not";
  EXPECT_EQ(Registry().GetHighestLevelBuildingByID(11)->UId(), 4) << "level 6 waiting still functions";
  // At level 1 and still waiting, uid 4 no longer functions, which leaves uids 1 and 3 tied at
  // level 4.
  Registry().GetHandler(4)->Data().Level = 1;
  EXPECT_EQ(Registry().GetHighestLevelBuildingByID(11)->UId(), 1) << "the first of two at level 4";
  // An unknown id and an empty list both give null, so callers have to check before using the
  // result.
  EXPECT_EQ(Registry().GetHighestLevelBuildingByID(999), nullptr);
  EXPECT_EQ(BuildingHandlerManager::GetHighestBuilding(std::vector<BuildingHandler*>{}), nullptr);
}

TEST_F(BuildingRegistry, TheDormCapsMonstersOnlyOnceItFunctions) {
  EXPECT_EQ(Registry().GetMonsterDormLevelCap(), 0);
  auto dorm = Record(1, eBuildingID::MonsterDorm, 1, 20, 20, eFacing::East, eBuildingState::ReadyToNormal);
  Make(dorm);
  EXPECT_EQ(Registry().GetMonsterDormLevelCap(), 0);
  dorm->CurState = eBuildingState::Normal;
  // The table hands out rows by their base type, and the cap is a column of this derived row,
  // hence the cast and the null check.
  const auto* row = dynamic_cast<const ConfigLib::LevelCapLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(28, 1));
  ASSERT_NE(row, nullptr);
  EXPECT_GT(row->LevelCap, 0);
  EXPECT_EQ(Registry().GetMonsterDormLevelCap(), row->LevelCap);
}

TEST_F(BuildingRegistry, QueriesSkipDestroyedBuildingsAndResetDeletesTheRestButKeepsTheCounters) {
  BuildingHandler& house = Make(Record(1, eBuildingID::House, 2, 10, 10));
  Make(Record(2, eBuildingID::House, 1, 14, 10, eFacing::East, eBuildingState::ReadyToNormal));
  Make(Record(3, eBuildingID::City_Hall, 2, 20, 20));
  EXPECT_EQ(Registry().GetOneTypeOfBuildingList(eBuildingID::House, false).size(), 2u);
  // The flag asks for functioning buildings, which drops the level 1 house still waiting to be
  // unveiled.
  EXPECT_EQ(Registry().GetOneTypeOfBuildingList(eBuildingID::House, true).size(), 1u);
  EXPECT_EQ(Registry().GetOneTypeOfBuildingList(eBuildingType::Resource, false).size(), 2u);
  Registry().AnalyUpdateInfos();
  // The two counters differ on the same city: all three buildings are counted, but of the two
  // houses just the functioning one.
  EXPECT_EQ(Registry().buildingCount(), 3);
  EXPECT_EQ(Registry().houseCount(), 1);
  EXPECT_EQ(Registry().GetCityHallLevel(), 2);

  // Destroys the object without going through the registry, so the queries themselves have to pass
  // over the dead entry. The waiting house is then the highest, functioning or not.
  engine::DestroyImmediate(house.Object());
  EXPECT_EQ(Registry().GetOneTypeOfBuildingList(eBuildingID::House, false).size(), 1u);
  EXPECT_EQ(Registry().GetHighestLevelHouse()->UId(), 2);

  engine::SceneObject& hall = Registry().GetHandler(3)->Object();
  // The reference turns false once its object is destroyed, so the check after the reset does not
  // touch freed memory.
  engine::Ref<engine::SceneObject> kept(hall);
  Registry().Reset();
  EXPECT_FALSE(kept) << "reset destroys the buildings";
  EXPECT_TRUE(Registry().HandlerDic.empty());
  EXPECT_TRUE(Registry().HouseHandlerDic.empty());
  EXPECT_EQ(Registry().cityHalllv(), 2) << "the last reported hall level stays";
  EXPECT_FALSE(Registry().HaveBuilding(eBuildingID::City_Hall));
}

TEST_F(BuildingRegistry, RemovingABuildingTakesItOutOfTheMapsAndTheScene) {
  BuildingHandler& shrine = Make(Record(4, eBuildingID::Shrine, 1, 10, 10));
  // Taken before the removal, because the handler reference must not be used once its object is
  // gone.
  engine::Ref<engine::SceneObject> object(shrine.Object());
  Registry().RemoveBuilding(shrine);
  EXPECT_FALSE(object);
  EXPECT_EQ(Registry().GetHandler(4), nullptr);
  EXPECT_TRUE(Registry().ShrineHandlerDic.empty());
}

}  // namespace
}  // namespace buildingtest
