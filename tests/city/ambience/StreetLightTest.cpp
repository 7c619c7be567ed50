#include <gtest/gtest.h>

#include "city/ambience/DayNiteController.h"
#include "city/ambience/LightPoleController.h"
#include "city/roads/RoadGridFixture.h"
#include "city/roads/SovoRoad.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "render/BatchRenderer.h"

namespace {

// Road tiles over the shipped road models, as a loaded city makes them, with the day's controller.
struct StreetLightTest : roadtest::RoadGridFixture {
  static bool Lit(const SovoRoad& tile) {
    const LightPoleController* pole = tile.LightPoleController();
    return pole && pole->lightSpurce1->ActiveSelf() && pole->lightSpurce2->ActiveSelf();
  }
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
