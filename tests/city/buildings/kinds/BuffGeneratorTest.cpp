/*
 * Tests how area buildings act on their neighbours: which houses a selected fire station or shrine
 * tints, which cells a working station covers, and what a factory does with the buffs it is
 * handed. Every fixture test first calls City, which files the building strings, lays the road and
 * makes the handlers. Moving a transform is only the first half of a drag: ShowAoeEffect then
 * redraws the preview, and OnSetNewTransform brings the grid up to date. The last test turns to
 * bank storage and follows CurrencyManager's gold limit.
 */
#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/FactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ShrineHandler.h"
#include "city/buildings/kinds/StorageHandler.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/AoeBuffManager.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/FloatBuildingPanels.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "platform/ImageCodec.h"
#include "shop/currency/CurrencyManager.h"

namespace {

using Strings = std::optional<std::vector<TorvProtocol::Text>>;

// A city along a road at x = 10: the fire stations stand east of it facing it, the houses west of it.
class BuffGenerators : public buildingtest::BuildingFixture {
 protected:
  BuffGenerators() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Library);
  }
  // AoeBuffManager and CityObjManager are reached through static Instance calls and outlive a
  // test, so what a city left in them is cleared here. The city data is emptied by parsing a list
  // that is present but has no entries.
  ~BuffGenerators() override {
    Registry().Reset();
    AoeBuffManager::Instance().Reset();
    Objects().ParseCityObjDataFromServer(Strings{std::vector<TorvProtocol::Text>{}});
  }
  static CityObjManager& Objects() { return CityObjManager::Instance(); }
  engine::TemplateLibrary m_Library;

  // Each string starts with the uid and the building type, and its fourth and fifth fields are the
  // cell: "3|2|5|8|0|1|0" is house 3 at (8, 0). The sixth is 3 for buildings east of the road and
  // 1 for those west of it. The road is laid first, so it already exists when the handlers are
  // made.
  void City(std::vector<TorvProtocol::Text> strings) {
    AoeBuffManager::Instance().Reset();
    Objects().ParseCityObjDataFromServer(Strings{strings});
    for (int32_t z = 0; z <= 30; ++z) {
      auto road = std::make_shared<CityObjData>();
      // Road uids run from 1000 to 1030, clear of the small uids in the building strings.
      road->UId = 1000 + z, road->BId = 100, road->Level = 1, road->Pos = {10, z};
      road->CurState = eBuildingState::Normal, road->Var = "1010";
      Objects().AddCityObjData(road);
      Objects().CreateRoadByData(*road);
    }
    MakeFiledBuildings();
  }
  static BuildingHandler& At(int32_t uid) { return *Registry().HandlerDic.at(uid); }
  static BuffHanlder& Station(int32_t uid) { return dynamic_cast<BuffHanlder&>(At(uid)); }
  // The tint a building was asked for, or black for its own look.
  static engine::Color Tint(int32_t uid) {
    // Black can serve as the marker because it is none of the three tints below. The stored colour
    // counts only while the building is not on its normal material.
    return At(uid).NormalMaterialToSet() ? engine::Color::Black() : At(uid).ColorToSet();
  }
  static std::vector<int32_t> Covering(int32_t x, int32_t z) {
    return AoeBuffManager::Instance().GeneratorsAt(eBuildingAoeType::FireProtection, x, z);
  }
};

constexpr auto kRed = BuildingHandler::RED_COLOR;
constexpr auto kGreen = BuildingHandler::GREEN_COLOR;
constexpr auto kGrey = BuildingHandler::GREY_COLOR;

// Hall 1, station 2 by house 3 (whose only protection it is), house 5 far down the road.
const std::vector<TorvProtocol::Text> kOneStation{"1|1|5|11|20|3|0", "2|10|1|11|2|3|0", "3|2|5|8|0|1|0",
                                                  "5|2|5|8|28|1|0"};

TEST_F(BuffGenerators, ASelectedFireStationTintsHousesByWhatTheyGainOrLose) {
  City(kOneStation);
  BuffHanlder& station = Station(2);
  ASSERT_TRUE(station.ConnectToRoad());
  auto& near = dynamic_cast<HouseHandler&>(At(3));
  ASSERT_TRUE(near.HasFireProtection());
  ASSERT_EQ(near.GetAoeGenerators(eBuildingAoeType::FireProtection), std::vector<int32_t>{2});

  // Selecting draws the area at once, without a call to ShowAoeEffect.
  Registry().SetSelectedBuilding(&station);
  EXPECT_EQ(Tint(5), kRed) << "outside and lacking";
  EXPECT_EQ(Tint(1), kGrey) << "not a house";
  EXPECT_EQ(Tint(2), engine::Color::Black()) << "the station itself keeps its look";

  // Dragged down the road: the near house would lose its only protection.
  station.MyTransform().SetLocalPosition({12, 0, 29});
  // House 3 is at z = 0 and house 5 at z = 28, while the area is 8 by 10, so the station cannot
  // serve both. The preview has to judge house 3 by what it would have with the station gone,
  // although OnSetNewTransform has not been called.
  station.ShowAoeEffect(false);
  EXPECT_EQ(Tint(3), kRed);

  // Resting on the same spot draws nothing; a forced draw always does.
  near.SetBuildingColor(true, engine::Color::Black());
  // The tint was wiped by hand just before, so a redraw would show up as red.
  station.ShowAoeEffect(false);
  EXPECT_EQ(Tint(3), engine::Color::Black());
  station.ShowAoeEffect(true);
  EXPECT_EQ(Tint(3), kRed);

  Registry().SetSelectedBuilding(nullptr);
  for (auto& [uid, handler] : Registry().HandlerDic)
    EXPECT_TRUE(handler->NormalMaterialToSet()) << uid;
}

TEST_F(BuffGenerators, AHouseWithASecondProtectorStaysGreenWhenOneMovesAway) {
  City({"1|1|5|11|20|3|0", "2|10|1|11|2|3|0", "3|2|5|8|0|1|0", "6|10|1|11|0|3|0"});
  auto& house = dynamic_cast<HouseHandler&>(At(3));
  // Stations 2 and 6, at z = 2 and z = 0, both reach house 3. With 2 dragged away, 6 still
  // protects it, hence green where the single station gave red.
  ASSERT_EQ(house.GetAoeGenerators(eBuildingAoeType::FireProtection).size(), 2u);
  BuffHanlder& station = Station(2);
  Registry().SetSelectedBuilding(&station);
  station.MyTransform().SetLocalPosition({12, 0, 29});
  station.ShowAoeEffect(false);
  EXPECT_EQ(Tint(3), kGreen);
}

TEST_F(BuffGenerators, ASelectedShrineTintsTheHousesItServesAndLeavesTheRestAlone) {
  // Hall 1, shrine 2 by house 3, house 5 far down the road.
  City({"1|1|5|11|20|3|0", "2|4|1|11|2|3|0", "3|2|5|8|0|1|0", "5|2|5|8|28|1|0"});
  auto& shrine = dynamic_cast<ShrineHandler&>(At(2));
  Registry().SetSelectedBuilding(&shrine);
  // The draw that selection triggers fills this list, and the next draw at a new place replaces
  // it. A house that drops out of it goes grey, not red as with the fire station.
  EXPECT_EQ(shrine.LastAoeReceiverUIds(), std::vector<int32_t>{3});
  EXPECT_EQ(Tint(3), kGreen);
  EXPECT_EQ(Tint(5), engine::Color::Black()) << "a house it does not serve keeps its look";
  EXPECT_EQ(Tint(1), engine::Color::Black()) << "so does every other building";

  // Dragged down the road: the near house goes grey, the far one green.
  shrine.MyTransform().SetLocalPosition({12, 0, 29});
  shrine.ShowAoeEffect(false);
  EXPECT_EQ(shrine.LastAoeReceiverUIds(), std::vector<int32_t>{5});
  EXPECT_EQ(Tint(3), kGrey);
  EXPECT_EQ(Tint(5), kGreen);

  // Resting on the same spot draws nothing; a forced draw does.
  At(5).SetBuildingColor(true, engine::Color::Black());
  shrine.ShowAoeEffect(false);
  EXPECT_EQ(Tint(5), engine::Color::Black());
  shrine.ShowAoeEffect(true);
  EXPECT_EQ(Tint(5), kGreen);

  // Unselected, everything gets its own look back; the shrine keeps the houses it last served.
  Registry().SetSelectedBuilding(nullptr);
  for (auto& [uid, handler] : Registry().HandlerDic)
    EXPECT_TRUE(handler->NormalMaterialToSet()) << uid;
  EXPECT_EQ(shrine.LastAoeReceiverUIds(), std::vector<int32_t>{5});
}

TEST_F(BuffGenerators, AFactoryKeepsOnlyTheSupplyProductionBuffAndShowsItsIconOnce) {
  City({"1|1|5|11|20|3|0", "3|3|1|8|0|1|0"});
  auto& factory = dynamic_cast<FactoryHandler&>(At(3));
  // The entry for supply production is there before any buff arrives.
  EXPECT_EQ(factory.GetAoeBuffDic().size(), 1u);
  factory.AddBuff(eBuildingAoeType::ProductionSupplies, 7, 20);
  // Buffs are keyed by generator uid, so a second value from generator 7 replaces the first: 25
  // remains, not 45. Happiness is not kept, and removing it later changes nothing.
  factory.AddBuff(eBuildingAoeType::ProductionSupplies, 7, 25);
  factory.AddBuff(eBuildingAoeType::Happiness, 8, 10);
  EXPECT_EQ(factory.GetAoeBuffDic(),
            (IBuffReceiver::AoeBuffDic{{eBuildingAoeType::ProductionSupplies, {{7, 25}}}}));
  factory.RemoveBuff(eBuildingAoeType::ProductionSupplies, 7);
  factory.RemoveBuff(eBuildingAoeType::Happiness, 8);
  // Only generator 7's value goes. The entry for the type stays, and at() would throw if it did
  // not.
  EXPECT_TRUE(factory.GetAoeBuffDic().at(eBuildingAoeType::ProductionSupplies).empty());

  factory.ShowBuffIcon(eBuildingAoeType::ProductionSupplies, 20);
  FloatUIHandlerBase* first = factory.BuffIcon();
  ASSERT_NE(first, nullptr);
  factory.ShowBuffIcon(eBuildingAoeType::ProductionSupplies, 30);
  EXPECT_EQ(factory.BuffIcon(), first) << "one icon, set again";
  EXPECT_EQ(dynamic_cast<ScreenHandler_BuffIconUI&>(*first).BuffValue->Text(), "30%");
  factory.HideBuffIcon();
  EXPECT_EQ(factory.BuffIcon(), nullptr);
}

TEST_F(BuffGenerators, AWorkingStationEntersTheGridFollowsAMoveAndLeavesWhenRemoved) {
  City(kOneStation);
  BuffHanlder& station = Station(2);
  EXPECT_EQ(Covering(8, 0), std::vector<int32_t>{2});
  EXPECT_TRUE(Covering(8, 28).empty());

  station.MyTransform().SetLocalPosition({12, 0, 29});
  // OnSetNewTransform is given no position and works from the transform, so the move has to come
  // first.
  station.OnSetNewTransform();
  EXPECT_TRUE(Covering(8, 0).empty());
  EXPECT_EQ(Covering(8, 28), std::vector<int32_t>{2});

  station.RemoveBuilding();
  EXPECT_TRUE(Covering(8, 28).empty());

  // A station still being placed or built spreads nothing.
  Make(Record(7, eBuildingID::FireStation, 0, 11, 5, eFacing::West, eBuildingState::Building));
  Make(Record(8, eBuildingID::FireStation, 0, 11, 8, eFacing::West, eBuildingState::Init));
  // (12, 6) is nearer to both new stations than (8, 0) was to station 2, so a working station
  // would be expected to show up here.
  EXPECT_TRUE(Covering(12, 6).empty());
}

TEST_F(BuffGenerators, TheAreaTurnsWithOddQuarterTurnsOfYaw) {
  City(kOneStation);
  BuffHanlder& station = Station(2);
  ASSERT_EQ(station.AoeSize(), Dimension2D(8, 10));
  const struct {
    float yaw;
    Dimension2D size;
  } cases[] = {{0, {8, 10}}, {90, {10, 8}}, {180, {8, 10}}, {270, {10, 8}}, {89.9f, {8, 10}}};
  // A yaw of 89.9 counts as no quarter turn, so the angle is not rounded to the nearest one. A yaw
  // of 90 must still count as a whole quarter after its trip through the quaternion.
  for (const auto& c : cases)
    EXPECT_EQ(station.RotAoeSize(engine::Quat::Euler(0, c.yaw, 0)), c.size) << c.yaw;
}

// The needs of a house are the area types 1 to 4 (fire protection and safety together among them),
// education and health; every other type tints its receivers green.
TEST(BuffPreview, HousesAreTintedByNeedForTheirNeedsOnly) {
  // 3 is the one combined value, 1 and 2 together. 256 and 512 are not among the cases.
  const struct {
    int32_t type;
    bool byNeed;
  } cases[] = {{0, false},    {1, true},    {2, true},    {3, true},    {4, true},
               {8, false},    {16, false},  {32, false},  {64, false},  {128, false},
               {1024, false}, {2048, true}, {4096, true}, {8192, false}};
  for (const auto& c : cases)
    EXPECT_EQ(BuffHanlder::TintsHousesByNeed(static_cast<eBuildingAoeType>(c.type)), c.byNeed) << c.type;
}

TEST_F(BuffGenerators, ABankRaisesTheGoldLimitWhenUnveiledAndByTheDifferenceWhenUpgraded) {
  City({"1|1|5|11|20|3|0"});
  CurrencyManager& totals = *CurrencyManager::Instance();
  // Set by hand so that the sums start from a known figure: the level 1 bank adds 15000 and makes
  // it 16000.
  totals.GoldLimit = 1000;
  auto& bank = dynamic_cast<StorageHandler&>(
      Make(Record(9, eBuildingID::Bank, 1, 30, 30, eFacing::East, eBuildingState::ReadyToNormal)));
  EXPECT_EQ(totals.GoldLimit, 1000) << "not counted before it is unveiled";
  bank.GoToNormal();
  EXPECT_EQ(totals.GoldLimit, 16000);

  auto& upgraded = dynamic_cast<StorageHandler&>(
      Make(Record(10, eBuildingID::Bank, 2, 40, 40, eFacing::East, eBuildingState::ReadyToNormal)));
  EXPECT_EQ(upgraded.StorageLimit(), 15000) << "waiting to be unveiled: the previous level's room";
  upgraded.GoToNormal();
  // Level 2 has room for 30000, but unveiling adds only the difference from the previous level's
  // 15000: 16000 + 15000.
  EXPECT_EQ(totals.GoldLimit, 31000);

  totals.CalcStorageLimit();
  // 15000 for the first bank and 30000 for the second. The recount drops the 1000 set by hand and
  // takes the second bank at its full room, so removing the first leaves 30000.
  EXPECT_EQ(totals.GoldLimit, 45000) << "both working banks, counted from scratch";
  bank.RemoveBuilding();
  EXPECT_EQ(totals.GoldLimit, 30000);
}

}  // namespace
