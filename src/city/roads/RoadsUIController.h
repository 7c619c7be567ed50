#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}
class CanvasGroupRevealer;
class InfoBarUI;
class ScreenHandler_MainUI;
class ScreenHandler_RightMenuUI;

// The road editing panel of the right menu: its build, upgrade and demolish buttons set the road editor's
// mode. While it is open the buildings are tinted grey, the corner HUD is out of the way and the road tiles
// take taps.
class RoadsUIController : public engine::Component {
 public:
  inline static const engine::Color GREY_COLOR{0.7058824f, 0.7058824f, 0.7058824f, 0.5f};
  // Hints of the modes on the info bar.
  static constexpr int kBuildHintText = 368;
  static constexpr int kDemolishHintText = 369;
  static constexpr int kUpgradeHintText = 370;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnClickBuild();
  void OnClickUpgrade();
  void OnClickDemolish();
  void OnClickRoads();
  void CloseRoadsPanelHandler(CanvasGroupRevealer& revealer);
  // Every editor mode off, the mode buttons unmarked.
  void EndRoadEditing();
  void SelectDefaultEditingMode(CanvasGroupRevealer& revealer);
  void EndEditingMode(CanvasGroupRevealer& revealer);
  void EnableRoadBatchRenderer(CanvasGroupRevealer& revealer);
  void DisableRoadBatchRenderer(CanvasGroupRevealer& revealer);
  void ShowPanner() {}
  void HidePanner() {}

  engine::Ref<engine::Button> m_RoadsBtn;
  engine::Ref<engine::Button> m_BuildBtn;
  engine::Ref<engine::Button> m_UpgradeBtn;
  engine::Ref<engine::Button> m_DemolishBtn;
  engine::Ref<InfoBarUI> m_InfoBarUI;
  engine::Ref<ScreenHandler_RightMenuUI> m_RightMenu;
  engine::Ref<ScreenHandler_MainUI> m_MainMenu;
  engine::Ref<CanvasGroupRevealer> m_Revealer;

 private:
  enum class eMode { Build, Upgrade, Demolish };
  void EnterMode(eMode mode);
  void MarkButtons(const engine::Button* pressed);
  void SetTopLeftShown(bool shown);
  static void TintBuildings(bool normal);
};
