/*
 * Runs the debug grid component in a small scene and inspects the line objects it leaves under its
 * holder. The expected number of lines comes from the map size in the simulation's context, so the
 * test follows the map rather than a fixed count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/host/SovoPathFindingGridForDebug.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

TEST(PathGridDebug, DrawsOneLineForEveryGridLineOfTheMapOnce) {
  // The reset comes first because the context object read below, and the map sizes with it, belong
  // to the bridge it sets up.
  SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::None,
                                          std::make_unique<SovoPlatform_GamePlay>(), false);
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObj();
  const int sizeX = AILib::SovoAILibInterface::Instance().ATB_MAP_SIZE_X(context);
  const int sizeZ = AILib::SovoAILibInterface::Instance().ATB_MAP_SIZE_Z(context);
  ASSERT_GT(sizeX, 0);

  engine::Scene scene;
  engine::SceneObject& holder = scene.Create("Debug");
  holder.AddComponent<SovoPathFindingGridForDebug>();
  scene.Frame(0.1f);
  scene.Frame(0.1f);  // drawn when the component starts, not again

  ASSERT_EQ(holder.ChildCount(), 1);
  engine::SceneObject& grid = holder.Child(0);
  EXPECT_EQ(grid.Name(), "PathGrid");
  // A side of n cells has n + 1 grid lines: a 4 by 3 map would need 5 + 4 = 9. Lines drawn twice
  // under the same grid would break this count.
  ASSERT_EQ(grid.ChildCount(), sizeX + 1 + sizeZ + 1);
  engine::SceneObject& first = grid.Child(0);
  EXPECT_EQ(first.Name(), "x0");
  const auto* line = first.GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_FLOAT_EQ(line->Positions()[0].y, 0.5f);
  EXPECT_EQ(line->ShadowCastingMode(), engine::ShadowCasting::eOff);
  const engine::SceneObject& lastZ = grid.Child(grid.ChildCount() - 1);
  EXPECT_EQ(lastZ.Name(), "z" + std::to_string(sizeZ));
  EXPECT_FALSE(lastZ.GetComponent<engine::LineRenderer>()->ReceiveShadows());
}

}  // namespace
