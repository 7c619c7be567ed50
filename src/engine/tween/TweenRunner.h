#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Time;
class Trackable;

// Runs a scene's tweens once a frame, after the components' OnFrame (Scene::Tweens() gives it). Tweens on
// scaled time stand still while the time scale is 0; unscaled ones go on.
//
// A tween shown only every few frames (Tween::SetRenderStride) with nothing to do in between (no update
// callback, playing forwards, no loop's end or the whole's in reach) goes quiet: its place is stepped here,
// in the runner's own compact list, by the same arithmetic as the tween's own step, and the tween itself is
// not read until the frame it is shown, something ends, or a call on it wakes it. Its time, callbacks and
// end come in the same frames as without.
//
// The calls by target and by tag return how many tweens they reached.
class TweenRunner {
 public:
  TweenRunner() = default;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;
  ~TweenRunner();

  void Add(const TweenPtr& tween);
  void Update(const Time& time);

  int Kill(const Trackable& target, bool complete = false);
  int KillTag(std::string_view tag, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const Trackable& target);
  int Pause(const Trackable& target);
  int PauseTag(std::string_view tag);
  int Play(const Trackable& target);
  int PlayTag(std::string_view tag);

  bool IsTweening(const Trackable& target) const;
  // Live tweens run here (not those inside sequences).
  int Count() const;
  // Tweens stepping quietly now.
  int QuietCount() const;

 private:
  friend class Tween;

  // A tween run here, in the order they were added. A finished one leaves a hole (a null tween) until the
  // holes are many, so that the tweens behind it keep their slots; the rest is the quiet step's state.
  struct Slot {
    TweenPtr tween;
    double base = 0;   // the whole loops before the current one, in seconds
    double total = 0;  // every loop's
    int64_t loop = 0;
    float position = 0;
    float duration = 0;
    int unshown = 0;
    int stride = 1;
    bool quiet = false;
    bool unscaled = false;
  };

  template <class Match, class Act>
  int Each(Match match, Act act);
  // After a step: quiet from the next frame on, if nothing but its place can change until it is shown.
  void Quieten(Slot& slot);
  void Wake(Tween& tween);
  void Sweep();

  std::vector<Slot> m_Slots;
  size_t m_Holes = 0;
  bool m_Updating = false;
};

}  // namespace engine
