#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Spin.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"

namespace engine {
namespace {

constexpr float kStep = 0.1f;
constexpr int kLayers[] = {kDefaultLayer, 2, 3};
const Ray kAlongX{{-10, 0, 0}, {1, 0, 0}};

class PhysicsTest : public ::testing::Test {
 protected:
  template <class T>
  T& Place(const char* name, Vec3 position, int layer = kDefaultLayer) {
    SceneObject& object = scene.Create(name);
    object.SetPosition(position);
    object.SetLayer(layer);
    return object.AddComponent<T>();
  }
  Scene scene;
};

TEST_F(PhysicsTest, NearestAndAllHitsByLayerSkippingInactiveAndDisabled) {
  Place<BoxCollider>("Near", {0, 0, 0});
  Place<SphereCollider>("Far", {5, 0, 0});
  Place<BoxCollider>("OtherLayer", {-2, 0, 0}, 3);
  Place<BoxCollider>("Disabled", {-3, 0, 0}).SetEnabled(false);
  Place<BoxCollider>("Inactive", {-4, 0, 0}).Object().SetActive(false);
  Place<BoxCollider>("Aside", {0, 5, 0});

  std::vector<std::string> names;
  for (const RaycastHit& hit : Physics::RaycastAll(kAlongX, Physics::kInfinity, ~LayerMask(3)))
    names.push_back(hit.collider->Object().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Far"}));

  std::optional<RaycastHit> nearest = Physics::Raycast(kAlongX);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->collider->Object().Name(), "OtherLayer");
  EXPECT_FLOAT_EQ(nearest->distance, 7.5f);
  EXPECT_EQ(nearest->normal, Vec3(-1, 0, 0));

  EXPECT_FALSE(Physics::Raycast(kAlongX, 7, ~LayerMask(3)));                    // too short to reach
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 3, ~LayerMask(3)));  // starts inside Near
}

TEST_F(PhysicsTest, ShapesFollowTheirTransform) {
  BoxCollider& box = Place<BoxCollider>("Box", {0, 0, 0});
  box.SetSize({2, 2, 2});
  box.Object().SetLocalScale({1, 3, 1});
  box.Object().SetEulerAngles({0, 45, 0});
  std::optional<RaycastHit> down = Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->point, Vec3(0, 3, 0));
  EXPECT_EQ(down->normal, Vec3(0, 1, 0));
  // Along x the box is turned 45 degrees: its edge comes first, at sqrt(2) from the middle.
  std::optional<RaycastHit> side = Physics::Raycast(kAlongX);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->point.x, -std::sqrt(2.0f), 1e-4f);

  SphereCollider& ball = Place<SphereCollider>("Ball", {0, 0, 10});
  ball.SetRadius(1);
  ball.Object().SetLocalScale({2, 2, 2});
  std::optional<RaycastHit> hit = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Object().Name(), "Ball");  // the box around the start is not hit from inside
  EXPECT_FLOAT_EQ(hit->distance, 8);
  EXPECT_EQ(hit->normal, Vec3(0, 0, -1));
}

TEST_F(PhysicsTest, MeshColliderHitsItsTriangles) {
  SceneObject& wedge = scene.Create("Wedge");
  wedge.AddComponent<MeshFilter>().SetSharedMesh(MakeWedge({2, 2, 2}));
  wedge.AddComponent<MeshCollider>();
  wedge.SetPosition({0, 0, 5});
  // A wedge slopes from full height at one end to nothing at the other: rays down meet it at different
  // heights.
  std::optional<RaycastHit> a = Physics::Raycast(Ray{{0, 10, 4.5f}, {0, -1, 0}});
  std::optional<RaycastHit> b = Physics::Raycast(Ray{{0, 10, 5.5f}, {0, -1, 0}});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->point.y, b->point.y);
  EXPECT_GT(a->normal.y, 0);
  EXPECT_FALSE(Physics::Raycast(Ray{{3, 10, 5}, {0, -1, 0}}));
}

struct Listener : Component {
  std::vector<std::string> heard;
  void Enter(Collider& other) { heard.push_back("enter " + other.Object().Name()); }
  void Exit(Collider& other) { heard.push_back("exit " + other.Object().Name()); }
};

TEST_F(PhysicsTest, TriggersHearEnterAndExit) {
  SphereCollider& gate = Place<SphereCollider>("Gate", {0, 0, 0});
  gate.SetTrigger(true);
  Listener& listener = gate.Object().AddComponent<Listener>();
  gate.OnTriggerEnter.Add(&listener, &Listener::Enter);
  gate.OnTriggerExit.Add(&listener, &Listener::Exit);
  BoxCollider& cart = Place<BoxCollider>("Cart", {-5, 0, 0});
  BoxCollider& rock = Place<BoxCollider>("Rock", {0, 0, 0.5f});

  LocalMoveTo(cart.Object(), {5, 0, 0}, 1)->SetEase(Ease::eLinear);
  for (int i = 0; i < 12; ++i)
    scene.Frame(kStep);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"enter Rock", "enter Cart", "exit Cart"}));
  rock.Object().SetActive(false);
  scene.Frame(kStep);
  EXPECT_EQ(listener.heard.back(), "exit Rock");

  // Shapes that change without moving are felt too: the cart (standing still at x 5) grows into the gate,
  // then the gate shrinks away from it.
  cart.SetSize({9, 1, 1});
  scene.Frame(kStep);
  EXPECT_EQ(listener.heard.back(), "enter Cart");
  gate.SetRadius(0.01f);
  cart.SetCenter({3, 0, 0});
  scene.Frame(kStep);
  EXPECT_EQ(listener.heard.back(), "exit Cart");
}

// A still box is looked at again only when it is told of a change: a parent's move, a reshape, a queued
// destruction, each felt in the check of the frame it happened in.
TEST_F(PhysicsTest, AStillBoxIsFeltAgainWhenItsParentMovesOrItIsQueuedForDestruction) {
  SphereCollider& gate = Place<SphereCollider>("Gate", {0, 0, 0});
  gate.SetTrigger(true);
  Listener& listener = gate.Object().AddComponent<Listener>();
  gate.OnTriggerEnter.Add(&listener, &Listener::Enter);
  gate.OnTriggerExit.Add(&listener, &Listener::Exit);
  SceneObject& yard = scene.Create("Yard");
  SceneObject& shed = scene.Create("Shed", &yard);
  shed.SetLocalPosition({4, 0, 0});
  BoxCollider& wall = shed.AddComponent<BoxCollider>();
  Place<BoxCollider>("Post", {0, 0, 30});
  scene.Frame(kStep);
  EXPECT_TRUE(listener.heard.empty());

  const std::vector<std::pair<Vec3, std::string>> moves = {{{-4, 0, 0}, "enter Shed"},
                                                           {{-4, 0, 0.5f}, ""},
                                                           {{9, 0, 0}, "exit Shed"},
                                                           {{-4.2f, 0, 0}, "enter Shed"}};
  for (const auto& [at, heard] : moves) {
    listener.heard.clear();
    yard.SetPosition(at);
    scene.Frame(kStep);
    EXPECT_EQ(listener.heard, heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{heard})
        << "yard at " << at.x << " " << at.z;
  }
  listener.heard.clear();
  scene.Destroy(wall);
  scene.Frame(kStep);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"exit Shed"}));
}

TEST_F(PhysicsTest, RaysForOneLayerFollowLayerChangesAndCollidersComingAndGoing) {
  constexpr int kRoads = 7;
  constexpr int kCars = 14;
  auto names = [](uint32_t mask, const Ray& ray = kAlongX) {
    std::vector<std::string> found;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, Physics::kInfinity, mask))
      found.push_back(hit.collider->Object().Name());
    return found;
  };
  BoxCollider& a = Place<BoxCollider>("A", {0, 0, 0}, kRoads);
  BoxCollider& b = Place<BoxCollider>("B", {3, 0, 0}, kRoads);
  Place<BoxCollider>("C", {6, 0, 0}, kCars);
  EXPECT_EQ(names(LayerMask(kRoads)), (std::vector<std::string>{"A", "B"}));
  b.Object().SetLayer(kCars);
  EXPECT_EQ(names(LayerMask(kRoads)), (std::vector<std::string>{"A"}));
  EXPECT_EQ(names(LayerMask(kCars)), (std::vector<std::string>{"B", "C"}));
  a.SetEnabled(false);
  EXPECT_TRUE(names(LayerMask(kRoads)).empty());
  Place<BoxCollider>("D", {9, 0, 0}, kRoads);
  a.SetEnabled(true);
  EXPECT_EQ(names(LayerMask(kRoads)), (std::vector<std::string>{"A", "D"}));
  b.Object().SetLayerRecursively(kRoads);
  EXPECT_EQ(names(LayerMask(kRoads) | LayerMask(kCars)), (std::vector<std::string>{"A", "B", "C", "D"}));

  // Two at the same distance keep the order they were enabled in, whether the ray asks for one layer or
  // several.
  const Ray down{{20, 5, 0}, {0, -1, 0}};
  Place<BoxCollider>("Low", {20, 0, 0}, kRoads);
  Place<BoxCollider>("Twin", {20, 0, 0}, kRoads);
  Place<BoxCollider>("Other", {20, 0, 0}, kCars);
  EXPECT_EQ(names(LayerMask(kRoads), down), (std::vector<std::string>{"Low", "Twin"}));
  EXPECT_EQ(names(kAllLayers, down), (std::vector<std::string>{"Low", "Twin", "Other"}));
}

// A street of still boxes and a few moving triggers: each trigger hears exactly the boxes it meets, as a test
// of every pair would find, and the shapes tested are those near a trigger, not every pair of the street.
TEST_F(PhysicsTest, TriggerCheckTestsOnlyNearbyPairs) {
  std::vector<BoxCollider*> houses;
  for (int i = 0; i < 400; ++i) {
    BoxCollider& house = Place<BoxCollider>("House", {static_cast<float>(i % 40) * 3, 0, (i / 40) * 3.0f});
    house.Object().SetName("House" + std::to_string(i));
    houses.push_back(&house);
  }
  struct Car {
    SphereCollider* trigger;
    Listener* listener;
  };
  std::vector<Car> cars;
  for (int c = 0; c < 3; ++c) {
    SphereCollider& car = Place<SphereCollider>("Car", {-2, 0, c * 9.0f});
    car.Object().SetName("Car" + std::to_string(c));
    car.SetRadius(0.6f);
    car.SetTrigger(true);
    Listener& listener = car.Object().AddComponent<Listener>();
    car.OnTriggerEnter.Add(&listener, &Listener::Enter);
    car.OnTriggerExit.Add(&listener, &Listener::Exit);
    cars.push_back({&car, &listener});
    LocalMoveTo(car.Object(), {6.5f, 0, c * 9.0f}, 1)->SetEase(Ease::eLinear);
  }
  int most = 0;
  for (int i = 0; i < 12; ++i) {
    scene.Frame(kStep);
    most = std::max(most, Physics::TriggerShapeTests(scene));
  }
  // Row c * 9 holds houses 120 c + 0, 1, 2 at x 0, 3, 6 (x 9 stays out of reach of the car at 6.5).
  for (int c = 0; c < 3; ++c) {
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) {
      std::string name = "House" + std::to_string(c * 120 + k);
      expected.push_back("enter " + name);
      if (k < 2) expected.push_back("exit " + name);
    }
    EXPECT_EQ(cars[c].listener->heard, expected) << "car " << c;
  }
  EXPECT_GT(most, 0);
  EXPECT_LE(most, 6);
  // A trigger switched off is left by what it touched, and a box switched on beside it is met.
  cars[0].trigger->SetEnabled(false);
  scene.Frame(kStep);
  EXPECT_EQ(cars[0].listener->heard.back(), "exit House2");
  houses[3]->Object().SetPosition({7.5f, 0, 9});
  scene.Frame(kStep);
  EXPECT_EQ(cars[1].listener->heard.back(), "enter House3");
}

// What each trigger touches, from what it heard.
struct Touches : Component {
  std::vector<std::string> now;
  void Enter(Collider& other) { now.push_back(other.Object().Name()); }
  void Exit(Collider& other) { std::erase(now, other.Object().Name()); }
};

// A mesh collider's box follows its filter's mesh, which changes untold. A trigger that cannot meet it by
// layer and mask leaves it unread; once one can, it meets the box as the mesh stands then.
TEST_F(PhysicsTest, AMeshChangedUntoldIsFeltByTheTriggersThatCanMeetIt) {
  SceneObject& wall = scene.Create("Wall");
  wall.SetLayer(kLayers[1]);
  wall.AddComponent<MeshFilter>().SetSharedMesh(MakeBox({1, 1, 1}));
  wall.AddComponent<MeshCollider>();
  SphereCollider& gate = Place<SphereCollider>("Gate", {3, 0, 0});
  gate.SetRadius(0.5f);
  gate.SetTrigger(true);
  gate.SetContactMask(LayerMask(kLayers[2]));
  Listener& listener = gate.Object().AddComponent<Listener>();
  gate.OnTriggerEnter.Add(&listener, &Listener::Enter);
  gate.OnTriggerExit.Add(&listener, &Listener::Exit);
  scene.Frame(kStep);

  struct Change {
    float wallSize;  // the box mesh's edge, put in place untold
    uint32_t gateMask;
    std::vector<std::string> heard;
  };
  const Change changes[] = {
      {8, LayerMask(kLayers[2]), {}},   // grown over the gate, which cannot feel it
      {8, kAllLayers, {"enter Wall"}},  // the gate now can, and meets the box as it stands
      {1, kAllLayers, {"exit Wall"}},   // shrunk away, felt at once
      {8, LayerMask(kLayers[2]), {}},   // grown back while the gate cannot feel it
      {1, LayerMask(kLayers[2]), {}},
      {1, kAllLayers, {}},  // shrunk while unread: nothing to meet
      {8, kAllLayers, {"enter Wall"}},
      {8, LayerMask(kLayers[2]), {"exit Wall"}},  // touching, and the gate stops feeling its layer
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    const Change& change = changes[i];
    listener.heard.clear();
    wall.GetComponent<MeshFilter>()->SetSharedMesh(MakeBox({change.wallSize, 1, 1}));
    if (gate.ContactMask() != change.gateMask) gate.SetContactMask(change.gateMask);
    scene.Frame(kStep);
    EXPECT_EQ(listener.heard, change.heard) << "change " << i;
  }
}

TEST_F(PhysicsTest, TriggersThatOvertakeEachOtherAndCollidersComingAndGoingAreFeltAsEveryPairWouldBe) {
  // Triggers and boxes that swap places along x frame after frame, on rows across z that cross the sweep's
  // strips, while others are switched off and on. They stand on three layers, and some feel only some of
  // them; now and then one changes its layer or its contact mask.
  std::vector<Collider*> all;
  std::vector<Touches*> heard;
  for (int i = 0; i < 24; ++i) {
    const bool trigger = i % 3 != 0;
    Collider* collider = nullptr;
    if (i % 2 == 0) {
      collider = &Place<BoxCollider>("Box", {0, 0, 0});
    } else {
      SphereCollider& sphere = Place<SphereCollider>("Ball", {0, 0, 0});
      sphere.SetRadius(0.7f);
      collider = &sphere;
    }
    collider->Object().SetName("C" + std::to_string(i));
    collider->Object().SetLayer(kLayers[i % 3]);
    if (i % 4 == 1) collider->SetContactMask(LayerMask(kLayers[1]) | LayerMask(kLayers[2]));
    collider->SetTrigger(trigger);
    Touches& touches = collider->Object().AddComponent<Touches>();
    collider->OnTriggerEnter.Add(&touches, &Touches::Enter);
    collider->OnTriggerExit.Add(&touches, &Touches::Exit);
    all.push_back(collider);
    heard.push_back(&touches);
  }
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  // Still boxes of several sizes over the ground the others cross, one of them moved now and then, so the
  // still ones are indexed once and that index is made again when one of them moves.
  const size_t moving = all.size();
  for (int i = 0; i < 30; ++i) {
    BoxCollider& box = Place<BoxCollider>("Still", {next() * 16 - 8, 0, next() * 8 - 2});
    box.SetSize({0.2f + next() * 3, 1, 0.2f + next() * 3});
    box.Object().SetName("S" + std::to_string(i));
    box.Object().SetLayer(kLayers[i % 3]);
    if (i % 5 == 2) box.SetContactMask(LayerMask(kLayers[0]));
    Touches& touches = box.Object().AddComponent<Touches>();
    box.OnTriggerEnter.Add(&touches, &Touches::Enter);
    box.OnTriggerExit.Add(&touches, &Touches::Exit);
    all.push_back(&box);
    heard.push_back(&touches);
  }
  for (int frame = 0; frame < 40; ++frame) {
    if (frame % 10 == 9)
      all[moving + static_cast<size_t>(frame) % 30]->Object().SetPosition({next() * 16 - 8, 0, 1});
    for (size_t i = 0; i < moving; ++i) {
      // Each on its own line back and forth: a wide swing, so neighbours overtake each other.
      const float phase = static_cast<float>(frame) * 0.3f + static_cast<float>(i);
      all[i]->Object().SetPosition({std::sin(phase) * 6 + next() * 0.5f, 0,
                                    static_cast<float>(i % 4) * 0.8f + static_cast<float>(i % 5) * 1.3f});
    }
    if (frame % 6 == 2) {
      SceneObject& object = all[static_cast<size_t>(frame) % all.size()]->Object();
      object.SetLayer(kLayers[(frame / 6) % 3]);
    }
    if (frame % 8 == 4) {
      Collider& collider = *all[(static_cast<size_t>(frame) * 7) % all.size()];
      collider.SetContactMask(collider.ContactMask() == kAllLayers ? LayerMask(kLayers[frame % 3])
                                                                   : kAllLayers);
    }
    if (frame % 7 == 3) all[static_cast<size_t>(frame) % moving]->SetEnabled(false);
    if (frame % 7 == 5) all[static_cast<size_t>(frame - 2) % moving]->SetEnabled(true);
    scene.Frame(kStep);
    for (size_t i = 0; i < all.size(); ++i) {
      std::vector<std::string> expected;
      for (size_t j = 0; j < all.size(); ++j) {
        const bool either = all[i]->IsTrigger() || all[j]->IsTrigger();
        const bool contact = (all[i]->ContactMask() & LayerMask(all[j]->Object().Layer())) != 0 &&
                             (all[j]->ContactMask() & LayerMask(all[i]->Object().Layer())) != 0;
        if (i != j && either && contact && all[i]->IsActiveAndEnabled() && all[j]->IsActiveAndEnabled() &&
            Physics::Overlaps(*all[i], *all[j]))
          expected.push_back(all[j]->Object().Name());
      }
      std::vector<std::string> now = heard[i]->now;
      std::sort(now.begin(), now.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(now, expected) << "C" << i << " at frame " << frame;
    }
  }
}

TEST_F(PhysicsTest, SpinSlowsWithDragAndStopsWithTimeScale) {
  Spin& wheel = scene.Create("Wheel").AddComponent<Spin>();
  wheel.AddTorque({0, 90, 0});
  for (int i = 0; i < 3; ++i)
    scene.Frame(0.5f / 3);
  EXPECT_NEAR(wheel.Object().EulerAngles().y, 45, 1e-3f);
  wheel.SetDrag(1);
  scene.Frame(0.25f);
  scene.Frame(0.25f);
  EXPECT_NEAR(wheel.AngularVelocity().y, 90 * std::exp(-0.5f), 1e-3f);
  scene.GetTime().SetTimeScale(0);
  Vec3 before = wheel.Object().EulerAngles();
  scene.Frame(0.25f);
  EXPECT_EQ(wheel.Object().EulerAngles(), before);
}

}  // namespace
}  // namespace engine
