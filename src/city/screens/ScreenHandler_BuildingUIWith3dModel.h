#pragma once

#include <memory>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Camera;
class RenderTexture;
class SceneObject;
class UIImage;
}  // namespace engine
class BuildingHandler;

// The base of the screens that show one building beside a slowly turning model of it. One preview camera
// for the whole scene draws only the 3D UI layer into a texture the size of the screen's picture; the
// screen places a copy of the building's model in front of it, lit a little brighter than in the town,
// and turns it each frame.
class ScreenHandler_BuildingUIWith3dModel : public ScreenHandlerUI5 {
 public:
  // Where the preview camera stands, far from the town.
  static constexpr engine::Vec3 FIXED_POS{0, 0, 130};
  static constexpr float kCameraPitch = 40.0f;
  static constexpr float kCameraFieldOfView = 45.0f;
  static constexpr float kCameraDepth = 20.0f;
  static constexpr float kTurnDegreesPerSecond = 10.0f;

  void Describe(engine::Fields& fields) override;
  // Turns the model.
  void OnUpdate() override;
  bool HandleDeviceBack() override;

  // Closes the screen: the town's screens come back and the model goes.
  void ClickCloseButton();

  // Set-up, in this order: the camera and a new texture for `m_BuildingHandler`, then the model.
  void InitBuildingCamera();
  void InitBuildingModel();
  // Instantiates the building's model at its level (at least 1) and variant; null when nothing was made.
  engine::SceneObject* LoadModel();
  // Teardown: the camera stops, the model and the texture go, the picture hides.
  void Destruct3dBuildingModel();

  // The preview camera of the scene, made on first use and shared by every preview screen.
  static engine::Camera* SharedCamera();

  engine::Ref<engine::UIImage> RImgModel;
  engine::Ref<engine::SceneObject> m_BuildingModel;
  engine::Ref<BuildingHandler> m_BuildingHandler;
  engine::Ref<engine::Camera> m_Cam;
  std::shared_ptr<engine::RenderTexture> m_RenderTex;

 private:
  static engine::Ref<engine::Camera> s_Cam_3DUI;
};
