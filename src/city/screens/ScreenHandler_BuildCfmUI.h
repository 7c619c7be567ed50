#pragma once

#include <cstdint>
#include <optional>

#include "base/Enum.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Ref.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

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

  // OK can be pressed with its own colours, or is grey and cannot.
  void SetOkUsable(bool usable);
  void ClickOkButton();
  void ClickCancelButton();
  // Gives the main screen its main panel back.
  void RestoreUI();

  engine::Ref<engine::Button> BtnOk;
  eCfmType m_Type = eCfmType::EstablishBuilding;

 private:
  // Canvas units between the buttons' foot and the road bar's top.
  static constexpr float kClearOfBar = 8;

  // Lets go of the building it stood over and returns it.
  BuildingHandler* Unlink();
  // The top of the road editing bar, when it shows, in this canvas's units from its centre.
  std::optional<float> RoadBarTop(engine::RectTransform& canvasRect) const;
};
