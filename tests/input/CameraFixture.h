#pragma once

#include <gtest/gtest.h>

#include "app/modes/Bootstrap.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/SovoLayerManager.h"
#include "input/InputController.h"
#include "input/InputSubcontroller_Camera.h"
#include "input/TorvCamController.h"

namespace inputtest {

inline constexpr float kFrame = 1.0f / 30.0f;
inline constexpr engine::Vec3 kCentre{24, 0, 24};

// A city scene as the scene driver builds it: a ground on the city layer, the scene camera with its
// controller, then the input router; a 960 x 640 screen at 160 dpi (drag threshold 16 px, tap distance
// 40 px). The game mode is Battle unless a test says otherwise, so no entry fly-in runs.
class CameraFixture : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetWindowPixels(960, 640);
    engine::Screen::SetResolution(960, 640, false);
    engine::Screen::SetDpi(160);
    Bootstrap::sCurrentMode = eGameMode::Battle;
    InputController::ResetModes();
    InputController::SetNextControlMode(eControlMode::eBuilding);
    InputSubcontroller_Camera::instance().ResetGesture();
    TorvCamController::CLAMP_CAM_POS = true;

    engine::SceneObject& ground = scene.Create("Ground");
    ground.SetLayer(SovoLayerManager::Instance().CityLayer());
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.SetCenter({kCentre.x, -0.5f, kCentre.z});
    box.SetSize({1000, 1, 1000});
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    Bootstrap::sCurrentMode = eGameMode::Building;
    InputController::ResetModes();
    InputSubcontroller_Camera::instance().ResetGesture();
  }

  // The camera `distance` from the view centre, looking down at `angle` degrees, facing +z.
  void MakeCity(float distance = 30, float angle = 45, bool withRouter = true) {
    engine::SceneObject& object = scene.Create("Main Camera");
    object.AddComponent<engine::Camera>().SetMain(true);
    controller = &object.AddComponent<TorvCamController>();
    Place(distance, angle);
    if (withRouter) router = &scene.Create("City").AddComponent<InputController>();
  }
  void Place(float distance, float angle, engine::Vec3 centre = kCentre) {
    engine::SceneObject& camera = controller->CamTransform();
    float rad = angle * 3.14159265f / 180;
    camera.SetPosition(centre + engine::Vec3{0, std::sin(rad), -std::cos(rad)} * distance);
    camera.LookAt(centre);
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      engine::Input::BeginFrame();
      scene.Frame(kFrame);
    }
  }
  void Feed(engine::InputEvent event) { engine::Input::Feed(std::move(event)); }
  void MouseDown(engine::Vec2 at, int button = 0) {
    Feed(engine::input::PointerDown{-1, {at.x, at.y}, button});
  }
  void MouseMove(engine::Vec2 at) { Feed(engine::input::PointerMove{-1, {at.x, at.y}}); }
  void MouseUp(engine::Vec2 at, int button = 0) { Feed(engine::input::PointerUp{-1, {at.x, at.y}, button}); }
  void FingerDown(int id, engine::Vec2 at) { Feed(engine::input::PointerDown{id, {at.x, at.y}}); }
  void FingerMove(int id, engine::Vec2 at) { Feed(engine::input::PointerMove{id, {at.x, at.y}}); }
  void FingerUp(int id, engine::Vec2 at) { Feed(engine::input::PointerUp{id, {at.x, at.y}}); }

  // A mouse drag in even steps, one a frame, with the button let go in the frame after the last step.
  void MouseDrag(engine::Vec2 from, engine::Vec2 to, int steps, int button = 0) {
    MouseDown(from, button);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
      Frame();
    }
    MouseUp(to, button);
    Frame();
  }

  // A 200 x 200 picture on a canvas, left of the screen's middle (x 80 to 280 on the 960 x 640 screen),
  // that catches the pointer as any UI does; made known to the event system by one frame.
  void AddPanelOnTheLeft() {
    engine::SceneObject& canvas = scene.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = scene.Create("Panel", &canvas);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 200});
    rect.SetAnchoredPosition({-300, 0});
    panel.AddComponent<engine::UIImage>();
    Frame();
  }

  engine::Vec3 CameraPos() const { return controller->CamTransform().Position(); }
  // The ground point under a screen point, the UI ignored.
  engine::Vec3 GroundAt(engine::Vec2 screen) const {
    engine::Vec3 world;
    EXPECT_TRUE(controller->GetWorldPosFromScreenPos(screen, world));
    return world;
  }

  engine::Scene scene;
  engine::Player player{scene};
  TorvCamController* controller = nullptr;
  InputController* router = nullptr;
};

}  // namespace inputtest
