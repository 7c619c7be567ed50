#pragma once

#include "engine/scene/Component.h"

// A debugging aid: draws the battle grid of the simulation host's current context as thin green lines under
// a child object "PathGrid", once, when the component starts. Nothing in the game adds it.
class SovoPathFindingGridForDebug : public engine::Component {
 public:
  void OnFirstFrame() override;
};
