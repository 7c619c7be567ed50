/*
 * Drives pointer, touch and wheel input through a UI canvas and checks which object is hit, which
 * events reach it in what order, and how scroll lists, buttons, toggles and sliders respond. The
 * fixture's helpers (Tap, Press, MoveTo, Release, Drag, Frame) feed the input, and OnScreen turns
 * canvas units measured from the screen's centre into screen positions. Results are read from a
 * Recorder's log, from click counters or from EventSystem::Raycast. Selection, pointers and the
 * input switch are reached through static EventSystem calls, so the steps inside a test build on
 * each other and their order matters. The last two tests cover the canvas's cached tree: a change
 * must show in the next hit, and an unchanged tree must not be gathered again.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/scene/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Writes down every pointer event that reaches its object, in order.
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler,
                 public ScrollHandler,
                 public SelectHandler,
                 public DeselectHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin-drag"); }
  // A run of drag events is logged as one entry, so the expected logs do not depend on how many
  // moves a drag is split into. A drag that follows any other event is logged anew.
  void OnDrag(PointerEventData&) override {
    if (log.empty() || log.back() != "drag") log.push_back("drag");
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end-drag"); }
  void OnDrop(PointerEventData&) override { log.push_back("drop"); }
  void OnScroll(PointerEventData&) override { log.push_back("scroll"); }
  void OnSelect(BaseEventData&) override { log.push_back("select"); }
  void OnDeselect(BaseEventData&) override { log.push_back("deselect"); }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Adds nothing to CanvasFixture; it only gives these tests their own suite name.
class EventSystemTest : public CanvasFixture {};

TEST_F(EventSystemTest, ATapAndADragSendTheirEventsInOrder) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  Tap(OnScreen({10, 10}));
  EXPECT_EQ(recorder.log, (Log{"enter", "select", "down", "up", "click"}));

  // Only the log is cleared. The pointer is still over the target and the target is still
  // selected, so the drag's log has neither "enter" nor "select".
  recorder.log.clear();
  // Both ends lie inside the box, which spans x -100 to 100. That is why the same object gets the
  // click and also the drop of its own drag.
  Drag(OnScreen({-50, 0}), OnScreen({50, 0}));
  // Click and drop come before the end of the drag, so a drag's end can tell whether it clicked.
  EXPECT_EQ(recorder.log, (Log{"down", "begin-drag", "drag", "up", "click", "drop", "end-drag"}));

  recorder.log.clear();
  // x = 300 is well past the box's right edge at 100. No button is held, so leaving sends "exit"
  // alone, and the selection stays without a "deselect".
  MoveTo(OnScreen({300, 0}));
  EXPECT_EQ(recorder.log, (Log{"exit"}));
}

TEST_F(EventSystemTest, AReleasedPointerEndsNothingAndIsOverNoUIUntilItIsLifted) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  Press(OnScreen({-50, 0}));
  // Two moves with the button held: the log checked below shows that the drag has begun before the
  // pointer is released by code.
  MoveTo(OnScreen({-20, 0}));
  MoveTo(OnScreen({10, 0}));
  ASSERT_EQ(recorder.log, (Log{"enter", "select", "down", "begin-drag", "drag"}));
  // Pointer -1 is the mouse. The drag has to be under way here, or finding pointerDrag empty after
  // ReleasePointer would prove nothing.
  ASSERT_NE(EventSystem::Pointer(-1)->pointerDrag.Get(), nullptr);

  recorder.log.clear();
  // Lets go of the press, the drag and the selection without telling the handlers: no "up",
  // "end-drag" or "deselect" may follow, even though the mouse button is physically still down.
  EventSystem::ReleasePointer(-1);
  EXPECT_EQ(EventSystem::Selected(), nullptr);
  EXPECT_EQ(EventSystem::Pointer(-1)->pointerDrag.Get(), nullptr);
  // The mouse goes on moving and is then lifted over the same box. Neither may revive the
  // abandoned drag or turn into a click or a drop.
  MoveTo(OnScreen({40, 0}));
  Release(OnScreen({40, 0}));
  // Enter and exit are left out of this list on purpose, since the test makes no demand on
  // hovering here.
  for (const char* event : {"drag", "up", "click", "drop", "end-drag", "deselect"})
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), event), 0) << event;

  recorder.log.clear();
  // "select" appears again because ReleasePointer cleared the selection; had the target stayed
  // selected, the log would start with "down", as in the second half of the first test.
  Tap(OnScreen({10, 10}));
  EXPECT_EQ(recorder.log, (Log{"select", "down", "up", "click"})) << "the next press is an ordinary one";
}

class Clumsy : public Component, public PointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("dropped the tray"); }
};

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheEventGoesOn) {
  LogCapture capture;
  SceneObject& target = Box("Target", {0, 0}, {200, 100});
  // Clumsy is added before Recorder on the same object, so its exception comes up while the
  // Recorder is still waiting for the click.
  target.AddComponent<Clumsy>();
  auto& recorder = target.AddComponent<Recorder>();
  // A drag within one object also clicks it, so Clumsy throws once in the middle of the sequence.
  // The "click", "drop" and "end-drag" in the log show that neither the other handler nor the
  // later events are lost.
  Drag(OnScreen({-50, 0}), OnScreen({50, 0}));
  // The log must name both the component that threw and the exception's own text, each counted
  // once.
  EXPECT_EQ(capture.Count(LogLevel::eError, "Clumsy handling a UI event on"), 1);
  EXPECT_EQ(capture.Count(LogLevel::eError, "dropped the tray"), 1);
  EXPECT_EQ(recorder.log,
            (Log{"enter", "select", "down", "begin-drag", "drag", "up", "click", "drop", "end-drag"}));
}

TEST_F(EventSystemTest, AMoveBelowTheThresholdIsNoDrag) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  // Guards the numbers of the test: the pointer moves 2 pixels, which is only below the threshold
  // while the threshold is above 2.
  ASSERT_GT(EventSystem::DragThreshold(), 2.0f);
  Drag(OnScreen({0, 0}), OnScreen({2, 0}), 2);
  EXPECT_EQ(recorder.log, (Log{"enter", "select", "down", "up", "click"}));
}

TEST_F(EventSystemTest, ADragStartingOnAButtonInAListScrollsTheListAndDoesNotClick) {
  // The list shows a 200-high window on 1000 units of content, so it can scroll by 800. A drag of
  // 120 stays inside that range and meets no elastic resistance.
  const List list = VerticalList("View");
  SceneObject& content = list.content->Object();
  RectTransform& contentRect = *list.content;
  SceneObject& row = Box("Row", {0, 0}, {280, 80}, &content);
  // Anchors the row to the content's top centre, so its y of -50 is measured down from the top
  // edge and not from the content's middle.
  row.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  row.GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});
  auto& button = row.AddComponent<Button>();
  int clicks = 0;
  button.OnClick.Add(this, [&clicks] { ++clicks; });
  m_Canvas->Refresh();

  // The row's centre is 50 below the list's top, which is 100 above the screen's centre.
  Vec2 onRow = OnScreen({0, 100 - 50});
  // A plain tap first shows that the button works where it is touched, so the unchanged count
  // after the drag is due to the drag.
  Tap(onRow);
  EXPECT_EQ(clicks, 1);

  float before = contentRect.AnchoredPosition().y;
  // The drag starts on the button, but the button does not handle drags, so the list above it
  // takes it. Moving up by 120 raises the content's y by the same amount, within 1.
  Drag(onRow, onRow + Vec2{0, 120});
  EXPECT_EQ(clicks, 1) << "the drag must not click the row";
  EXPECT_NEAR(contentRect.AnchoredPosition().y - before, 120, 1);
  EXPECT_NE(button.State(), SelectionState::ePressed)
      << "the row's press was let go when the list took the drag";
}

TEST_F(EventSystemTest, ACoveredButtonCannotBeTappedAndAGroupThatLetsRaysThroughUncoversIt) {
  // Under spans x -100 to 100 and Cover spans -50 to 150. The point 60 lies in both, while -80
  // lies in Under alone.
  SceneObject& under = Box("Under", {0, 0}, {200, 100});
  int clicks = 0;
  under.AddComponent<Button>().OnClick.Add(this, [&clicks] { ++clicks; });
  SceneObject& cover = Box("Cover", {50, 0}, {200, 200});  // later sibling: drawn on top
  Tap(OnScreen({60, 0}));
  // Cover has no click handler, yet it still takes the ray: a tap does not fall through to the
  // button behind it.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::Raycast(OnScreen({60, 0})).object.Get(), &cover);
  Tap(OnScreen({-80, 0}));  // the part that shows
  EXPECT_EQ(clicks, 1);

  cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Tap(OnScreen({60, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, MasksHideWhatLiesOutsideThemFromPointers) {
  // The window spans x -50 to 50 and its child spans -200 to 200. At 30 both are there and the
  // child wins, being drawn on top; at 150 the child's own rectangle is hit but the mask cuts it
  // off.
  SceneObject& window = Box("Window", {0, 0}, {100, 100});
  window.AddComponent<Mask>();
  SceneObject& wide = Box("Wide", {0, 0}, {400, 50}, &window);
  EXPECT_EQ(EventSystem::Raycast(OnScreen({30, 0})).object.Get(), &wide);
  EXPECT_EQ(EventSystem::Raycast(OnScreen({150, 0})).object.Get(), nullptr);
}

TEST_F(EventSystemTest, APressSelectsAndAPressOnEmptySpaceClearsTheSelection) {
  SceneObject& first = Box("First", {-200, 0}, {100, 100});
  first.AddComponent<Button>();
  SceneObject& second = Box("Second", {200, 0}, {100, 100});
  // The second box has no Button. The Recorder alone, as a select handler, is enough for a press
  // to select the object.
  auto& recorder = second.AddComponent<Recorder>();
  Tap(OnScreen({-200, 0}));
  EXPECT_EQ(EventSystem::Selected(), &first);
  Tap(OnScreen({200, 0}));
  EXPECT_EQ(EventSystem::Selected(), &second);
  // No box reaches up to y = 250, so this press lands on nothing. It clears the selection and
  // tells the object that loses it.
  Tap(OnScreen({0, 250}));
  EXPECT_EQ(EventSystem::Selected(), nullptr);
  EXPECT_EQ(recorder.log.back(), "deselect");
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  MoveTo(OnScreen({200, 0}));
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, TheGlobalSwitchStopsEveryEventAndTheWheelScrolls) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  // The tap made while input is off must leave no trace, not even an "enter". The later log
  // therefore starts with "enter", as if the pointer had never been there.
  EventSystem::SetInputEnabled(false);
  Tap(OnScreen({0, 0}));
  EXPECT_TRUE(recorder.log.empty());
  EventSystem::SetInputEnabled(true);
  // The wheel event carries only its amount and no position. The move before it in the same frame
  // places the pointer over the target, which decides who is scrolled.
  Frame({input::PointerMove{-1, Glm(OnScreen({0, 0}))}, input::Wheel{{0, 1}}});
  EXPECT_EQ(recorder.log, (Log{"enter", "scroll"}));
}

// A button that starts a camera flight: its click switches input off at once.
class Switcher : public Component, public PointerClickHandler {
 public:
  // Runs while the event system is still handing out the events of this same press, so the switch
  // takes effect in the middle of a click.
  void OnPointerClick(PointerEventData&) override { EventSystem::SetInputEnabled(false); }
};

TEST_F(EventSystemTest, AClickThatSwitchesInputOffEndsItsOwnPressFirst) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  // Sits on the same object as the Recorder and after it, so one click reaches both.
  recorder.Object().AddComponent<Switcher>();
  Tap(OnScreen({0, 0}));
  // Nothing may follow the click that switched input off; a late "up" or "exit" would show here as
  // the last entry.
  EXPECT_EQ(recorder.log.back(), "click");
  EXPECT_EQ(EventSystem::Pointer(-1), nullptr) << "the press is forgotten once the frame's pointers are done";
  recorder.log.clear();
  // With input still off the tap is ignored. The tap after switching it on again must click
  // normally, which shows that no half-finished press was left behind.
  Tap(OnScreen({0, 0}));
  EXPECT_TRUE(recorder.log.empty());
  EventSystem::SetInputEnabled(true);
  Tap(OnScreen({0, 0}));
  EXPECT_EQ(recorder.log.back(), "click");
}

TEST_F(EventSystemTest, InactiveDisabledAndNonTargetGraphicsAreNotHit) {
  SceneObject& back = Box("Back", {0, 0}, {300, 300});
  SceneObject& front = Box("Front", {0, 0}, {100, 100});
  Vec2 centre = OnScreen({0, 0});
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &front);
  // Hits skip a graphic that is not a raycast target even though it is still drawn, and go on to
  // what lies behind it.
  front.GetComponent<UIImage>()->SetRaycastTarget(false);
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &back);
  front.GetComponent<UIImage>()->SetRaycastTarget(true);
  front.SetActive(false);
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &back);
  // RaycastAll lists what the point hits, back to one object now: the inactive front must not
  // appear even as a further hit.
  EXPECT_EQ(EventSystem::RaycastAll(centre).size(), 1u);
}

TEST_F(EventSystemTest, AFingerTapsLikeTheMouse) {
  int clicks = 0;
  Box("Button", {0, 0}, {100, 100}).AddComponent<Button>().OnClick.Add(this, [&clicks] { ++clicks; });
  // Pointer id 3 stands for a finger. No move comes before the press, unlike a mouse that hovers
  // first, and down and up arrive in separate frames.
  Frame({input::PointerDown{3, Glm(OnScreen({0, 0})), 0}});
  Frame({input::PointerUp{3, Glm(OnScreen({0, 0})), 0}});
  EXPECT_EQ(clicks, 1);
}

// A list of 1000 units in a 200-high window, its content at the top.
class ScrollTest : public CanvasFixture {
 protected:
  void SetUp() override {
    // The base class goes first, because VerticalList builds on what the fixture sets up.
    CanvasFixture::SetUp();
    const List list = VerticalList("View");
    scroll = list.scroll;
    rect = list.content;
  }
  // Advances only the list, in steps of a sixtieth of a second, without running scene frames.
  // Settle(1) is thus about 60 steps.
  void Settle(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
      scroll->Step(1.0f / 60);
  }
  // Both point at components owned by the scene, and are filled anew by SetUp for each test.
  ScrollRect* scroll = nullptr;
  RectTransform* rect = nullptr;
};

// The travel is 1000 - 200 = 800 units. The content's y is 0 at the top and 800 at the bottom, so
// the position is 1 - y / 800: y = 400 reads as 0.5.
TEST_F(ScrollTest, PositionsReadAndWriteFromZeroAtTheBottomToOneAtTheTop) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(rect->AnchoredPosition().y, 800, 0.01f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 400, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

// A screen hidden by scaling it flat keeps its list where it was, to show it there again.
TEST_F(ScrollTest, AViewScaledFlatKeepsItsContentInPlace) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  SceneObject& view = scroll->Object();
  // A y scale of 0 leaves the view no height. The steps taken meanwhile must not treat that as a
  // reason to move the content, or it would not be at 400 when the view is shown again.
  view.SetLocalScale({1, 0, 1});
  Settle(1);
  view.SetLocalScale({1, 1, 1});
  EXPECT_NEAR(rect->AnchoredPosition().y, 400, 0.01f);
}

TEST_F(ScrollTest, PulledPastAnEndItStretchesLessThanThePointerAndSpringsBack) {
  Press(OnScreen({0, 0}));
  // The list starts at its top, where y = 0 is the limit, and the pointer pulls 100 further down.
  // A hard stop would leave y at 0 and a free drag would reach -100; stretching must give
  // something in between.
  for (int i = 1; i <= 10; ++i) {
    MoveTo(OnScreen({0, -10.0f * i}));  // pulling the top down, past its end
    scroll->Step(1.0f / 60);
  }
  float stretched = rect->AnchoredPosition().y;
  EXPECT_LT(stretched, -1);
  EXPECT_GT(stretched, -100) << "elastic: less than the pointer moved";
  Release(OnScreen({0, -100}));
  // The spring works only once the pointer has let go; two seconds are enough to bring the content
  // back to its end.
  Settle(2);
  EXPECT_NEAR(rect->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, AFlickCarriesOnAndSlowsDownAndTheWheelScrollsByItsSensitivity) {
  Press(OnScreen({0, -80}));
  // The pointer covers 20 units in each step of a sixtieth of a second, about 1200 units a second.
  // That leaves a speed well above the 100 asked for at release.
  for (int i = 1; i <= 6; ++i) {
    MoveTo(OnScreen({0, -80 + 20.0f * i}));
    scroll->Step(1.0f / 60);
  }
  Release(OnScreen({0, 40}));
  float released = rect->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 100);
  Settle(0.2f);
  float later = rect->AnchoredPosition().y;
  EXPECT_GT(later, released + 10) << "inertia carries the content on";
  Settle(10);
  // An exact zero: the speed must really end and not just shrink towards it, however long the list
  // is stepped.
  EXPECT_EQ(scroll->Velocity().y, 0);
  EXPECT_LE(rect->AnchoredPosition().y, 800 + 0.5f) << "and stops within the end";

  scroll->SetVerticalNormalizedPosition(1);
  // Turning the wheel down by 2 raises the content's y by two notches of sensitivity, counted from
  // the top where the line before put it.
  Frame({input::PointerMove{-1, Glm(OnScreen({0, 0}))}, input::Wheel{{0, -2}}});
  EXPECT_NEAR(rect->AnchoredPosition().y, 2 * scroll->ScrollSensitivity(), 0.01f);
  // Ten notches up from only two down would pass the top by eight. The wheel clamps at the end and
  // does not stretch past it as a drag does.
  Frame({input::Wheel{{0, 10}}});
  EXPECT_NEAR(rect->AnchoredPosition().y, 0, 0.01f) << "the wheel stops at the end";
}

// A row that scrolls only sideways takes the common wheel too: up goes towards its start, as up goes towards
// the top of a column, and down towards its end.
TEST_F(ScrollTest, TheWheelTurnsARowTowardsItsStartWhenTurnedUp) {
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  // Turns the content into a row: anchored along the view's left edge, as high as the view, 1000
  // wide, with its pivot on the left so that x moves its start.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({1000, 0});
  scroll->SetHorizontalNormalizedPosition(0.5f);
  const float middle = rect->AnchoredPosition().x;
  Frame({input::PointerMove{-1, Glm(OnScreen({0, 0}))}, input::Wheel{{0, 1}}});
  // Moving the content right brings earlier items into view, so x grows while the normalized
  // position, which is 0 at the start, falls.
  EXPECT_NEAR(rect->AnchoredPosition().x, middle + scroll->ScrollSensitivity(), 0.01f);
  EXPECT_LT(scroll->HorizontalNormalizedPosition(), 0.5f) << "up shows earlier items";
  Frame({input::Wheel{{0, -3}}});
  // One notch up and then three down leave the row two notches past the middle: 1 - 3 = -2.
  EXPECT_NEAR(rect->AnchoredPosition().x, middle - 2 * scroll->ScrollSensitivity(), 0.01f);
  EXPECT_GT(scroll->HorizontalNormalizedPosition(), 0.5f) << "down shows later items";
}

TEST_F(EventSystemTest, CameraCanvasesArePickedThroughTheirCamera) {
  SceneObject& eye = m_Scene.Create("Camera");
  // Placed away from the origin, so the picks only succeed if the canvas really follows its
  // camera.
  eye.SetPosition({10, 5, -20});
  auto& camera = eye.AddComponent<Camera>();
  SceneObject& holder = m_Scene.Create("Camera Canvas");
  auto& canvas = holder.AddComponent<Canvas>();
  canvas.SetRenderMode(CanvasMode::eCamera);
  canvas.SetWorldCamera(&camera);
  canvas.SetPlaneDistance(10);
  SceneObject& button = m_Scene.Create("Button", &holder);
  auto& rect = button.AddComponent<RectTransform>();
  // Anchors and pivot both sit in the bottom right corner. On a screen 960 wide, the 100 by 100
  // button covers x 860 to 960 and y 0 to 100, so 950 hits it and 850 misses.
  rect.SetAnchors({1, 0}, {1, 0});
  rect.SetPivot({1, 0});
  rect.SetSizeDelta({100, 100});
  button.AddComponent<UIImage>();
  canvas.Refresh();
  // Bottom right of the screen, in front of the overlay canvas's empty middle.
  EXPECT_EQ(EventSystem::Raycast({950, 10}).object.Get(), &button);
  EXPECT_EQ(EventSystem::Raycast({850, 10}).object.Get(), nullptr);
  // Corner 1 is the bottom right one here, so it must land at the screen's right edge and at y =
  // 0.
  Vec2 corner = canvas.WorldToScreen(rect.WorldCorners()[1]);
  EXPECT_NEAR(corner.x, 960, 0.5f);
  EXPECT_NEAR(corner.y, 0, 0.5f);
  // An overlay element in the same place is nearer the viewer.
  SceneObject& overlay = Box("Overlay", {430, -270}, {100, 100});
  EXPECT_EQ(EventSystem::Raycast({950, 10}).object.Get(), &overlay);

  // Drawn in its camera's pass, also when it falls back on the main camera.
  canvas.SetWorldCamera(nullptr);
  // With no camera of its own the canvas uses the main one, so this camera's pass must contain its
  // image.
  camera.SetMain(true);
  EXPECT_FALSE(RenderPipeline::BuildPass(camera).transparent.empty());
}

TEST_F(EventSystemTest, TogglesInAGroupKeepOneOnAndSlidersFollowThePointer) {
  SceneObject& holder = Box("Tabs", {0, 200}, {10, 10});
  auto& group = holder.AddComponent<ToggleGroup>();
  Toggle* tabs[3];
  for (int i = 0; i < 3; ++i) {
    // The tabs are not children of the holder; SetGroup alone ties them to the group. They stand
    // at x = -100, 0 and 100, so the taps at 100 hit the third.
    tabs[i] = &Box("Tab", {-100.0f + 100 * i, 200}, {80, 40}).AddComponent<Toggle>();
    tabs[i]->SetGroup(&group);
  }
  tabs[0]->SetIsOn(true);
  Tap(OnScreen({100, 200}));
  EXPECT_FALSE(tabs[0]->IsOn());
  EXPECT_TRUE(tabs[2]->IsOn());
  Tap(OnScreen({100, 200}));
  EXPECT_TRUE(tabs[2]->IsOn()) << "the one that is on stays on";

  SceneObject& bar = Box("Volume", {0, -100}, {200, 20});
  auto& slider = bar.AddComponent<Slider>();
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  SceneObject& fill = Box("Fill", {0, 0}, {0, 0}, &bar);
  slider.SetFillRect(fill.GetComponent<RectTransform>());
  std::vector<float> values;
  slider.OnValueChanged.Add(this, [&values](float v) { values.push_back(v); });
  // The bar spans x -100 to 100, so 50 is (50 + 100) / 200 = 0.75 of the way. On a range of 0 to
  // 10 that is 7.5, which whole numbers round to 8.
  Press(OnScreen({50, -100}));  // three quarters along
  EXPECT_EQ(slider.Value(), 8);
  MoveTo(OnScreen({-300, -100}));  // dragged past the left end, with no threshold
  Release(OnScreen({-300, -100}));
  EXPECT_EQ(slider.Value(), 0);
  // Two entries only: the release at the same place leaves the value at 0 and must not report it
  // again.
  EXPECT_EQ(values, (std::vector<float>{8, 0}));
  // The fill shows the value through its right anchor, which is at 0 when the slider is at its
  // minimum.
  EXPECT_EQ(fill.GetComponent<RectTransform>()->AnchorMax(), (Vec2{0, 1}));

  slider.SetInteractable(false);
  Tap(OnScreen({50, -100}));
  EXPECT_EQ(slider.Value(), 0);
}

TEST_F(EventSystemTest, AGroupThatIsNotInteractableSwitchesOffTheButtonsBelow) {
  SceneObject& panel = Box("Panel", {0, 0}, {400, 400});
  int clicks = 0;
  auto& button = Box("Button", {0, 0}, {100, 100}, &panel).AddComponent<Button>();
  button.OnClick.Add(this, [&clicks] { ++clicks; });
  // The group sits on the panel, not on the button, and still disables it: the setting reaches
  // down the tree.
  panel.AddComponent<CanvasGroup>().SetInteractable(false);
  Tap(OnScreen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.State(), SelectionState::eDisabled);
  auto* image = button.Object().GetComponent<UIImage>();
  image->SetColor(Color::Hex(0x4CB944));
  EXPECT_EQ(image->GetColor(), Color::Hex(0x4CB944)) << "the state tints over the colour, not in place of it";
  EXPECT_LT(image->TintFor(0, 1).a, 1) << "disabled: faded";
  panel.GetComponent<CanvasGroup>()->SetInteractable(true);
  Tap(OnScreen({0, 0}));
  EXPECT_EQ(clicks, 1);
  // Added after the counting handler, which therefore still counts the tap before this one throws.
  button.OnClick.Add(this, [] { throw std::runtime_error("broken handler"); });
  Tap(OnScreen({0, 0}));  // logged, and the frame goes on
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, WorldCanvasesArePickedWhereTheMainCameraSeesThem) {
  SceneObject& eye = m_Scene.Create("Camera");
  eye.SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<Camera>();
  camera.SetMain(true);
  SceneObject& sign = m_Scene.Create("Sign");
  sign.SetPosition({2, 0, 0});
  // The sign's 200 units become 2 metres around x = 2, so it reaches from x = 1 to 3; the point at
  // 3.2 is just beside it.
  sign.SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 units a metre
  auto& canvas = sign.AddComponent<Canvas>();
  canvas.SetRenderMode(CanvasMode::eWorld);
  canvas.Rect().SetSizeDelta({200, 100});
  sign.AddComponent<UIImage>();
  Vec3 centre = camera.WorldToScreenPoint({2, 0, 0});
  EXPECT_EQ(EventSystem::Raycast({centre.x, centre.y}).object.Get(), &sign);
  Vec3 past = camera.WorldToScreenPoint({3.2f, 0, 0});  // beyond its right edge at x = 3
  EXPECT_EQ(EventSystem::Raycast({past.x, past.y}).object.Get(), nullptr);
  // Its text is made at about the pixels a unit covers from the camera: 640 pixels over 12 metres, a
  // hundredth of a metre a unit.
  EXPECT_EQ(canvas.ScaleFactor(), 0.5f);
  // The camera goes from 10 metres away to half a metre, twenty times closer. The 0.53 pixels a
  // unit covered before become about 10.7, far above the limit of 4.
  eye.SetPosition({2, 0, -0.5f});
  canvas.Refresh();
  EXPECT_EQ(canvas.ScaleFactor(), 4.0f) << "close up, at most four pixels a unit";
}

// A ray meets the canvases in the order they are drawn, front first: of two that rank alike the later one is
// drawn over the earlier, and a higher sort order is over a lower one whenever it was made.
TEST_F(EventSystemTest, RaysMeetRootCanvasesInTheOrderTheyAreDrawn) {
  SceneObject& first = Box("First", {0, 0}, {200, 200});
  auto& later = m_Scene.Create("Later").AddComponent<Canvas>();
  SceneObject& second = m_Scene.Create("Second", &later.Object());
  second.AddComponent<RectTransform>().SetSizeDelta({200, 200});
  second.AddComponent<UIImage>();
  Vec2 centre = OnScreen({0, 0});
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &second);
  // Both canvases ranked alike until now and the later one won. Raising the earlier one's order
  // must reverse the hit at once.
  m_Canvas->SetSortOrder(5);
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &first);
}

}  // namespace
// The canvas keeps what it gathered from its tree and what a point hit for as long as nothing changes; every
// change of the tree must show in the very next hit, in the same frame as in the next.
TEST_F(EventSystemTest, TheHitFollowsEveryChangeOfTheTreeAtOnce) {
  SceneObject& back = Box("Back", {0, 0}, {300, 300});
  SceneObject& front = Box("Front", {0, 0}, {100, 100});
  SceneObject& aside = Box("Aside", {300, 0}, {100, 100});
  SceneObject& inner = m_Scene.Create("Inner", &m_Canvas->Object());
  inner.AddComponent<RectTransform>().SetSizeDelta({200, 200});
  auto& innerCanvas = inner.AddComponent<Canvas>();
  SceneObject* made = nullptr;
  const Vec2 centre = OnScreen({0, 0});

  struct Step {
    const char* change;
    std::function<void()> apply;
    // A function and not a plain pointer, because the box behind made does not exist yet when the
    // table is built. The steps build on each other, each starting from the tree the previous one
    // left, so their order cannot be changed freely.
    std::function<SceneObject*()> expected;
  };
  std::vector<Step> steps{
      {"nothing yet", [] {}, [&] { return &front; }},
      {"a box added on top",
       [&] {
         made = &Box("Made", {0, 0}, {50, 50});
       },
       [&] { return made; }},
      {"it is destroyed", [&] { m_Scene.DestroyImmediate(*made); }, [&] { return &front; }},
      {"the front hidden", [&] { front.SetActive(false); }, [&] { return &back; }},
      {"shown again behind the back",
       [&] {
         front.SetActive(true);
         front.SetAsFirstSibling();
       },
       [&] { return &back; }},
      {"brought forward", [&] { front.SetAsLastSibling(); }, [&] { return &front; }},
      {"its image switched off", [&] { front.GetComponent<UIImage>()->SetEnabled(false); },
       [&] { return &back; }},
      {"switched on, no longer a ray target",
       [&] {
         front.GetComponent<UIImage>()->SetEnabled(true);
         front.GetComponent<UIImage>()->SetRaycastTarget(false);
       },
       [&] { return &back; }},
      {"a target again, under a group that lets rays through",
       [&] {
         front.GetComponent<UIImage>()->SetRaycastTarget(true);
         front.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
       },
       [&] { return &back; }},
      {"the group blocks again", [&] { front.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); },
       [&] { return &front; }},
      {"moved under the aside box, out of the way", [&] { front.SetParent(&aside, false); },
       [&] { return &back; }},
      {"moved into the inner canvas, which draws over the back", [&] { front.SetParent(&inner, false); },
       [&] { return &front; }},
      {"the inner canvas sorted below the back", [&] { innerCanvas.SetSortOrder(-1); },
       [&] { return &back; }},
      {"and sorted on its own, over the whole canvas",
       [&] {
         innerCanvas.SetSortOrder(1);
         innerCanvas.SetOverrideSorting(true);
       },
       [&] { return &front; }},
      {"the inner canvas switched off", [&] { innerCanvas.SetEnabled(false); }, [&] { return &back; }},
      {"the back destroyed at the frame's end", [&] { m_Scene.Destroy(back); }, [&] { return &back; }},
  };
  for (const Step& step : steps) {
    // Makes the canvas store its answer for this very point, so a change that failed to discard it
    // would show as a stale hit below.
    EventSystem::Raycast(centre);  // asked once before the change, in the same frame
    step.apply();
    EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), step.expected()) << step.change << ", same frame";
    // Running a frame also carries out the deferred Destroy of the last step: the back is still
    // hit before it and gone after it.
    m_Scene.Frame(1 / 30.0f);
    SceneObject* hit = EventSystem::Raycast(centre).object.Get();
    // Compares the pointers, not the text, which is enough to recognise the last entry of the same
    // table. Nothing is left to hit by then, as the front sits in the switched-off inner canvas.
    if (step.change == steps.back().change) {
      EXPECT_EQ(hit, nullptr) << step.change << ", next frame";
    } else {
      EXPECT_EQ(hit, step.expected()) << step.change << ", next frame";
    }
  }
}

TEST_F(EventSystemTest, AnUnchangedTreeIsNotGatheredAgainHoweverOftenItIsHit) {
  for (int i = 0; i < 20; ++i)
    Box("Row", {0, i * 10.0f - 100}, {200, 8});
  // The first hit gathers the new rows, so the count is taken only after it.
  EventSystem::Raycast(OnScreen({0, 0}));
  const int64_t gathered = m_Canvas->GatherCount();
  for (int frame = 0; frame < 10; ++frame) {
    // Moving the pointer, asking for hits at other points and running frames are all reads as far
    // as the tree goes, so none of them may raise the count.
    MoveTo(OnScreen({frame * 5.0f, 0}));
    EventSystem::IsPointerOverUI();
    EventSystem::RaycastAll(OnScreen({0, 50}));
    m_Scene.Frame(1 / 30.0f);
  }
  EXPECT_EQ(m_Canvas->GatherCount(), gathered);
  // Row 3 is centred at 3 * 10 - 100 = -70. Rows are 8 high and 10 apart, so no neighbour covers
  // that point once it is hidden.
  m_Canvas->Object().Child(3).SetActive(false);
  EXPECT_EQ(EventSystem::Raycast(OnScreen({0, -70})).object.Get(), nullptr)
      << "the row that was there is hidden";
  // One change costs exactly one new gathering.
  EXPECT_EQ(m_Canvas->GatherCount(), gathered + 1);
}

}  // namespace engine
