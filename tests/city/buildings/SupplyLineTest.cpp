/*
 * Checks the water line drawn for a pump station. The first test builds a line by hand, ties it to
 * a pump and runs scene frames to see its dot arrive and set off again. The second asks
 * BuffEffectManager for the line and expects none, because the pump has no road.
 */
#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingPathEffect.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/scene/BuffEffectManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

class SupplyLines : public buildingtest::BuildingFixture {
 protected:
  SupplyLines() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    m_Scene.SetTemplates(&m_Library);
  }
  engine::TemplateLibrary m_Library;
  BuffHanlder& Pump() {
    return dynamic_cast<BuffHanlder&>(Make(Record(40, eBuildingID::WaterPumpStationLarge, 1, 20, 20)));
  }
};

TEST_F(SupplyLines, APumpSuppliesWaterAndRestartsItsArrivedDotsEveryFiveSeconds) {
  BuffHanlder& pump = Pump();
  EXPECT_EQ(pump.PathType(), eBuildingPathType::Water);
  pump.IsShowPathEffect = true;
  auto& line = *m_Scene.Instantiate("BuildingPathEffect").GetComponent<BuildingPathEffect>();
  line.Hanlder = &pump;
  line.SetPoints({{20, 0, 20}, {20, 0, 22}});
  line.SetEnable(true);
  ASSERT_EQ(pump.CurPathMovePoints.size(), 1u) << "the line hands its running dot to the generator";
  // One counter runs through both loops, so it measures from the line's start and not from the
  // dot's arrival. A frame is 33 ms but counts as 1/30 s: 152 frames are 5.016 s and read as 5.07,
  // inside the 0.1 tolerance.
  int frames = 0;
  for (; frames < 30 && !line.PointMoveEnd; ++frames)
    Advance(33);
  ASSERT_TRUE(line.PointMoveEnd);
  for (; frames < 300 && line.PointMoveEnd; ++frames)
    Advance(33);
  EXPECT_NEAR(frames / 30.0f, BuffHanlder::PointMoveFreq, 0.1f) << "restarted once 5 s have passed";
  EXPECT_EQ(line.MoveIdx(), 1);

  BuffEffectManager::Instance().HidePathEffect(eBuildingPathType::None, pump.UId());
  EXPECT_TRUE(pump.CurPathMovePoints.empty());
}

TEST_F(SupplyLines, APumpAwayFromTheRoadsDrawsNoLine) {
  BuffHanlder& pump = Pump();
  // No road is laid in this test, and both refusals below rest on that.
  ASSERT_FALSE(pump.ConnectToRoad());
  BuffEffectManager::Instance().ShowPathEffect(eBuildingPathType::Water, pump.UId());
  EXPECT_FALSE(BuffEffectManager::Instance().IsPathEffectShowing());
  BuffEffectManager::Instance().ShowPathEffect(eBuildingPathType::All, pump.UId());
  EXPECT_FALSE(BuffEffectManager::Instance().IsPathEffectShowing());
}

}  // namespace
