#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "input/InputSubcontroller.h"

namespace engine {
class Camera;
}

// The gesture handler of road editing. While the road panel puts the editor in a mode it claims touches
// on the city before the camera and the buildings do: in build mode the finger's path over the ground feeds
// the drawing, in upgrade and demolish modes a tap on a road tile selects its line.
class InputSubcontroller_Road : public InputSubcontroller {
 public:
  // How far a pointer may move in the frame of a tap's release and still select a line.
  static constexpr float kTapMoveLimit = 0.1f;

  static InputSubcontroller_Road& instance();

  std::string ControllerName() const override { return "InputSubcontroller_Road"; }
  void Init(InputController& router) override;
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;
  void Update() override;

  // A ray from the camera through the point meets a road tile.
  bool ScreenPosContainsRoad(engine::Vec2 screenPos) const;
  bool IsDragging() const { return mIsDragging; }

 private:
  InputSubcontroller_Road() = default;
  void BuildRoad();
  // Demolish or upgrade the line under a tap.
  void SelectLine(bool upgrade);
  engine::Camera* Camera() const;

  engine::Ref<engine::Camera> mCamera;
  bool mIsDragging = false;
};
