/*
 * Checks an agent's vertical movement, then two things about its object: the collider at death and
 * the visibility of certain walls. Vertical movement runs on two clocks. Pop-ups and punch-downs
 * advance with the scene's frames, while flight paths and plain waits advance with the
 * simulation's ticks. In either case time passes first and UpdateVerticalMovement then works out
 * the height, so each check moves one clock, updates and reads.
 */
#include <gtest/gtest.h>

#include "battle/agents/AgentFixture.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/TableFilesFixture.h"
#include "engine/physics/Collider.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
using Type = SovoAILibOstraAgent::VerticalMovementType;

class AgentMotion : public ::testing::Test, protected AgentScene {
 protected:
  // Simulation ticks of 0.02 s; the scene's frames do not move the simulation's clock.
  static void Ticks(int count) {
    for (int i = 0; i < count; ++i)
      SovoOstraLibInterface::Instance().Platform()->Update(SovoPlatform::kTickSeconds);
  }
};

TEST_F(AgentMotion, ARoundTripPopupPeaksHalfwayLandsAndCallsBackOnce) {
  CountingAgent& agent = Monster();
  int landed = 0;
  agent.HandleMonsterPopup([&landed] { ++landed; }, true, 1, 0.4f);
  // The way up and the way down take 0.2 s each. After 0.1 s the rise is half done and a quadratic
  // ease gives 1 - 0.5 * 0.5 = 0.75; the fall mirrors it.
  const float expected[] = {0.75f, 1.0f, 0.75f, 0.0f};  // ease out to the top, ease in to the ground
  for (float height : expected) {
    m_Scene.Frame(0.1f);
    agent.UpdateVerticalMovement();
    EXPECT_NEAR(agent.VerticalHeight(), height, 1e-4f);
  }
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(agent.VerticalMovementNeedsUpdate());
  // One more frame and update after the landing would count a second call if the finished movement
  // still held its callback.
  m_Scene.Frame(0.1f);
  agent.UpdateVerticalMovement();
  EXPECT_EQ(landed, 1);

  // A one-way pop-up stays up; the fall brings it down.
  agent.HandleMonsterPopup(nullptr, false, 2, 0.2f);
  // The step overshoots the 0.2 s duration on purpose: the height must stop at 2 instead of
  // running on.
  m_Scene.Frame(0.25f);
  agent.UpdateVerticalMovement();
  EXPECT_FLOAT_EQ(agent.VerticalHeight(), 2);
  // The pop-up before it had no callback, so the count can reach 2 only through the punch-down's
  // own.
  agent.HandleMonsterPunchDown([&landed] { ++landed; }, 0.2f);
  m_Scene.Frame(0.25f);
  agent.UpdateVerticalMovement();
  EXPECT_FLOAT_EQ(agent.VerticalHeight(), 0);
  EXPECT_EQ(landed, 2);
}

TEST_F(AgentMotion, FlightPathsFollowTheSimulationsClock) {
  CountingAgent& agent = Monster();
  // Level flight from height 1 to 1 over 10 units at 45 degrees rises to 6 halfway.
  agent.HandleTrajectoryVerticalMovement(engine::Vec3(0, 1, 0), engine::Vec3(10, 1, 0), 45.0f, 1.0f);
  EXPECT_EQ(agent.GetVerticalMovementType(), Type::RoundTrip);
  Frames(30);  // a second of scene time, but the simulation stood still
  agent.UpdateVerticalMovement();
  EXPECT_FLOAT_EQ(agent.VerticalHeight(), 1);
  // 25 ticks of 0.02 s are 0.5 s, the middle of the one-second flight.
  Ticks(25);
  agent.UpdateVerticalMovement();
  // The top matches the start height plus half the distance times the tangent of the angle: 1 + 5
  // * 1 = 6.
  EXPECT_NEAR(agent.VerticalHeight(), 6, 1e-3f);
  // That makes 51 ticks, or 1.02 s, one tick beyond the end, so the check does not hang on
  // rounding at exactly one second.
  Ticks(26);
  agent.UpdateVerticalMovement();
  EXPECT_NEAR(agent.VerticalHeight(), 1, 1e-3f);
  EXPECT_FALSE(agent.VerticalMovementNeedsUpdate());

  // A negative angle keeps it on the ground for the whole flight.
  agent.HandleTrajectoryVerticalMovement(engine::Vec3(0, 3, 0), engine::Vec3(10, 1, 0), -10.0f, 1.0f);
  // The height is 0.1 straight after the call, before any tick, although the path's end points lie
  // at 3 and 1.
  EXPECT_FLOAT_EQ(agent.VerticalHeight(), 0.1f);
  Ticks(10);
  agent.UpdateVerticalMovement();
  EXPECT_FLOAT_EQ(agent.VerticalHeight(), 0.1f);

  // A plain wait only counts time, on the same clock.
  agent.HandleSimpleDurationByVerticalMovement(0.1f);
  // Ten frames are a third of a second, well over the 0.1 s wait, so a wait on the scene's clock
  // would already be over.
  Frames(10);
  agent.UpdateVerticalMovement();
  EXPECT_TRUE(agent.VerticalMovementNeedsUpdate());
  // Six ticks are 0.12 s; five would stop right on the limit.
  Ticks(6);
  agent.UpdateVerticalMovement();
  EXPECT_FALSE(agent.VerticalMovementNeedsUpdate());
}

TEST_F(AgentMotion, ADeathWithAKillerSwitchesTheColliderOffOneWithoutKeepsIt) {
  CountingAgent& victim = Monster();
  CountingAgent& killer = Monster(3, 0);
  auto& collider = victim.Object().AddComponent<engine::BoxCollider>();
  // An empty handle means no killer. The same victim then dies again with one, so the killer and
  // the drops are all that differ between the calls.
  victim.HandleDeath({}, {});
  EXPECT_TRUE(collider.Enabled());
  victim.HandleDeath(killer.Handle(), {AILib::DropItemInfo{1, 62, 10, 0}});
  EXPECT_FALSE(collider.Enabled());
  ASSERT_EQ(victim.DroppedItems().size(), 1u);
  EXPECT_EQ(victim.DroppedItems().front().ItemID, 62);
}

TEST_F(AgentMotion, LevelOnlyWallsAreMadeButNeverShown) {
  using ConfigLib::testing::Cells;
  auto wall = [](const char* id) {
    return Cells({{0, id}, {1, "WallStone"}, {2, "2"}, {3, "2"}, {4, "300"}, {5, "1"}});
  };
  m_Files.Put("tWall", {wall("1089"), wall("1090"), wall("1148"), wall("1149")});
  m_Files.PutText(eHostArchive::Config, "WallStone", "9;c:2:17,t:1:0,r:2:0,brain:2:10");
  // SetAgentClass returns the factory it replaces. The registration is static and would carry over
  // into later tests, so the old one is put back after the loop.
  const SovoAILibOstraAgent::AgentFactory wallClass =
      SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Wall, &agents::detail::MakeAgent<CountingAgent>);
  // The ids come in neighbouring pairs, 1089 with 1090 and 1148 with 1149, so a bound that is off
  // by one at either end shows up.
  const struct {
    int32_t id;
    bool shown;
  } walls[] = {{1089, true}, {1090, false}, {1148, false}, {1149, true}};
  for (const auto& w : walls) {
    AILib::SpawningInfo info = Spawn(eSovoAIType::Wall, w.id, 2, 2);
    // Orientation 3 has to come out as a turn of 180 degrees about y, for hidden walls too: they
    // are created and placed like the rest and merely left inactive.
    info.m_Ori = 3;
    engine::SceneObject* object = SovoAILibOstraAgent::CreateAI(info);
    ASSERT_NE(object, nullptr) << w.id;
    EXPECT_EQ(object->LocalEulerAngles(), engine::Vec3(0, 180, 0)) << w.id;
    Frames();
    EXPECT_EQ(object->ActiveSelf(), w.shown) << w.id;
  }
  SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Wall, wallClass);
}

}  // namespace
