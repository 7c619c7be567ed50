/*
 * Checks small pieces of scene changing and resetting without the whole game: the black fade, the
 * release of unused resources, the transition's progress bar and the list of managers to reset.
 * The fade tests share a fixture that builds the fade from a template written inline, while the
 * others make a bare scene or a manager of their own. Time passes only through scene.Frame, so
 * each timing is a count of frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/modes/Bootstrap.h"
#include "app/scenes/LoadingFade.h"
#include "app/scenes/ResourceUnload.h"
#include "app/scenes/TransitionScreenUI.h"
#include "engine/graphics/Color.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameResetManager.h"
#include "foundation/Singletons.h"

namespace {

struct FadeFixture : ::testing::Test {
  FadeFixture() {
    // bind ties the child image to the component's FadeImage, which the fixture reads below. The
    // fade-in's 5 s are what the frame counts in the tests rest on.
    library.AddSource("Fade",
                      R"(<Object with="RectTransform Canvas LoadingFade" FADEOUT_TIME="1.5" FADEIN_TIME="5">
      <UIImage name="Cover" bind="FadeImage" with="RectTransform"/></Object>)");
    scene.SetTemplates(&library);
    fade = scene.Instantiate("Fade").GetComponent<LoadingFade>();
    image = fade->FadeImage.Get();
  }
  engine::Scene scene;
  engine::TemplateLibrary library;
  LoadingFade* fade = nullptr;
  engine::UIImage* image = nullptr;
};

TEST_F(FadeFixture, NothingShowsUntilAFadeStarts) {
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->Enabled());
  scene.Frame(engine::Player::kFrameSeconds);
  EXPECT_FALSE(image->Enabled());
}

TEST_F(FadeFixture, AnImmediateFadeOutIsBlackAtOnceAndEndsOnTheNextFrame) {
  int done = 0;
  // Even an immediate fade reports its end from the next frame and not from within this call, so
  // the caller's code after it runs before the callback.
  fade->FadeOut(true, false, [&] { ++done; });
  EXPECT_TRUE(image->Enabled());
  EXPECT_EQ(image->GetColor(), engine::Color::Black());
  scene.Frame(engine::Player::kFrameSeconds);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(image->Enabled());
  scene.Frame(engine::Player::kFrameSeconds);
  EXPECT_EQ(done, 1) << "the callback runs once";
}

TEST_F(FadeFixture, AFadeInClearsFromBlackOverItsTimeAndDestroysItselfWhenAsked) {
  // Taken before the fade starts, because the fade destroys its own object at the end and the
  // fixture's raw pointers then dangle.
  engine::Ref<engine::SceneObject> object(fade->Object());
  int done = 0;
  fade->FadeIn(false, true, [&] { ++done; });
  EXPECT_EQ(image->GetColor(), engine::Color::Black());
  for (int i = 0; i < 30; ++i)
    scene.Frame(engine::Player::kFrameSeconds);
  // 30 frames are 1 s of the 5 s, so the alpha has gone from 1 to 1 - 1/5 = 0.8.
  EXPECT_NEAR(image->GetColor().a, 0.8f, 0.01f) << "a fifth of the way after a second";
  EXPECT_EQ(done, 0);
  // The other 4 s take 120 frames; the loop stops early if the object goes sooner.
  for (int i = 0; i < 120 && object; ++i)
    scene.Frame(engine::Player::kFrameSeconds);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(object) << "an auto-destroying fade goes when it ends";
}

TEST(ResourceUnloadTest, OneReleaseAtATimeDoneOnTheNextFrame) {
  engine::Scene scene;
  auto& unload = scene.Create("Unload").AddComponent<ResourceUnload>();
  unload.ReleaseUnusedResource();
  EXPECT_EQ(unload.state, ResourceUnload::State::Progress);
  // A second request while the first is in progress must not keep the state from reaching Done.
  unload.ReleaseUnusedResource();
  scene.Frame(engine::Player::kFrameSeconds);
  scene.Frame(engine::Player::kFrameSeconds);
  EXPECT_EQ(unload.state, ResourceUnload::State::Done);
}

// The transition screen's bar on its own: the screen's start needs the whole client, so the bar is checked on
// a screen made without one.
TEST(TransitionBarTest, TheBarOnlyRisesOrGoesBackToZeroAndEndsTheTransitionAtOne) {
  engine::Scene scene;
  engine::SceneObject& holder = scene.Create("Holder");
  holder.SetActive(false);  // no start hooks: only the bar is under test
  auto& screen = holder.AddComponent<TransitionScreenUI>();
  auto& bar = scene.Create("Bar", &holder).AddComponent<engine::Slider>();
  screen.SldProgress = &bar;
  screen.SetProgress(0.5f);
  // A lower value is ignored, so the bar stays at 0.5. Zero is the exception and starts it over.
  screen.SetProgress(0.3f);
  EXPECT_FLOAT_EQ(screen.Progress(), 0.5f);
  screen.SetProgress(0);
  EXPECT_FLOAT_EQ(screen.Progress(), 0);
  // A full bar destroys the holder, and the screen and its bar with it. After the frame below,
  // only this Ref may still be asked.
  engine::Ref<engine::SceneObject> object(holder);
  screen.SetProgress(1);
  scene.Frame(engine::Player::kFrameSeconds);
  EXPECT_FALSE(object);
}

class CountingManager : public DataManagerBase {
 public:
  void Reset() override { ++resets; }
  int resets = 0;
};

TEST(GameResetManagerTest, AManagerIsListedOnceAndResetInOrder) {
  std::unique_ptr<CountingManager> owned(DataManagerBase::Make<CountingManager>());
  CountingManager* manager = owned.get();
  // Listing a manager that is already in the list must not add a second entry.
  GameResetManager::AddToClearList(manager);
  int listed = 0;
  // Other managers of the process may be in the list too, so this counts the entries for this one
  // instead of the list's length.
  for (DataManagerBase* entry : GameResetManager::ClearList())
    listed += entry == manager;
  EXPECT_EQ(listed, 1);
  GameResetManager::ClearData();
  // The counter is not cleared before ClearData, so it takes in each Reset since the manager was
  // made.
  EXPECT_EQ(manager->resets, 2);
  const size_t before = GameResetManager::ClearList().size();
  owned.reset();  // a manager that goes leaves the list
  EXPECT_EQ(GameResetManager::ClearList().size(), before - 1);
}

}  // namespace
