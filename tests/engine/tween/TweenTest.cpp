/*
 * Drives tweens through real scene frames and checks positions, scales, colours, callback order
 * and log counts against values worked out by hand. Most tests start tweens with the shortcut
 * functions on objects of the fixture's scene, step time with Frames, then read the objects back.
 * The scene advances its tweens within each frame, so a test sees results only after a frame has
 * run. GoogleTest builds a new fixture for each test, so no tween or object carries over. The last
 * tests need no scene: they evaluate easing functions and parse curves directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// The frame length unless a test passes another. Expected values follow from it: five frames are
// 0.5 s, so a linear one-second move over 10 units stands at 5.
constexpr float kStep = 0.1f;

// A component with a colour, like a sprite or a label.
class Tinted : public Component {
 public:
  Color GetColor() const { return m_Color; }
  void SetColor(Color color) { m_Color = color; }

 private:
  // Starts white, with an alpha of 1, which is why a fade to 0 reads 0.5 at half time.
  Color m_Color = Color::White();
};

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds = kStep) {
    for (int i = 0; i < count; ++i)
      scene.Frame(seconds);
  }
  Scene scene;
  // Must stay declared after scene: members are initialised in the order they are declared, and
  // this one is created by the scene.
  SceneObject& ship = scene.Create("Ship");
};

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensOnly) {
  SceneObject& banner = scene.Create("Banner");
  MoveTo(ship, {10, 0, 0}, 1)->SetEase(Ease::eLinear);
  MoveTo(banner, {10, 0, 0}, 1)->SetEase(Ease::eLinear).SetUnscaled();
  // Set before the first frame, so the scaled tween gets no time at all, while the unscaled one
  // covers 5 units in 0.5 s. Back at scale 1, two frames add 2 units to each, which shows that the
  // stopped time isn't made up.
  scene.GetTime().SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(ship.Position(), Vec3(0, 0, 0));
  EXPECT_EQ(banner.Position(), Vec3(5, 0, 0));
  scene.GetTime().SetTimeScale(1);
  Frames(2);
  EXPECT_EQ(ship.Position(), Vec3(2, 0, 0));
  EXPECT_EQ(banner.Position(), Vec3(7, 0, 0));
}

// Sinks its own boat from a tween callback, then goes on using itself.
class Sinker : public Component {
 public:
  bool immediate = false;
  std::string* log = nullptr;

  void Sail() {
    // Lasts 0.2 s, so the boat goes in the second frame of kStep, from inside its own tween's
    // completion callback.
    MoveTo(Object(), {1, 0, 0}, 0.2f)->OnComplete([this] { Sink(); });
  }
  void Sink() {
    if (immediate) {
      DestroyImmediate(Object());
    } else {
      Destroy(Object());
    }
    *log += "sunk " + Object().Name();  // the memory lives until the frame ends
  }
};

// A callback that destroys its own object runs on; other tweens of the object end without a word, and
// nothing reads freed memory (run under the sanitizers).
TEST_F(TweenTest, CallbackThatDestroysItsObjectRunsOn) {
  // The immediate and the deferred destruction must both let the callback finish; they differ only
  // in whether the boat's other tween still gets its update in that frame.
  for (bool immediate : {false, true}) {
    SceneObject& boat = scene.Create("Boat");
    Sinker& sinker = boat.AddComponent<Sinker>();
    sinker.immediate = immediate;
    std::string said;
    sinker.log = &said;
    // Turns false once the component is gone, so the test can ask about it without touching the
    // sinker itself.
    Ref<Sinker> ref(&sinker);
    sinker.Sail();
    int updates = 0;
    int completions = 0;
    // Made after the move, so it takes its turn after it in a frame. Its one second is far from
    // over when the boat sinks, so it must never complete.
    ScaleTo(boat, 3, 1)->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    LogCapture log;
    Frames(2);
    EXPECT_EQ(said, "sunk Boat");
    Frames(10);
    EXPECT_FALSE(ref) << immediate;
    // Both cases update in frame one. In frame two the move completes first: an immediate
    // destruction ends the scale tween before its turn, giving 1, while a deferred one leaves the
    // boat until the frame ends, giving 2.
    EXPECT_EQ(updates, immediate ? 1 : 2) << immediate;  // none after the boat went
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(log.Count(LogLevel::eWarning), 0);
    EXPECT_EQ(log.Count(LogLevel::eError), 0) << "the tween dies quietly with its target";
    EXPECT_EQ(scene.Tweens().Count(), 0);
  }
}

TEST_F(TweenTest, TweenOfAnyValueWithDelayAndCallbacksInOrder) {
  float value = 2;
  std::vector<std::string> calls;
  auto tween = TweenTo<float>([&] { return value; }, [&](float v) { value = v; }, 4, 0.4f);
  tween->SetEase(Ease::eLinear)
      .SetDelay(0.25f)
      .OnStart([&] { calls.push_back("start"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  value = 0;  // read when the tween begins, not when it is made
  // 0.2 s lies within the delay of 0.25 s, so neither the setter nor OnStart has had any effect
  // yet.
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_TRUE(calls.empty());
  // At 0.3 s the tween is 0.05 s past its delay: 0.05 / 0.4 of the way from 0 to 4 is 0.5. The
  // part of a frame left over from the delay counts.
  Frames(1);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  Frames(3);
  EXPECT_NEAR(value, 3.5f, 1e-5f);
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
  // At 0.7 s the end at 0.65 s is passed; the value stops at exactly 4, and the closing callbacks
  // run in one frame, in this order.
  Frames(1);
  EXPECT_FLOAT_EQ(value, 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  // The test's own pointer keeps the tween alive after its kill, so it can still be asked.
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstFrame) {
  int done = 0;
  // Even with a loop count of -1 a tween without length completes once, rather than looping on.
  MoveTo(ship, {3, 0, 0}, 0)->SetLoops(-1).OnComplete([&] { ++done; });
  Frames(1);
  EXPECT_EQ(ship.Position(), Vec3(3, 0, 0));
  Frames(3);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    LoopType type;
    std::vector<float> xs;  // after each 0.5 s
  };
  // At 1 s, where the first loop ends, a restart already shows the next loop's beginning, 0, and
  // not 10. A yoyo turns back from 10, and an incremental loop goes on from 10 to 20.
  const Case cases[] = {
      {LoopType::eRestart, {5, 0, 5, 10}},
      {LoopType::eYoyo, {5, 10, 5, 0}},
      {LoopType::eIncremental, {5, 10, 15, 20}},
  };
  for (const Case& c : cases) {
    SceneObject& buoy = scene.Create("Buoy");
    int steps = 0;
    MoveTo(buoy, {10, 0, 0}, 1)->SetEase(Ease::eLinear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    for (float x : c.xs) {
      Frames(5);
      EXPECT_NEAR(buoy.Position().x, x, 1e-3f) << static_cast<int>(c.type);
    }
    // The last loop counts as a step too, besides completing the tween.
    EXPECT_EQ(steps, 2);
    Frames(3);
    EXPECT_NEAR(buoy.Position().x, c.xs.back(), 1e-3f);
  }
}

TEST_F(TweenTest, BackwardsPlayRewindsAKeptTween) {
  int rewound = 0;
  auto tween = ScaleTo(ship, 2, 0.4f);
  // Without this the tween would be killed on completion, and there would be nothing left to play
  // backwards.
  tween->SetEase(Ease::eLinear).SetAutoKill(false).OnRewind([&] { ++rewound; });
  Frames(5);
  EXPECT_EQ(ship.LocalScale(), Vec3(2, 2, 2));
  EXPECT_TRUE(tween->IsComplete());
  tween->PlayBackwards();
  // One frame back is a quarter of 0.4 s, so the scale is 2 - 0.25 = 1.75. The 0.1 s by which the
  // five frames overran the end isn't counted.
  Frames(1);
  EXPECT_EQ(ship.LocalScale(), Vec3(1.75f, 1.75f, 1.75f));
  // Runs past the start: the scale stops at 1, the rewind is reported once, and the kept tween
  // stays active.
  Frames(4);
  EXPECT_EQ(ship.LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(rewound, 1);
  EXPECT_TRUE(tween->IsActive());
}

TEST_F(TweenTest, KillAndPauseByTargetAndTag) {
  SceneObject& crate = scene.Create("Crate");
  int completed = 0;
  MoveTo(ship, {10, 0, 0}, 1)->SetTag("sail").OnComplete([&] { ++completed; });
  MoveTo(crate, {10, 0, 0}, 1)->SetEase(Ease::eLinear);
  Frames(1);
  // Returns how many tweens it paused. The crate made 1 unit in the first frame and holds there
  // until PlayTweens.
  EXPECT_EQ(PauseTweens(crate), 1);
  Frames(3);
  EXPECT_NEAR(crate.Position().x, 1, 1e-4f);
  PlayTweens(crate);
  Frames(1);
  EXPECT_NEAR(crate.Position().x, 2, 1e-4f);

  // With true, the tween jumps to its end and its completion callback runs before it goes. The
  // KillTweens call below leaves the crate in mid-course instead.
  EXPECT_EQ(scene.Tweens().KillTag("sail", true), 1);
  EXPECT_EQ(ship.Position(), Vec3(10, 0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(KillTweens(crate), 1);
  Frames(2);
  EXPECT_NEAR(crate.Position().x, 2, 1e-4f);  // stays where it was
  EXPECT_EQ(scene.Tweens().Count(), 0);
}

TEST_F(TweenTest, SequenceAppendsJoinsInsertsAndCalls) {
  SceneObject& flag = scene.Create("Flag");
  std::vector<std::string> calls;
  auto sequence = MakeSequence();
  // The setters return a reference to the tween, so shared_from_this gives the pointer that the
  // sequence takes. The first move fills 0 to 0.4 s, the joined scale starts with it, the callback
  // sits at 0.4 s and the second move fills 0.4 to 0.8 s. Neither the joined nor the inserted
  // tween lengthens the whole.
  sequence->Append(MoveTo(ship, {1, 0, 0}, 0.4f)->SetEase(Ease::eLinear).shared_from_this())
      .Join(ScaleTo(ship, 2, 0.2f)->SetEase(Ease::eLinear).shared_from_this())
      .AppendCallback([&] { calls.push_back("halfway"); })
      .Append(MoveTo(ship, {1, 2, 0}, 0.4f)->SetEase(Ease::eLinear).shared_from_this())
      .Insert(0.1f, MoveTo(flag, {0, 0, 5}, 0.1f)->SetEase(Ease::eLinear).shared_from_this());
  sequence->OnComplete([&] { calls.push_back("done"); });
  EXPECT_FLOAT_EQ(sequence->Duration(), 0.8f);
  Frames(2);
  EXPECT_EQ(ship.Position(), Vec3(0.5f, 0, 0));
  EXPECT_EQ(ship.LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(flag.Position(), Vec3(0, 0, 5));
  EXPECT_TRUE(calls.empty());
  // Reaches 0.4 s, the end of the first move, where the callback is placed.
  Frames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"halfway"});
  Frames(2);
  EXPECT_EQ(ship.Position(), Vec3(1, 1, 0));
  Frames(3);
  EXPECT_EQ(ship.Position(), Vec3(1, 2, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"halfway", "done"}));
  EXPECT_EQ(scene.Tweens().Count(), 0);  // children ran inside, never on their own
}

TEST_F(TweenTest, ASequenceGoesOnQuietlyWhenAChildsTargetGoes) {
  LogCapture log;
  SceneObject& flag = scene.Create("Flag");
  int done = 0;
  auto sequence = MakeSequence();
  sequence->Append(MoveTo(flag, {1, 0, 0}, 0.2f)->shared_from_this())
      .Append(MoveTo(ship, {0, 0, 1}, 0.2f)->SetEase(Ease::eLinear).shared_from_this());
  sequence->OnComplete([&] { ++done; });
  Frames(1);
  // Goes halfway through the flag's move. The sequence must still play the ship's move and
  // complete.
  scene.DestroyImmediate(flag);
  Frames(5);
  EXPECT_EQ(ship.Position(), Vec3(0, 0, 1));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(log.Count(LogLevel::eError), 0);
}

TEST_F(TweenTest, SequencePlaysItsChildrensLoopsAndLoopsItself) {
  int calls = 0;
  auto sequence = MakeSequence();
  sequence
      ->Append(MoveTo(ship, {1, 0, 0}, 0.2f)
                   ->SetEase(Ease::eLinear)
                   .SetLoops(2, LoopType::eYoyo)
                   .shared_from_this())
      .AppendCallback([&] { ++calls; });
  sequence->SetLoops(2, LoopType::eRestart);
  // One round only: the child's two loops of 0.2 s count, the sequence's own loops don't.
  EXPECT_FLOAT_EQ(sequence->Duration(false), 0.4f);
  Frames(2);
  EXPECT_EQ(ship.Position(), Vec3(1, 0, 0));
  Frames(1);
  EXPECT_EQ(ship.Position(), Vec3(0.5f, 0, 0));
  // At 0.5 s the callback at 0.4 s has run once, and the second round is 0.1 s old.
  Frames(2);
  EXPECT_EQ(calls, 1);
  Frames(1);
  EXPECT_EQ(ship.Position(), Vec3(1, 0, 0));  // the second round began again from the start
  Frames(2);
  EXPECT_EQ(ship.Position(), Vec3(0, 0, 0));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, FadeAndColourOfAComponent) {
  Tinted& tint = ship.AddComponent<Tinted>();
  FadeTo(tint, 0, 0.2f)->SetEase(Ease::eLinear);
  Frames(1);
  EXPECT_FLOAT_EQ(tint.GetColor().a, 0.5f);
  Frames(1);
  ColorTo(tint, Color(1, 0, 0, 1), 0.2f)->SetEase(Ease::eLinear);
  Frames(2);
  EXPECT_EQ(tint.GetColor(), Color(1, 0, 0, 1));
  // Both tweens have finished and left, so there is none to kill.
  EXPECT_EQ(KillTweens(tint), 0);
}

TEST_F(TweenTest, ExceptionInACallbackIsLoggedAndOthersRunOn) {
  LogCapture log;
  int other = 0;
  MoveTo(ship, {1, 0, 0}, 0.1f)->OnComplete([] { throw std::runtime_error("sank"); });
  ScaleTo(ship, 2, 0.1f)->OnComplete([&] { ++other; });
  // Not every throw is a standard exception.
  FadeTo(ship.AddComponent<Tinted>(), 0, 0.1f)->OnUpdate([] { throw 7; });
  // The tweens last one frame, so each throwing callback runs once; the second frame must add no
  // more errors.
  Frames(2);
  EXPECT_EQ(log.Count(LogLevel::eError, "sank"), 1);
  EXPECT_EQ(log.Count(LogLevel::eError, "Exception in a tween's update callback"), 1);
  EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, PathsAtEvenSpeedFacingAlong) {
  auto tween = PathTo(ship, {{4, 0, 0}, {4, 0, 4}}, 4, {PathOptions::Kind::eStraight, true, true});
  // Here 4 is a speed, not a time: from the origin the path is 4 + 4 = 8 units long, so it takes 2
  // s. After 1.5 s the ship has gone 6 units, 2 of them past the corner.
  EXPECT_FLOAT_EQ(tween->Duration(), 2);
  Frames(5);
  EXPECT_EQ(ship.Position(), Vec3(2, 0, 0));
  EXPECT_EQ(ship.Forward(), Vec3(1, 0, 0));
  Frames(10);
  EXPECT_EQ(ship.Position(), Vec3(4, 0, 2));
  EXPECT_EQ(ship.Forward(), Vec3(0, 0, 1));

  SceneObject& gull = scene.Create("Gull");
  PathTo(gull, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 1);  // Catmull-Rom passes through its points
  Frames(11);
  EXPECT_EQ(gull.Position(), Vec3(3, 1, 0));

  // Yaw only: the gull turns to face a point above it without looking up.
  LookAtTween(gull, {3, 5, -1}, 0.2f, true);
  // The gull stands at (3, 1, 0) and the point at (3, 5, -1). Without the height, the direction is
  // (0, 0, -1).
  Frames(3);
  EXPECT_EQ(gull.Forward(), Vec3(0, 0, -1));
}

TEST_F(TweenTest, RenderStrideShowsEveryFewFramesAndEndsOnTime) {
  // Two boats on the same course (quarter-second frames, exact in binary), one shown only every third frame:
  // the same positions on the frames it is shown, its end in the same frame, and a stride of 1 again shows
  // every frame.
  constexpr float kQuarter = 0.25f;
  SceneObject& twin = scene.Create("Twin");
  int shipDone = 0;
  int twinDone = 0;
  MoveTo(ship, {8, 0, 0}, 2)->SetEase(Ease::eLinear).OnComplete([&] { ++shipDone; });
  TweenPtr strided = MoveTo(twin, {8, 0, 0}, 2);
  strided->SetEase(Ease::eLinear).SetRenderStride(3).OnComplete([&] { ++twinDone; });
  std::vector<float> shown;
  for (int frame = 1; frame <= 5; ++frame) {
    Frames(1, kQuarter);
    shown.push_back(twin.Position().x);
  }
  EXPECT_EQ(shown, (std::vector<float>{0, 0, 3, 3, 3})) << "shown at the third frame only";
  EXPECT_EQ(ship.Position(), Vec3(5, 0, 0));
  // The ship moves one unit a frame, so the sixth frame shows 6 at once, without waiting for a
  // multiple of the old stride. With a stride of 5 the seventh frame is then hidden and still
  // reads 6.
  strided->SetRenderStride(1);
  Frames(1, kQuarter);
  EXPECT_EQ(twin.Position(), Vec3(6, 0, 0));
  strided->SetRenderStride(5);
  Frames(1, kQuarter);
  EXPECT_EQ(twin.Position(), Vec3(6, 0, 0));
  EXPECT_EQ(twinDone, 0);
  Frames(1, kQuarter);
  EXPECT_EQ(shipDone, 1);
  EXPECT_EQ(twinDone, 1) << "completes in the same frame";
  EXPECT_EQ(twin.Position(), Vec3(8, 0, 0)) << "the end is always shown";

  // Where a loop ends is shown too.
  SceneObject& buoy = scene.Create("Buoy");
  // The stride is longer than the whole tween, so the frames seen to change are those where a loop
  // ends: 2 in the second frame, 0 in the fourth.
  MoveTo(buoy, {0, 2, 0}, 0.5f)->SetEase(Ease::eLinear).SetLoops(2, LoopType::eYoyo).SetRenderStride(100);
  Frames(1, kQuarter);
  EXPECT_EQ(buoy.Position(), Vec3(0, 0, 0));
  Frames(1, kQuarter);
  EXPECT_EQ(buoy.Position(), Vec3(0, 2, 0));
  Frames(2, kQuarter);
  EXPECT_EQ(buoy.Position(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, QuietStridedTweensMatchTheirEveryFrameTwins) {
  // Frames of uneven length, not exact in binary: a strided tween stepped quietly by the runner must show
  // the very same floats in the same frames as a strided twin that never goes quiet (an update callback
  // keeps it stepping itself), and end with the one shown every frame; asked or paused, it wakes at once.
  const std::vector<float> deltas = {1 / 30.0f, 0.021f, 1 / 60.0f, 0.0437f, 1 / 29.0f, 0.0051f, 1 / 30.0f};
  SceneObject& twin = scene.Create("Twin");
  SceneObject& stepped = scene.Create("Stepped");
  // The reference for the strided twin: same course, loops and stride, but its empty update
  // callback keeps it from going quiet.
  TweenPtr loud = MoveTo(stepped, {7, 0, 3}, 0.7f);
  loud->SetEase(Ease::eLinear).SetLoops(3, LoopType::eIncremental).SetRenderStride(8).OnUpdate([] {});
  SceneObject& gone = scene.Create("Gone");
  int shipDone = 0;
  int twinDone = 0;
  TweenPtr every = MoveTo(ship, {7, 0, 3}, 0.7f);
  every->SetEase(Ease::eLinear).SetLoops(3, LoopType::eIncremental).OnComplete([&] { ++shipDone; });
  TweenPtr strided = MoveTo(twin, {7, 0, 3}, 0.7f);
  strided->SetEase(Ease::eLinear).SetLoops(3, LoopType::eIncremental).SetRenderStride(8).OnComplete([&] {
    ++twinDone;
  });
  // Five seconds long, so that it is still running, and quiet, when its target is destroyed.
  TweenPtr orphan = MoveTo(gone, {1, 0, 0}, 5);
  orphan->SetRenderStride(8);
  int shownFrames = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1, deltas[frame % deltas.size()]);
    if (frame == 3) {
      // The twin's tween and the orphan; the one with the update callback isn't counted.
      EXPECT_EQ(scene.Tweens().QuietCount(), 2) << "both strided tweens step in the runner";
    }
    if (frame == 5) {
      EXPECT_EQ(strided->Elapsed(), every->Elapsed()) << "asked while quiet";
    }
    if (frame == 20) {
      scene.Destroy(gone);
      Frames(1, deltas[0]);
      Frames(1, deltas[0]);
      EXPECT_FALSE(orphan->IsActive()) << "its target went while it was quiet";
      EXPECT_EQ(scene.Tweens().Count(), 3);
      // All three are paused together, so the frames run meanwhile shift none of them against the
      // others.
      for (Tween* tween : {every.get(), strided.get(), loud.get()})
        tween->Pause();
      Frames(3);
      for (Tween* tween : {every.get(), strided.get(), loud.get()})
        tween->Play();
    }
    if (twin.Position() == ship.Position()) ++shownFrames;
    // An ASSERT ends the test at the first frame that differs, which names the frame where the two
    // part. Positions are compared exactly, not within a tolerance.
    ASSERT_EQ(twin.Position(), stepped.Position()) << "frame " << frame;
    ASSERT_EQ(strided->CompletedLoops(), every->CompletedLoops()) << "frame " << frame;
    ASSERT_EQ(twinDone, shipDone) << "frame " << frame;
  }
  EXPECT_EQ(shipDone, 1);
  EXPECT_EQ(twin.Position(), ship.Position());
  EXPECT_GE(shownFrames, 9) << "shown on its eighth frames, its loops' ends and its end";
  EXPECT_EQ(scene.Tweens().Count(), 0);
}

TEST_F(TweenTest, FinishedTweensLeaveTheOthersInTheirOrder) {
  // Hundreds of walkers, most finishing early and some killed while quiet: the rest go on in the order they
  // were made (their completions in that order), through the closing of the holes the finished leave.
  std::vector<int> finished;
  std::vector<TweenPtr> tweens;
  for (int i = 0; i < 300; ++i) {
    SceneObject& walker = scene.Create("Walker");
    TweenPtr tween = MoveTo(walker, {1, 0, 0}, i % 4 == 0 ? 3.0f : 0.3f);
    tween->SetEase(Ease::eLinear).SetRenderStride(8).OnComplete([&finished, i] { finished.push_back(i); });
    tweens.push_back(tween);
  }
  Frames(2);
  // Number 8 is one of the long tweens and is killed without completing, so it must be missing
  // from the finished list.
  tweens[8]->Kill();
  // Takes another long tween off its stride in mid-course; it must still finish in its place, the
  // last.
  tweens[296]->SetRenderStride(1);
  Frames(40);
  // The short tweens finish first, at 0.3 s, then the long ones at 3 s, each group by index. The
  // 42 frames cover 4.2 s.
  std::vector<int> expected;
  for (int i = 0; i < 300; ++i)
    if (i % 4 != 0) expected.push_back(i);
  for (int i = 0; i < 300; ++i)
    if (i % 4 == 0 && i != 8) expected.push_back(i);
  EXPECT_EQ(finished, expected);
  EXPECT_EQ(scene.Tweens().Count(), 0);
}

TEST_F(TweenTest, ShakeAndJumpEndWhereTheyShould) {
  ship.SetPosition({1, 2, 3});
  bool moved = false;
  auto shake = ShakePosition(ship, 0.5f, {1, 1, 1});
  shake->OnUpdate([&] { moved = moved || !(ship.Position() == Vec3(1, 2, 3)); });
  Frames(6);
  EXPECT_TRUE(moved);
  EXPECT_EQ(ship.Position(), Vec3(1, 2, 3));

  // Two hops in 0.4 s take 0.2 s each. After one frame the ship is at the top of the first, 2 + 2
  // = 4, and after two it is back at height 2.
  JumpTo(ship, {5, 2, 3}, 2, 2, 0.4f);
  Frames(1);
  EXPECT_NEAR(ship.Position().y, 4, 1e-4f);  // the top of the first hop
  Frames(1);
  EXPECT_NEAR(ship.Position().y, 2, 1e-4f);
  Frames(3);
  EXPECT_EQ(ship.Position(), Vec3(5, 2, 3));
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (const Ease ease : base::EnumValues<Ease>()) {
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5f) << base::EnumName(ease);
    // A punch comes back to where it began, so it is the one ease that ends at 0.
    EXPECT_NEAR(Evaluate(ease, 1), ease == Ease::ePunch ? 0 : 1, 1e-3f) << base::EnumName(ease);
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::eInQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::eOutQuad, 0.5f), 0.75f);
  // 4 * 0.25 cubed = 0.0625, from the first half of the curve.
  EXPECT_FLOAT_EQ(Evaluate(Ease::eInOutCubic, 0.25f), 0.0625f);
  EXPECT_LT(Evaluate(Ease::eInBack, 0.2f), 0);   // pulls back first
  EXPECT_GT(Evaluate(Ease::eOutBack, 0.8f), 1);  // overshoots
  // Pins the number, so a change that shifts it fails here.
  EXPECT_EQ(static_cast<int>(Ease::ePunch), 32);
}

TEST(EaseTest, CurvesFromText) {
  AnimationCurve curve;
  // Semicolons part the keys; a key begins with its time and value, and may carry two more
  // numbers.
  OpsOf<AnimationCurve>().parse(&curve, "0 0; 1 2; 2 2 0 0", FieldContext{});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
  // Outside its keys the curve holds the value of the nearest one: 0 before the first, 2 after the
  // last.
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(5), 2);
  // In turn: a key without a value, an empty key, times that run backwards, and text that isn't a
  // number.
  for (const char* bad : {"0", "0 0; ; 1 1", "1 0; 0 1", "a b"}) {
    EXPECT_ANY_THROW(OpsOf<AnimationCurve>().parse(&curve, bad, FieldContext{})) << bad;
  }
}

}  // namespace
}  // namespace engine
