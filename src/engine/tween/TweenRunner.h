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
// The calls by target and by tag return how many tweens they reached.
class TweenRunner {
 public:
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

 private:
  template <class Match, class Act>
  int Each(Match match, Act act);

  std::vector<TweenPtr> m_Tweens;
  bool m_Updating = false;
};

}  // namespace engine
