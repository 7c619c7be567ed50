#include "input/SnapShotCamControler.h"

#include "base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/ClientUtils.h"

void SnapShotCamControler::OnCreate() {
  MonoSingleton::OnCreate();
  m_Cam = Object().GetComponent<engine::Camera>();
  if (m_Cam) m_Cam->SetEnabled(false);  // It draws only when asked for a picture.
}

std::string SnapShotCamControler::PicturePath(eSnapType type) {
  return Utils::SAVE_PATH() + "/" + std::string(base::EnumName(type));
}

void SnapShotCamControler::Snap(eSnapType type) {
  if (!m_Cam) {
    engine::LogError("The snapshot camera has no camera");
    return;
  }
  m_Cam->SetEnabled(true);
  StartTask(Capture("/" + std::string(base::EnumName(type))));
}

engine::Task SnapShotCamControler::Capture(std::string fileName) {
  co_await engine::EndOfFrame();
  if (!m_Cam) co_return;
  engine::Camera& camera = *m_Cam;
  // A target of the camera's own size, drawn once and read back as a picture. It keeps a depth buffer, or
  // nearer parts of the battle would not hide those behind them.
  auto previous = camera.TargetTexture();
  camera.SetTargetTexture(
      std::make_shared<engine::RenderTexture>(camera.PixelWidth(), camera.PixelHeight(), true));
  bool drawn = camera.Render();
  std::optional<engine::Image> image = drawn ? camera.Capture() : std::nullopt;
  camera.SetTargetTexture(previous);
  camera.SetEnabled(false);
  if (!image) {
    engine::LogWarning("No picture for {}: nothing draws here", fileName);
    co_return;
  }
  try {
    std::vector<uint8_t> jpeg = engine::EncodeJpeg(*image);
    base::WriteFileAtomic(Utils::SAVE_PATH() + fileName,
                          std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
  } catch (const std::exception& error) {
    engine::LogError("Snapshot {} not written: {}", fileName, error.what());
  }
}

TORV_COMPONENT(SnapShotCamControler);
