#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Takes as long as it is told to, on the test's clock, and records the frame lengths it saw.
class SlowFrame : public Component {
 public:
  ManualClock* clock = nullptr;
  double cost = 0;
  std::vector<float> deltas;
  void OnFrame() override {
    deltas.push_back(GetTime().UnscaledDeltaTime());
    clock->Advance(cost);
  }
};

TEST(FrameLoopTest, PacesToTheTargetRateAndMeasuresLateFrames) {
  Scene scene;
  ManualClock clock;
  auto& probe = scene.Create("probe").AddComponent<SlowFrame>();
  probe.clock = &clock;
  FrameLoop loop(scene, clock);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(loop.Step());
  probe.cost = 0.1;  // frames now take longer than their turn
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(loop.Step());
  ASSERT_EQ(probe.deltas.size(), 5u);
  EXPECT_FLOAT_EQ(probe.deltas[1], 1.0f / 30);
  EXPECT_FLOAT_EQ(probe.deltas[2], 1.0f / 30);
  EXPECT_NEAR(probe.deltas[4], 0.1f, 1e-5) << "a late frame is as long as it really took";
  EXPECT_NEAR(clock.Seconds(), 4.0 / 30 + 0.2, 1e-9) << "the fourth frame waited its turn, the fifth did not";

  scene.GetTime().SetTargetFrameRate(0);
  probe.cost = 0;
  double before = clock.Seconds();
  loop.Step();
  EXPECT_EQ(clock.Seconds(), before) << "no target rate: no waiting";
  scene.RequestQuit();
  EXPECT_FALSE(loop.Step());
  EXPECT_EQ(loop.Frames(), 6);
}

}  // namespace
}  // namespace engine
