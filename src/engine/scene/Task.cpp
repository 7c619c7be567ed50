/*
 * Drives coroutine tasks for components. Start moves a coroutine into a TaskRecord and runs its
 * first step; ResumeFrameWaits and ResumeEndOfFrameWaits run the later ones. Tasks that await one
 * another share one record, whose root is the outermost coroutine and whose leaf is the innermost,
 * the one to resume next. Finish destroys the coroutine but only marks the record, and Compact
 * erases it once no walk over the records is under way, so a step may start or stop tasks.
 */
#include "engine/scene/Task.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
// Frame lengths add up in floats, so a wait of 1 s over 30 frames of 1/30 s may fall short by a hair.
constexpr float kWaitTolerance = 1e-4f;
}  // namespace

namespace detail {

struct TaskRecord {
  uint64_t id = 0;
  Component* owner = nullptr;  // tasks end before their owner is freed
  const Time* time = nullptr;
  const bool* atEndOfFrame = nullptr;  // the scheduler is in its end-of-frame step
  Task::Handle root;
  std::coroutine_handle<> leaf;
  TaskWait wait = TaskWait::eNone;
  float until = 0;
  int64_t frame = 0;
  bool waitedAtEnd = false;  // an end-of-frame wait begun during the end-of-frame step
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

void WaitAwaiter::await_suspend(Task::Handle waiting) const noexcept {
  TaskRecord* record = waiting.promise().record;
  record->leaf = waiting;
  record->wait = kind;
  record->frame = record->time->FrameCount();
  record->waitedAtEnd = *record->atEndOfFrame;
  if (kind == TaskWait::eSeconds) record->until = record->time->Now() + seconds;
  if (kind == TaskWait::eUnscaledSeconds) record->until = record->time->UnscaledNow() + seconds;
}

}  // namespace detail

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (m_Handle) m_Handle.destroy();
    m_Handle = other.m_Handle;
    other.m_Handle = nullptr;
  }
  return *this;
}

Task::~Task() {
  if (m_Handle) m_Handle.destroy();
}

// Returning the child's handle switches to it directly, without another resume call on the stack.
// The child shares the record and becomes its leaf, so a wait inside it holds up the whole chain.
std::coroutine_handle<> Task::await_suspend(Handle awaiting) noexcept {
  promise_type& child = m_Handle.promise();
  child.record = awaiting.promise().record;
  child.continuation = awaiting;
  child.record->leaf = m_Handle;
  return m_Handle;
}

void Task::await_resume() {
  if (m_Handle.promise().error) std::rethrow_exception(m_Handle.promise().error);
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  // A finished child hands control back to the task awaiting it. A root has none: the no-op handle
  // returns to TaskScheduler::Resume, which then sees root.done().
  if (promise.continuation) {
    promise.record->leaf = promise.continuation;
    return promise.continuation;
  }
  return std::noop_coroutine();
}

TaskScheduler::TaskScheduler(const Time& time) : m_Time(time) {}

TaskScheduler::~TaskScheduler() {
  Clear();
}

TaskId TaskScheduler::Start(Component& owner, Task task) {
  if (!task.m_Handle) return {};
  auto record = std::make_unique<detail::TaskRecord>();
  record->id = m_NextId++;
  record->owner = &owner;
  record->time = &m_Time;
  record->atEndOfFrame = &m_AtEndOfFrame;
  record->root = task.m_Handle;
  record->leaf = task.m_Handle;
  // The record owns the coroutine from here; a handle left in the Task would be destroyed by its
  // destructor as well.
  task.m_Handle = nullptr;
  record->root.promise().record = record.get();
  ++owner.m_TaskCount;
  detail::TaskRecord& started = *record;
  m_Records.push_back(std::move(record));
  TaskId id{started.id};
  // The record is listed before the first step, which may itself start tasks. Growing the vector
  // moves only the pointers, so `started` stays valid.
  Resume(started);
  return id;
}

void TaskScheduler::Resume(detail::TaskRecord& record) {
  record.running = true;
  // Cleared so that the task is not due again unless this step begins a new wait.
  record.wait = detail::TaskWait::eNone;
  record.leaf.resume();
  record.running = false;
  if (record.stopped || record.root.done()) Finish(record);
}

void TaskScheduler::Finish(detail::TaskRecord& record) {
  if (record.finished) return;
  if (record.running) {
    // Stopped from inside its own step: it ends when that step reaches its next wait.
    record.stopped = true;
    return;
  }
  // Set before the coroutine is destroyed, which runs the destructors of its locals: a Stop called
  // from one of them then finds the task finished and does nothing.
  record.finished = true;
  if (record.root.done() && record.root.promise().error) {
    try {
      std::rethrow_exception(record.root.promise().error);
    } catch (const std::exception& error) {
      LogError("Exception in a task of {} on {}: {}", record.owner->Type().name,
               record.owner->Object().Path(), ExceptionText(error));
    } catch (...) {
      LogError("Exception in a task of {} on {}", record.owner->Type().name, record.owner->Object().Path());
    }
  }
  Task::Handle root = record.root;
  record.root = nullptr;
  --record.owner->m_TaskCount;
  m_NeedsCompacting = true;
  root.destroy();
}

void TaskScheduler::Stop(TaskId id) {
  for (auto& record : m_Records) {
    if (record->id == id.value && !record->finished) {
      Finish(*record);
      return;
    }
  }
}

void TaskScheduler::StopAll(const Component& owner) {
  if (owner.m_TaskCount == 0) return;
  ++m_Walking;
  for (size_t i = 0; i < m_Records.size(); ++i) {
    detail::TaskRecord& record = *m_Records[i];
    if (record.owner == &owner && !record.finished) Finish(record);
  }
  --m_Walking;
  Compact();
}

bool TaskScheduler::IsRunning(TaskId id) const {
  return std::any_of(m_Records.begin(), m_Records.end(), [id](const auto& record) {
    // A task that stopped itself counts as ended at once, though its coroutine lives until the
    // current step is over.
    return record->id == id.value && !record->finished && !record->stopped;
  });
}

int TaskScheduler::Count() const {
  return static_cast<int>(std::count_if(m_Records.begin(), m_Records.end(), [](const auto& record) {
    return !record->finished && !record->stopped;
  }));
}

void TaskScheduler::ResumeFrameWaits() {
  int64_t frame = m_Time.FrameCount();
  ++m_Walking;
  // The count is taken first, so tasks started during this walk are left for a later one.
  size_t count = m_Records.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TaskRecord& record = *m_Records[i];
    // A wait never ends in the frame it began: Seconds(0) begun in frame 7 resumes in frame 8 at
    // the earliest.
    if (record.finished || record.running || record.frame >= frame) continue;
    bool due = false;
    switch (record.wait) {
      case detail::TaskWait::eNextFrame:
        due = true;
        break;
      case detail::TaskWait::eSeconds:
        due = m_Time.Now() + kWaitTolerance >= record.until;
        break;
      case detail::TaskWait::eUnscaledSeconds:
        due = m_Time.UnscaledNow() + kWaitTolerance >= record.until;
        break;
      default:
        break;
    }
    if (due) Resume(record);
  }
  --m_Walking;
  Compact();
}

void TaskScheduler::ResumeEndOfFrameWaits() {
  int64_t frame = m_Time.FrameCount();
  ++m_Walking;
  // WaitAwaiter::await_suspend reads this flag through the record. A wait begun earlier in frame 7
  // ends with frame 7; one begun during this step ends with frame 8.
  m_AtEndOfFrame = true;
  size_t count = m_Records.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TaskRecord& record = *m_Records[i];
    if (record.finished || record.running || record.wait != detail::TaskWait::eEndOfFrame) continue;
    // A wait begun in this very step is for the end of the next frame.
    if (record.waitedAtEnd && record.frame == frame) continue;
    Resume(record);
  }
  m_AtEndOfFrame = false;
  --m_Walking;
  Compact();
}

void TaskScheduler::Clear() {
  ++m_Walking;
  for (size_t i = 0; i < m_Records.size(); ++i) {
    if (!m_Records[i]->finished) Finish(*m_Records[i]);
  }
  --m_Walking;
  Compact();
}

// On an early return m_NeedsCompacting stays set, so the outermost walk does the erasing once
// m_Walking is back at 0.
void TaskScheduler::Compact() {
  // Records stay in place while a walk over them is under way further up the stack.
  if (!m_NeedsCompacting || m_Walking > 0) return;
  std::erase_if(m_Records, [](const auto& record) { return record->finished; });
  m_NeedsCompacting = false;
}

}  // namespace engine
