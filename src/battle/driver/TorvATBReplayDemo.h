#pragma once

#include "foundation/Singletons.h"

// Plays a recorded battle back: once the city scene has preloaded, it ticks the replay driver every frame.
// It has no states and sends nothing. The app root adds it when it enters the Replay mode.
class TorvATBReplayDemo : public MonoSingleton<TorvATBReplayDemo> {
 public:
  void OnCreate() override;
  void OnFrame() override;
};
