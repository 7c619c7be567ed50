#include <string>
#include <vector>

#include "CanvasFixture.h"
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

class EventSystemTest : public CanvasFixture {};

TEST_F(EventSystemTest, ATapAndADragSendTheirEventsInOrder) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  Tap(OnScreen({10, 10}));
  EXPECT_EQ(recorder.log, (Log{"enter", "select", "down", "up", "click"}));

  recorder.log.clear();
  Drag(OnScreen({-50, 0}), OnScreen({50, 0}));
  // Click and drop come before the end of the drag, so a drag's end can tell whether it clicked.
  EXPECT_EQ(recorder.log, (Log{"down", "begin-drag", "drag", "up", "click", "drop", "end-drag"}));

  recorder.log.clear();
  MoveTo(OnScreen({300, 0}));
  EXPECT_EQ(recorder.log, (Log{"exit"}));
}

TEST_F(EventSystemTest, AMoveBelowTheThresholdIsNoDrag) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  ASSERT_GT(EventSystem::DragThreshold(), 2.0f);
  Drag(OnScreen({0, 0}), OnScreen({2, 0}), 2);
  EXPECT_EQ(recorder.log, (Log{"enter", "select", "down", "up", "click"}));
}

TEST_F(EventSystemTest, ADragStartingOnAButtonInAListScrollsTheListAndDoesNotClick) {
  SceneObject& view = Box("View", {0, 0}, {300, 200});
  view.AddComponent<Mask>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  SceneObject& content = m_Scene.Create("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 1000});
  scroll.SetContent(&contentRect);
  SceneObject& row = Box("Row", {0, 0}, {280, 80}, &content);
  row.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  row.GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});
  auto& button = row.AddComponent<Button>();
  int clicks = 0;
  button.OnClick.Add(this, [&clicks] { ++clicks; });
  m_Canvas->Refresh();

  // The row's centre is 50 below the list's top, which is 100 above the screen's centre.
  Vec2 onRow = OnScreen({0, 100 - 50});
  Tap(onRow);
  EXPECT_EQ(clicks, 1);

  float before = contentRect.AnchoredPosition().y;
  Drag(onRow, onRow + Vec2{0, 120});
  EXPECT_EQ(clicks, 1) << "the drag must not click the row";
  EXPECT_NEAR(contentRect.AnchoredPosition().y - before, 120, 1);
  EXPECT_NE(button.State(), SelectionState::ePressed)
      << "the row's press was let go when the list took the drag";
}

TEST_F(EventSystemTest, ACoveredButtonCannotBeTappedAndAGroupThatLetsRaysThroughUncoversIt) {
  SceneObject& under = Box("Under", {0, 0}, {200, 100});
  int clicks = 0;
  under.AddComponent<Button>().OnClick.Add(this, [&clicks] { ++clicks; });
  SceneObject& cover = Box("Cover", {50, 0}, {200, 200});  // later sibling: drawn on top
  Tap(OnScreen({60, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::Raycast(OnScreen({60, 0})).object.Get(), &cover);
  Tap(OnScreen({-80, 0}));  // the part that shows
  EXPECT_EQ(clicks, 1);

  cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Tap(OnScreen({60, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, MasksHideWhatLiesOutsideThemFromPointers) {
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
  auto& recorder = second.AddComponent<Recorder>();
  Tap(OnScreen({-200, 0}));
  EXPECT_EQ(EventSystem::Selected(), &first);
  Tap(OnScreen({200, 0}));
  EXPECT_EQ(EventSystem::Selected(), &second);
  Tap(OnScreen({0, 250}));
  EXPECT_EQ(EventSystem::Selected(), nullptr);
  EXPECT_EQ(recorder.log.back(), "deselect");
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  MoveTo(OnScreen({200, 0}));
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, TheGlobalSwitchStopsEveryEventAndTheWheelScrolls) {
  auto& recorder = Box("Target", {0, 0}, {200, 100}).AddComponent<Recorder>();
  EventSystem::SetInputEnabled(false);
  Tap(OnScreen({0, 0}));
  EXPECT_TRUE(recorder.log.empty());
  EventSystem::SetInputEnabled(true);
  Frame({input::PointerMove{-1, Glm(OnScreen({0, 0}))}, input::Wheel{{0, 1}}});
  EXPECT_EQ(recorder.log, (Log{"enter", "scroll"}));
}

TEST_F(EventSystemTest, InactiveDisabledAndNonTargetGraphicsAreNotHit) {
  SceneObject& back = Box("Back", {0, 0}, {300, 300});
  SceneObject& front = Box("Front", {0, 0}, {100, 100});
  Vec2 centre = OnScreen({0, 0});
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &front);
  front.GetComponent<UIImage>()->SetRaycastTarget(false);
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &back);
  front.GetComponent<UIImage>()->SetRaycastTarget(true);
  front.SetActive(false);
  EXPECT_EQ(EventSystem::Raycast(centre).object.Get(), &back);
  EXPECT_EQ(EventSystem::RaycastAll(centre).size(), 1u);
}

TEST_F(EventSystemTest, AFingerTapsLikeTheMouse) {
  int clicks = 0;
  Box("Button", {0, 0}, {100, 100}).AddComponent<Button>().OnClick.Add(this, [&clicks] { ++clicks; });
  Frame({input::PointerDown{3, Glm(OnScreen({0, 0})), 0}});
  Frame({input::PointerUp{3, Glm(OnScreen({0, 0})), 0}});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
