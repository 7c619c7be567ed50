#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The street light of a road model: its two lamps, switched together by the day's controller. The lamps are
// batched while they shine (planted when they first come on); a street light made while the street lights
// are on comes on with them at its first frame, any other starts off.
class LightPoleController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> lightSpurce1;
  engine::Ref<engine::SceneObject> lightSpurce2;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  // Activates or deactivates both lamps; a lamp that is gone is passed over.
  void TurnOn(bool on);
  bool IsOn() const;

 private:
  void Plant();

  bool m_Planted = false;
};
