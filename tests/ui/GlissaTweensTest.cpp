/*
 * Plays each tween component on a fresh object, steps the fixture's clock partway or past the
 * duration and reads back the animated value. The component to be animated is added to the tween's
 * object before Play, or the transform itself is used. Completion callbacks append a word to one
 * shared string, so comparing it shows which callbacks ran, how often and in what order. Run times
 * are a little longer than the durations, so that a completion falls inside the run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "ui/GlissaTweens.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

class GlissaTweensTest : public UiFixture {
 protected:
  // Returns the tween configured but not played, so the caller can still add the target component
  // or set flags first.
  template <class T>
  T& Make(float seconds, engine::Vec3 from, engine::Vec3 to) {
    engine::SceneObject& object = m_Scene.Create("Tweened");
    auto& tween = object.AddComponent<T>();
    tween.m_time = seconds;
    tween.From = from;
    tween.To = to;
    return tween;
  }
  // The callback stores the pointer, not a copy of the text, so word must outlive the tween.
  // String literals do.
  std::function<void()> Note(const char* word) {
    return [this, word] { calls += word; };
  }
  std::string calls;
};

TEST_F(GlissaTweensTest, AlphaFadesTheGroupBeforeTheImageAndALabelStartsAtAWholeAlpha) {
  auto& both = Make<GlissaAlpha>(0.5f, {0.2f, 0, 0}, {1, 0, 0});
  auto& group = both.Object().AddComponent<engine::CanvasGroup>();
  auto& image = both.Object().AddComponent<engine::UIImage>();
  both.Play(Note("done;"));
  EXPECT_FLOAT_EQ(group.Alpha(), 0.2f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_FLOAT_EQ(image.GetColor().a, 1) << "only the group is faded";
  EXPECT_TRUE(both.IsFinished());
  EXPECT_EQ(calls, "done;");

  // For a label the fraction of the start is dropped: 0.5 starts at 0 and 1.0 at 1. The end value
  // of 0.5 is still reached exactly.
  for (auto [from, start] : {std::pair{0.5f, 0.0f}, std::pair{1.0f, 1.0f}}) {
    auto& text = Make<GlissaAlpha>(1, {from, 0, 0}, {0.5f, 0, 0});
    auto& label = text.Object().AddComponent<engine::Label>();
    text.Play();
    EXPECT_FLOAT_EQ(label.GetColor().a, start) << "from " << from;
    Run(1.1f);
    EXPECT_FLOAT_EQ(label.GetColor().a, 0.5f);
  }
}

TEST_F(GlissaTweensTest, APlayWhileRunningKeepsTheFirstCallbackAndStopCanComplete) {
  auto& move = Make<GlissaPosition>(1, {0, 0, 0}, {100, 0, 0});
  move.Play(Note("A;"));
  Run(0.5f);
  move.Play(Note("B;"));
  // The second play starts at 0.5 s and would end at 1.5 s. Running to 1.7 s covers both.
  Run(1.2f);
  // The first tween runs on and completes too: both completions call A.
  EXPECT_NE(calls.find("A;"), std::string::npos);
  EXPECT_EQ(calls.find("B;"), std::string::npos);
  EXPECT_EQ(move.Object().LocalPosition(), (engine::Vec3{100, 0, 0}));

  calls.clear();
  auto& fade = Make<GlissaAlpha>(2, {0, 0, 0}, {1, 0, 0});
  auto& group = fade.Object().AddComponent<engine::CanvasGroup>();
  fade.Play(Note("stopped;"));
  Run(0.5f);
  EXPECT_FALSE(fade.IsFinished());
  fade.Stop(true);
  EXPECT_TRUE(fade.IsFinished());
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  // Runs past the original 2 s, so the single word shows that the stopped tween does not complete
  // a second time.
  Run(3);
  EXPECT_EQ(calls, "stopped;");
}

TEST_F(GlissaTweensTest, PositionMovesTheRectangleWorldOrLocalPosition) {
  auto& anchored = Make<GlissaPosition>(0.5f, {0, 50, 0}, {0, 0, 0});
  auto& rect = anchored.Object().AddComponent<engine::RectTransform>();
  anchored.Play();
  EXPECT_EQ(rect.AnchoredPosition(), (engine::Vec2{0, 50}));
  Run(0.6f);
  EXPECT_EQ(rect.AnchoredPosition(), (engine::Vec2{0, 0}));

  engine::SceneObject& parent = m_Scene.Create("Parent");
  parent.SetPosition({10, 0, 0});
  auto& world = Make<GlissaPosition>(0.5f, {0, 0, 0}, {0, 0, 40});
  world.Object().SetParent(&parent, false);
  // The parent stands at x = 10, so a local move would end at world {10, 0, 40} instead of {0, 0,
  // 40}.
  world.bLocalPos = false;
  world.Play();
  Run(0.6f);
  EXPECT_EQ(world.Object().Position(), (engine::Vec3{0, 0, 40}));
}

TEST_F(GlissaTweensTest, ScaleKeptAfterCompletionPlaysBackToItsStart) {
  auto& scale = Make<GlissaScale>(0.5f, {1, 1, 1}, {2, 2, 2});
  // The false keeps the finished tween, which PlayBackwards then runs from 2 to 1.
  scale.Play(Note("grown;"), false);
  Run(0.6f);
  EXPECT_EQ(scale.Object().LocalScale(), (engine::Vec3{2, 2, 2}));
  scale.PlayBackwards(Note("back;"));
  Run(0.6f);
  EXPECT_EQ(scale.Object().LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(calls, "grown;back;");

  // With a curve the tween starts from the scale the object has.
  auto& curved = Make<GlissaScale>(1, {5, 5, 5}, {2, 2, 2});
  curved.bUseAnimCurve = true;
  curved.m_AnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  curved.Object().SetLocalScale({3, 3, 3});
  curved.Play();
  Run(0.5f);
  // Halfway from the object's 3 to 2 is 2.5. Starting from From, which is 5, would give 3.5. The
  // tolerance allows for frame steps.
  EXPECT_NEAR(curved.Object().LocalScale().x, 2.5f, 0.05f);
}

TEST_F(GlissaTweensTest, EnableDoPlaysOnEveryActivationAndScaleResetsWhenSwitchedOff) {
  auto& scale = Make<GlissaScale>(0.5f, {0.5f, 0.5f, 0.5f}, {1, 1, 1});
  scale.bEnableDo = true;
  scale.Object().SetActive(false);
  scale.Object().SetActive(true);
  Run(0.6f);
  EXPECT_EQ(scale.Object().LocalScale(), (engine::Vec3{1, 1, 1}));
  scale.Object().SetActive(false);
  EXPECT_EQ(scale.Object().LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));

  auto& turn = Make<GlissaRotation>(0.5f, {0, 0, 0}, {0, 0, 90});
  // Set before the next frame, the flag starts the turn without a Play call.
  turn.bStartDo = true;
  Run(0.6f);
  EXPECT_EQ(turn.Object().EulerAngles(), (engine::Vec3{0, 0, 90}));
  EXPECT_TRUE(turn.IsFinished()) << "the turn keeps a tween of its own";
}

TEST_F(GlissaTweensTest, AValueRunsInTheCallersRecordAndCountsAFontSize) {
  auto& value = Make<GlissaValue>(1, {}, {});
  auto data = std::make_shared<TweenVlaueData>(TweenVlaueData{0, 100});
  int updates = 0;
  float seen = -1;
  value.Play(data, Note("counted;"), [&] {
    ++updates;
    // The running value is written into From of the shared record, so the start of 0 is
    // overwritten on the way to 100.
    seen = data->From;
  });
  Run(0.5f);
  EXPECT_GT(seen, 0);
  EXPECT_LT(seen, 100);
  Run(0.6f);
  EXPECT_FLOAT_EQ(data->From, 100);
  EXPECT_EQ(value.GetTweenValueData(), data);
  EXPECT_GT(updates, 10);
  EXPECT_EQ(calls, "counted;");

  auto& font = Make<GlissaValueFontSize>(0.5f, {12, 0, 0}, {30.6f, 0, 0});
  auto& label = font.Object().AddComponent<engine::Label>();
  font.Play();
  Run(0.6f);
  // The fraction is dropped, not rounded: 30.6 gives 30, where rounding would give 31.
  EXPECT_FLOAT_EQ(label.FontSize(), 30);
  m_Player.PressKey(engine::Key::eT);
  EXPECT_LT(label.FontSize(), 30) << "T plays it again from the start";
}

}  // namespace
}  // namespace uitest
