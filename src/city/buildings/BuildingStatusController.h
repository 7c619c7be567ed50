#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// The lit-windows switch of a building model, for a model's template to bind.
class BuildingStatusController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateWindows(bool newStatus);

  engine::Ref<engine::SceneObject> lightVersion;
};
