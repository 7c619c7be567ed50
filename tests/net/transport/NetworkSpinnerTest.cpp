/*
 * Checks the alpha of a ring of eight bars frame by frame, and that its clock stands still while
 * its panel is hidden. Each test builds the spinner in a scene of its own, runs whole frames and
 * derives the expected picture from the elapsed time the spinner reports.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "net/transport/NetworkSpinner.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class Spinner : public ::testing::Test {
 protected:
  NetworkSpinner& Make(bool withPanel) {
    engine::SceneObject& object = scene.Create("Spinner");
    object.SetActive(false);  // bars first: the spinner counts them when it is created
    object.AddComponent<engine::RectTransform>();
    if (withPanel) {
      object.AddComponent<engine::CanvasGroup>();
      panel = &object.AddComponent<CanvasGroupRevealer>();
    }
    auto& spinner = object.AddComponent<NetworkSpinner>();
    for (int i = 0; i < 8; ++i) {
      engine::SceneObject& bar = scene.Create("Bar" + std::to_string(i), &object);
      bar.AddComponent<engine::RectTransform>();
      spinner.bars.emplace_back(&bar.AddComponent<engine::UIImage>());
    }
    object.SetActive(true);
    return spinner;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      scene.Frame(kFrame);
  }
  static float Alpha(const NetworkSpinner& spinner, int bar) {
    return spinner.bars.at(size_t(bar))->GetColor().a;
  }

  engine::Scene scene;
  CanvasGroupRevealer* panel = nullptr;
};

TEST_F(Spinner, TheLitBarStepsRoundTheRingAndEarlierBarsFade) {
  NetworkSpinner& spinner = Make(false);
  EXPECT_FLOAT_EQ(spinner.TimePerBar(), 1.0f / 9.0f);  // eight bars: one turn in 8/9 s
  // The counts add up, so the ring is looked at after 1, 8, 21, 41 and 72 frames.
  for (int frames : {1, 7, 13, 20, 31}) {
    Run(frames);
    float t = spinner.TimeElapsed();
    int steps = int(std::trunc(t / spinner.TimePerBar()));
    int lit = steps % 8;
    int visible = 0;
    for (int k = 0; k < 8; ++k) {
      // Walks back from the lit bar; the added 8 keeps the index from going negative: lit 0 and k
      // 1 give bar 7.
      int bar = ((lit - k) % 8 + 8) % 8;
      // A bar fades out within 0.5 s of being lit. At 0.7 s six steps are done: bar 6 has 0.93,
      // bar 5 has 0.71 and bar 2 has 0.04.
      float expected = 1.0f - (t - float(steps - k) * spinner.TimePerBar()) * 2.0f;
      EXPECT_NEAR(Alpha(spinner, bar), std::max(0.0f, expected), 1e-4f) << "bar " << bar << " at " << t;
      visible += Alpha(spinner, bar) > 0 ? 1 : 0;
    }
    // 0.5 s spans 4.5 steps, hence four or five visible bars.
    EXPECT_GE(visible, 4);
    EXPECT_LE(visible, 5);
  }
}

TEST_F(Spinner, AHiddenPanelStopsTheClockUntilItShowsAgain) {
  NetworkSpinner& spinner = Make(true);
  panel->ShowPanel(true);
  Run(10);
  float shown = spinner.TimeElapsed();
  EXPECT_GT(shown, 0.2f);
  panel->HidePanel(true);
  Run(1);
  // Read one frame after hiding, so that the hiding has taken effect before the clock is compared.
  float hidden = spinner.TimeElapsed();
  Run(20);
  EXPECT_FLOAT_EQ(spinner.TimeElapsed(), hidden);
  panel->ShowPanel(true);
  Run(3);
  EXPECT_NEAR(spinner.TimeElapsed(), hidden + 3 * kFrame, 1e-4f);
}

}  // namespace
