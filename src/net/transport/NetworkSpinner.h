#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIImage.h"

class CanvasGroupRevealer;

// The ring of bars a screen shows while it waits for the server: the lit position steps from bar to bar
// and each bar fades out after it has been lit. It animates only while its panel is not fully hidden.
class NetworkSpinner : public engine::Component {
 public:
  // Steps per second are this times (number of bars + 1).
  static constexpr float BARS_PERCENT_PER_SEC = 1.0f;
  // Seconds a bar takes to fade from full to nothing.
  static constexpr float FADE_TIME = 0.5f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // The bars in ring order.
  std::vector<engine::Ref<engine::UIImage>> bars;

  float TimeElapsed() const { return timeElapsed; }
  float TimePerBar() const { return timePerBar; }

 private:
  void Advance(float seconds);

  // The panel on the same object, if any.
  engine::Ref<CanvasGroupRevealer> revealer;
  float timeElapsed = 0;
  float timePerBar = 0;
  float barsPerSec = 0;
  float fadePerSec = 0;
};
