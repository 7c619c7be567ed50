#pragma once

#include <cstdint>

#include "base/Enum.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Ref.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Button;
}

// What the confirm panel confirms.
TORV_ENUM(eCfmType, int32_t, EstablishBuilding = 0, BuildRoads = 1, BuildRoadsInvalid = 2, RemoveRoads = 3,
          UpgradeRoads = 4);

// The one floating OK/Cancel panel over a building being placed or a road edit, reused for every
// confirmation and placed each frame at its target's screen point.
class ScreenHandler_BuildCfmUI : public FloatUIHandler {
 public:
  // What the tutorial is told once drawn roads are built.
  static constexpr int kRoadsBuiltValue = 100;

  void Describe(engine::Fields& fields) override;

  void SetType(eCfmType type) { m_Type = type; }
  eCfmType Type() const { return m_Type; }
  void OnLateFrame() override;
  // Shown, it stands on its target at once: the panel is reused, and a frame at its last place would take a
  // tap meant for where it shows next.
  void ShowScreen() override;

  // OK can be pressed with its own colours, or is grey and cannot.
  void SetOkUsable(bool usable);
  void ClickOkButton();
  void ClickCancelButton();
  // Gives the main screen its main panel back.
  void RestoreUI();

  engine::Ref<engine::Button> BtnOk;
  eCfmType m_Type = eCfmType::EstablishBuilding;

 private:
  // Lets go of the building it stood over and returns it.
  BuildingHandler* Unlink();
  // Puts the panel on its target's screen point.
  void FollowTarget();
};
