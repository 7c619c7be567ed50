/*
 * Builds a city with a single road tile and checks that the placement question and the debug
 * overlay agree on which cells are taken. The order of the setup matters: the host is reset, the
 * level is loaded on the host's context, the region is opened, and then the road is created in it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/RegionManager.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"

namespace {

// The simulation's object map with region 12 open and a road tile in it, over a city level of the shipped
// tables: the placement question and the debug overlay.
TEST(CityMapInfo, PlacementAndTheOverlaySeeTheRoadInTheOpenRegion) {
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  engine::Scene scene;
  Bootstrap::sCurrentMode = eGameMode::Building;
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
  AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
  RegionManager::Instance()->SetUnlockInfo({12});
  CityObjManager objects;
  CityObjData road;
  road.UId = 5;
  road.BId = 100;
  road.Level = 1;
  road.Pos = Dimension2D(25, 25);
  road.Var = "1010";
  objects.CreateRoadByData(road);

  // The area is centred on the point, so size 2 around 26 covers cells 25 and 26 and meets the
  // road at (25, 25). Around 28 it covers 27 and 28, which are free.
  EXPECT_FALSE(objects.IsFreeAreaToPlace({26, 0, 26}, {2, 2}, 0)) << "the road's cell is taken";
  EXPECT_TRUE(objects.IsFreeAreaToPlace({28, 0, 28}, {2, 2}, 0));

  objects.ShowMapInfo();
  ASSERT_TRUE(objects.MapInfoEnabled());
  engine::SceneObject* root = scene.Find("MapRoot");
  ASSERT_NE(root, nullptr);
  // Finds a label by its position, the centre of its cell. Comparing floats with == is exact here,
  // since small whole numbers plus 0.5 have no rounding error.
  auto labelAt = [&](int x, int z) -> engine::SceneObject* {
    for (engine::SceneObject* cell : root->Children()) {
      engine::Vec3 at = cell->LocalPosition();
      if (at.x == x + 0.5f && at.z == z + 0.5f) return cell;
    }
    return nullptr;
  };
  engine::SceneObject* roadCell = labelAt(25, 25);
  ASSERT_NE(roadCell, nullptr);
  EXPECT_TRUE(roadCell->ActiveSelf());
  EXPECT_EQ(roadCell->GetComponent<engine::TextMesh>()->Text(), "X");
  // This cell lies in region 12 as well, so its label is visible and differs from the road's just
  // by being free.
  EXPECT_EQ(labelAt(26, 25)->GetComponent<engine::TextMesh>()->Text(), "0");
  EXPECT_FALSE(labelAt(5, 5)->ActiveSelf()) << "a locked region's cell is hidden";

  // The same call switches the overlay off again. The labels are hidden and not destroyed, which
  // is why roadCell can still be asked.
  objects.ShowMapInfo();
  EXPECT_FALSE(roadCell->ActiveSelf()) << "switched off, every label hides";
  // RegionManager is shared by the process, so the opened region would otherwise reach later
  // tests.
  RegionManager::Instance()->Reset();
}

}  // namespace
