#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/ambience/DayNiteController.h"
#include "city/ambience/LightPoleController.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "render/BatchRenderer.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"

namespace {

// Road tiles over the shipped road models, as a loaded city makes them, with the day's controller.
struct StreetLightTest : ::testing::Test {
  StreetLightTest() {
    Bootstrap::sCurrentMode = eGameMode::Building;
    const char* source = std::getenv("TORV_SOURCE_DIR");
    library.AddContentFolders(std::filesystem::path(source ? source : ".") / "content");
    scene.SetTemplates(&library);
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer,
                                            std::make_unique<SovoPlatform_GamePlay>(), false);
    AILib::SovoAILibInterface::Instance().LoadLevel(SovoOstraLibInterface::Instance().ContextObj(),
                                                    AILib::eGameMode::City, "", false);
    roads.Reset();
    roads.Init(50, 50);
    objects.ParseCityObjDataFromServer(std::vector<TorvProtocol::Text>{});
    objects.BindRoadCallbacks();
  }
  ~StreetLightTest() override { roads.Reset(); }

  SovoRoad& Load(int32_t uid, int32_t x, int32_t y, const std::string& text) {
    AILib::SovoAILibInterface::Instance().CreateRoad(SovoOstraLibInterface::Instance().ContextObj(),
                                                     AILib::RoadSpawningInfo(uid, 1, x, y, 1, 1, text));
    return *roads.GetRoadByGridPos(x, y);
  }

  static bool Lit(const SovoRoad& tile) {
    const LightPoleController* pole = tile.LightPoleController();
    return pole && pole->lightSpurce1->ActiveSelf() && pole->lightSpurce2->ActiveSelf();
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  engine::TemplateLibrary library;
  engine::Scene scene;
  SovoRoadManager& roads = SovoRoadManager::instance();
  CityObjManager& objects = CityObjManager::Instance();
};

TEST_F(StreetLightTest, StraightTilesCarryAStreetLightThatTheNightSwitches) {
  SovoRoad& straight = Load(1, 3, 4, "0101");
  SovoRoad& turn = Load(2, 4, 4, "1001");
  SovoRoad& end = Load(3, 9, 9, "0100");
  roads.ReConstructAll(true);
  ASSERT_NE(straight.LightPoleController(), nullptr);
  EXPECT_EQ(turn.LightPoleController(), nullptr);
  EXPECT_EQ(end.LightPoleController(), nullptr);
  EXPECT_FALSE(Lit(straight)) << "off by default";

  auto& day = scene.Create("DayNiteController").AddComponent<DayNiteController>();
  scene.Frame(1.0f / 30);
  day.TurnOnLightPole(true);  // a tile without a street light is passed over
  EXPECT_TRUE(Lit(straight));
  // Lit, the lamps are watched for batching, and they throw no shadow.
  for (engine::Renderer* renderer :
       straight.LightPoleController()->Object().GetComponentsInChildren<engine::Renderer>(false)) {
    EXPECT_NE(renderer->Object().GetComponent<BatchRenderer>(), nullptr) << renderer->Object().Path();
    EXPECT_EQ(renderer->ShadowCastingMode(), engine::ShadowCasting::eOff) << renderer->Object().Path();
  }
  day.TurnOnLightPole(false);
  EXPECT_FALSE(Lit(straight));
  EXPECT_FALSE(straight.LightPoleController()->IsOn());
}

TEST_F(StreetLightTest, ATileRebuiltAtNightComesOnWithTheOthers) {
  auto& day = scene.Create("DayNiteController").AddComponent<DayNiteController>();
  scene.Frame(1.0f / 30);
  SovoRoad& straight = Load(1, 3, 4, "0101");
  roads.ReConstructAll(true);
  day.OnGoNite();
  EXPECT_TRUE(Lit(straight));

  // A tile made at night: its lamps come on with the others at its first frame.
  SovoRoad& other = Load(2, 20, 20, "0101");
  roads.ReConstructAll(true);
  EXPECT_FALSE(Lit(other)) << "off while the tile plants its model";
  scene.Frame(1.0f / 30);
  EXPECT_TRUE(Lit(other));
  day.OnGoDay();
  EXPECT_FALSE(Lit(other));
  EXPECT_FALSE(Lit(straight));
}

}  // namespace
