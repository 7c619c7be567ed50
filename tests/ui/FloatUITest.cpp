/*
 * Checks elements that float over world objects: where they land on the canvas, how they keep
 * clear of its edge, its top and its panels, how they scale, and how FloatUIManager makes and
 * stores them. SetUp provides a main camera, a canvas and m_Target at the origin, and MakeLabel
 * ties a label to all three. The placement tests move m_Target, run a frame and compare the
 * label's local position, in canvas units from the middle, with one worked out from the camera.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFixture.h"
#include "ui/world/FloatUI.h"

namespace uitest {
namespace {

// The handler sits on the root, the object that the manager puts under FloatUIRoot. The same
// markup serves both template names used below.
constexpr const char* kMarker = R"xml(
<Object with="RectTransform FloatUIHandlerBase">
  <Object name="Panel" with="RectTransform"/>
</Object>)xml";

class FloatUITest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::SceneObject& eye = m_Scene.Create("Eye");
    m_Camera = &eye.AddComponent<engine::Camera>();
    m_Camera->SetMain(true);
    eye.SetPosition({0, 0, -20});  // looking along +z at the origin
    engine::SceneObject& canvas = m_Scene.Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    m_Canvas = &canvas.AddComponent<engine::Canvas>();
    m_Target = &m_Scene.Create("Tower");
  }
  // Target and camera are set before a frame runs, so the first frame can already place the label.
  // Its height of 40 puts its top 20 above its position, which the clearance test counts on.
  FloatUI& MakeLabel() {
    engine::SceneObject& label = m_Scene.Create("Name", &m_Canvas->Object());
    label.AddComponent<engine::RectTransform>().SetSizeDelta({160, 40});
    label.AddComponent<engine::Label>().SetText("Town Hall");
    auto& floating = label.AddComponent<FloatUI>();
    floating.SetTarget(m_Target);
    floating.SetTargetCam(m_Camera);
    return floating;
  }
  engine::Camera* m_Camera = nullptr;
  engine::Canvas* m_Canvas = nullptr;
  engine::SceneObject* m_Target = nullptr;
};

TEST_F(FloatUITest, AFloatingLabelFollowsItsObjectOnTheScreen) {
  FloatUI& label = MakeLabel();
  m_Player.RunFrames(2);
  EXPECT_NEAR(label.Object().LocalPosition().x, 0, 0.01f) << "the tower is in the middle of the view";
  EXPECT_NEAR(label.Object().LocalPosition().y, 15, 0.01f) << "15 units above its point";

  EXPECT_TRUE(m_Player.IsVisible("\"Town Hall\""));
  m_Target->SetPosition({4, 0, 0});
  m_Player.RunFrames(1);
  engine::Vec3 screen = m_Camera->WorldToScreenPoint({4, 0, 0});
  engine::Vec2 canvas = m_Canvas->Rect().Size();
  // From pixels to canvas units counted from the middle: a point three quarters across the screen
  // gives 0.75 - 0.5 = 0.25 of the canvas width.
  float expected = canvas.x * screen.x / static_cast<float>(engine::Screen::Width()) - canvas.x / 2;
  EXPECT_GT(expected, 50);
  EXPECT_NEAR(label.Object().LocalPosition().x, expected, 0.5f) << "moved right with the tower";
  EXPECT_TRUE(m_Player.IsVisible("\"Town Hall\""));

  m_Target->SetPosition({400, 0, 0});
  label.m_ClampToScreen = true;
  m_Player.RunFrames(1);
  canvas = m_Canvas->Rect().Size();
  // The clamp acts on the label's middle, so its right half may lie past the edge.
  EXPECT_NEAR(label.Object().LocalPosition().x, canvas.x / 2, 0.01f) << "held at the canvas's right edge";
}

// A HUD across the top of the canvas: an element over an object near there sits lower, its top at the HUD's
// edge, and one over an object lower down is left where it is.
TEST_F(FloatUITest, AnElementStaysUnderTheCanvasTopItIsToKeepClear) {
  FloatUI& label = MakeLabel();
  const engine::Vec2 canvas = m_Canvas->Rect().Size();
  const float clearance =
      10;  // the fixture's canvas is 100 units high: tops no higher than 40 over the middle
  // Half of the 100 units is 50, so tops end at 50 - 10 = 40. Over the origin the label's top is
  // at 15 + 20 = 35 and it stays; one that would reach higher is set with its top at 40 and its
  // middle at 20.
  label.m_TopClearance = clearance;
  struct Case {
    float worldY;
    bool lowered;
  };
  for (const Case c : {Case{7, true}, Case{0, false}, Case{-3, false}}) {
    m_Target->SetPosition({0, c.worldY, 0});
    m_Player.RunFrames(1);
    // This is the bare place of the object, before the lift and the clearance, which is why kLift
    // is added in the checks.
    const float natural =
        FloatUI::GetScreenPosition(m_Target->Position(), &m_Canvas->Rect(), m_Camera, false).y;
    const float top = label.Object().LocalPosition().y + 20;  // the label is 40 high, its pivot in the middle
    if (c.lowered) {
      EXPECT_GT(natural + FloatUI::kLift + 20, canvas.y / 2 - clearance) << "the object stands under the HUD";
      EXPECT_NEAR(top, canvas.y / 2 - clearance, 0.01f) << c.worldY;
    } else {
      EXPECT_NEAR(label.Object().LocalPosition().y, natural + FloatUI::kLift, 0.01f) << c.worldY;
    }
  }
}

// A column of cards at the top right keeps floating elements out: one whose object stands under a shown card
// moves left beside it; one lower down, where the column's second card is hidden, and one left of the
// column are left where they are.
TEST_F(FloatUITest, AnElementStandsBesideAPanelThatKeepsElementsOut) {
  FloatUI& label = MakeLabel();
  label.m_KeepClearOfPanels = true;
  label.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({20, 10});
  engine::SceneObject& column = m_Scene.Create("Column", &m_Canvas->Object());
  auto& columnRect = column.AddComponent<engine::RectTransform>();
  columnRect.SetAnchors({1, 1}, {1, 1});
  columnRect.SetPivot({1, 1});
  // The column is as high as the whole canvas. The second case lies within it and still is not
  // moved, so the shown cards decide and not the column's own rectangle.
  columnRect.SetSizeDelta({40, 100});
  column.AddComponent<FloatKeepOut>();
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& card = m_Scene.Create("Card", &column);
    auto& rect = card.AddComponent<engine::RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({40, 30});
    rect.SetAnchoredPosition({0, -40.0f * i});
    card.SetActive(i == 0);
  }
  const engine::Vec2 canvas = m_Canvas->Rect().Size();
  // The cards are 40 wide and flush with the canvas's right edge, and positions count from its
  // middle. The label is 20 wide, hence the 10 added to x in the checks.
  const float cardLeft = canvas.x / 2 - 40;
  struct Case {
    engine::Vec3 world;
    bool moved;
  };
  for (const Case c : {Case{{3, 4, 0}, true}, Case{{3, -1, 0}, false}, Case{{-3, 4, 0}, false}}) {
    m_Target->SetPosition(c.world);
    m_Player.RunFrames(1);
    const engine::Vec3 natural =
        FloatUI::GetScreenPosition(m_Target->Position(), &m_Canvas->Rect(), m_Camera, false);
    const float x = label.Object().LocalPosition().x;
    if (c.moved) {
      EXPECT_GT(natural.x + 10, cardLeft) << "the object stands under the card";
      EXPECT_NEAR(x + 10, cardLeft, 0.01f) << "its right edge at the card's left";
    } else {
      EXPECT_NEAR(x, natural.x, 0.01f) << c.world.x << ", " << c.world.y;
    }
  }
}

TEST_F(FloatUITest, ItShrinksWithTheDistanceOverAFifthOfASecond) {
  FloatUI& label = MakeLabel();
  label.m_ScaleWithDistance = true;
  m_Target->SetPosition({0, 0, 30});  // 50 from the camera
  m_Player.RunFrames(1);
  // m_ToScale is the size aimed at and is known after the first frame; the object's own scale
  // moves there over the following frames, hence the wait before it is read.
  EXPECT_NEAR(label.m_ToScale, 7.0f / 9.0f, 1e-4f);
  Run(0.3f);
  EXPECT_NEAR(label.Object().LocalScale().x, 7.0f / 9.0f, 1e-3f);
  m_Target->SetPosition({0, 0, 200});
  Run(0.5f);
  EXPECT_NEAR(label.Object().LocalScale().x, 0.5f, 1e-3f);
}

TEST_F(FloatUITest, ScaleDistancesInTheWrongOrderAreReported) {
  engine::LogCapture log;
  FloatUI& label = MakeLabel();
  // The label is largest when near, so m_MaxScaleDistance has to be the smaller of the two
  // distances; 200 turns the order round.
  label.m_MaxScaleDistance = 200;
  m_Player.RunFrames(1);
  EXPECT_EQ(
      log.Count(engine::LogLevel::eError, "m_MinScaleDistance should be greater than m_MaxScaleDistance."),
      1);
}

TEST_F(FloatUITest, TheBuildConfirmElementIsMadeOnceAndOthersEachTime) {
  m_Library.AddSource("BuildConfirmUI", kMarker);
  m_Library.AddSource("ArrowUI", kMarker);
  FloatUIManager& floats = FloatUIManager::instance();
  engine::SceneObject& other = m_Scene.Create("Mill");
  FloatUIHandlerBase* confirm = floats.AddPopupUI(FloatUIManager::eFloatUIType::BuildConfirm, m_Target);
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->Object().ActiveSelf()) << "hidden until shown";
  EXPECT_EQ(confirm->Object().Parent()->Name(), "FloatUIRoot");
  // The one stored element is given the new target instead of a second one being made.
  EXPECT_EQ(floats.AddPopupUI(FloatUIManager::eFloatUIType::BuildConfirm, &other), confirm);
  EXPECT_EQ(confirm->m_TargetTransform.Get(), &other);
  EXPECT_FALSE(confirm->m_WorldSpaceUI);

  FloatUIHandlerBase* arrow = floats.AddPopupUI(FloatUIManager::eFloatUIType::Arrow, m_Target);
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(floats.AddPopupUI(FloatUIManager::eFloatUIType::Arrow, m_Target), arrow);
  EXPECT_TRUE(arrow->m_WorldSpaceUI);
  arrow->ShowScreen();
  m_Target->SetPosition({1, 2, 3});
  m_Player.RunFrames(1);
  // The target's height of 2 plus 1 gives 3; x and z are taken over as they are.
  EXPECT_EQ(arrow->m_UITransform->Position(), (engine::Vec3{1, 3, 3})) << "a metre over its building";

  EXPECT_EQ(FloatUIManager::GetTemplateUIName(FloatUIManager::eFloatUIType::MonsterStat), "MonsterStatUI");
  EXPECT_EQ(FloatUIManager::GetTemplateUIName(static_cast<FloatUIManager::eFloatUIType>(13)), "");
  engine::Ref<FloatUIHandlerBase> stored(confirm);
  floats.Reset();
  m_Player.RunFrames(1);
  EXPECT_FALSE(stored) << "a reset destroys the stored element";
  EXPECT_NE(floats.AddPopupUI(FloatUIManager::eFloatUIType::BuildConfirm, m_Target), nullptr);
  // The manager outlives the test, so the element just made must not stay stored in it.
  floats.Reset();
}

TEST_F(FloatUITest, ACanvasWithOverlayIgnoresWorldSpace) {
  engine::SceneObject& object = m_Scene.Create("Hud");
  object.SetActive(false);
  object.AddComponent<engine::RectTransform>();
  auto& canvas = object.AddComponent<engine::Canvas>();
  object.AddComponent<engine::CanvasScaler>();
  auto& setup = object.AddComponent<TorvCanvas>();
  setup.m_WorldSpace = true;
  setup.m_Overlay = true;
  // In the library before the object is switched on, so that TorvCanvas finds the template for its
  // camera.
  m_Library.AddSource("UICam", R"xml(<Object with="Camera" m_Depth="10" m_ClearFlags="eDepth"/>)xml");
  object.SetActive(true);
  m_Player.RunFrames(1);
  EXPECT_EQ(canvas.RenderMode(), engine::CanvasMode::eOverlay);
  EXPECT_EQ(object.GetComponent<engine::CanvasScaler>()->ReferenceResolution(), (engine::Vec2{960, 640}));
  ASSERT_NE(TorvCanvas::UICam(), nullptr);
  EXPECT_TRUE(TorvCanvas::UICam()->Object().IsPersistent());
}

}  // namespace
}  // namespace uitest
