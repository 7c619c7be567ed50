#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}
class ATBMonsterInfo;
class CanvasGroupRevealer;

// The target panel of the turn controls: a confirm button that follows the chosen monster or ground spot
// across the screen and pops each time the choice changes, and a cancel button that doubles as a flash
// where a tapped spot is not allowed. The valid targets are marked by the selector rings, not by buttons
// of their own here.
class TargetsPanelUIController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void ShowTargets(const std::vector<engine::Ref<ATBMonsterInfo>>& targets, bool showCancel);
  void HideTargets(bool immediately);
  void ShowConfirmTargetMonster(ATBMonsterInfo& monster);
  void ShowConfirmTargetGroundPos(engine::Vec3 groundPos);
  void ShowInvalidPos(engine::Vec3 groundPos);
  void SelectTargetOnShow(const engine::Ref<ATBMonsterInfo>& monster) { m_SelectTargetOnShow = monster; }
  void OnCancelClicked();
  void OnConfirmClicked();
  // Puts both buttons' shown position on the followed point's place on the canvas.
  void UpdateConfirmButtonOnObject();

  engine::Vec3 ConfirmOnObjectPos() const { return m_ConfirmOnObjectPos; }
  // Whether the confirm button is shown or on its way.
  bool IsConfirmShown() const;
  void HideConfirmButton();

  engine::Ref<CanvasGroupRevealer> m_CancelButton;
  engine::Ref<CanvasGroupRevealer> m_ConfirmButton;

 private:
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Vec3 m_ConfirmOnObjectPos{0, 0, 0};
  engine::Ref<engine::RectTransform> m_CanvasTrans;
  engine::Ref<ATBMonsterInfo> m_SelectTargetOnShow;
};
