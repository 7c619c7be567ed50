/*
 * Pins down the rotation convention, how tolerant vector comparison is, and how objects in a
 * scene's tree are found, ordered, moved between parents and placed. The math tests stand alone.
 * The fixture's tests each get a new Scene, build a small tree in it and check it through paths,
 * component look-ups, world poses and TransformVersion. No frame is run here, so each effect must
 * be there as soon as the call that causes it returns.
 */
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(MathTest, LeftHandedYUpQuarterTurns) {
  EXPECT_EQ(Quat::Euler(0, 90, 0) * Vec3::Right(), Vec3(0, 0, -1)) << "yaw 90 turns +x to -z";
  EXPECT_EQ(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3(0, -1, 0));
  // These must read back as exactly the angles they were made from, so they are compared float by
  // float: Vec3's own == would let small errors through.
  const Vec3 turns[] = {{0, 90, 0},  {0, 180, 0}, {0, 270, 0}, {90, 0, 0},
                        {270, 0, 0}, {0, 0, 90},  {0, 90, 90}};
  for (Vec3 angles : turns) {
    Vec3 back = Quat::Euler(angles).EulerAngles();
    EXPECT_TRUE(back.x == angles.x && back.y == angles.y && back.z == angles.z)
        << angles.x << " " << angles.y << " " << angles.z << " read back as " << back.x << " " << back.y
        << " " << back.z;
  }
  Vec3 odd = Quat::Euler(10, 20, 30).EulerAngles();
  EXPECT_EQ(odd, Vec3(10, 20, 30));
  // Angles read back as positive turns: -90 comes out as -90 + 360 = 270.
  EXPECT_EQ(Quat::Euler(0, -90, 0).EulerAngles().y, 270.0f);
}

TEST(MathTest, ToleranceAndZeroVectors) {
  // A difference of a millionth counts as equal and one of a thousandth does not. The computed
  // positions in the tests below are compared with this tolerance.
  EXPECT_EQ(Vec3(1, 2, 3), Vec3(1, 2, 3.000001f));
  EXPECT_FALSE(Vec3(1, 2, 3) == Vec3(1, 2, 3.001f));
  // A zero vector has no direction, so it stays zero instead of being divided by its length;
  // LookRotation likewise falls back to no rotation.
  EXPECT_EQ(Vec3().Normalized(), Vec3());
  EXPECT_EQ(Vec3(0, 3, 4).Normalized(), Vec3(0, 0.6f, 0.8f));
  EXPECT_EQ(Quat::LookRotation(Vec3(1, 0, 0)) * Vec3::Forward(), Vec3(1, 0, 0));
  EXPECT_EQ(Quat::LookRotation(Vec3()), Quat::Identity());
}

class HierarchyTest : public ::testing::Test {
 protected:
  Scene scene;
};

class Marker : public Component {};
// Being a Marker too, a Special must also turn up in look-ups by the base type: that is why two
// are counted under "UI" below.
class Special : public Marker {};

TEST_F(HierarchyTest, LookUpsByPathNameAndType) {
  SceneObject& ui = scene.Create("UI");
  SceneObject& main = scene.Create("Main", &ui);
  SceneObject& button = scene.Create("Button", &main);
  SceneObject& hidden = scene.Create("Hidden", &main);
  hidden.SetActive(false);
  Special& special = hidden.AddComponent<Special>();
  Marker& marker = button.AddComponent<Marker>();

  // A path given to an object starts below it, so "UI" is not part of it. The scene takes either a
  // bare name or a path from the root.
  EXPECT_EQ(ui.Find("Main/Button"), &button);
  EXPECT_EQ(ui.Find("Main/Missing"), nullptr);
  EXPECT_EQ(ui.Find("Main/Hidden"), &hidden) << "a child path also finds inactive objects";
  EXPECT_EQ(scene.Find("Button"), &button);
  EXPECT_EQ(scene.Find("UI/Main/Button"), &button);
  EXPECT_EQ(scene.Find("Hidden"), nullptr) << "the scene finds active objects only";
  EXPECT_EQ(button.Path(), "UI/Main/Button");

  // The only Special sits on the inactive object, which the search skips unless asked to include
  // it.
  EXPECT_EQ(ui.GetComponentInChildren<Special>(), nullptr);
  EXPECT_EQ(ui.GetComponentInChildren<Special>(true), &special);
  EXPECT_EQ(ui.GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(scene.FindComponent<Marker>(), &marker);
  // The search upwards begins at the object itself. The button has no Special, though, so below it
  // goes on to the parent; the one on its sibling is not considered.
  EXPECT_EQ(button.GetComponentInParent<Marker>(), &marker);
  main.AddComponent<Special>();
  EXPECT_EQ(button.GetComponentInParent<Special>(), main.GetComponent<Special>());
}

TEST_F(HierarchyTest, SiblingOrderAndReparenting) {
  SceneObject& parent = scene.Create("parent");
  SceneObject& a = scene.Create("a", &parent);
  SceneObject& b = scene.Create("b", &parent);
  SceneObject& c = scene.Create("c", &parent);
  // The order goes from a, b, c to c, a, b, and with the next move to c, b, a: the index given is
  // the place after the move.
  c.SetAsFirstSibling();
  EXPECT_EQ(parent.Child(0).Name(), "c");
  a.SetSiblingIndex(2);
  EXPECT_EQ(b.SiblingIndex(), 1);
  EXPECT_EQ(a.SiblingIndex(), 2);
  EXPECT_THROW(parent.Child(3), std::out_of_range);

  SceneObject& holder = scene.Create("holder");
  holder.SetLocalPosition({10, 0, 0});
  holder.SetLocalEulerAngles({0, 90, 0});
  holder.SetLocalScale({2, 2, 2});
  b.SetLocalPosition({1, 2, 3});
  // To stay where it is in the world under a parent of scale 2, b's local scale has to become 0.5,
  // which multiplies back to the world scale of 1.
  b.SetParent(&holder, true);
  EXPECT_EQ(b.Position(), Vec3(1, 2, 3)) << "keeping the world pose";
  EXPECT_EQ(b.LossyScale(), Vec3::One());
  c.SetParent(&holder, false);
  EXPECT_EQ(c.LocalPosition(), Vec3()) << "keeping the local pose";
  EXPECT_EQ(c.Position(), Vec3(10, 0, 0));
  a.SetLocalPosition({1, 0, 0});
  a.SetParent(&holder, false);
  // The parent's scale makes (1, 0, 0) into (2, 0, 0), its yaw of 90 turns that to (0, 0, -2), and
  // its position moves it to (10, 0, -2).
  EXPECT_EQ(a.Position(), Vec3(10, 0, -2)) << "rotated and scaled by the parent";
  EXPECT_EQ(holder.InverseTransformPoint(a.Position()), Vec3(1, 0, 0));
  // a is already a child of the holder, so this would close a loop in the tree; it is refused.
  EXPECT_THROW(holder.SetParent(&a), std::invalid_argument);
  EXPECT_EQ(parent.ChildCount(), 0);
}

TEST_F(HierarchyTest, MovingUnderAnInactiveParentDeactivates) {
  SceneObject& off = scene.Create("off");
  off.SetActive(false);
  SceneObject& thing = scene.Create("thing");
  Marker& marker = thing.AddComponent<Marker>();
  thing.SetParent(&off);
  EXPECT_FALSE(marker.IsActiveAndEnabled());
  thing.SetParent(nullptr);
  EXPECT_TRUE(marker.IsActiveAndEnabled());
}

TEST_F(HierarchyTest, TransformVersionMovesWithEveryPlacementChange) {
  SceneObject& parent = scene.Create("Parent");
  SceneObject& child = scene.Create("Child", &parent);
  SceneObject& other = scene.Create("Other");
  uint64_t seen = child.TransformVersion();
  EXPECT_EQ(child.TransformVersion(), seen) << "reading alone changes nothing";
  // Numbers are unique across objects, so a stored number cannot match by chance when read from a
  // different object.
  EXPECT_NE(other.TransformVersion(), seen) << "two objects never share a number";
  other.SetPosition({1, 0, 0});
  EXPECT_EQ(child.TransformVersion(), seen) << "another object's move";

  // Every kind of change, the child's own or an ancestor's, and two in a row without a read between them.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"own position",
       [&] {
         child.SetLocalPosition({0, 1, 0});
       }},
      {"own rotation",
       [&] {
         child.SetLocalEulerAngles({0, 30, 0});
       }},
      {"own scale",
       [&] {
         child.SetLocalScale({2, 2, 2});
       }},
      {"parent's position",
       [&] {
         parent.SetPosition({5, 0, 0});
       }},
      {"parent's rotation",
       [&] {
         parent.SetEulerAngles({0, 90, 0});
       }},
      {"twice unread",
       [&] {
         child.SetLocalPosition({0, 2, 0});
         child.SetLocalPosition({0, 3, 0});
       }},
      {"new parent", [&] { child.SetParent(&other, false); }},
  };
  // Each number is compared with the one before it, so each change has to yield a new one by
  // itself. The order matters: the parent's moves come before the child leaves it for the other
  // object.
  for (const auto& [what, change] : changes) {
    change();
    uint64_t now = child.TransformVersion();
    EXPECT_NE(now, seen) << what;
    seen = now;
  }
  // A change made after the number was read but before the matrix was: still a new number.
  child.SetLocalPosition({0, 4, 0});
  uint64_t afterMove = child.TransformVersion();
  child.SetLocalPosition({0, 5, 0});
  EXPECT_NE(child.TransformVersion(), afterMove);
  EXPECT_EQ(child.Position().y, 5.0f);
}

}  // namespace
}  // namespace engine
