#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/play/Player.h"
#include "engine/scene/Task.h"
#include "engine/ui/CanvasFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Counts the back key, which must be seen in exactly one frame per press.
class BackCounter : public Component {
 public:
  void OnFrame() override { backs += Input::BackPressed() ? 1 : 0; }
  int backs = 0;
};

// Shows its object's first child after a number of frames.
class Reveal : public Component {
 public:
  void OnFirstFrame() override { StartTask(ShowLater(frames)); }
  Task ShowLater(int count) {
    for (int i = 0; i < count; ++i)
      co_await NextFrame();
    Object().Children()[0]->SetActive(true);
  }
  int frames = 0;
};

// Runs an action once, a number of frames after its first frame.
class AfterFrames : public Component {
 public:
  void OnFirstFrame() override { StartTask(Later(frames)); }
  Task Later(int count) {
    for (int i = 0; i < count; ++i)
      co_await NextFrame();
    action();
  }
  int frames = 0;
  std::function<void()> action;
};

class PlayerTest : public CanvasFixture {
 protected:
  // A button with a word on it, clicks counted.
  Button& WordButton(const char* name, const char* word, Vec2 at, SceneObject* parent = nullptr) {
    SceneObject& object = Box(name, at, {160, 60}, parent);
    SceneObject& text = m_Scene.Create("Label", &object);
    text.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
    auto& label = text.AddComponent<Label>();
    label.SetText(word);
    label.SetRaycastTarget(false);
    auto& button = object.AddComponent<Button>();
    button.OnClick.Add(this, [this, name] { clicked += std::string(name) + ";"; });
    return button;
  }
  std::string clicked;
  Player m_Player{m_Scene};
};

TEST_F(PlayerTest, TapsByPathAndByVisibleTextThroughTheInput) {
  SceneObject& screen = m_Scene.Create("MainUI(Clone)", &m_Canvas->Object());
  screen.AddComponent<RectTransform>().SetSizeDelta({0, 0});  // a container of no size shows what it holds
  WordButton("BtnAttack", "<b>Attack</b>", {-200, 0}, &screen);
  WordButton("BtnShop", "Shop", {200, 0}, &screen);
  WordButton("ActionBtn (1)", "Move", {0, 150}, &screen);

  m_Player.Tap("MainUI/BtnAttack");
  m_Player.Tap("\"Shop\"");
  m_Player.Tap("Attack");                    // no such path: read as the text, without its markup
  m_Player.Tap("\"MainUI/ActionBtn (1)\"");  // no such text: a quoted path, for names with spaces
  EXPECT_EQ(clicked, "BtnAttack;BtnShop;BtnAttack;ActionBtn (1);");
  EXPECT_EQ(m_Player.Find("\"ActionBtn (1)\""), nullptr) << "a quoted word without a slash is only a text";
  EXPECT_EQ(m_Player.TextOf("BtnAttack"), "Attack");
  EXPECT_EQ(m_Player.Find("Canvas/MainUI/BtnShop/Label"), m_Player.Find("\"Shop\""));
  EXPECT_EQ(m_Player.Find("Other/BtnShop"), nullptr);
  EXPECT_THROW(m_Player.Tap("\"Defend\""), PlayerError);
  EXPECT_TRUE(m_Player.IsVisible("MainUI"));
  screen.AddComponent<CanvasGroup>().SetAlpha(0);
  EXPECT_FALSE(m_Player.IsVisible("MainUI"));
  EXPECT_FALSE(m_Player.IsVisible("\"Shop\""));
}

TEST_F(PlayerTest, OnlyWhatAFingerCouldReachCanBeTapped) {
  WordButton("Covered", "Covered", {-300, 200});
  Box("Shade", {-300, 200}, {400, 200});
  WordButton("Peeking", "Peeking", {0, 200});
  Box("Corner", {-40, 200}, {120, 100});  // over the middle and the left of it
  WordButton("Disabled", "Disabled", {300, 200}).SetInteractable(false);
  Button& grouped = WordButton("Grouped", "Grouped", {300, 0});
  grouped.Object().AddComponent<CanvasGroup>().SetInteractable(false);
  WordButton("Away", "Away", {900, 0});
  SceneObject& window = Box("Window", {-200, -200}, {100, 100});
  window.AddComponent<Mask>();
  WordButton("Clipped", "Clipped", {200, 0}, &window);
  m_Canvas->Refresh();

  struct Case {
    const char* target;
    const char* problem;
  };
  for (Case c : {Case{"Covered", "is covered by Canvas/Shade"}, Case{"Disabled", "is disabled"},
                 Case{"Grouped", "is disabled"}, Case{"Away", "is not on screen"},
                 Case{"Clipped", "is not on screen"}}) {
    Player::Reach reach = m_Player.Reachable(c.target);
    EXPECT_FALSE(reach.point) << c.target;
    EXPECT_EQ(reach.problem, c.problem) << c.target;
    EXPECT_THROW(m_Player.Tap(c.target), PlayerError) << c.target;
  }
  // Only a switched-off control counts as disabled; covered or unseen ones are not.
  for (const char* target : {"Disabled", "Grouped"})
    EXPECT_TRUE(m_Player.IsDisabled(target)) << target;
  for (const char* target : {"Covered", "Peeking", "Away", "Shade"})
    EXPECT_FALSE(m_Player.IsDisabled(target)) << target;
  m_Player.Tap("Peeking");  // pressed where it shows
  EXPECT_EQ(clicked, "Peeking;");

  EventSystem::SetInputEnabled(false);
  EXPECT_EQ(m_Player.Reachable("Peeking").problem, "input is switched off");
  EventSystem::SetInputEnabled(true);

  std::string tree = m_Player.Tree();
  EXPECT_NE(tree.find("  Peeking  button  tap\n    Label  text  \"Peeking\"\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find("Covered  button  (is covered by Canvas/Shade)"), std::string::npos) << tree;
  EXPECT_NE(tree.find("Disabled  button  (is disabled)"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("Away"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("Clipped"), std::string::npos) << tree;

  // Of all of them only the peeking button is a place a finger can tap, at the point Tap presses.
  std::vector<Vec2> points = m_Player.TappablePoints();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, m_Player.Reachable("Peeking").point->x);
  EXPECT_EQ(points[0].y, m_Player.Reachable("Peeking").point->y);
}

TEST_F(PlayerTest, ADragThatStartsOnAListButtonScrollsWithoutAClick) {
  const List list = VerticalList("List");
  SceneObject& content = list.content->Object();
  RectTransform& contentRect = *list.content;
  for (int i = 0; i < 10; ++i) {
    Button& row = WordButton(i == 0   ? "House"
                             : i == 8 ? "Farm"
                                      : "Row",
                             i == 8 ? "Farm" : "Row", {0, 0}, &content);
    row.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row.GetComponent<RectTransform>()->SetAnchoredPosition({0, -50.0f - 100.0f * i});
  }
  m_Canvas->Refresh();
  EXPECT_FALSE(m_Player.IsVisible("\"Farm\"")) << "masked away below the list's end";

  m_Player.DragBy("List/Content/House", {0, 700});
  m_Player.RunFrames(30);  // inertia and the elastic end settle
  EXPECT_EQ(clicked, "");
  EXPECT_GT(contentRect.AnchoredPosition().y, 600);
  m_Player.Tap("\"Farm\"");
  EXPECT_EQ(clicked, "Farm;");

  float before = contentRect.AnchoredPosition().y;
  m_Player.Wheel("List", {0, 3});
  m_Player.RunFrames(30);
  EXPECT_NE(contentRect.AnchoredPosition().y, before);
}

TEST_F(PlayerTest, TypesIntoWhatItTappedAndPressesKeysForOneFrame) {
  SceneObject& field = Box("Name", {0, 0}, {300, 50});
  SceneObject& text = m_Scene.Create("Text", &field);
  text.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
  auto& label = text.AddComponent<Label>();
  label.SetRaycastTarget(false);
  auto& input = field.AddComponent<InputField>();
  input.SetTextLabel(&label);
  auto& counter = m_Scene.Create("Back").AddComponent<BackCounter>();

  m_Player.Tap("Name");
  m_Player.Type("Ада");
  EXPECT_EQ(input.Text(), "Ада");
  m_Player.PressKey(Key::eBackspace);
  EXPECT_EQ(m_Player.TextOf("Name"), "Ад|");
  m_Player.PressKey(Key::eEscape);
  m_Player.RunFrames(3);
  EXPECT_EQ(counter.backs, 1);
}

// A bar's fill reads as a share of its slider's range, from the slider itself or from what holds it.
TEST_F(PlayerTest, ReadsHowFullASliderStands) {
  SceneObject& bar = Box("Hp", {0, 0}, {200, 20});
  SceneObject& upper = Box("Upper", {0, 0}, {200, 20}, &bar);
  auto& slider = upper.AddComponent<Slider>();
  slider.SetRange(100, 500);
  slider.SetValue(400, false);
  EXPECT_FLOAT_EQ(m_Player.SliderShareOf("Hp/Upper"), 0.75f);
  EXPECT_FLOAT_EQ(m_Player.SliderShareOf("Hp"), 0.75f);
  Box("Plain", {0, 100}, {50, 50});
  EXPECT_THROW(m_Player.SliderShareOf("Plain"), PlayerError);
  EXPECT_THROW(m_Player.SliderShareOf("Missing"), PlayerError);
}

// A picture reads as the name of its sprite, from the image itself or from what holds it.
TEST_F(PlayerTest, ReadsWhichPictureAnImageShows) {
  SceneObject& frame = m_Scene.Create("Frame", &m_Canvas->Object());
  frame.AddComponent<RectTransform>().SetSizeDelta({100, 100});
  auto& image = *Box("Face", {0, 0}, {80, 80}, &frame).GetComponent<UIImage>();
  EXPECT_EQ(m_Player.PictureOf("Frame"), "") << "an image without a sprite";
  auto picture = std::make_shared<Sprite>();
  picture->name = "avatar_7";
  image.SetSprite(picture);
  EXPECT_EQ(m_Player.PictureOf("Frame/Face"), "avatar_7");
  EXPECT_EQ(m_Player.PictureOf("Frame"), "avatar_7");
  SceneObject& plain = m_Scene.Create("Plain", &m_Canvas->Object());
  plain.AddComponent<RectTransform>().SetSizeDelta({50, 50});
  EXPECT_THROW(m_Player.PictureOf("Plain"), PlayerError);
  EXPECT_THROW(m_Player.PictureOf("Missing"), PlayerError);
}

TEST_F(PlayerTest, WaitsUntilSomethingShowsAndGivesUpAtTheLimit) {
  SceneObject& holder = Box("Holder", {0, 0}, {200, 200});
  WordButton("Late", "Later", {0, 0}, &holder).Object().SetActive(false);
  holder.AddComponent<Reveal>().frames = 10;
  EXPECT_THROW(m_Player.WaitUntilVisible("Holder/Late", 5), PlayerError);
  m_Player.WaitUntilVisible("\"Later\"", 10);
  m_Player.Tap("Late");
  EXPECT_EQ(clicked, "Late;");
  EXPECT_FALSE(m_Player.Picture("/nonexistent/none.png")) << "no device to draw with";
}

// A wait for a control ends once a tap can reach it, not when something inside it first shows: a button that
// slides in behind a caption wider than itself, a button under a shade that goes away.
TEST_F(PlayerTest, AWaitForAControlEndsWhenATapCanReachIt) {
  auto& sliding = *WordButton("Sliding", "Sliding", {-560, 100}).Object().GetComponent<RectTransform>();
  sliding.Object().Children()[0]->GetComponent<RectTransform>()->SetSizeDelta({200, 0});  // pokes in
  WordButton("Covered", "Covered", {200, -100});
  SceneObject& shade = Box("Shade", {200, -100}, {300, 200});
  struct Case {
    const char* target;
    std::function<void()> comeIn;
    const char* clicked;
  };
  const Case cases[] = {
      {"Sliding",
       [&] {
         sliding.SetAnchoredPosition({0, 100});
       },
       "Sliding;"},
      {"Covered", [&] { shade.SetActive(false); }, "Covered;"},
  };
  for (const Case& c : cases) {
    sliding.SetAnchoredPosition({-560, 100});  // wholly left of the screen but for its caption
    clicked.clear();
    EXPECT_TRUE(m_Player.IsVisible(c.target)) << c.target;
    EXPECT_FALSE(m_Player.IsShown(c.target)) << c.target;
    EXPECT_THROW(m_Player.WaitUntilVisible(c.target, 3), PlayerError) << c.target;
    auto& later = m_Scene.Create("Later").AddComponent<AfterFrames>();
    later.frames = 5;
    later.action = c.comeIn;
    m_Player.WaitUntilVisible(c.target, 20);
    m_Player.Tap(c.target);
    EXPECT_EQ(clicked, c.clicked) << c.target;
  }
  // What a control holds only needs to show, as a text a script reads while something covers it.
  sliding.SetAnchoredPosition({-560, 100});
  EXPECT_TRUE(m_Player.IsShown("\"Sliding\""));
  EXPECT_FALSE(m_Player.IsShown("Sliding"));
  // A switched-off control shows once a press would meet it, which is what a wait for it being off needs.
  WordButton("Off", "Off", {-200, -100}).SetInteractable(false);
  m_Player.WaitUntilVisible("Off", 0);
  EXPECT_TRUE(m_Player.IsDisabled("Off"));
}

// A world object that draws is on screen only while its position lies in the view of a camera that draws its
// layer; one that draws nothing (a scene's driver) while it is active, wherever it stands.
TEST_F(PlayerTest, AWorldObjectIsVisibleOnlyInsideACamerasView) {
  SceneObject& eye = m_Scene.Create("Eye");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetClipPlanes(0.3f, 100);
  SceneObject& house = m_Scene.Create("House");
  house.AddComponent<MeshRenderer>();
  const struct {
    Vec3 at;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, true},     // straight ahead
      {{100, 0, 10}, false},  // far to the side
      {{0, 0, -10}, false},   // behind the camera
      {{0, 0, 200}, false},   // past the far clip plane
  };
  for (const auto& c : cases) {
    house.SetPosition(c.at);
    EXPECT_EQ(m_Player.IsVisible("House"), c.visible) << c.at.x << " " << c.at.z;
  }
  house.SetPosition({0, 0, 10});
  camera.SetCullingMask(LayerMask(kUiLayer));
  EXPECT_FALSE(m_Player.IsVisible("House")) << "the camera does not draw its layer";
  camera.SetCullingMask(kAllLayers);
  // What counts is the object's own place, not its parent's: a town whose origin is out of view still
  // shows the house in view, and not the one beside its origin.
  SceneObject& town = m_Scene.Create("Town");
  town.SetPosition({100, 0, 10});
  SceneObject& inView = m_Scene.Create("Shop", &town);
  inView.SetPosition({0, 0, 12});
  inView.AddComponent<MeshRenderer>();
  SceneObject& barn = m_Scene.Create("Barn", &town);
  barn.SetPosition({101, 0, 10});
  barn.AddComponent<MeshRenderer>();
  EXPECT_FALSE(m_Player.IsVisible("Town"));
  EXPECT_TRUE(m_Player.IsVisible("Town/Shop"));
  EXPECT_FALSE(m_Player.IsVisible("Barn"));
  // The town's driver stands at its origin, out of view, with its light: it shows while it is active.
  SceneObject& driver = m_Scene.Create("Driver");
  driver.SetPosition({100, 0, 10});
  m_Scene.Create("Sun", &driver).AddComponent<Light>();
  EXPECT_TRUE(m_Player.IsVisible("Driver"));
  driver.SetActive(false);
  EXPECT_FALSE(m_Player.IsVisible("Driver"));
  eye.SetActive(false);
  EXPECT_FALSE(m_Player.IsVisible("House")) << "no camera looks";
}

TEST_F(PlayerTest, ACaptionHangingOverItsButtonIsPressedOnTheButton) {
  Box("Backdrop", {0, 0}, {600, 400});  // takes taps of its own, as a scroll view does
  Button& card = WordButton("Card", "Card", {0, 0});
  SceneObject& caption = m_Scene.Create("Caption", &card.Object());
  caption.AddComponent<RectTransform>().SetAnchoredPosition({0, -45});  // mostly under the card's edge
  caption.GetComponent<RectTransform>()->SetSizeDelta({160, 40});
  auto& label = caption.AddComponent<Label>();
  label.SetText("Frostfin");
  label.SetRaycastTarget(false);
  m_Canvas->Refresh();
  m_Player.Tap("\"Frostfin\"");
  EXPECT_EQ(clicked, "Card;");
}

TEST_F(PlayerTest, AWorldObjectIsTappedThroughTheColliderOfWhatItCarries) {
  SceneObject& eye = m_Scene.Create("Eye");
  eye.AddComponent<Camera>().SetClipPlanes(0.3f, 100);
  SceneObject& unit = m_Scene.Create("Unit");
  unit.SetPosition({0, 0, 10});
  SceneObject& model = m_Scene.Create("Model", &unit);
  EXPECT_EQ(m_Player.Reachable("Unit").problem, "is not on a canvas");
  model.AddComponent<BoxCollider>();
  EXPECT_TRUE(m_Player.Reachable("Unit").point) << m_Player.Reachable("Unit").problem;
  SceneObject& wall = m_Scene.Create("Wall");
  wall.SetPosition({0, 0, 5});
  wall.AddComponent<BoxCollider>();
  EXPECT_EQ(m_Player.Reachable("Unit").problem, "is behind Wall");
  // A post that hides only its middle: the finger touches it where it shows, and a ray from there meets it.
  wall.GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  const Player::Reach aside = m_Player.Reachable("Unit");
  ASSERT_TRUE(aside.point) << aside.problem;
  const std::optional<RaycastHit> hit = Physics::Raycast(
      m_Scene, eye.GetComponent<Camera>()->ScreenPointToRay({aside.point->x, aside.point->y, 0}));
  ASSERT_TRUE(hit && hit->collider);
  EXPECT_EQ(&hit->collider->Object(), &model);
  // A mark drawn on the ground with no collider (a glowing spot) is touched where it shows.
  SceneObject& mark = m_Scene.Create("Mark");
  mark.SetPosition({2, 0, 10});
  mark.AddComponent<MeshRenderer>();
  EXPECT_TRUE(m_Player.Reachable("Mark").point) << m_Player.Reachable("Mark").problem;
  mark.SetPosition({200, 0, 10});
  EXPECT_EQ(m_Player.Reachable("Mark").problem, "is not on screen");
}

// A pointer leads a finger from its tip, along the way it points, to the first thing there that takes taps.
TEST_F(PlayerTest, FollowsEachPointerToWhatItPointsAt) {
  // Behind everything, a backdrop that takes taps: what a pointer points at lies on it.
  WordButton("Backdrop", "", {0, 0}).Object().GetComponent<RectTransform>()->SetSizeDelta({2000, 2000});
  WordButton("Build", "Build", {-300, 0});
  WordButton("Shop", "Shop", {200, -100});
  auto pointer = std::make_shared<Sprite>();
  pointer->name = "pointer";
  auto other = std::make_shared<Sprite>();
  other->name = "next";
  struct Arrow {
    const char* name;
    Vec2 at;
    float degrees;  // its turn from pointing right
    const std::shared_ptr<Sprite>& sprite;
  };
  for (const Arrow& arrow : {Arrow{"OverShop", {200, 40}, -90, pointer},  // above the shop, pointing down
                             Arrow{"RightOfBuild", {-110, 0}, 180, pointer},
                             Arrow{"AtNothing", {0, 250}, 90, pointer},  // up, off the top of the screen
                             Arrow{"NotAPointer", {-300, 150}, -90, other}}) {
    SceneObject& object = Box(arrow.name, arrow.at, {56, 56});
    object.GetComponent<UIImage>()->SetSprite(arrow.sprite);
    object.GetComponent<UIImage>()->SetRaycastTarget(false);
    object.SetLocalEulerAngles({0, 0, arrow.degrees});
  }
  m_Canvas->Refresh();
  std::vector<Vec2> points = m_Player.PointedPoints("pointer");
  ASSERT_EQ(points.size(), 2u);
  for (Vec2 point : points)
    m_Player.TapAt(point);
  EXPECT_EQ(clicked, "Shop;Build;");
  EXPECT_TRUE(m_Player.PointedPoints("finger").empty());
}

}  // namespace
}  // namespace engine
