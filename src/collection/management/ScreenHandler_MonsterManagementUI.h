#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class SceneObject;
struct PointerEventData;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterPanelTester;
class UI_Event;

// The full-screen host of the monster collection. It keeps no monster data: it switches between the
// detail view (the detail screen's page over all owned monsters) and the team-preview view of battle
// preparation, keeps a short history of those modes for its back button, and closes the whole family of
// monster screens at once. The main screen's monsters icon, the dorm and battle preparation's jump open it,
// each by creating it, showing it and calling OnClickMonstersIcon.
class ScreenHandler_MonsterManagementUI : public ScreenHandlerUI5 {
 public:
  TORV_NESTED_ENUM(eMode, int32_t, MonsterManagement, BattlePrep, BattlePrepMonsterManagement, Details);

  static constexpr float kTitleFade = 0.2f;

  // What every opener does: make or reuse the screen, show it and enter the detail view. Null when the
  // screen cannot be made.
  static ScreenHandler_MonsterManagementUI* Open();

  void Describe(engine::Fields& fields) override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  DisableMode GetDisableMode() override { return DisableMode::SetScale; }
  void OnScreenInit() override;
  void OnScreenClose(bool destroy) override;
  void OnScreenShow() override;
  void OnUpdate() override;
  bool HandleDeviceBack() override;
  void OnDestroy() override;

  // The detail view over the whole collection, or, when it is already showing, the close of every monster
  // screen.
  void OnClickMonstersIcon();
  void OnShowBattlePrep();
  void ShowBattlePrepMenuManagement();
  void OnClickBack();
  void CloseScreen();
  // Pushes the current mode (the argument is not used) unless it is stacked already.
  void PushModeToStack(eMode mode);
  void PushDetailModeToStack(CanvasGroupRevealer& panel);
  void UpdateForMode(CanvasGroupRevealer* panel = nullptr);
  void ShowMainContent();
  void SetMonsterBGFGPanelVisible(bool visible);
  void ShowHideTitlePanel(bool visible);
  void OnClickBuyFaith(engine::PointerEventData& eventData, UI_Event& ev);
  void OnClickBuyDiamond(engine::PointerEventData& eventData, UI_Event& ev);
  void ClearMonstersPanel(CanvasGroupRevealer& panel);
  void PopulateMonstersPanel(CanvasGroupRevealer&) {}
  void ShowSubpanel(CanvasGroupRevealer&) {}
  void DestroyPanel(CanvasGroupRevealer& panel);

  eMode Mode() const { return m_Mode; }
  void SetMode(eMode mode) { m_Mode = mode; }
  // Oldest first: the top is the last.
  const std::vector<eMode>& ModeStack() const { return m_ModeStack; }

  engine::Ref<CanvasGroupRevealer> m_MonsterBGPanel;
  engine::Ref<CanvasGroupRevealer> m_MonstersPreviewSelectorPanel;
  engine::Ref<CanvasGroupRevealer> m_BackRevealer;
  engine::Ref<engine::Button> m_BackButton;
  engine::Ref<engine::SceneObject> TutorArrowClose;
  engine::Ref<engine::CanvasGroup> m_MonsterBGFGPanel;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Button> BtnBuyFaith;
  engine::Ref<engine::Button> BtnBuyDiamond;
  bool DontAutoClose = false;

 private:
  bool Stacked(eMode mode) const;
  CanvasGroupRevealer* DetailPanel() const;
  void ShowBackPanel(bool shown);

  std::vector<eMode> m_ModeStack;
  eMode m_Mode = eMode::MonsterManagement;
  engine::Ref<MonsterPanelTester> m_MonsterPanelTester;
  engine::Ref<CanvasGroupRevealer> m_SubscribedDetailPanel;
};
