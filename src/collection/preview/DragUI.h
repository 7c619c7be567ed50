#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class SceneObject;
class Spin;
}  // namespace engine

// A simpler drag area over a model: a drag turns the model with the finger, and letting go gives it a push
// that it spins out under its own drag.
class DragUI : public engine::Component, public engine::DragHandler, public engine::EndDragHandler {
 public:
  void Describe(engine::Fields& fields) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  // The model's spin body: the one it has, else a new one; null without a model.
  engine::Spin* ModelRigidbody();

  engine::Ref<engine::SceneObject> m_Model;
  engine::Ref<engine::Spin> m_ModelRigidbody;
};
