#pragma once

#include <cstdint>
#include <string>

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "foundation/Singletons.h"

namespace engine {
class Camera;
}

// The kind of battle picture, which is also its file's name in the save folder.
TORV_ENUM(eSnapType, int32_t, OffenseWin = 0, OffenseLose = 1);

// A camera of its own that draws nothing to the screen and renders battle pictures into JPEG files in the
// save folder, where the news feed shows them.
class SnapShotCamControler : public MonoSingleton<SnapShotCamControler> {
 public:
  void Snap(eSnapType type);
  // Where a picture of that kind is written.
  static std::string PicturePath(eSnapType type);

  void OnCreate() override;

 private:
  engine::Task Capture(std::string fileName);

  engine::Ref<engine::Camera> m_Cam;
};
