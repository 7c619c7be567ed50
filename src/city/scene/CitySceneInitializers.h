#pragma once

#include "engine/scene/Component.h"

// Lays the buildable-area plane over the 50 x 50 cell grid when the city scene starts.
class BuildingAreaInitializer : public engine::Component {
 public:
  void OnCreate() override;
};

// Lays the outer ground just below the buildable plane when the city scene starts.
class OuterGroundInitializer : public engine::Component {
 public:
  void OnCreate() override;
};
