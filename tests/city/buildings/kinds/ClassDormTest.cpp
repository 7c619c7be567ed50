#include <gtest/gtest.h>

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/ClassHandler.h"
#include "city/buildings/kinds/DormHandler.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/ImageCodec.h"

namespace {

using Strings = std::optional<std::vector<TorvProtocol::Text>>;

class ClassAndDorm : public buildingtest::BuildingFixture {
 protected:
  ~ClassAndDorm() override {
    Registry().Reset();
    Objects().ParseCityObjDataFromServer(Strings{std::vector<TorvProtocol::Text>{}});
  }
  static CityObjManager& Objects() { return CityObjManager::Instance(); }
  // The game's own floating panels, for the dorm's bubble.
  void WithPanels() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Library);
  }

  engine::TemplateLibrary m_Library;

  // The city from building strings and a road along x = 10, its economy run, each building then made.
  void City(std::vector<TorvProtocol::Text> strings) {
    Objects().ParseCityObjDataFromServer(Strings{strings});
    for (int32_t z = 0; z <= 30; ++z) {
      auto road = std::make_shared<CityObjData>();
      road->UId = 1000 + z, road->BId = 100, road->Level = 1, road->Pos = {10, z};
      road->CurState = eBuildingState::Normal;
      Objects().AddCityObjData(road);
    }
    MakeFiledBuildings();
  }
  ClassHandler& Lab(int32_t uid) { return dynamic_cast<ClassHandler&>(*Registry().HandlerDic.at(uid)); }
};

TEST_F(ClassAndDorm, ALabsRatioFollowsTheHousesInItsAreaAndSetsItsBonus) {
  City({"1|1|5|11|20|3|0", "2|32|1|11|2|3|0", "3|2|5|8|0|1|0", "4|2|5|8|2|1|0", "5|2|5|8|28|1|0"});
  ClassHandler& lab = Lab(2);
  EXPECT_EQ(lab.PopReq(), 200);
  EXPECT_EQ(lab.AoeSize(), Dimension2D(9, 9));
  ASSERT_EQ(lab.ClassBuff().size(), 3u);
  const int32_t population =
      CityLib::CityLibUtility::ProcessLabNearbyPopulation(Objects().CurCityObjDic(), 2);
  EXPECT_EQ(lab.PopInAoe(), population);
  EXPECT_NEAR(lab.BuffRatio(), std::min(population / 200.0f, 1.0f), 1e-6f);
  for (const auto& [key, range] : lab.ClassBuff())
    EXPECT_NEAR(lab.BuffValue(key), range[0] + (range[1] - range[0]) * lab.BuffRatio(), 1e-6f) << key;
  EXPECT_EQ(lab.BuffValue(99), 0) << "an attribute the lab does not raise";
  EXPECT_GT(population, 200) << "the two houses by the lab fill it";
  EXPECT_EQ(lab.BuffRatio(), 1);
}

TEST_F(ClassAndDorm, ALabBeingPlacedKeepsTheFullRatioAndANewOneReadsItsFirstLevel) {
  City({"1|1|5|30|30|1|0", "3|2|5|22|20|1|0"});
  auto placing = Record(7, eBuildingID::AttackerLab, 0, 20, 20, eFacing::East, eBuildingState::Init);
  ClassHandler& lab = dynamic_cast<ClassHandler&>(Make(placing));
  EXPECT_EQ(lab.PopReq(), 200) << "level 0 reads the level 1 row";
  EXPECT_EQ(lab.PopInAoe(), 0);
  EXPECT_EQ(lab.BuffRatio(), 1);

  auto upgraded =
      Record(8, eBuildingID::AttackerLab, 2, 40, 40, eFacing::East, eBuildingState::ReadyToNormal);
  ClassHandler& waiting = dynamic_cast<ClassHandler&>(Make(upgraded));
  EXPECT_EQ(waiting.PopReq(), 200) << "waiting to be unveiled: the previous level's values";
}

TEST_F(ClassAndDorm, SelectingALabTintsOnlyTheHousesItReachesAndGreysTheRest) {
  City({"1|1|5|11|20|3|0", "2|32|1|11|2|3|0", "3|2|5|8|0|1|0", "5|2|5|8|28|1|0"});
  ClassHandler& lab = Lab(2);
  Registry().SetSelectedBuilding(&lab);
  lab.ShowAoeEffect(true);
  const std::vector<int32_t> reached = lab.LastAoeReceiverUIds();
  EXPECT_EQ(reached, std::vector<int32_t>{3}) << "the far house 5 is out of reach";
  const auto tint = [&](int32_t uid) { return Registry().HandlerDic.at(uid)->ColorToSet(); };
  EXPECT_FALSE(Registry().HandlerDic.at(3)->NormalMaterialToSet());
  EXPECT_EQ(tint(3), BuildingHandler::GREEN_COLOR);
  EXPECT_TRUE(Registry().HandlerDic.at(5)->NormalMaterialToSet()) << "other buildings keep their look";

  // Dragged down the road, the lab reaches the far house and lets the near one go grey.
  lab.MyTransform().SetLocalPosition({12.5f, 0, 28.5f});
  lab.ShowAoeEffect(false);
  EXPECT_EQ(lab.LastAoeReceiverUIds(), std::vector<int32_t>{5});
  EXPECT_EQ(tint(3), BuildingHandler::GREY_COLOR);
  EXPECT_EQ(tint(5), BuildingHandler::GREEN_COLOR);

  lab.HideAoeEffect();
  EXPECT_TRUE(lab.LastAoeReceiverUIds().empty());
  for (auto& [uid, handler] : Registry().HandlerDic)
    EXPECT_TRUE(handler->NormalMaterialToSet()) << uid;
}

TEST_F(ClassAndDorm, TheDormBubbleWaitsForAWorkingUnveiledDormAndNoPlacement) {
  WithPanels();
  City({"1|1|5|30|30|1|0"});
  auto& dorm = dynamic_cast<DormHandler&>(Make(Record(9, eBuildingID::MonsterDorm, 1, 20, 20)));
  EXPECT_TRUE(dorm.WantsMonsterIcon());
  auto& waiting = dynamic_cast<DormHandler&>(
      Make(Record(10, eBuildingID::MonsterDorm, 1, 40, 40, eFacing::East, eBuildingState::ReadyToNormal)));
  EXPECT_FALSE(waiting.WantsMonsterIcon()) << "level 1 waiting to be unveiled";
  Bootstrap::sCurrentMode = eGameMode::Visit;
  EXPECT_FALSE(dorm.WantsMonsterIcon()) << "another player's city";
  Bootstrap::sCurrentMode = eGameMode::Building;
  dorm.OnUpdate();
  EXPECT_TRUE(dorm.IconShown());
  ScreenHandler_FeedbackUI* panel = dorm.IconPanel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->IsFrameAni);
  EXPECT_TRUE(panel->Object().ActiveInHierarchy());

  // Placing a building hides the bubble and keeps it for later.
  Registry().ToBeAddObj = &waiting.Object();
  dorm.OnUpdate();
  EXPECT_FALSE(dorm.IconShown());
  EXPECT_EQ(dorm.IconPanel(), panel);
  EXPECT_FALSE(panel->Object().ActiveInHierarchy());
  Registry().ToBeAddObj = nullptr;
  dorm.OnUpdate();
  EXPECT_EQ(dorm.IconPanel(), panel);
  EXPECT_TRUE(panel->Object().ActiveInHierarchy());
}

}  // namespace
