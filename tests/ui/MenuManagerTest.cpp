/*
 * Takes the screen registry through opening, delayed and forced closing, the back key, a scene
 * change and a reset, using small screens that count their set-ups and back requests. A screen
 * type is tied to a template path by TORV_SCREEN, and the fixture adds XML sources for the paths
 * that should resolve, so CreateMenu can go from type to path to instance. A pump component in the
 * scene turns presses of Escape into back requests, which reach enabled screens from the highest
 * priority down. The last test uses a separate plain registry and the templates in the content
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"
#include "ui/MenuManager.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

// A screen that counts its set-up and answers the back key as told.
class TestScreen : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override {
    ScreenHandlerUI5::Describe(fields);
    // The Close button in kHigh names its handler as text in m_OnClick, and this entry is what
    // ties that name to the method.
    fields.Action("OnClickClose", this, &TestScreen::OnClickClose);
  }
  void OnScreenInit() override { ++inits; }
  // The request is counted before the answer is decided, so a declined press shows in backs too.
  // With takesBack off, the base handler is not called and the screen stays open.
  bool HandleDeviceBack() override {
    ++backs;
    return takesBack && ScreenHandlerUI5::HandleDeviceBack();
  }
  void OnClickClose() { m_MenuManager->CloseMenu(this, false); }
  CloseAction GetCloseAction() override { return closeAction; }

  int inits = 0;
  int backs = 0;
  bool takesBack = true;
  CloseAction closeAction = CloseAction::Destroy;
};

// The registry looks screens up by type, so each role needs a class of its own even though it adds
// nothing.
class HighScreen : public TestScreen {};
class LowScreen : public TestScreen {};
class UnregisteredScreen : public TestScreen {};
class MissingScreen : public TestScreen {};
TORV_COMPONENT(TestScreen);
TORV_COMPONENT(HighScreen);
TORV_COMPONENT(LowScreen);
TORV_COMPONENT(UnregisteredScreen);
TORV_COMPONENT(MissingScreen);
// This path has no source in the library, while UnregisteredScreen has no path at all. The two
// fail at different steps and log different errors.
TORV_SCREEN(MissingScreen, "Common/Nowhere");
// The source is added as HighUI without the folder, so the last part of the path is enough to find
// it.
TORV_SCREEN(HighScreen, "Tests/HighUI");
TORV_SCREEN(LowScreen, "LowUI");

constexpr const char* kHigh = R"xml(
<Object with="RectTransform Canvas HighScreen" m_UIPriority="10" m_AnchorMin="0 0" m_AnchorMax="1 1">
  <UIImage name="Close" with="RectTransform Button" m_SizeDelta="120 44" m_OnClick="OnClickClose"/>
</Object>)xml";
// Priority 5 against the 10 of HighScreen puts this screen second in line for the back key.
constexpr const char* kLow = R"xml(
<Object with="RectTransform Canvas LowScreen" m_UIPriority="5" m_ShowScreenWhenCreated="true"/>)xml";
constexpr const char* kTown = R"xml(<Scene><Object name="Town"/></Scene>)xml";

class MenuManagerTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    m_Library.AddSource("HighUI", kHigh);
    m_Library.AddSource("LowUI", kLow);
    m_Library.AddSource("Town", kTown);
    engine::SceneObject& pump = m_Scene.Create("Pump");
    // Persistent, so that loading another scene does not remove the pump.
    pump.SetPersistent();
    m_Pump = &pump.AddComponent<BackKeyPump>();
  }
  BackKeyPump* m_Pump = nullptr;
};

TEST_F(MenuManagerTest, OpeningTwiceGivesOneInstanceSetUpOnce) {
  HighScreen* first = Registry().CreateMenu<HighScreen>(true);
  ASSERT_NE(first, nullptr);
  HighScreen* second = Registry().CreateMenu<HighScreen>(true);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(Registry().GetScreenNum(), 1);
  EXPECT_EQ(first->Object().Name(), "HighUI(Clone)");
  EXPECT_EQ(first->Object().Parent()->Name(), "UIRoot");
  EXPECT_EQ(first->m_MenuManager, &Registry());
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), first);
  EXPECT_EQ(Registry().FindMenu<LowScreen>(), nullptr);
  EXPECT_EQ(*Registry().TemplatePath(typeid(HighScreen)), "Tests/HighUI");
}

TEST_F(MenuManagerTest, ACreatedDisabledScreenOpensLaterAndShowsWhenItAsks) {
  LowScreen* low = Registry().CreateMenu<LowScreen>(false);
  ASSERT_NE(low, nullptr);
  EXPECT_FALSE(low->UIEnabled());
  EXPECT_FALSE(low->IsVisible());
  EXPECT_FALSE(Registry().IsMenuEnabled<LowScreen>());

  // The call that creates a screen also enables an existing one, so the disabled instance is
  // reused and not built again.
  EXPECT_EQ(Registry().CreateMenu<LowScreen>(true), low);
  EXPECT_TRUE(low->UIEnabled());
  EXPECT_TRUE(low->IsVisible()) << "m_ShowScreenWhenCreated shows it on opening";
  EXPECT_TRUE(Registry().IsMenuEnabled<LowScreen>());

  HighScreen* high = Registry().CreateMenu<HighScreen>(true);
  EXPECT_TRUE(high->UIEnabled());
  EXPECT_FALSE(high->IsVisible()) << "opened, but not shown without m_ShowScreenWhenCreated";
}

TEST_F(MenuManagerTest, ADelayedCloseRunsOnTimeAndReopeningCancelsIt) {
  Registry().CreateMenu<HighScreen>(true);
  Registry().CloseMenu<HighScreen>(2);
  // The checks at 1.9 s and 2.1 s lie on either side of the 2 s delay.
  Run(1.9f);
  ASSERT_NE(Registry().FindMenu<HighScreen>(), nullptr);
  Run(0.2f);
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), nullptr) << "closed and destroyed after 2 s";

  HighScreen* again = Registry().CreateMenu<HighScreen>(true);
  Registry().CloseMenu<HighScreen>(2);
  Run(1);
  EXPECT_EQ(Registry().CreateMenu<HighScreen>(true), again);
  // Four seconds after the close was asked for, the screen is still open, so reopening drops the
  // pending close and does not merely postpone it.
  Run(3);
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), again);
  EXPECT_TRUE(again->UIEnabled());
}

TEST_F(MenuManagerTest, AScreenThatKeepsItselfIsDisabledOnCloseAndComesBack) {
  HighScreen* high = Registry().CreateMenu<HighScreen>(true);
  high->closeAction = ScreenHandlerUIBase::CloseAction::Disable;
  // The tap runs OnClickClose, which asks the registry to close the screen. GetCloseAction answers
  // Disable, so the instance stays registered with its canvas off.
  m_Player.Tap("HighUI/Close");
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), high);
  EXPECT_FALSE(Registry().IsMenuEnabled<HighScreen>());
  EXPECT_FALSE(m_Player.IsVisible("HighUI/Close")) << "its canvas is off";

  EXPECT_EQ(Registry().CreateMenu<HighScreen>(true), high);
  EXPECT_EQ(high->inits, 1);
  EXPECT_TRUE(m_Player.IsVisible("HighUI/Close"));

  // m_DestroyOnClose cleared keeps it whatever the close action says; a forced close destroys it.
  high->closeAction = ScreenHandlerUIBase::CloseAction::Destroy;
  high->m_DestroyOnClose = false;
  Registry().CloseMenu<HighScreen>();
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), high);
  Registry().RemoveMenu<HighScreen>();
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), nullptr);
  EXPECT_EQ(Registry().GetScreenNum(), 0);
}

TEST_F(MenuManagerTest, AfterASceneChangeScreensAreBuiltAnewUnderANewRoot) {
  // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
  // scene change.
  engine::Ref<HighScreen> old(Registry().CreateMenu<HighScreen>(true));
  engine::Ref<engine::SceneObject> oldRoot(old->Object().Parent());
  m_Scene.LoadScene("Town");
  m_Player.RunFrames(1);
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), nullptr);

  HighScreen* fresh = Registry().CreateMenu<HighScreen>(true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_EQ(fresh->Object().Parent()->Name(), "UIRoot");
  EXPECT_TRUE(m_Player.IsVisible("UIRoot/HighUI/Close"));
}

TEST_F(MenuManagerTest, OnePressOfEscapeClosesOnlyTheHighestScreenThatTakesIt) {
  Registry().CreateMenu<HighScreen>(true);
  LowScreen* low = Registry().CreateMenu<LowScreen>(true);
  m_Player.PressKey(engine::Key::eEscape);
  // HighScreen, with priority 10, is asked first and takes the key, which ends the round. The
  // pump's taken goes up once for a press that some screen accepted.
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), nullptr);
  EXPECT_EQ(Registry().FindMenu<LowScreen>(), low);
  EXPECT_EQ(low->backs, 0) << "the lower screen was not asked";
  EXPECT_EQ(m_Pump->taken, 1);

  // A screen that declines passes the key on within the same frame.
  HighScreen* high = Registry().CreateMenu<HighScreen>(true);
  high->takesBack = false;
  m_Player.PressKey(engine::Key::eEscape);
  EXPECT_EQ(high->backs, 1);
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), high);
  // HighScreen declined, so the same press went on to LowScreen, which closed.
  EXPECT_EQ(Registry().FindMenu<LowScreen>(), nullptr);
  EXPECT_EQ(m_Pump->taken, 2);

  // Nobody takes it: nothing happens. A disabled screen is not asked.
  Registry().CreateMenu<LowScreen>(false);
  m_Player.PressKey(engine::Key::eEscape);
  EXPECT_EQ(high->backs, 2);
  // HighScreen is asked again and declines again, so the press is not counted as taken.
  EXPECT_EQ(m_Pump->taken, 2);
}

TEST_F(MenuManagerTest, HoldingTheBackKeyAsksOncePerPress) {
  Registry().CreateMenu<HighScreen>(true);
  LowScreen* low = Registry().CreateMenu<LowScreen>(true);
  // Key down and key up are fed separately, so that the key stays down across three frames.
  engine::Input::Feed(engine::input::KeyDown{engine::Key::eEscape});
  m_Player.RunFrames(3);
  engine::Input::Feed(engine::input::KeyUp{engine::Key::eEscape});
  m_Player.RunFrames(2);
  EXPECT_EQ(Registry().FindMenu<HighScreen>(), nullptr);
  EXPECT_EQ(low->backs, 0);
  EXPECT_EQ(Registry().FindMenu<LowScreen>(), low) << "a press held for three frames closes one screen";
  // A new press after the release closes LowScreen, so it was the held key, not the screen, that
  // kept it open before.
  m_Player.PressKey(engine::Key::eEscape);
  EXPECT_EQ(Registry().FindMenu<LowScreen>(), nullptr);
}

TEST_F(MenuManagerTest, ATypeWithoutTemplateGivesNoScreenAndSaysWhy) {
  engine::LogCapture log;
  EXPECT_EQ(Registry().CreateMenu<UnregisteredScreen>(true), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "No screen template is registered for"), 1);
  // The failed lookup does not end the call's reporting: instantiation then fails as well and logs
  // a line of its own.
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Cannot instantiate the template of screen"), 1);
  EXPECT_EQ(Registry().GetScreenNum(), 0);

  // Registered, but its template is missing: only the second line.
  EXPECT_EQ(Registry().CreateMenu<MissingScreen>(true), nullptr);
  // The capture keeps counting across both calls, so an unchanged 1 here and a 2 below mean that
  // this call logged only the second error.
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "No screen template is registered for"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Cannot instantiate the template of screen"), 2);
}

TEST_F(MenuManagerTest, AResetDestroysEveryScreenWithoutCloseHooks) {
  Registry().CreateMenu<HighScreen>(true);
  engine::Ref<LowScreen> low(Registry().CreateMenu<LowScreen>(true));
  Registry().Reset();
  EXPECT_EQ(Registry().GetScreenNum(), 0);
  m_Player.RunFrames(1);
  EXPECT_FALSE(low);
  // The reset removes the screens but leaves UIRoot itself in the scene, now empty.
  EXPECT_EQ(m_Scene.Find("UIRoot")->ChildCount(), 0);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(UiFixture, APlainRegistryOpensTheExampleScreenForTheBaseType) {
  // Reads templates from the content folder of the source tree, so this test depends on the real
  // example screen and not on XML written here.
  m_Library.AddContentFolders(testsupport::SourceDir() / "content");
  platform::InstallImageCodec();  // the theme's pictures are SVG
  // This registry is separate from the fixture's Registry() and is owned by the test, which
  // destroys it on return.
  std::unique_ptr<MenuManagerBase> plain(DataManagerBase::Make<MenuManagerBase>());
  ScreenHandlerUI5* example = plain->CreateMenu<ScreenHandlerUI5>(true);
  ASSERT_NE(example, nullptr);
  EXPECT_EQ(example->Object().Name(), "ExampleUI(Clone)");
  EXPECT_EQ(example->Object().Parent(), nullptr) << "the base places screens at the top of the scene";
  EXPECT_TRUE(example->IsVisible());
  EXPECT_TRUE(m_Player.IsVisible("\"Example\""));
  plain->CloseMenu<ScreenHandlerUI5>();
  EXPECT_EQ(plain->GetScreenNum(), 0);
  // TORV_SCREEN ties HighScreen to a path, but the plain base registry does not know it and
  // returns null.
  EXPECT_EQ(plain->CreateMenu<HighScreen>(true), nullptr) << "nothing else is known to it";
}

}  // namespace
}  // namespace uitest
