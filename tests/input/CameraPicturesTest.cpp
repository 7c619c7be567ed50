/*
 * Drives the city camera in a hidden window and judges the result by rendered pixels, then checks
 * a snapshot by the bytes it leaves on disk. The gesture test is one chain: a gesture starts from
 * the view the previous one left, so reordering or removing a step changes the later pictures.
 * Frames run between a gesture and its picture so that eased motion can settle. Both tests skip
 * where no window or graphics device can be had.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/modes/Bootstrap.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/play/Player.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/ui/EventSystem.h"
#include "foundation/SovoLayerManager.h"
#include "input/InputController.h"
#include "input/InputSubcontroller_Camera.h"
#include "input/SnapShotCamControler.h"
#include "input/TorvCamController.h"
#include "platform/TestTown.h"

namespace inputtest {
namespace {

// The share of pixels that differ between two pictures of one size.
float Changed(const engine::Image& a, const engine::Image& b) {
  // Indexes b by a's size, so b must be at least as large. Alpha is ignored, and the three colour
  // differences are summed: 10 + 10 + 10 = 30 still counts as equal, 11 + 10 + 10 = 31 as changed.
  // Two empty images give 0 / 0, a NaN, which fails an EXPECT_GT.
  size_t differ = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
    if (d > 30) ++differ;
  }
  return static_cast<float>(differ) / static_cast<float>(a.rgba.size() / 4);
}

// The toy town under the city camera, played with the gestures a person uses; each picture is written to
// TORV_SHOT_DIR when it is set.
TEST(CameraPictures, EachGestureMovesTheViewOfTheTown) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  if (!window || !engine::GraphicsDevice::Current()) GTEST_SKIP() << "no offscreen device here";
  // These are statics shared with other tests. The mode is requested after ResetModes, since a
  // router with no mode asked for has no control set.
  engine::Input::Reset();
  engine::EventSystem::Reset();
  Bootstrap::sCurrentMode = eGameMode::Battle;
  InputController::ResetModes();
  InputController::SetNextControlMode(eControlMode::eBuilding);

  platform::Town town;
  engine::SceneObject& ground = town.scene.Create("City Ground");
  ground.SetLayer(SovoLayerManager::Instance().CityLayer());
  auto& box = ground.AddComponent<engine::BoxCollider>();
  // Half a unit down with a height of 1 puts the top face at y = 0, the ground that gestures grab.
  box.SetCenter({0, -0.5f, 0});
  box.SetSize({200, 1, 200});
  engine::SceneObject& eye = town.camera->Object();
  auto& controller = eye.AddComponent<TorvCamController>();
  // Equal height and setback look down at 45 degrees, from 21 x sqrt(2), about 29.7 units.
  eye.SetPosition({0, 21, -21});
  eye.LookAt({0, 0, 0});
  town.scene.Create("City").AddComponent<InputController>();
  engine::Player player(town.scene);
  player.RunFrames(30);

  const char* folder = std::getenv("TORV_SHOT_DIR");
  auto shot = [&](const char* name) {
    engine::RenderPipeline::Render();
    // A failed capture is an EXPECT because ASSERT cannot be used in a lambda that returns a
    // value.
    std::optional<engine::Image> image = engine::RenderPipeline::CaptureScreen();
    EXPECT_TRUE(image && !image->Empty()) << name;
    if (image && folder) engine::WriteImageFile(*image, std::filesystem::path(folder) / name);
    return image.value_or(engine::Image{});
  };

  engine::Image start = shot("camera-0-start.png");
  player.Flick({640, 300}, {500, 420});
  player.RunFrames(45);
  engine::Image panned = shot("camera-1-flicked.png");
  EXPECT_GT(Changed(start, panned), 0.2f);

  for (int i = 0; i < 3; ++i)
    player.WheelAt({640, 360}, {0, 1});
  player.RunFrames(30);
  engine::Image zoomed = shot("camera-2-wheel-in.png");
  EXPECT_GT(Changed(panned, zoomed), 0.2f);

  // A tenth of the width turns 36 degrees, so 260 of 1280 px asks for about 73.
  player.RightDrag({640, 360}, {900, 360});
  player.RunFrames(45);
  engine::Image turned = shot("camera-3-turned.png");
  EXPECT_GT(Changed(zoomed, turned), 0.2f);

  // Screen y grows upward, so this drags down, which raises the view until the limit stops it.
  player.RightDrag({640, 360}, {640, 100});
  player.RunFrames(45);
  shot("camera-4-tilted-up.png");
  EXPECT_NEAR(controller.GetVerticalAngle(), InputSubcontroller_Camera::kViewAngleMax, 0.1f);

  player.Pinch({640, 360}, 600, 150);
  player.RunFrames(30);
  shot("camera-5-pinched-out.png");
  EXPECT_GT(controller.GetZoomDist(), 20);

  engine::Input::Reset();
  engine::EventSystem::Reset();
  InputController::ResetModes();
  Bootstrap::sCurrentMode = eGameMode::Building;
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

TEST(CameraPictures, ASnapshotIsAJpegInTheSaveFolderAndLeavesItsCameraOff) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(640, 360);
  if (!window || !engine::GraphicsDevice::Current()) GTEST_SKIP() << "no offscreen device here";
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("torv-snap-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DataFolder data(folder);
  // Works on a copy of the installed set, so the other services stay as they were.
  engine::ServiceSet services = engine::Services::Installed();
  services.data = &data;
  engine::Services::Install(services);

  platform::Town town;
  engine::SceneObject& eye = town.scene.Create("Snapshot Camera");
  eye.SetPosition({0, 8, -12});
  eye.LookAt({0, 0, 0});
  auto& camera = eye.AddComponent<engine::Camera>();
  auto& snapper = eye.AddComponent<SnapShotCamControler>();
  EXPECT_FALSE(camera.Enabled());
  EXPECT_EQ(SnapShotCamControler::Instance(), &snapper);

  // A picture of the same kind from an earlier battle is replaced whole.
  std::filesystem::create_directories(folder / "Saves");
  // 4 MiB is far more than a JPEG of this size needs: if the file were overwritten without being
  // truncated, the x's would remain at its end and fail the end marker check below. The stream is
  // a temporary, closed before Snap runs.
  std::ofstream(folder / "Saves" / "OffenseWin", std::ios::binary) << std::string(4 << 20, 'x');
  // The second round overwrites the snapper's own file and shows that the camera can be switched
  // on again.
  for (int round = 0; round < 2; ++round) {
    snapper.Snap(eSnapType::OffenseWin);
    EXPECT_TRUE(camera.Enabled());
    town.scene.Frame(1.0f / 30);
    EXPECT_FALSE(camera.Enabled());
  }
  std::ifstream in(folder / "Saves" / "OffenseWin", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 2u);
  // A JPEG starts with the marker FF D8 and ends with FF D9.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);  // it ends where the picture ends
  EXPECT_EQ(bytes.back(), 0xD9);
  std::optional<engine::Image> picture = engine::DecodeImage(bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, camera.PixelWidth());
  EXPECT_EQ(picture->height, camera.PixelHeight());
  EXPECT_FALSE(std::filesystem::exists(folder / "Saves" / "OffenseLose"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace inputtest
