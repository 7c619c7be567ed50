#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/GlissaTweens.h"
#include "ui/ScreenHandlerUIBase.h"
#include "ui/ScreenWrapper.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

// A screen that writes down its hooks and can be told its disable mode.
class HookScreen : public ScreenHandlerUI5 {
 public:
  DisableMode GetDisableMode() override { return mode; }
  void OnScreenShow() override { hooks += "show;"; }
  void OnScreenHide() override { hooks += "hide;"; }
  void OnMainPanelOpenStart(CanvasGroupRevealer&) override { hooks += "openStart;"; }
  void OnMainPanelOpen(CanvasGroupRevealer&) override { hooks += "open;"; }
  void OnMainPanelCloseStart(CanvasGroupRevealer&) override { hooks += "closeStart;"; }
  void OnMainPanelClose(CanvasGroupRevealer&) override { hooks += "close;"; }
  void OnUpdate() override { ++updates; }

  DisableMode mode = DisableMode::SetCanvasEnable;
  std::string hooks;
  int updates = 0;
};
TORV_COMPONENT(HookScreen);

class ScreenHandlerTest : public UiFixture {
 protected:
  HookScreen& MakeScreen() {
    engine::SceneObject& object = m_Scene.Create("Screen");
    object.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    object.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = m_Scene.Create("Panel", &object);
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    panel.AddComponent<engine::UIImage>();
    return object.AddComponent<HookScreen>();
  }
};

TEST_F(ScreenHandlerTest, AHiddenScreenStaysEnabledUntilItsDelayedDisableUnlessShownAgain) {
  HookScreen& screen = MakeScreen();
  screen.ShowScreen(false);
  screen.HideScreen(false);
  EXPECT_FALSE(screen.IsVisible());
  Run(0.5f);
  EXPECT_TRUE(screen.UIEnabled()) << "enabled until the 0.75 s are up";
  screen.ShowScreen(false);
  Run(1);
  EXPECT_TRUE(screen.UIEnabled()) << "showing again cancels the pending disable";

  screen.HideScreen(false);
  Run(0.7f);
  EXPECT_TRUE(screen.UIEnabled());
  Run(0.1f);
  EXPECT_FALSE(screen.UIEnabled());
  EXPECT_FALSE(screen.Object().GetComponent<engine::Canvas>()->Enabled()) << "disabled by its canvases";
  EXPECT_EQ(screen.hooks, "show;hide;show;hide;");
}

TEST_F(ScreenHandlerTest, EachDisableModeSwitchesTheScreenItsOwnWay) {
  HookScreen& screen = MakeScreen();
  engine::SceneObject& object = screen.Object();
  auto& image = *object.Find("Panel")->GetComponent<engine::UIImage>();

  screen.mode = ScreenHandlerUIBase::DisableMode::SetScale;
  object.SetLocalScale({2, 2, 2});
  screen.SetEnableDisable(false);
  EXPECT_EQ(object.LocalScale(), (engine::Vec3{1, 0, 1}));
  EXPECT_FALSE(screen.Enabled());
  EXPECT_TRUE(image.Enabled()) << "the toolkit's own graphics are left alone";
  EXPECT_TRUE(object.GetComponent<engine::Canvas>()->Enabled());
  int updates = screen.updates;
  Run(0.1f);
  EXPECT_EQ(screen.updates, updates) << "a disabled screen takes no frame steps";
  screen.SetEnableDisable(true);
  EXPECT_EQ(object.LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_TRUE(screen.UIEnabled());

  screen.mode = ScreenHandlerUIBase::DisableMode::SetActive;
  screen.SetEnableDisable(false);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_TRUE(screen.Enabled());
  screen.SetEnableDisable(true);
  EXPECT_TRUE(object.ActiveSelf());

  // No change, no effect: even an object switched off by other means stays off.
  object.SetActive(false);
  screen.SetEnableDisable(true);
  EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(ScreenHandlerTest, TheMainPanelShowsHidesAndReachesTheHooks) {
  HookScreen& screen = MakeScreen();
  engine::SceneObject& panel = *screen.Object().Find("Panel");
  panel.AddComponent<engine::CanvasGroup>();
  auto& revealer = panel.AddComponent<CanvasGroupRevealer>();
  screen.SetPrimaryRevealer(&revealer);
  screen.ShowScreen(false);
  EXPECT_EQ(screen.hooks, "closeStart;openStart;show;") << "the panel hides itself first at its set-up";
  Run(0.6f);
  EXPECT_TRUE(revealer.IsFullyShown());
  EXPECT_EQ(screen.hooks, "closeStart;openStart;show;open;");
  screen.HideScreen(false);
  EXPECT_TRUE(screen.IsHidden());
  Run(0.6f);
  EXPECT_EQ(screen.hooks, "closeStart;openStart;show;open;closeStart;hide;close;");
}

TEST_F(ScreenHandlerTest, DefaultTweensFadeAndGrowInThenSwitchTheScreenOffWhenHidden) {
  HookScreen& screen = MakeScreen();
  screen.SetVisible(true);
  auto* alpha = screen.Object().GetComponent<GlissaAlpha>();
  auto* scale = screen.Object().GetComponent<GlissaScale>();
  auto* group = screen.Object().GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(alpha && scale && group) << "made on first use, with a canvas group to fade";
  EXPECT_EQ(screen.m_GlissaExtensionBaseList.size(), 2u);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(screen.CheckTweenFinished());
  Run(0.2f);
  EXPECT_GT(group->Alpha(), 0);
  EXPECT_LT(group->Alpha(), 1);
  Run(0.2f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_EQ(screen.Object().LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_TRUE(screen.CheckTweenFinished());

  // A second show replays the tweens although the screen is already visible.
  screen.SetVisible(true);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  Run(0.4f);

  screen.SetVisible(false);
  EXPECT_TRUE(screen.Object().ActiveSelf());
  Run(0.4f);
  EXPECT_FALSE(screen.Object().ActiveSelf()) << "the hide tween switches off a screen that stayed hidden";
}

TEST_F(ScreenHandlerTest, WithoutTweensSetVisibleSwitchesTheScreenAtOnce) {
  HookScreen& screen = MakeScreen();
  screen.UseDefultAlphaTween = false;
  screen.UseDefultSceleTween = false;
  screen.SetVisible(true);
  EXPECT_TRUE(screen.UIEnabled());
  screen.SetVisible(false);
  EXPECT_FALSE(screen.UIEnabled());
  EXPECT_EQ(screen.Object().GetComponent<GlissaAlpha>(), nullptr);
}

TEST_F(ScreenHandlerTest, ShowingSwitchesTheSceneCamerasOffAndClosingOn) {
  HookScreen& screen = MakeScreen();
  auto& camera = m_Scene.Create("SceneCam").AddComponent<engine::Camera>();
  screen.m_DisableSceneCamOnShow = true;
  screen.m_SceneCam.emplace_back(&camera);
  screen.ShowScreen(true);
  EXPECT_FALSE(camera.Enabled());
  screen.HideScreen(true);
  EXPECT_TRUE(camera.Enabled());
  screen.ShowScreen(true);
  screen.DoScreenClose(true);
  EXPECT_TRUE(camera.Enabled());
}

TEST(ScreenWrapperTest, AnOverrideReplacesTheDeviceSize) {
  engine::Screen::SetWindowPixels(1280, 720);
  engine::Screen::SetResolution(1280, 720, false);
  EXPECT_EQ(ScreenWrapper::width(), 1280);
  ScreenWrapper::overrideResolution(960, 540);
  EXPECT_EQ(ScreenWrapper::width(), 960);
  EXPECT_EQ(ScreenWrapper::height(), 540);
  ScreenWrapper::overrideWidth = 0;
  EXPECT_EQ(ScreenWrapper::width(), engine::Screen::Width());
}

}  // namespace
}  // namespace uitest
