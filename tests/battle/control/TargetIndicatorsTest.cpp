/*
 * Builds line, fan, selector and marker indicators in a bare scene, with no camera or rendering,
 * and checks the transforms and meshes they compute from their inputs. The line and fan get their
 * shape directly from the call that sets it, so those tests read the result at once. The marker
 * follows its target from frame to frame, so its test has to step the scene between moving the
 * target and looking. A last test covers the plain options struct and needs no scene.
 */
#include <gtest/gtest.h>

#include "battle/control/FocusOnTargetsOptions.h"
#include "battle/control/indicators/FanShapedIndicator.h"
#include "battle/control/indicators/SelectorAnimator.h"
#include "battle/control/indicators/TargetAnimator.h"
#include "battle/control/indicators/TargetLineIndicator.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class TargetIndicators : public ::testing::Test {
 protected:
  // A line indicator with one shaft and, when asked, its tip.
  TargetLineIndicator& Line(bool withTip) {
    // Each call makes a new root, so no case inherits a transform from the one before. Shaft and
    // tip are children of that root, which makes their local positions distances along the line.
    engine::SceneObject& root = m_Scene.Create("TargetLineIndicator");
    auto& line = root.AddComponent<TargetLineIndicator>();
    line.ArrowShafts.emplace_back(&m_Scene.Create("Shaft", &root));
    if (withTip) line.ArrowTips.emplace_back(&m_Scene.Create("Tip", &root));
    return line;
  }

  engine::Scene m_Scene;
};

TEST_F(TargetIndicators, ALineTakesItsTipOutOfItsLengthAndTurnsAlongTheDirection) {
  struct Case {
    bool tip;
    float length, width;
    float shaftLength, tipX;
  };
  // The tip is a square of the line's width. For length 6 and width 1 the shaft gets 6 - 1 = 5 and
  // is centred at 2.5, and the tip's centre lies at 5 + 0.5 = 5.5.
  const Case cases[] = {
      {true, 6, 1, 5, 5.5f},  // the tip's length comes out of the line
      {true, 2, 2, 0, 1},     // a line as long as the tip is all tip, half its width from the start
      {false, 6, 1, 6, 0},    // without a tip the shaft is the whole line
  };
  for (const Case& c : cases) {
    TargetLineIndicator& line = Line(c.tip);
    line.SetStartEnd({1, 0, 2}, {0, 0, 3}, c.length, c.width);
    engine::SceneObject& shaft = *line.ArrowShafts[0];
    ExpectNear(shaft.LocalScale(), {c.shaftLength, c.width, 1});
    ExpectNear(shaft.LocalPosition(), {c.shaftLength / 2, 0.1f, 0});
    if (c.tip) {
      ExpectNear(line.ArrowTips[0]->LocalScale(), {c.width, c.width, 1});
      ExpectNear(line.ArrowTips[0]->LocalPosition(), {c.tipX, 0.1f, 0});
    }
    // The indicator's x axis lies along the direction, on the ground.
    ExpectNear(line.Object().Position(), {1, 0, 2});
    ExpectNear(line.Object().Rotation() * engine::Vec3::Right(), {0, 0, 1});
  }
}

TEST_F(TargetIndicators, AFanBuildsItsMeshOncePerHalfAngleAndOnlyScalesForItsRange) {
  engine::SceneObject& object = m_Scene.Create("FanShapedIndicator");
  auto& filter = object.AddComponent<engine::MeshFilter>();
  auto& fan = object.AddComponent<FanShapedIndicator>();

  fan.SetShape({0, 0, 0}, {1, 0, 0}, 5, 0);
  // Holding this pointer keeps the first mesh alive, so a later mesh can't reuse its address and
  // pass for the same one.
  const std::shared_ptr<engine::Mesh> sliver = fan.GeneratedMesh();
  ASSERT_TRUE(sliver);
  EXPECT_EQ(filter.SharedMesh(), sliver);
  // A half angle of 0 still builds: the stored angle starts below any real one. Its edges meet on the axis.
  ExpectNear({sliver->Vertices()[1].x, sliver->Vertices()[1].y, sliver->Vertices()[1].z}, {0, 1, 0});

  fan.SetShape({2, 0, 0}, {0, 0, 1}, 8, 0);
  EXPECT_EQ(fan.GeneratedMesh(), sliver) << "same angle, same mesh";
  // The range is applied as scale on x and z only; y stays 1.
  ExpectNear(object.LocalScale(), {8, 1, 8});
  ExpectNear(object.Position(), {2, 0, 0});

  fan.SetShape({2, 0, 0}, {0, 0, 1}, 8, 30);
  const std::shared_ptr<engine::Mesh> wide = fan.GeneratedMesh();
  EXPECT_NE(wide, sliver);
  EXPECT_EQ(filter.SharedMesh(), wide);
  // The mesh has unit radius around its y axis, so a half angle of 30 puts the edge vertices at x
  // = ±sin 30° = ±0.5.
  EXPECT_NEAR(wide->Vertices()[1].x, 0.5f, kTolerance);
  EXPECT_NEAR(wide->Vertices()[3].x, -0.5f, kTolerance);
  EXPECT_EQ(wide->Indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(TargetIndicators, TheSelectorSitsOnItsTargetAndTheMarkerFollowsOneOnTheGround) {
  engine::SceneObject& target = m_Scene.Create("Monster");
  target.SetPosition({4, 1, -3});
  auto& selector = m_Scene.Create("Selector").AddComponent<SelectorAnimator>();
  selector.SetTarget(&target);
  EXPECT_EQ(selector.Object().Parent(), &target);
  // The height is relative to the target: 1 + 4.88 = 5.88.
  ExpectNear(selector.Object().Position(), {4, 5.88f, -3});

  auto& marker = m_Scene.Create("Marker").AddComponent<TargetAnimator>();
  marker.SetTarget(&target);
  m_Scene.Frame(1.0f / 30);
  target.SetPosition({-2, 3, 7});
  m_Scene.Frame(1.0f / 30);
  // The marker takes x and z from the target but keeps its own height of 0.01, although the target
  // is at 3.
  ExpectNear(marker.Object().Position(), {-2, 0.01f, 7});
  // Clearing the target leaves the marker at its last spot.
  marker.SetTarget(nullptr);
  target.SetPosition({9, 0, 9});
  m_Scene.Frame(1.0f / 30);
  ExpectNear(marker.Object().Position(), {-2, 0.01f, 7});
}

TEST(FocusOnTargetsOptionsTest, TheTwoFlagFormIsUnweightedAndImmediateWithTheDefaultsOtherwise) {
  const FocusOnTargetsOptions plain;
  EXPECT_TRUE(plain.weighted);
  EXPECT_FALSE(plain.immediately);
  // Both flags are the opposite of their defaults, so an ignored or swapped argument would show.
  const FocusOnTargetsOptions options(false, true);
  EXPECT_FALSE(options.weighted);
  EXPECT_TRUE(options.immediately);
  EXPECT_EQ(options.targetType, ATBAction::eTargetType::AnyAlly);
  EXPECT_EQ(options.minDistance, 0);
  EXPECT_EQ(options.angle, 0);
}

}  // namespace
