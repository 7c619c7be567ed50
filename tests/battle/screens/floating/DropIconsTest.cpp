// Drops in battle: a resource icon goes after its time in battle time and takes the city sprite of its type;
// a dropped item collects itself on a tap that hits it (not one that hits something in front) or after its
// persistence time, and goes on the next frame; both register with the battle manager.

#include <gtest/gtest.h>

#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/floating/DropItemController.h"
#include "battle/screens/floating/ScreenHandler_DropItem.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace {

using agents::testing::AgentScene;

// Follows battle drops from the moment they appear until they are gone, whether by a timer, a tap
// or the manager's clearing. The fixture sets up a battle manager and a main camera that looks
// along z, while Box makes something that can be tapped and Click turns a world position into a
// pointer press and release. The tests hold an engine::Ref to the drop, which turns false once the
// object is destroyed, so they can check its end without touching a dead object. The input state
// is shared by the whole process and is reset before and after each test.
class DropIcons : public ::testing::Test, protected AgentScene {
 protected:
  DropIcons() {
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    engine::SceneObject& eye = m_Scene.Create("Eye");
    // The camera stands at z = -10, so a smaller z means nearer to it. The tap tests depend on
    // this to put a wall in front of an item.
    eye.SetPosition({0, 0, -10});
    m_Camera = &eye.AddComponent<engine::Camera>();
    m_Camera->SetMain(true);
    engine::Input::Reset();
    Frames(2);
  }
  ~DropIcons() override { engine::Input::Reset(); }

  engine::SceneObject& Box(const std::string& name, engine::Vec3 at) {
    engine::SceneObject& object = m_Scene.Create(name);
    object.SetPosition(at);
    // The collider is what a tap can hit, so an object without one could be neither collected nor
    // in the way.
    object.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    return object;
  }
  void Click(engine::Vec3 world) {
    // The point is projected through the camera, so tests can name the world position of the
    // object they mean to tap.
    const engine::Vec3 screen = m_Camera->WorldToScreenPoint(world);
    engine::Input::BeginFrame();  // lets go of an earlier click first
    engine::Input::BeginFrame();
    engine::Input::Feed(engine::input::PointerDown{-1, {screen.x, screen.y}, 0});
    engine::Input::Feed(engine::input::PointerUp{-1, {screen.x, screen.y}, 0});
    // Press and release are fed together and become visible to the scene with this call, so the
    // caller has to run a scene frame next for the tap to be seen.
    engine::Input::BeginFrame();
  }

  ATBattleManager* m_Manager = nullptr;
  engine::Camera* m_Camera = nullptr;
};

TEST_F(DropIcons, EachResourceHasItsCitySprite) {
  EXPECT_EQ(ScreenHandler_DropItem::IconName(eResourceType::Gold), "gold");
  EXPECT_EQ(ScreenHandler_DropItem::IconName(eResourceType::Faith), "Icon_Faith");
  EXPECT_EQ(ScreenHandler_DropItem::IconName(eResourceType::Supplies), "Icon_Supl");
  // A resource with no sprite of its own gives an empty name, not an error.
  EXPECT_EQ(ScreenHandler_DropItem::IconName(eResourceType::Diamond), "");
}

TEST_F(DropIcons, AResourceIconGoesAfterItsBattleTime) {
  engine::SceneObject& object = m_Scene.Create("Gold");
  m_Scene.Create("Panel", &object);
  auto& icon = object.AddComponent<ScreenHandler_DropItem>();
  engine::Ref<engine::SceneObject> alive(&object);
  Frames(1);
  // The icon gets its target and is shown before the time is set, and the object serves as its own
  // target here.
  icon.SetTargetTransform(&object, true);
  icon.ShowScreen();
  icon.SetResInfo(eResourceType::Gold, 2.5f);
  m_Scene.GetTime().SetTimeScale(2);  // double speed: 1.25 s of real time
  // At double speed 1.1 s of frames are 2.2 s of battle time, short of 2.5. The next 0.3 s bring
  // it to 2.8, so the icon must be gone.
  Frames(int(1.1f / kFrame));
  EXPECT_TRUE(alive);
  Frames(int(0.3f / kFrame));
  EXPECT_FALSE(alive);
  m_Scene.GetTime().SetTimeScale(1);
}

TEST_F(DropIcons, ADroppedResourceFloatsOverItselfAndIsClearedWithTheBattle) {
  m_Library.AddSource("DropItemFloatingUI",
                      R"(<Object with="ScreenHandler_DropItem"><Object name="Panel"/></Object>)");
  // The life of 60 s is far longer than the test, so only the manager's clearing can remove the
  // icon.
  engine::SceneObject* made = ScreenHandler_DropItem::SpawnResourceIcon(eResourceType::Faith, {4, 0, 6}, 60);
  ASSERT_NE(made, nullptr);
  engine::Ref<engine::SceneObject> alive(made);
  Frames(1);
  EXPECT_TRUE(made->ActiveSelf()) << "shown";
  EXPECT_EQ(made->Find("Panel")->Position(), engine::Vec3(4, 1, 6)) << "a world unit over where it fell";
  m_Manager->ClearAllDropEffect();
  // Destruction takes effect with the frame, so the reference is checked after it.
  Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(DropIcons, AnItemIsCollectedByATapOnItButNotThroughSomethingInFront) {
  engine::SceneObject& item = Box("Spoils", {0, 0, 5});
  auto& drop = item.AddComponent<DropItemController>();
  // A long persistence time keeps the timer from collecting the item, which would look the same as
  // a tap.
  drop.m_fPersistenceTime = 60;
  engine::Ref<engine::SceneObject> alive(&item);
  // The wall is at z = 0, between the camera at -10 and the item at 5, on the same line of sight.
  // The same click hits it first until it is made inactive.
  engine::SceneObject& wall = Box("Wall", {0, 0, 0});
  Frames(1);

  Click({0, 0, 5});
  m_Scene.Frame(kFrame);
  EXPECT_FALSE(drop.Collected()) << "the wall in front took the tap";

  wall.SetActive(false);
  Click({0, 0, 5});
  m_Scene.Frame(kFrame);
  // The item has to exist still on the frame of the tap, as the next line reads its state. It is
  // marked collected first and destroyed a frame later.
  ASSERT_TRUE(alive);
  EXPECT_TRUE(drop.Collected());
  // This ends the click, so that the following frame shows the removal and not a second tap.
  engine::Input::BeginFrame();
  m_Scene.Frame(kFrame);
  EXPECT_FALSE(alive) << "gone on the frame after";
}

TEST_F(DropIcons, AnUntouchedItemCollectsItselfAfterItsPersistenceTime) {
  engine::SceneObject& item = Box("Spoils", {3, 0, 5});
  auto& drop = item.AddComponent<DropItemController>();
  drop.m_fPersistenceTime = 1;
  engine::Ref<engine::SceneObject> alive(&item);
  // After 0.9 s the 1 s timer is still running, and 0.3 s more take it to about 1.2 s, which
  // leaves room for both collecting and the frame on which the item goes.
  Frames(int(0.9f / kFrame));
  EXPECT_TRUE(alive);
  EXPECT_FALSE(drop.Collected());
  Frames(int(0.3f / kFrame));
  EXPECT_FALSE(alive);
}

TEST_F(DropIcons, TheManagerClearsWhateverStillLies) {
  engine::SceneObject& item = Box("Spoils", {3, 0, 5});
  // Both drops get 60 s, so neither timer can end them within the few frames that run here.
  item.AddComponent<DropItemController>().m_fPersistenceTime = 60;
  engine::SceneObject& gold = m_Scene.Create("Gold");
  m_Scene.Create("Panel", &gold);
  auto& icon = gold.AddComponent<ScreenHandler_DropItem>();
  icon.SetTargetTransform(&gold, true);
  icon.ShowScreen();
  icon.SetResInfo(eResourceType::Gold, 60);
  engine::Ref<engine::SceneObject> itemAlive(&item), goldAlive(&gold);
  Frames(2);
  // One call has to remove both kinds, the item and the resource icon, although they are separate
  // components that register on their own.
  m_Manager->ClearAllDropEffect();
  Frames(1);
  EXPECT_FALSE(itemAlive);
  EXPECT_FALSE(goldAlive);
}

}  // namespace
