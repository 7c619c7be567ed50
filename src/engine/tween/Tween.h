#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Scene;
class Sequence;
class Time;
class TweenRunner;

// How a tween with more than one loop goes on: from the start again, there and back, or on from where the
// last loop ended.
TORV_ENUM(LoopType, int32_t, eRestart, eYoyo, eIncremental);

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// One animation over time, run by its scene's TweenRunner after the components' OnFrame. It starts playing
// when it is made; the settings below are read from its first frame on, so they can be chained right after
// making it:
//
//   engine::MoveTo(*ship, berth, 1.5f)->SetEase(engine::Ease::eOutCubic).SetDelay(0.2f).OnComplete(Moor);
//
// A tween that has a target (every short form sets one) dies quietly, without callbacks, once its target is
// destroyed. An exception out of a callback or a setter is logged; a failing setter also ends the tween.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr int kInfiniteLoops = -1;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- settings ---
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // Eases with a curve over 0..1 in place of a standard ease.
  Tween& SetEase(AnimationCurve curve);
  // -1 loops for ever; inside a sequence an endless tween plays one loop.
  Tween& SetLoops(int loops, LoopType type = LoopType::eRestart);
  // Runs on real time, unaffected by the time scale.
  Tween& SetUnscaled(bool unscaled = true);
  Tween& SetTag(std::string tag);
  Tween& SetTarget(Ref<Trackable> target);
  // On by default: a finished tween is dropped. Off keeps it, to be played backwards or restarted.
  Tween& SetAutoKill(bool autoKill);
  // Shows the tween's value only every `frames` frames of play (1, the default, is every frame), and always
  // where a loop or the whole ends: for what is out of sight, whose look nobody sees meanwhile. Its time,
  // callbacks and end come in the same frames as without.
  Tween& SetRenderStride(int frames);
  int RenderStride() const { return m_RenderStride; }

  // --- callbacks ---
  // Once, when it first begins to move (after its delay).
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // At the end of every loop.
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // When backwards play or Rewind brings it back to its start.
  Tween& OnRewind(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // --- control ---
  void Play();
  void Pause();
  void TogglePause();
  void PlayForward();
  void PlayBackwards();
  // From the start again (after its delay unless told otherwise), forwards.
  void Restart(bool includeDelay = true);
  // Back to the start and paused.
  void Rewind();
  // Jumps to the end and completes; an endless tween completes the loop it is in.
  void Complete();
  // Ends it; with `complete` it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  // Moves to a time (seconds after the delay, over all loops) and plays on from there or pauses.
  void Goto(float seconds, bool andPlay = false);

  // --- state ---
  // Not killed (a tween whose target is gone counts as killed).
  bool IsActive() const { return !m_Killed && !(m_Quiet && TargetGone()); }
  bool IsPlaying() const { return m_Playing && !m_Killed; }
  bool IsBackwards() const { return m_Backwards; }
  bool IsComplete() const { return m_Complete; }
  bool IsUnscaled() const { return m_Unscaled; }
  // One loop's length; with includeLoops all loops' (infinite for an endless tween).
  float Duration(bool includeLoops = true) const;
  // Seconds played after the delay, within this loop or over all loops.
  float Elapsed(bool includeLoops = true) const;
  int64_t CompletedLoops() const { return m_Loop; }
  int Loops() const { return m_Loops; }
  LoopType GetLoopType() const { return m_LoopType; }
  float Delay() const { return m_Delay; }
  const std::string& Tag() const { return m_Tag; }
  // The target it was made for, or null (also once that is gone).
  Trackable* Target() const { return m_Target.Get(); }
  bool HasTarget() const { return m_Target.WasSet(); }

 protected:
  explicit Tween(float duration);

  // Captures start values when the tween first moves.
  virtual void Startup() {}
  // Shows the tween at `seconds` into loop number `loop` (yoyo already applied).
  virtual void Render(float seconds, int64_t loop) = 0;
  float EasedProgress(float seconds) const;
  void SetLoopDuration(float seconds) { m_Duration = seconds; }
  // Runs a callback, logging what it throws.
  static void Call(const std::function<void()>& callback, const char* what);
  bool TargetGone() const { return m_Target.WasSet() && !m_Target.IsAlive(); }

 private:
  friend class TweenRunner;
  friend class Sequence;

  void Step(float delta);
  void EnsureStarted();
  // Moves to `elapsed` seconds over all loops, running the callbacks that it passes.
  // A step of play may leave the value unshown (the render stride); other moves always show it.
  void SeekTo(double elapsed, bool forwards, bool silent = false, bool stepping = false);
  double TotalDuration() const;
  void KillQuietly();
  void Attach(TweenRunner* runner) { m_Runner = runner; }
  // Takes back the place its runner kept while it stepped unshown (see TweenRunner), before anything reads or
  // changes it.
  void Settle() {
    if (m_Quiet) Wake();
  }
  void Wake();

  float m_Duration;
  float m_Delay = 0;
  float m_DelayLeft = 0;
  int m_Loops = 1;
  LoopType m_LoopType = LoopType::eRestart;
  Ease m_Ease = kDefaultEase;
  AnimationCurve m_Curve;
  bool m_UseCurve = false;
  std::string m_Tag;
  Ref<Trackable> m_Target;

  float m_Position = 0;  // seconds into the current loop
  int64_t m_Loop = 0;    // loops finished before the current one
  bool m_Playing = true;
  bool m_Backwards = false;
  bool m_Started = false;
  bool m_Complete = false;
  bool m_Killed = false;
  bool m_AutoKill = true;
  bool m_Unscaled = false;
  bool m_Rendering = false;
  int m_RenderStride = 1;
  int m_UnshownSteps = 0;
  // While quiet, the runner steps this tween's place in its own slot (number m_Slot) and m_Position and
  // m_UnshownSteps here are behind it.
  bool m_Quiet = false;
  size_t m_Slot = 0;
  Sequence* m_Parent = nullptr;
  TweenRunner* m_Runner = nullptr;

  std::function<void()> m_OnStart, m_OnUpdate, m_OnStepComplete, m_OnComplete, m_OnRewind, m_OnKill;
};

namespace detail {

template <class T>
T Interpolate(const T& from, const T& to, float t) {
  if constexpr (std::is_same_v<T, Quat>) {
    return Slerp(from, to, t);
  } else if constexpr (requires { T::Lerp(from, to, t); }) {
    return T::Lerp(from, to, t);
  } else {
    return from + (to - from) * t;
  }
}

template <class T>
concept Incremental = requires(T a, float f) {
  { a + (a - a) * f } -> std::convertible_to<T>;
};

}  // namespace detail

// A tween of any value through a getter and a setter. The start is what the getter gives when the tween
// first moves, unless SetFrom fixed it.
template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, T end, float duration)
      : Tween(duration), m_Get(std::move(getter)), m_Set(std::move(setter)), m_Given(end), m_End(end) {}

  // Starts from this value in place of the current one; with applyNow the value is set at once.
  ValueTween& SetFrom(T start, bool applyNow = true) {
    m_Start = start;
    m_FromSet = true;
    if (applyNow && m_Set) m_Set(start);
    return *this;
  }
  // The end is the start plus the given value.
  ValueTween& SetRelative(bool relative = true) requires detail::Incremental<T> {
    m_Relative = relative;
    return *this;
  }
  const T& StartValue() const { return m_Start; }
  const T& EndValue() const { return m_End; }

 protected:
  void Startup() override {
    if (!m_FromSet) m_Start = m_Get();
    if constexpr (detail::Incremental<T>) {
      m_End = m_Relative ? m_Start + m_Given : m_Given;
    }
  }
  void Render(float seconds, int64_t loop) override {
    T value = detail::Interpolate(m_Start, m_End, EasedProgress(seconds));
    if constexpr (detail::Incremental<T>) {
      if (GetLoopType() == LoopType::eIncremental && loop > 0) {
        value = value + (m_End - m_Start) * static_cast<float>(loop);
      }
    }
    m_Set(value);
  }

 private:
  Getter m_Get;
  Setter m_Set;
  T m_Given;
  T m_Start{};
  T m_End;
  bool m_FromSet = false;
  bool m_Relative = false;
};

// A tween that hands its eased progress (0..1, with overshoot) and loop number to a function: the base of
// shakes, jumps and paths.
class ProgressTween final : public Tween {
 public:
  using Apply = std::function<void(float progress, int64_t loop)>;
  ProgressTween(std::function<void()> startup, Apply apply, float duration)
      : Tween(duration), m_Startup(std::move(startup)), m_Apply(std::move(apply)) {}

 protected:
  void Startup() override {
    if (m_Startup) m_Startup();
  }
  void Render(float seconds, int64_t loop) override { m_Apply(EasedProgress(seconds), loop); }

 private:
  std::function<void()> m_Startup;
  Apply m_Apply;
};

// Tweens and callbacks placed on one timeline and played as one tween. A tween added here stops being run on
// its own. Its callbacks fire whenever play passes their time, in either direction.
class Sequence final : public Tween {
 public:
  Sequence() : Tween(0) { SetEase(Ease::eLinear); }

  // After everything so far.
  Sequence& Append(TweenPtr tween);
  // At the same time as the last tween added.
  Sequence& Join(TweenPtr tween);
  Sequence& Insert(float at, TweenPtr tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 protected:
  void Startup() override;
  void Render(float seconds, int64_t loop) override;

 private:
  struct Entry {
    float start;
    TweenPtr tween;                  // or
    std::function<void()> callback;  // at `start`
  };
  void Add(float at, TweenPtr tween);
  void RenderChildren(float from, float to);

  std::vector<Entry> m_Entries;
  float m_End = 0;        // where Append puts the next tween
  float m_LastStart = 0;  // where Join puts it
  float m_Shown = 0;      // where the children were last shown
  int64_t m_ShownLoop = 0;
};

// Hands a new tween to the current scene's runner, where it plays from the next tween step on.
void Launch(const TweenPtr& tween);

// A tween of any value: `TweenTo<float>([&] { return m_Shown; }, [&](float v) { Show(v); }, 100, 2)`.
template <class T>
std::shared_ptr<ValueTween<T>> TweenTo(std::type_identity_t<typename ValueTween<T>::Getter> getter,
                                       std::type_identity_t<typename ValueTween<T>::Setter> setter,
                                       std::type_identity_t<T> end, float duration) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  Launch(tween);
  return tween;
}

// An empty sequence, playing on the current scene.
std::shared_ptr<Sequence> MakeSequence();

}  // namespace engine
