/*
 * Drives coroutine tasks through whole scene frames and checks where each one resumes, ends or is
 * cut off. Runner's coroutines append a marker to steps as they pass each wait, so the vector a
 * test compares is a trace of how far its tasks got. StartTask runs a task up to its first wait at
 * once; after that Frames moves it on by calling Scene::Frame with a fixed step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The frame counts in the tests are worked out from this step: 30 frames make one second, 3 make
// 0.1 s.
constexpr float kFrame = 1.0f / 30.0f;

class Runner : public Component {
 public:
  std::vector<int> steps;
  // Assigned from StartTask's result, which comes back after the first step has already run.
  // StopsItself therefore reads it after its first wait, when the id is in place.
  TaskId self;

  Task Timed(float seconds, bool scaled) {
    steps.push_back(1);
    if (scaled) {
      co_await Seconds(seconds);
    } else {
      co_await UnscaledSeconds(seconds);
    }
    steps.push_back(2);
  }
  Task Frames() {
    steps.push_back(1);
    co_await NextFrame();
    steps.push_back(2);
    // This wait ends within the frame that ended NextFrame, so a single frame takes the trace from
    // 1 to 1, 2, 3.
    co_await EndOfFrame();
    steps.push_back(3);
  }
  Task Inner(int value) {
    co_await NextFrame();
    steps.push_back(value);
    if (value < 0) throw std::runtime_error("inner failed");
  }
  Task Outer() {
    co_await Inner(7);
    steps.push_back(8);
    try {
      // Inner records -1 before it throws, and the exception surfaces at this co_await, so the
      // trace shows -1 and then 9.
      co_await Inner(-1);
    } catch (const std::exception&) {
      steps.push_back(9);
    }
  }
  Task StopsItself() {
    co_await NextFrame();
    steps.push_back(1);
    StopTask(self);
    steps.push_back(2);  // runs on until the next wait
    co_await NextFrame();
    steps.push_back(3);
  }
  Task DestroysItsObject(bool immediate) {
    co_await NextFrame();
    if (immediate) {
      GetScene().DestroyImmediate(Object());
    } else {
      GetScene().Destroy(Object());
    }
    steps.push_back(Name().size() > 0 ? 1 : 0);  // the memory is still there
    co_await NextFrame();
    steps.push_back(2);
  }
  Task EveryFrameEnd(int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await EndOfFrame();
      // Records the frame number rather than i, so that two waits ending in one frame would show
      // up as a repeated number.
      steps.push_back(static_cast<int>(GetTime().FrameCount()));
    }
  }
  Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("task failed");
  }
};

class TaskTest : public ::testing::Test {
 protected:
  Runner& MakeRunner() { return scene.Create("runner").AddComponent<Runner>(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      scene.Frame(kFrame);
  }
  Scene scene;
};

TEST_F(TaskTest, FirstStepRunsInsideStart) {
  Runner& runner = MakeRunner();
  runner.StartTask(runner.Frames());
  EXPECT_EQ(runner.steps, (std::vector<int>{1}));
  Frames(1);
  EXPECT_EQ(runner.steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskTest, SecondsCountGameTimeAndStopAtTimeScaleZero) {
  Runner& scaled = MakeRunner();
  Runner& unscaled = MakeRunner();
  scaled.StartTask(scaled.Timed(1.0f, true));
  unscaled.StartTask(unscaled.Timed(1.0f, false));
  scene.GetTime().SetTimeScale(0);
  // 40 frames are 1.33 s of unscaled time, enough for the one-second wait, while the scaled clock
  // stands still.
  Frames(40);
  EXPECT_EQ(scaled.steps, (std::vector<int>{1}));
  EXPECT_EQ(unscaled.steps, (std::vector<int>{1, 2}));
  scene.GetTime().SetTimeScale(1);
  // 29 frames give 0.97 s, just short of the second. Had the 40 frozen frames counted, the task
  // would be done by now.
  Frames(29);
  EXPECT_EQ(scaled.steps, (std::vector<int>{1}));
  Frames(1);
  EXPECT_EQ(scaled.steps, (std::vector<int>{1, 2})) << "30 frames of 1/30 s make one second";
}

TEST_F(TaskTest, NestedTasksRunInsideAndPassExceptionsOut) {
  Runner& runner = MakeRunner();
  runner.StartTask(runner.Outer());
  Frames(3);
  EXPECT_EQ(runner.steps, (std::vector<int>{7, 8, -1, 9}));
  EXPECT_EQ(scene.Tasks().Count(), 0);
}

TEST_F(TaskTest, StopFromInsideEndsAtTheNextWait) {
  Runner& runner = MakeRunner();
  runner.self = runner.StartTask(runner.StopsItself());
  EXPECT_TRUE(runner.IsRunning(runner.self));
  Frames(3);
  EXPECT_EQ(runner.steps, (std::vector<int>{1, 2}));
  EXPECT_FALSE(runner.IsRunning(runner.self));
}

TEST_F(TaskTest, TasksOutliveDisablingButNotDeactivation) {
  Runner& runner = MakeRunner();
  TaskId id = runner.StartTask(runner.Timed(0.5f, true));
  runner.SetEnabled(false);
  // 20 frames are 0.67 s, past the 0.5 s wait, so a disabled component's task still reaches its
  // end.
  Frames(20);
  EXPECT_EQ(runner.steps, (std::vector<int>{1, 2}));
  runner.steps.clear();
  runner.SetEnabled(true);
  id = runner.StartTask(runner.Timed(0.5f, true));
  // Deactivating the object ends the task at once. Activating it again does not revive the task,
  // so the trace stays at 1.
  runner.Object().SetActive(false);
  EXPECT_FALSE(runner.IsRunning(id));
  runner.Object().SetActive(true);
  Frames(20);
  EXPECT_EQ(runner.steps, (std::vector<int>{1}));
}

TEST_F(TaskTest, TaskThatDestroysItsOwnObjectEndsCleanly) {
  // Covers both the deferred and the immediate destroy, each called from inside the running task.
  for (bool immediate : {false, true}) {
    Runner& runner = MakeRunner();
    Ref<Runner> ref(runner);
    runner.StartTask(runner.DestroysItsObject(immediate));
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.Tasks().Count(), 0);
  }
}

TEST_F(TaskTest, ExceptionEndsOnlyThatTaskAndIsLogged) {
  LogCapture log;
  Runner& runner = MakeRunner();
  runner.StartTask(runner.Throws());
  // Started after the throwing task and due in about 3 frames, so it is still waiting when the
  // other one fails.
  runner.StartTask(runner.Timed(0.1f, true));
  Frames(5);
  EXPECT_EQ(log.Count(LogLevel::eError, "task failed"), 1);
  EXPECT_EQ(runner.steps, (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, EndOfFrameWaitsOnceAFrame) {
  Runner& runner = MakeRunner();
  runner.StartTask(runner.EveryFrameEnd(3));
  Frames(5);
  EXPECT_EQ(runner.steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskTest, StopAllEndsEveryTaskOfTheComponent) {
  Runner& runner = MakeRunner();
  Runner& other = MakeRunner();
  runner.StartTask(runner.Frames());
  runner.StartTask(runner.Timed(1, true));
  other.StartTask(other.Timed(0.1f, true));
  // Both of runner's tasks have run their first step and stop there, hence 1, 1. The task of other
  // lives in the same scene and must go on.
  runner.StopAllTasks();
  Frames(10);
  EXPECT_EQ(runner.steps, (std::vector<int>{1, 1}));
  EXPECT_EQ(other.steps, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine
