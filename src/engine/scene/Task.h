#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Time;

namespace detail {
struct TaskRecord;
}

// A coroutine owned by a component, started with Component::StartTask. Its first step runs inside the start
// call; it then waits with `co_await Seconds(2)`, `UnscaledSeconds`, `NextFrame()` or `EndOfFrame()`, or runs
// another task to its end with `co_await OtherTask()`. It goes on while its component is disabled and ends
// when the component's object is deactivated or destroyed. An exception out of it is logged and ends it.
//
// A task takes its parameters by value and is never a capturing lambda: the frame outlives the caller.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  // A task that was never started or awaited is dropped unrun.
  ~Task();

  // Awaiting a task runs it inside the awaiting one; its exception comes out of the co_await.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume();

 private:
  friend class TaskScheduler;
  explicit Task(Handle handle) : m_Handle(handle) {}
  Handle m_Handle;
};

struct Task::promise_type {
  detail::TaskRecord* record = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;

  Task get_return_object() { return Task(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
};

// Identifies a started task for StopTask. Zero is no task.
struct TaskId {
  uint64_t value = 0;
  bool operator==(const TaskId&) const = default;
};

namespace detail {

enum class TaskWait : uint8_t { eNone, eSeconds, eUnscaledSeconds, eNextFrame, eEndOfFrame };

struct WaitAwaiter {
  TaskWait kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace detail

// Waits this many seconds of game time (stopped while the time scale is 0); always at least until the next
// frame.
inline detail::WaitAwaiter Seconds(float seconds) {
  return {detail::TaskWait::eSeconds, seconds};
}
// Waits this many seconds of real time.
inline detail::WaitAwaiter UnscaledSeconds(float seconds) {
  return {detail::TaskWait::eUnscaledSeconds, seconds};
}
// Waits until the next frame's task step, after the components' OnFrame.
inline detail::WaitAwaiter NextFrame() {
  return {detail::TaskWait::eNextFrame, 0};
}
// Waits until the end of this frame, after OnLateFrame and before destruction.
inline detail::WaitAwaiter EndOfFrame() {
  return {detail::TaskWait::eEndOfFrame, 0};
}

// Runs the scene's tasks. Owned by the scene; components reach it through StartTask.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time);
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskId Start(Component& owner, Task task);
  void Stop(TaskId id);
  void StopAll(const Component& owner);
  bool IsRunning(TaskId id) const;
  int Count() const;

  // Resumes the tasks whose wait is over: frame waits and timed waits, or the end-of-frame waits.
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();
  // Ends every task at once.
  void Clear();

 private:
  void Resume(detail::TaskRecord& record);
  void Finish(detail::TaskRecord& record);
  void Compact();

  const Time& m_Time;
  std::vector<std::unique_ptr<detail::TaskRecord>> m_Records;
  uint64_t m_NextId = 1;
  int m_Walking = 0;
  bool m_AtEndOfFrame = false;
  bool m_NeedsCompacting = false;
};

}  // namespace engine
