#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CanvasGroupRevealer;

// The circle that shows under a finger held on the city in road building, before the drawing starts: it
// tells the player that dragging from here lays a road.
class RoadsPressController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  void HideCirclePress();
  void ActivateFollowTouch(CanvasGroupRevealer& revealer);

  engine::Ref<CanvasGroupRevealer> m_CirclePress;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  bool m_FollowTouch = false;
};
