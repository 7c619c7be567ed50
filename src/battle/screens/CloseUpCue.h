#pragma once

#include "engine/scene/Component.h"

class CloseUpUI;

// The moments of an opening close-up at which its overlay changes, as actions that the close-up's own clip
// calls in time with its camera flight: fill the overlay for the battle, slide each side in and out, open the
// cinema bars. Without an open overlay (a sub-level's close-up, the first battle) they do nothing.
class CloseUpCue : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // The open overlay, or null.
  static CloseUpUI* Overlay();

  // Fills the overlay for the running battle's banner type.
  void RefreshUI();
  void AllyTweenIn();
  void EnemyTweenIn();
  void AllyTweenOut();
  void EnemyTweenOut();
  void CloseTopBottomMask();
};
