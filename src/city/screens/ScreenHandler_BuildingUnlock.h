#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace ConfigLib {
struct BuildingCommonData;
}
namespace engine {
class SceneObject;
class UIImage;
}  // namespace engine
class UISound;

// The notice that follows a city hall's new level: after a pause the town darkens behind a window listing
// what the level makes available, kinds never built before first (tagged new), then kinds of which more may
// now be built (with the increase). However it closes (the confirm button, the back key, or by itself when
// nothing was unlocked) it hands over once to the upgraded building's follow-up, which for a city hall
// flies the camera to the regions the level opens.
class ScreenHandler_BuildingUnlock : public ScreenHandlerUI5 {
 public:
  static constexpr float kWaitSeconds = 2.5f;
  static constexpr float kContentHeight = 170;

  void Describe(engine::Fields& fields) override;
  bool HandleDeviceBack() override;

  // Called by the openers right after the screen is made and shown; `needWait` holds the list back while
  // the building's own unveiling plays.
  void RefreshUI(bool needWait);
  void OnClickConfirm();

  // The rows a city hall level lists, new kinds first: what ShowProcess fills.
  struct Entry {
    const ConfigLib::BuildingCommonData* row = nullptr;
    int32_t increase = 0;
    bool isNew = false;
  };
  static std::vector<Entry> UnlockedAt(int32_t cityHallLevel,
                                       const std::vector<const ConfigLib::BuildingCommonData*>& rows);

  engine::Ref<engine::SceneObject> Window;
  engine::Ref<engine::UIImage> Mask;
  engine::Ref<engine::SceneObject> Content;
  engine::Ref<engine::SceneObject> BuildingItem;
  int32_t Idx = 0;
  float Space = 112;
  float Offset = 10;
  engine::Ref<UISound> Sound;

 private:
  engine::Task ShowProcess(bool needWait);
  // Runs the upgraded building's follow-up, once per opening, then closes the screen.
  void Finish();

  bool m_FollowUpDone = false;
};
