#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "base/Json.h"
#include "city/ambience/HighwayRoads.h"
#include "city/ambience/PedestrianHandler.h"
#include "city/ambience/RoadObjHandler.h"
#include "city/ambience/TrafficManager.h"
#include "city/ambience/VehicleHandler.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/RoadGridFixture.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/RandomMath.h"
#include "support/SourceTree.h"

namespace {

using D = eDirection;
using Dir = PedestrianHandler::ePedestrianDir;

TEST(RoadObjGeometry, HeadingFollowsTheSidesInAndOut) {
  const struct {
    D in, out;
    eHeading heading;
  } cases[] = {
      {D::DOWN, D::UP, eHeading::Straight},   {D::LEFT, D::RIGHT, eHeading::Straight},
      {D::UP, D::LEFT, eHeading::TightTurn},  {D::RIGHT, D::UP, eHeading::TightTurn},
      {D::UP, D::RIGHT, eHeading::LooseTurn}, {D::LEFT, D::UP, eHeading::LooseTurn},
      {D::UP, D::UP, eHeading::UTurn},        {D::DOWN, D::DOWN, eHeading::UTurn},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoadObjHandler::HeadingOf(c.in, c.out), c.heading)
        << DirectionName(c.in) << DirectionName(c.out);
}

TEST(RoadObjGeometry, PathsThroughACell) {
  const float stop = 0.29f * 0.5f;
  // A car of the default length on lane 2 turns right in two points, on lane 0 in three.
  EXPECT_EQ(RoadObjHandler::PassagePoints(eHeading::TightTurn, VehicleHandler::LaneDistance(2),
                                          VehicleHandler::LaneDistance(2), stop)
                .size(),
            2u);
  EXPECT_EQ(RoadObjHandler::PassagePoints(eHeading::TightTurn, VehicleHandler::LaneDistance(0),
                                          VehicleHandler::LaneDistance(0), stop)
                .size(),
            3u);
  // Straight ahead: through the middle between the two lanes, to the stop short of the far edge.
  std::vector<engine::Vec2> straight = RoadObjHandler::PassagePoints(eHeading::Straight, 0.1f, 0.3f, stop);
  ASSERT_EQ(straight.size(), 2u);
  EXPECT_FLOAT_EQ(straight[0].x, 0.2f);
  EXPECT_FLOAT_EQ(straight[1].x, 0.3f);
  EXPECT_FLOAT_EQ(straight[1].y, 0.5f - stop);
  // A U-turn goes round the centre and comes back on the other side, at the stop from the entry edge.
  std::vector<engine::Vec2> back = RoadObjHandler::PassagePoints(eHeading::UTurn, 0.2f, 0.2f, stop);
  ASSERT_EQ(back.size(), 7u);
  EXPECT_FLOAT_EQ(back.front().x, 0.2f);
  EXPECT_FLOAT_EQ(back.back().x, -0.2f);
  EXPECT_FLOAT_EQ(back.back().y, stop - 0.5f);
}

// The passage frame's "ahead" and "right" land where the side says, and a car entering turns to face ahead:
// traffic keeps to the right.
TEST(RoadObjGeometry, EntryFramesKeepToTheRight) {
  const struct {
    D side;
    engine::Vec3 ahead, right;
  } cases[] = {
      {D::DOWN, {0, 0, 1}, {1, 0, 0}},
      {D::UP, {0, 0, -1}, {-1, 0, 0}},
      {D::LEFT, {1, 0, 0}, {0, 0, -1}},
      {D::RIGHT, {-1, 0, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    const engine::Quat frame = engine::Quat::Euler(0, RoadObjHandler::EntryAngle(c.side), 0);
    EXPECT_EQ(frame * engine::Vec3(0, 0, 1), c.ahead) << DirectionName(c.side);
    EXPECT_EQ(frame * engine::Vec3(1, 0, 0), c.right) << DirectionName(c.side);
    EXPECT_EQ(engine::Quat::Euler(0, RoadObjHandler::FacingYaw(c.side), 0) * engine::Vec3(0, 0, 1), c.ahead)
        << DirectionName(c.side);
  }
}

TEST(RoadObjGeometry, LanesAndPavements) {
  EXPECT_FLOAT_EQ(VehicleHandler::LaneDistance(0), 0.0765f);
  EXPECT_FLOAT_EQ(VehicleHandler::LaneDistance(1), 0.2295f);
  EXPECT_FLOAT_EQ(VehicleHandler::LaneDistance(2), 0.3825f);
  EXPECT_FLOAT_EQ(PedestrianHandler::WalkDistance(1, 0.015f), 0.353f);
  EXPECT_FLOAT_EQ(PedestrianHandler::WalkDistance(1, -0.015f), 0.323f);
  EXPECT_FLOAT_EQ(PedestrianHandler::WalkDistance(2, 0.015f), 0.387f);
  EXPECT_FLOAT_EQ(PedestrianHandler::WalkDistance(3, 0.015f), 0.497f);
  EXPECT_FLOAT_EQ(PedestrianHandler::WalkDistance(3, -0.015f), 0.467f);
}

TEST(PedestrianDirections, EightWaysSeenFromTheCamera) {
  const struct {
    float yaw;
    Dir dir;
  } cases[] = {{0, Dir::front},   {22.5f, Dir::front},    {30, Dir::leftfront}, {67.5f, Dir::leftfront},
               {90, Dir::left},   {135, Dir::leftback},   {180, Dir::back},     {225, Dir::rightback},
               {270, Dir::right}, {300, Dir::rightfront}, {337.5f, Dir::front}, {359, Dir::front}};
  for (const auto& c : cases)
    EXPECT_EQ(PedestrianHandler::DirOfYaw(c.yaw), c.dir) << c.yaw;
  // Toward the camera is front; with the camera south of the walker (-z), a move to -x goes to the viewer's
  // left, away from the camera is back, and standing still counts as front.
  const engine::Vec3 toCamera{0, 0, -1};
  EXPECT_EQ(PedestrianHandler::DirOfYaw(PedestrianHandler::YawBetween(toCamera, {0, 0, -0.1f})), Dir::front);
  EXPECT_EQ(PedestrianHandler::DirOfYaw(PedestrianHandler::YawBetween(toCamera, {-0.1f, 0, 0})), Dir::left);
  EXPECT_EQ(PedestrianHandler::DirOfYaw(PedestrianHandler::YawBetween(toCamera, {0.1f, 0, 0})), Dir::right);
  EXPECT_EQ(PedestrianHandler::DirOfYaw(PedestrianHandler::YawBetween(toCamera, {0, 0, 0.1f})), Dir::back);
  EXPECT_EQ(PedestrianHandler::DirOfYaw(PedestrianHandler::YawBetween(toCamera, {0, 0, 0})), Dir::front);
}

TEST(VehicleQueue, AheadMeansSameWayAndInFront) {
  const engine::Vec3 north{0, 0, 1};
  EXPECT_TRUE(VehicleHandler::IsAhead({0, 0, 0}, north, {0, 0, 0.3f}, north));
  EXPECT_FALSE(VehicleHandler::IsAhead({0, 0, 0.3f}, north, {0, 0, 0}, north));       // behind
  EXPECT_FALSE(VehicleHandler::IsAhead({0, 0, 0}, north, {0, 0, 0.3f}, {0, 0, -1}));  // oncoming
  EXPECT_TRUE(VehicleHandler::IsAhead({0, 0, 0}, north, {0.2f, 0, 0}, {1, 0, 0}));  // a zero counts as ahead
}

// Two cars in a lane, the second close behind the first, each with a trigger round its body and a little
// ahead. The one behind holds exactly while the one ahead blocks, also when the one ahead starts blocking
// after they first touched, and its tween stands still meanwhile.
class VehicleQueueScene : public ::testing::Test {
 protected:
  VehicleHandler& Car(const char* name, float z) {
    engine::SceneObject& object = m_Scene.Create(name);
    object.SetPosition({0, 0, z});
    auto& trigger = object.AddComponent<engine::BoxCollider>();
    trigger.SetSize({0.1f, 0.12f, 0.39f});
    trigger.SetCenter({0, 0.06f, 0.05f});
    trigger.SetTrigger(true);
    return object.AddComponent<VehicleHandler>();
  }
  void Frame() { m_Scene.Frame(1.0f / 30); }
  engine::Scene m_Scene;
};

TEST_F(VehicleQueueScene, ACarHoldsWhileTheOneAheadBlocks) {
  VehicleHandler& ahead = Car("Ahead", 0.35f);
  VehicleHandler& behind = Car("Behind", 0);
  engine::MoveTo(behind.Object(), {0, 0, 3}, 30)->SetEase(engine::Ease::eLinear);
  Frame();
  EXPECT_FALSE(behind.Queued());
  const float before = behind.Object().Position().z;
  ahead.BlockOthers = true;  // it stops at a light after they met
  Frame();
  EXPECT_TRUE(behind.Queued());
  EXPECT_TRUE(behind.BlockOthers);
  const float held = behind.Object().Position().z;
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(behind.Object().Position().z, held);
  EXPECT_GE(held, before);
  EXPECT_FALSE(ahead.Queued());  // the one behind never holds the one ahead
  ahead.BlockOthers = false;
  Frame();
  EXPECT_FALSE(behind.Queued());
  EXPECT_FALSE(behind.BlockOthers);
  Frame();
  EXPECT_GT(behind.Object().Position().z, held);
}

TEST_F(VehicleQueueScene, AnOncomingCarLeavingDoesNotReleaseAHeldOne) {
  VehicleHandler& ahead = Car("Ahead", 0.35f);
  VehicleHandler& behind = Car("Behind", 0);
  ahead.BlockOthers = true;
  Frame();
  ASSERT_TRUE(behind.Queued());
  VehicleHandler& oncoming = Car("Oncoming", 0.1f);
  oncoming.Object().SetEulerAngles({0, 180, 0});
  Frame();
  oncoming.Object().SetPosition({0, 0, -5});
  Frame();
  Frame();
  EXPECT_TRUE(behind.Queued());
}

// A car sleeps while it has nothing to watch: no car in its trigger volume, not held, not at a light.
TEST_F(VehicleQueueScene, ACarSleepsUntilACarComesIntoItsVolumeOrItStopsAtALight) {
  VehicleHandler& car = Car("Car", 0);
  Frame();
  EXPECT_TRUE(car.Asleep());
  VehicleHandler& ahead = Car("Ahead", 0.35f);
  ahead.BlockOthers = true;
  Frame();
  EXPECT_FALSE(car.Asleep());
  EXPECT_TRUE(car.Queued());  // woken by its trigger, it holds at once
  ahead.Object().SetPosition({0, 0, 5});
  Frame();
  Frame();
  EXPECT_FALSE(car.Queued());
  EXPECT_TRUE(car.Asleep());
  car.SetState(eRoadObjState::WaitingForLight);
  EXPECT_FALSE(car.Asleep());
  Frame();  // no road ahead: the light counts as green and the car goes on, then sleeps again
  EXPECT_EQ(car.State(), eRoadObjState::Going);
  Frame();
  EXPECT_TRUE(car.Asleep());
}

// Far from the view a car drives exactly as a near one, its model (which throws no shadow) out of the
// picture.
TEST_F(VehicleQueueScene, AFarCarDrivesAsANearOneUnseen) {
  auto model = [this](VehicleHandler& car) -> engine::MeshRenderer& {
    auto& body = m_Scene.Create("body", &car.Object()).AddComponent<engine::MeshRenderer>();
    body.SetShadowCastingMode(engine::ShadowCasting::eOff);
    return body;
  };
  VehicleHandler& near = Car("Near", 0);
  VehicleHandler& far = Car("Far", 0);
  far.Object().SetPosition({5, 0, 0});
  engine::MeshRenderer& nearBody = model(near);
  engine::MeshRenderer& farBody = model(far);
  engine::MeshRenderer& caster = m_Scene.Create("caster", &far.Object()).AddComponent<engine::MeshRenderer>();
  far.SetFar(true);
  engine::MoveTo(near.Object(), {0, 0, 3}, 1)->SetEase(engine::Ease::eLinear);
  engine::MoveTo(far.Object(), {5, 0, 3}, 1)->SetEase(engine::Ease::eLinear);
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_EQ(far.Object().Position().z, near.Object().Position().z) << "frame " << i;
  }
  EXPECT_FALSE(farBody.IsActiveAndEnabled());
  EXPECT_TRUE(caster.IsActiveAndEnabled());
  EXPECT_TRUE(nearBody.IsActiveAndEnabled());
  far.SetFar(false);
  EXPECT_TRUE(farBody.IsActiveAndEnabled());
}

// A pedestrian that walks a path it is given, so that two can walk the same one side by side.
class PathWalker : public PedestrianHandler {
 public:
  void Walk(std::vector<engine::Vec3> points) {
    m_WayPoints = std::move(points);
    SetState(eRoadObjState::Going);
  }
};

// Far from the view a pedestrian walks exactly as a near one (its place shown only every few frames, its end
// in the same frame) while its animation rests and its model, which throws no shadow, is out of the
// picture; back near, it shows every frame and animates again.
TEST_F(VehicleQueueScene, AFarPedestrianWalksAsANearOneUnseen) {
  auto walker = [this](const char* name) -> PathWalker& {
    engine::SceneObject& object = m_Scene.Create(name);
    object.AddComponent<engine::Animation>();
    object.AddComponent<engine::Animator>();
    m_Scene.Create("body", &object)
        .AddComponent<engine::MeshRenderer>()
        .SetShadowCastingMode(engine::ShadowCasting::eOff);
    m_Scene.Create("shadow", &object).AddComponent<engine::MeshRenderer>();
    return object.AddComponent<PathWalker>();
  };
  auto shown = [](PathWalker& walker, const char* part) {
    return walker.Object().Find(part)->GetComponent<engine::MeshRenderer>()->IsActiveAndEnabled();
  };
  PathWalker& near = walker("Near");
  PathWalker& far = walker("Far");
  far.SetFar(true);
  near.Walk({{0, 0, 1}, {0, 0, 2}});
  far.Walk({{0, 0, 1}, {0, 0, 2}});
  Frame();
  EXPECT_FALSE(far.Object().GetComponent<engine::Animation>()->IsActiveAndEnabled());
  EXPECT_FALSE(far.Object().GetComponent<engine::Animator>()->IsActiveAndEnabled());
  EXPECT_TRUE(near.Object().GetComponent<engine::Animation>()->IsActiveAndEnabled());
  EXPECT_FALSE(shown(far, "body"));
  EXPECT_TRUE(shown(far, "shadow"));  // a caster near enough would throw its shadow into the picture
  EXPECT_TRUE(shown(near, "body"));
  EXPECT_TRUE(far.Asleep());
  EXPECT_FALSE(near.Asleep());
  int shownTogether = 0;
  int frames = 1;
  for (; far.State() == eRoadObjState::Going && frames < 200; ++frames) {
    const bool same = far.Object().Position() == near.Object().Position();
    EXPECT_EQ(same, frames % PedestrianHandler::kFarRenderStride == 0) << "frame " << frames;
    shownTogether += same;
    EXPECT_EQ(near.State(), eRoadObjState::Going) << "frame " << frames;
    Frame();
  }
  EXPECT_EQ(near.State(), far.State()) << "both arrive in frame " << frames;
  EXPECT_GT(shownTogether, 5);
  EXPECT_EQ(far.Object().Position(), near.Object().Position());

  far.SetFar(false);
  EXPECT_FALSE(far.Asleep());
  EXPECT_TRUE(shown(far, "body"));
  EXPECT_TRUE(far.Object().GetComponent<engine::Animation>()->IsActiveAndEnabled());
  EXPECT_TRUE(far.Object().GetComponent<engine::Animator>()->IsActiveAndEnabled());
  near.Walk({{1, 0, 2}, {2, 0, 2}});
  far.Walk({{1, 0, 2}, {2, 0, 2}});
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(far.Object().Position(), near.Object().Position());
  }
}

// A restart clears the city's roads in the frame before the city goes, while cars still drive: one that
// arrives from the highway then finds no joint cell, and is taken off without an error line (that line is
// for a lane the highway has no way out for).
TEST_F(VehicleQueueScene, ACarArrivingWhenTheRoadsAreGoneLeavesQuietly) {
  auto& highway = m_Scene.Create("HighwayRoads").AddComponent<HighwayRoads>();
  auto& in = m_Scene.Create("InFromWest").AddComponent<HighwayRoad>();
  for (float z : {-0.3f, 0.0f}) {
    engine::SceneObject& point = m_Scene.Create("p");
    point.SetPosition({27.5765f, 0.01f, z});
    in.TheWay.emplace_back(&point.AddComponent<HighwayPoint>());
  }
  highway.InWays.emplace_back(&in);
  SovoRoadManager::instance().Reset();
  engine::SceneObject& object = m_Scene.Create("Vehicle0");
  engine::Ref<VehicleHandler> car(&object.AddComponent<VehicleHandler>());
  engine::LogCapture log;
  car->InitOnHighway();
  ASSERT_EQ(car->State(), eRoadObjState::Highway);
  for (int frame = 0; frame < 60 && car; ++frame)
    Frame();
  EXPECT_FALSE(car) << "the car is still on the way in";
  EXPECT_EQ(log.Count(engine::LogLevel::eError), 0);
}

// A car's round trip over a two-cell spur below the city: in over the highway on lane 2, through a mixed
// joint (level 3 toward the highway, level 1 into the city) onto the inner lane, round at the dead end, back
// through the joint and out over the highway on the lane drawn for leaving. With the random draws off the
// leaving lane is 2 and every pick takes the first way.
struct HighwayTrip : roadtest::RoadGridFixture {
  HighwayTrip() { SovoRandom::instance().random(false); }
  ~HighwayTrip() override { SovoRandom::instance().random(true); }

  HighwayRoad& Way(const char* name, int32_t lane, std::initializer_list<engine::Vec3> points) {
    auto& way = scene.Create(name).AddComponent<HighwayRoad>();
    way.Lane = lane;
    for (engine::Vec3 at : points) {
      engine::SceneObject& point = scene.Create("Point");
      point.SetPosition(at);
      way.TheWay.emplace_back(&point.AddComponent<HighwayPoint>());
    }
    return way;
  }
  // Frames of a tenth of a second until the car reaches the state (or is gone); false when it never does.
  bool Until(const engine::Ref<VehicleHandler>& car, eRoadObjState state, int frames = 100) {
    for (int i = 0; i < frames && car && car->State() != state; ++i)
      scene.Frame(0.1f);
    return !car || car->State() == state;
  }
};

TEST_F(HighwayTrip, ACarComesInTurnsAtTheEndAndLeavesOnTheLaneItDrew) {
  // The joint's lower edge is z = 0; up the spur lane k lies at x = 27.5 + (k + 0.5) x 0.153, down it left of
  // the centre.
  const float lane2 = 27.5f + VehicleHandler::LaneDistance(2);
  const float down0 = 27.5f - VehicleHandler::LaneDistance(0);
  const float down2 = 27.5f - VehicleHandler::LaneDistance(2);
  SovoRoad& joint = Load(1, 27, 0, "1030");
  SovoRoad& end = Load(2, 27, 1, "0010");
  roads.ReConstructAll(true);
  auto& highway = scene.Create("HighwayRoads").AddComponent<HighwayRoads>();
  highway.InWays.emplace_back(&Way("In", 2, {{lane2, 0, -1}, {lane2, 0, 0}}));
  highway.OutWays.emplace_back(&Way("Out0", 0, {{down0, 0, 0}, {down0, 0, -1}}));
  highway.OutWays.emplace_back(&Way("Out2", 2, {{down2, 0, 0}, {down2, 0, -1}}));
  EXPECT_FALSE(highway.PickOneHighwayOut(1)) << "no out way of lane 1";

  engine::Ref<VehicleHandler> car(&scene.Create("Vehicle0").AddComponent<VehicleHandler>());
  car->InitOnHighway();
  ASSERT_EQ(car->State(), eRoadObjState::Highway);
  EXPECT_EQ(car->GoInLane(), 2);
  EXPECT_EQ(car->Object().Position(), engine::Vec3(lane2, 0, -1));

  // At the joint: in through DOWN on the in way's lane, out on the inner lane before the narrow road.
  ASSERT_TRUE(Until(car, eRoadObjState::Going));
  ASSERT_TRUE(car);
  EXPECT_EQ(car->NextRoad(), &joint);
  EXPECT_EQ(car->GoInDir(), D::DOWN);
  EXPECT_EQ(car->GoOutDir(), D::UP);
  EXPECT_EQ(car->GoInLane(), 2);
  EXPECT_EQ(car->GoOutLane(), 0);
  EXPECT_FLOAT_EQ(car->GoOutDis(), VehicleHandler::LaneDistance(0));

  // The dead end turns it round: in and out by DOWN.
  for (int i = 0; i < 30 && car && car->NextRoad() != &end; ++i)
    scene.Frame(0.1f);
  ASSERT_TRUE(car);
  EXPECT_EQ(car->NextRoad(), &end);
  EXPECT_EQ(car->Heading(), eHeading::UTurn);
  EXPECT_EQ(car->GoInDir(), D::DOWN);
  EXPECT_EQ(car->GoOutDir(), D::DOWN);
  EXPECT_EQ(car->WayPoints().size(), 7u);

  // Back into the joint toward the highway, drawing the lane it leaves by.
  for (int i = 0; i < 30 && car && car->NextRoad() != &joint; ++i)
    scene.Frame(0.1f);
  ASSERT_TRUE(car);
  EXPECT_EQ(car->GoInDir(), D::UP);
  EXPECT_EQ(car->GoOutDir(), D::DOWN);
  EXPECT_EQ(car->GoOutLane(), 2);

  // Off the grid on that lane's out way, and gone at its end.
  ASSERT_TRUE(Until(car, eRoadObjState::Highway));
  ASSERT_TRUE(car);
  EXPECT_TRUE(car->OutCity());
  EXPECT_EQ(car->WayPoints().front(), engine::Vec3(down2, 0, 0));
  for (int i = 0; i < 30 && car; ++i)
    scene.Frame(0.1f);
  EXPECT_FALSE(car) << "a car at the end of its out way is taken off";
}

// A pedestrian set walking down the spur toward the joint: the highway is no place to walk, so at the joint
// it takes another of the joint's sides, here the only one, back up.
class SpurWalker : public PedestrianHandler {
 public:
  void StartDown(SovoRoad& tile) {
    m_CurRoad = m_NextRoad = &tile;
    m_CurRoadFlag = m_NextRoadFlag = SovoRoadManager::instance().GetRoadFlag(tile);
    m_GoInDir = eDirection::UP;
    m_GoOutDir = eDirection::DOWN;
    m_GoInDis = m_GoOutDis = WalkDistance(1, 0.015f);
    SetState(eRoadObjState::Prepare);
  }
};

TEST_F(HighwayTrip, APedestrianNeverWalksOntoTheHighway) {
  SovoRoad& joint = Load(1, 27, 0, "1030");
  SovoRoad& spur = Load(2, 27, 1, "0010");
  roads.ReConstructAll(true);
  engine::SceneObject& object = scene.Create("Pedestrian0");
  object.SetPosition(spur.Object().Position());
  SpurWalker& walker = object.AddComponent<SpurWalker>();
  walker.StartDown(spur);
  EXPECT_EQ(walker.NextRoad(), &joint);
  EXPECT_EQ(walker.GoInDir(), D::UP);
  EXPECT_EQ(walker.GoOutDir(), D::UP) << "back the way it came, not down to the highway";
  EXPECT_EQ(walker.Heading(), eHeading::UTurn);
  EXPECT_EQ(walker.State(), eRoadObjState::Going);
  float lowest = object.Position().z;
  for (int i = 0; i < 100; ++i) {
    scene.Frame(0.1f);
    lowest = std::min(lowest, object.Position().z);
  }
  // Its turn keeps 0.147 from the highway's edge; a walk on down would end 0.03 short of it.
  const float edge = joint.Object().Position().z - 0.5f;  // where the highway begins
  EXPECT_GT(lowest - edge, 0.1f) << "it turns inside the joint";
  EXPECT_NE(walker.NextRoad(), &joint) << "and walks on up the spur";
}

TEST(TrafficSpawn, TheDrawStartsAtAHouseAndTakesTheNextJoinedOne) {
  const std::vector<bool> joined{false, true, false};
  EXPECT_EQ(TrafficManager::SpawnIndex(joined, 0), 1);
  EXPECT_EQ(TrafficManager::SpawnIndex(joined, 1), 1);
  EXPECT_EQ(TrafficManager::SpawnIndex(joined, 2), 1);
  EXPECT_EQ(TrafficManager::SpawnIndex({false, false}, 0), -1);
  EXPECT_EQ(TrafficManager::SpawnIndex({}, 0), -1);
}

// The starter town as its account stores it: five houses, so at most 12 cars and 30 pedestrians.
class StarterTraffic : public buildingtest::BuildingFixture {
 protected:
  StarterTraffic() {
    const base::Json account =
        base::ParseJson(testsupport::ReadFile(testsupport::SourceDir() / "sandbox/accounts/starter.json"));
    std::vector<TorvProtocol::Text> buildings;
    for (const auto& line : account.at("Buildings")) {
      const std::string text = line.get<std::string>();
      if (text.find("|100|") == std::string::npos) buildings.emplace_back(text);
    }
    CityObjManager::Instance().ParseCityObjDataFromServer(buildings);
    MakeFiledBuildings();
    m_Traffic = &m_Scene.Create("TrafficManager").AddComponent<TrafficManager>();
  }
  ~StarterTraffic() override {
    Bootstrap::sCurrentMode = eGameMode::Building;
    Registry().Reset();
    CityObjManager::Instance().ParseCityObjDataFromServer(std::vector<TorvProtocol::Text>{});
  }
  TrafficManager* m_Traffic = nullptr;
};

TEST_F(StarterTraffic, LimitsComeFromTheHousesAndOnlyTheOwnCityCreates) {
  ASSERT_EQ(Registry().HouseHandlerDic.size(), 5u);
  ASSERT_NE(m_Traffic->TrafficRoot(), nullptr);
  EXPECT_EQ(m_Traffic->TrafficRoot()->Name(), "TrafficRoot");
  Bootstrap::sCurrentMode = eGameMode::Building;
  m_Traffic->Enable(true);
  EXPECT_EQ(m_Traffic->VehicleMaxNum(), 12);
  EXPECT_EQ(m_Traffic->PedestrianMaxNum(), 30);
  EXPECT_TRUE(m_Traffic->VehicleCreating());
  EXPECT_TRUE(m_Traffic->PedestrianCreating());
  m_Traffic->Enable(false);
  EXPECT_FALSE(m_Traffic->VehicleCreating());
  EXPECT_FALSE(m_Traffic->PedestrianCreating());
  for (eGameMode mode : {eGameMode::Visit, eGameMode::Battle, eGameMode::Replay}) {
    Bootstrap::sCurrentMode = mode;
    m_Traffic->Enable(true);
    EXPECT_EQ(m_Traffic->VehicleMaxNum(), 12);
    EXPECT_FALSE(m_Traffic->VehicleCreating());
    EXPECT_FALSE(m_Traffic->PedestrianCreating());
  }
}

}  // namespace
