#include <gtest/gtest.h>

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
