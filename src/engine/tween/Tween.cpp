/*
 * Steps tweens through time for a scene and plays sequences of them on one timeline.
 * TweenRunner::Update walks its slots in order and calls Step, which uses up the delay, captures
 * start values on the first move and hands the new time to SeekTo; SeekTo turns it into a loop
 * number and a place in that loop, calls Render and then the callbacks. A Sequence is itself a
 * tween whose Render seeks its children, so a child is driven by its parent and leaves the
 * runner's walk. With a render stride above 1 the runner may keep a tween's place in its own slot
 * between shown frames, so the settings and controls call Settle first to take it back. Killing
 * only marks a tween; Sweep drops it after the walk.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Tween::Tween(float duration) : m_Duration(std::max(0.0f, duration)) {}

// Once the tween has started, a new delay leaves the current run alone and counts from the next
// Restart or Rewind.
Tween& Tween::SetDelay(float seconds) {
  Settle();
  m_Delay = std::max(0.0f, seconds);
  if (!m_Started) m_DelayLeft = m_Delay;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  Settle();
  m_Ease = ease;
  m_UseCurve = false;
  return *this;
}

// An empty curve leaves the standard ease in force.
Tween& Tween::SetEase(AnimationCurve curve) {
  Settle();
  m_Curve = std::move(curve);
  m_UseCurve = !m_Curve.IsEmpty();
  return *this;
}

// Any negative count means endless, and 0 is raised to 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
  Settle();
  m_Loops = loops < 0 ? kInfiniteLoops : std::max(1, loops);
  m_LoopType = type;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  Settle();
  m_Unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTag(std::string tag) {
  Settle();
  m_Tag = std::move(tag);
  return *this;
}

Tween& Tween::SetTarget(Ref<Trackable> target) {
  Settle();
  m_Target = std::move(target);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  Settle();
  m_AutoKill = autoKill;
  return *this;
}

Tween& Tween::SetRenderStride(int frames) {
  Settle();
  m_RenderStride = std::max(frames, 1);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  m_OnStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  m_OnUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  m_OnStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  m_OnComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnRewind(std::function<void()> callback) {
  m_OnRewind = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  m_OnKill = std::move(callback);
  return *this;
}

void Tween::Call(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    LogError("Exception in a tween's {} callback: {}", what, ExceptionText(error));
  } catch (...) {
    LogError("Exception in a tween's {} callback", what);
  }
}

// Without a duration there is nothing to divide by, so progress is 1 and the tween shows its end
// value.
float Tween::EasedProgress(float seconds) const {
  float t = m_Duration > 0 ? seconds / m_Duration : 1.0f;
  if (m_UseCurve) return m_Curve.Evaluate(t);
  return Evaluate(m_Ease, t);
}

// Zero length is tested before endless loops, so an endless tween without length totals 0 rather
// than infinity and finishes on its first forward step.
double Tween::TotalDuration() const {
  if (m_Duration <= 0) return 0;
  if (m_Loops == kInfiniteLoops) {
    // Inside a sequence an endless tween plays one loop.
    return m_Parent ? m_Duration : std::numeric_limits<double>::infinity();
  }
  return static_cast<double>(m_Duration) * m_Loops;
}

float Tween::Duration(bool includeLoops) const {
  return includeLoops ? static_cast<float>(TotalDuration()) : m_Duration;
}

// While the tween is quiet its own m_Position is behind, so the place is read from the slot
// without waking it. m_Loop needs no such care, since a quiet tween is woken before it leaves its
// loop.
float Tween::Elapsed(bool includeLoops) const {
  const float position = m_Quiet ? m_Runner->m_Slots[m_Slot].position : m_Position;
  if (!includeLoops) return position;
  return static_cast<float>(static_cast<double>(m_Loop) * m_Duration + position);
}

void Tween::Wake() {
  m_Runner->Wake(*this);
}

void Tween::EnsureStarted() {
  if (m_Started) return;
  // Set before Startup and the callback run, so a callback that restarts or completes this tween
  // does not start it a second time.
  m_Started = true;
  Startup();
  Call(m_OnStart, "start");
}

void Tween::Step(float delta) {
  if (!m_Playing || m_Killed) return;
  // A callback may drop the last outside reference; this one keeps the tween alive until the step
  // returns.
  TweenPtr keep = shared_from_this();
  if (!m_Backwards && m_DelayLeft > 0) {
    m_DelayLeft -= delta;
    if (m_DelayLeft > 0) return;
    // Time left over from the delay is played at once, so the delay does not round up to a whole
    // frame: with 0.01 s left and a step of 0.016 s, the tween moves 0.006 s now.
    delta = -m_DelayLeft;
    m_DelayLeft = 0;
  }
  EnsureStarted();
  // The start callback may have killed or paused it.
  if (m_Killed || !m_Playing) return;
  double elapsed = static_cast<double>(m_Loop) * m_Duration + m_Position;
  SeekTo(elapsed + (m_Backwards ? -delta : delta), !m_Backwards, false, true);
}

// `forwards` decides which end counts as reached: only forward moves can complete, only backward
// ones can arrive at the start. A silent seek shows the value but runs none of this tween's
// callbacks and leaves the playing and complete flags to the caller.
void Tween::SeekTo(double elapsed, bool forwards, bool silent, bool stepping) {
  if (TargetGone()) {
    KillQuietly();
    return;
  }
  const double total = TotalDuration();
  const int64_t before = m_Loop;
  bool atEnd = false;
  bool atStart = false;
  if (forwards && elapsed >= total) {
    elapsed = total;
    atEnd = true;
  } else if (!forwards && elapsed <= 0) {
    elapsed = 0;
    atStart = true;
  }
  elapsed = std::clamp(elapsed, 0.0, total);

  // An endless tween has a finite total only inside a sequence or without length, and there it
  // counts as one loop.
  const int loops = m_Loops == kInfiniteLoops ? 1 : m_Loops;
  if (m_Duration <= 0) {
    m_Loop = atStart ? 0 : loops - 1;
    m_Position = atStart ? 0 : m_Duration;
  } else if (elapsed >= total) {
    // The very end stays in the last loop instead of opening another. With 3 loops of 2 s, 5 s is
    // loop 2 at 1 s, but 6 s is loop 2 at 2 s, not loop 3 at 0.
    m_Loop = loops - 1;
    m_Position = m_Duration;
  } else {
    m_Loop = static_cast<int64_t>(std::floor(elapsed / m_Duration));
    m_Position = static_cast<float>(elapsed - static_cast<double>(m_Loop) * m_Duration);
  }

  float shown = m_Position;
  // Odd loops run back: 0.5 s into loop 1 of a 2 s tween shows the value at 1.5 s.
  if (m_LoopType == LoopType::eYoyo && m_Loop % 2 == 1) shown = m_Duration - m_Position;
  bool show = true;
  if (stepping && m_RenderStride > 1 && !atEnd && !atStart && m_Loop == before) {
    // With a stride of 3, two steps pass unshown and the third is shown, which resets the count. A
    // step that changes loop or reaches either end skips this test and is shown.
    show = ++m_UnshownSteps >= m_RenderStride;
  }
  if (show) m_UnshownSteps = 0;
  m_Rendering = true;
  try {
    if (show) Render(shown, m_Loop);
  } catch (const std::exception& error) {
    m_Rendering = false;
    LogError("Exception in a tween's setter: {}", ExceptionText(error));
    KillQuietly();
    return;
  } catch (...) {
    m_Rendering = false;
    LogError("Exception in a tween's setter");
    KillQuietly();
    return;
  }
  m_Rendering = false;
  if (silent) return;
  Call(m_OnUpdate, "update");
  if (m_Killed) return;
  if (m_Loop != before && m_Duration > 0) Call(m_OnStepComplete, "step");
  if (atEnd) {
    // This condition is the exact opposite of the one above, so arriving at the end runs the step
    // callback once, whether or not the same seek also changed loop.
    if (m_Loop == before || m_Duration <= 0) Call(m_OnStepComplete, "step");
    if (m_Killed) return;
    m_Complete = true;
    m_Playing = false;
    Call(m_OnComplete, "complete");
    // m_Complete is tested again because the completion callback may have restarted the tween,
    // which must then live on. A child is kept, since its sequence may play over it again.
    if (m_AutoKill && !m_Parent && m_Complete) Kill(false);
  } else if (atStart) {
    m_Playing = false;
    Call(m_OnRewind, "rewind");
  }
}

void Tween::Play() {
  Settle();
  // A completed tween has nowhere to go forwards; PlayBackwards or Restart clears the flag first.
  if (m_Killed || (m_Complete && !m_Backwards)) return;
  m_Playing = true;
}

void Tween::Pause() {
  Settle();
  m_Playing = false;
}

void Tween::TogglePause() {
  Settle();
  if (m_Playing) {
    Pause();
  } else {
    Play();
  }
}

void Tween::PlayForward() {
  Settle();
  if (m_Killed) return;
  m_Backwards = false;
  if (!m_Complete) m_Playing = true;
}

void Tween::PlayBackwards() {
  Settle();
  if (m_Killed) return;
  m_Backwards = true;
  m_Complete = false;
  // At the start there is nothing to play back. A tween that has not started still takes one step,
  // which skips the delay, lands on 0 and runs the rewind callback.
  m_Playing = Elapsed() > 0 || !m_Started;
}

void Tween::Restart(bool includeDelay) {
  Settle();
  if (m_Killed) return;
  TweenPtr keep = shared_from_this();
  m_Backwards = false;
  m_Complete = false;
  m_DelayLeft = includeDelay ? m_Delay : 0;
  // Silent, so no rewind callback runs. The tween stays started: the start value captured the
  // first time is used again and OnStart does not repeat.
  if (m_Started) SeekTo(0, false, true);
  m_Playing = true;
}

void Tween::Rewind() {
  Settle();
  if (m_Killed) return;
  TweenPtr keep = shared_from_this();
  m_Playing = false;
  m_Complete = false;
  m_DelayLeft = m_Delay;
  if (!m_Started) return;
  SeekTo(0, false, true);
  // The silent seek above ran no callbacks, so this one is called by hand.
  Call(m_OnRewind, "rewind");
}

void Tween::Complete() {
  Settle();
  if (m_Killed || m_Complete) return;
  TweenPtr keep = shared_from_this();
  m_DelayLeft = 0;
  m_Backwards = false;
  // Start values must be captured before the seek, even if the tween is completed during its
  // delay.
  EnsureStarted();
  if (m_Killed) return;
  double end = TotalDuration();
  if (std::isinf(end)) {
    // An endless tween finishes the loop it is in.
    m_Loops = static_cast<int>(std::min<int64_t>(m_Loop + 1, std::numeric_limits<int>::max()));
    end = TotalDuration();
  }
  SeekTo(end, true);
}

void Tween::Kill(bool complete) {
  Settle();
  if (m_Killed) return;
  TweenPtr keep = shared_from_this();
  if (complete) {
    bool autoKill = m_AutoKill;
    // Keeps SeekTo from killing the tween on completion, so the kill below happens here. If a
    // completion callback killed it meanwhile, the kill callback has already run and is not
    // repeated.
    m_AutoKill = false;
    Complete();
    m_AutoKill = autoKill;
    if (m_Killed) return;
  }
  m_Killed = true;
  m_Playing = false;
  Call(m_OnKill, "kill");
}

void Tween::KillQuietly() {
  m_Killed = true;
  m_Playing = false;
}

void Tween::Goto(float seconds, bool andPlay) {
  Settle();
  if (m_Killed) return;
  TweenPtr keep = shared_from_this();
  m_DelayLeft = 0;
  EnsureStarted();
  m_Complete = false;
  double target = std::max(0.0f, seconds);
  // Silent even at the end: going to the last second does not complete the tween, but with andPlay
  // its next step does.
  SeekTo(std::min(target, TotalDuration()), true, true);
  m_Playing = andPlay;
}

// --- sequences -----------------------------------------------------------------------------------------

void Sequence::Add(float at, TweenPtr tween) {
  if (!tween) return;
  // Startup has sorted the entries by then and Render may be walking them.
  if (m_Started) {
    LogError("A tween cannot join a sequence that has begun");
    return;
  }
  tween->Settle();
  // Set before TotalDuration is asked below, which gives an endless tween the length of one loop
  // only once it has a parent. It also makes the runner pass the tween over and drop it at the
  // next Sweep.
  tween->m_Parent = this;
  tween->m_Playing = false;
  // The child's delay becomes part of its place: added at 1 s with a 0.5 s delay and 2 s of play,
  // it runs from 1.5 to 3.5. Delay and loops are read here, so changing them later does not move
  // the child or lengthen the sequence.
  float start = std::max(0.0f, at) + tween->m_Delay;
  float end = start + static_cast<float>(tween->TotalDuration());
  m_Entries.push_back({start, std::move(tween), {}});
  // The place before the delay, so a joined tween is shifted by its own delay only.
  m_LastStart = at;
  m_End = std::max(m_End, end);
  SetLoopDuration(std::max(Duration(false), end));
}

Sequence& Sequence::Append(TweenPtr tween) {
  Add(m_End, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
  Add(m_LastStart, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr tween) {
  Add(at, std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  m_End += std::max(0.0f, seconds);
  SetLoopDuration(std::max(Duration(false), m_End));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(m_End, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  at = std::max(0.0f, at);
  m_Entries.push_back({at, nullptr, std::move(callback)});
  // Lengthens the sequence if needed but leaves m_End alone, so a later Append still follows the
  // last tween or interval.
  SetLoopDuration(std::max(Duration(false), at));
  return *this;
}

void Sequence::Startup() {
  // A stable sort keeps entries with the same start in the order they were added.
  std::stable_sort(m_Entries.begin(), m_Entries.end(),
                   [](const Entry& a, const Entry& b) { return a.start < b.start; });
  m_Shown = -1;  // before the first callback at 0
  m_ShownLoop = 0;
}

void Sequence::Render(float seconds, int64_t loop) {
  float length = Duration(false);
  // The sequence's ease bends the whole timeline, on top of each child's own ease.
  float at = length > 0 ? EasedProgress(seconds) * length : seconds;
  if (loop != m_ShownLoop) {
    // A new loop: finish the last one where it was heading, then begin this one from its own end.
    bool yoyo = GetLoopType() == LoopType::eYoyo;
    bool wentForward = !yoyo || m_ShownLoop % 2 == 0;
    if (loop < m_ShownLoop) wentForward = !wentForward;
    // With a length of 3, going from 2.9 in loop 0 to 0.1 in loop 1 plays the children from 2.9 to
    // 3, so none is left short of its end, and then from -1 to 0.1. The -1 and length + 1 lie
    // outside the timeline so that callbacks exactly at 0 or at the end are passed again. Yoyo
    // turns round where it stands.
    RenderChildren(m_Shown, wentForward ? length : 0);
    m_Shown = yoyo ? (wentForward ? length : 0) : (wentForward ? -1 : length + 1);
    m_ShownLoop = loop;
  }
  RenderChildren(m_Shown, at);
  m_Shown = at;
}

void Sequence::RenderChildren(float from, float to) {
  if (from == to) return;
  const bool forwards = to > from;
  const int count = static_cast<int>(m_Entries.size());
  for (int step = 0; step < count; ++step) {
    // Backward play visits the entries last to first, so they are undone in the reverse order.
    Entry& entry = m_Entries[forwards ? step : count - 1 - step];
    if (!IsActive()) return;  // a callback killed the sequence
    if (entry.callback) {
      // One side is open, so a callback fires once per pass. For one at 1 s, 0.9 to 1 fires and 1
      // to 1.1 does not; going back, 1.1 to 1 does not and 1 to 0.9 does.
      bool passed =
          forwards ? (from < entry.start && entry.start <= to) : (to < entry.start && entry.start <= from);
      if (passed) Call(entry.callback, "sequence");
      continue;
    }
    Tween& child = *entry.tween;
    if (child.m_Killed) continue;
    float length = static_cast<float>(child.TotalDuration());
    float local = to - entry.start;
    float last = from - entry.start;
    // Only children whose span play enters or leaves.
    if (forwards && (local < 0 || last > length)) continue;
    if (!forwards && (last < 0 || local > length)) continue;
    if (child.TargetGone()) {
      child.KillQuietly();
      continue;
    }
    // A child captures its start values when play first reaches it, so it goes on from where
    // earlier children left the object.
    child.EnsureStarted();
    child.m_Complete = false;
    // Clamping lands a child on its end even when the step overshoots: one at 1 s lasting 2 s,
    // stepped from 2.9 to 3.2, is sought to 2, not 2.2, and completes.
    child.SeekTo(std::clamp(local, 0.0f, length), forwards);
  }
}

// --- making tweens -------------------------------------------------------------------------------------

void Launch(const TweenPtr& tween) {
  Scene::Current().Tweens().Add(tween);
}

std::shared_ptr<Sequence> MakeSequence() {
  // Fill it before its first step, since Add refuses tweens after that.
  auto sequence = std::make_shared<Sequence>();
  Launch(sequence);
  return sequence;
}

// --- the runner ----------------------------------------------------------------------------------------

TweenRunner::~TweenRunner() {
  for (Slot& slot : m_Slots) {
    if (!slot.tween) continue;
    // Others may still hold the tween. Waking it needs the slot, so it must happen before the
    // slots go; afterwards Settle no longer reaches for this runner.
    if (slot.quiet) Wake(*slot.tween);
    if (!slot.tween->m_Parent) slot.tween->m_Runner = nullptr;
  }
}

void TweenRunner::Add(const TweenPtr& tween) {
  // A tween that already has a runner is ignored, so launching twice does not step it twice.
  if (!tween || tween->m_Runner) return;
  tween->Attach(this);
  tween->m_Slot = m_Slots.size();
  m_Slots.push_back({.tween = tween});
}

namespace {
constexpr size_t kStepsAhead = 4;
}  // namespace

void TweenRunner::Update(const Time& time) {
  m_Updating = true;
  const float scaled = time.DeltaTime();
  const float unscaled = time.UnscaledDeltaTime();
  // Tweens made during this walk start in the next frame. The list only grows during the walk (it is swept
  // after it), so each tween walked stays owned by it and needs no reference of its own.
  const size_t count = m_Slots.size();
  for (size_t i = 0; i < count; ++i) {
    // A tween that steps itself is read cold: the one a few slots on is asked for early.
    if (i + kStepsAhead < count) {
      const Slot& ahead = m_Slots[i + kStepsAhead];
      if (!ahead.quiet) __builtin_prefetch(ahead.tween.get());
    }
    Slot& slot = m_Slots[i];
    if (!slot.tween) continue;
    if (slot.quiet) {
      // The tween's own step (Tween::Step, SeekTo), kept while nothing but the place changes.
      const double elapsed = slot.base + slot.position + (slot.unscaled ? unscaled : scaled);
      // Stays quiet only if this step neither ends the tween, changes loop nor is due to be shown.
      // With a stride of 4 and 2 unshown steps, this one makes 3; the next wakes the tween. The
      // slot is still untouched then, so Step adds the frame's time just once.
      if (elapsed < slot.total && static_cast<int64_t>(std::floor(elapsed / slot.duration)) == slot.loop &&
          slot.unshown + 1 < slot.stride) {
        slot.position = static_cast<float>(elapsed - slot.base);
        ++slot.unshown;
        continue;
      }
      Wake(*slot.tween);
    }
    Tween* tween = slot.tween.get();
    if (tween->m_Killed || tween->m_Parent) continue;
    if (tween->TargetGone()) {
      tween->KillQuietly();
      continue;
    }
    try {
      tween->Step(tween->m_Unscaled ? unscaled : scaled);
    } catch (const std::exception& error) {
      LogError("Exception in a tween: {}", ExceptionText(error));
      tween->KillQuietly();
    } catch (...) {
      LogError("Exception in a tween");
      tween->KillQuietly();
    }
    // A callback may have added tweens, moving the list.
    Quieten(m_Slots[i]);
  }
  m_Updating = false;
  Sweep();
}

// Lets a tween go quiet only if adding time is all its next steps need. A delay, backward play or
// an update callback needs the full Step, and a zero duration could not be divided by.
void TweenRunner::Quieten(Slot& slot) {
  const Tween& tween = *slot.tween;
  if (tween.m_RenderStride <= 1 || !tween.m_Playing || tween.m_Killed || tween.m_Parent ||
      tween.m_Backwards || !tween.m_Started || tween.m_DelayLeft > 0 || tween.m_Duration <= 0 ||
      tween.m_OnUpdate) {
    return;
  }
  slot.base = static_cast<double>(tween.m_Loop) * tween.m_Duration;
  slot.total = tween.TotalDuration();
  slot.loop = tween.m_Loop;
  slot.position = tween.m_Position;
  slot.duration = tween.m_Duration;
  slot.unshown = tween.m_UnshownSteps;
  slot.stride = tween.m_RenderStride;
  slot.unscaled = tween.m_Unscaled;
  slot.quiet = true;
  slot.tween->m_Quiet = true;
}

// Copies back just the place and the unshown count, the two things that change in a quiet slot.
// m_Slot must match the tween's index here, which is why Sweep renumbers after closing holes.
void TweenRunner::Wake(Tween& tween) {
  Slot& slot = m_Slots[tween.m_Slot];
  tween.m_Position = slot.position;
  tween.m_UnshownSteps = slot.unshown;
  tween.m_Quiet = false;
  slot.quiet = false;
}

void TweenRunner::Sweep() {
  for (Slot& slot : m_Slots) {
    // A quiet tween is neither killed nor in a sequence: both wake it first.
    if (!slot.tween || slot.quiet) continue;
    Tween& tween = *slot.tween;
    if (!tween.m_Killed && !tween.m_Parent) continue;
    // A killed tween is cut loose, while one in a sequence keeps its runner, so Add goes on
    // turning it away.
    if (!tween.m_Parent) tween.m_Runner = nullptr;
    slot.tween.reset();
    ++m_Holes;
  }
  // Emptied slots are left until there are at least 64 and they make up half the list, which
  // spares moving the rest each time: 64 holes in 128 slots are closed, 64 in 129 wait.
  if (m_Holes < 64 || m_Holes * 2 < m_Slots.size()) return;
  // Closing the holes keeps the order, so the tweens step in the order they were added, as always.
  std::erase_if(m_Slots, [](const Slot& slot) { return !slot.tween; });
  for (size_t i = 0; i < m_Slots.size(); ++i)
    m_Slots[i].tween->m_Slot = i;
  m_Holes = 0;
}

// Applies an action to the live top-level tweens that match and returns how many it reached,
// including those it changed nothing on, such as ones already paused. Children are left to their
// sequence.
template <class Match, class Act>
int TweenRunner::Each(Match match, Act act) {
  int reached = 0;
  // Callbacks may add tweens: walk by index over those there now.
  const size_t count = m_Slots.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, because the action may run callbacks that grow the list and move its slots.
    TweenPtr tween = m_Slots[i].tween;
    if (!tween || tween->m_Killed || tween->m_Parent || !match(*tween)) continue;
    act(*tween);
    ++reached;
  }
  return reached;
}

int TweenRunner::Kill(const Trackable& target, bool complete) {
  return Each([&](const Tween& t) { return t.Target() == &target; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenRunner::KillTag(std::string_view tag, bool complete) {
  return Each([&](const Tween& t) { return t.Tag() == tag; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenRunner::KillAll(bool complete) {
  return Each([](const Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenRunner::Complete(const Trackable& target) {
  return Each([&](const Tween& t) { return t.Target() == &target; }, [](Tween& t) { t.Complete(); });
}

int TweenRunner::Pause(const Trackable& target) {
  return Each([&](const Tween& t) { return t.Target() == &target; }, [](Tween& t) { t.Pause(); });
}

int TweenRunner::PauseTag(std::string_view tag) {
  return Each([&](const Tween& t) { return t.Tag() == tag; }, [](Tween& t) { t.Pause(); });
}

int TweenRunner::Play(const Trackable& target) {
  return Each([&](const Tween& t) { return t.Target() == &target; }, [](Tween& t) { t.Play(); });
}

int TweenRunner::PlayTag(std::string_view tag) {
  return Each([&](const Tween& t) { return t.Tag() == tag; }, [](Tween& t) { t.Play(); });
}

// Paused tweens count too, as do finished ones kept with auto-kill off.
bool TweenRunner::IsTweening(const Trackable& target) const {
  return std::any_of(m_Slots.begin(), m_Slots.end(), [&](const Slot& slot) {
    return slot.tween && !slot.tween->m_Killed && !slot.tween->m_Parent && slot.tween->Target() == &target;
  });
}

// Counts a sequence as one. Killed tweens can sit in their slots until the next Sweep, hence the
// test.
int TweenRunner::Count() const {
  return static_cast<int>(std::count_if(m_Slots.begin(), m_Slots.end(), [](const Slot& slot) {
    return slot.tween && slot.tween->IsActive() && !slot.tween->m_Parent;
  }));
}

int TweenRunner::QuietCount() const {
  return static_cast<int>(
      std::count_if(m_Slots.begin(), m_Slots.end(), [](const Slot& slot) { return slot.quiet; }));
}

}  // namespace engine
