#pragma once

#include <vector>

#include "base/OrderedMap.h"

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}
class ATBMonsterInfo;
class CanvasGroupRevealer;
class TargetButtonUI;

// The target panel of the turn controls: a confirm button that follows the chosen monster or ground spot
// across the screen and pops each time the choice changes, and a cancel button that doubles as a flash
// where a tapped spot is not allowed. The valid targets are marked by the selector rings; the panel can also
// fan out a button a target round its corner, though no caller fills that list.
class TargetsPanelUIController : public engine::Component {
 public:
  using ButtonMap = base::OrderedMap<ATBMonsterInfo*, engine::Ref<TargetButtonUI>>;
  // The packaged template of a target button, looked up once for the run.
  static constexpr const char* kTargetButtonTemplate = "Prefabs/TargetButtonUI";

  // Where n target buttons fan out from the panel's origin on a canvas this high, with buttons this tall,
  // and how long each takes to reveal.
  struct ButtonPlace {
    engine::Vec3 position;
    float revealTime = 0;
  };
  static std::vector<ButtonPlace> TargetButtonPlaces(size_t n, float canvasHeight, float buttonHeight);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void ShowTargets(const std::vector<engine::Ref<ATBMonsterInfo>>& targets, bool showCancel);
  void HideTargets(bool immediately);
  void ShowConfirmTargetMonster(ATBMonsterInfo& monster);
  void ShowConfirmTargetGroundPos(engine::Vec3 groundPos);
  void ShowInvalidPos(engine::Vec3 groundPos);
  void SelectTargetOnShow(const engine::Ref<ATBMonsterInfo>& monster) { m_SelectTargetOnShow = monster; }
  // Run when the panel has opened: clicks the button of the monster remembered for it.
  void DoSelectTargetOnShow(CanvasGroupRevealer& revealer);
  // Lays the target buttons out round the panel's corner.
  void UpdatePositions();
  // The chosen button's place takes the confirm button, and the other buttons let go.
  void OnTargetClicked(TargetButtonUI& button);
  void ClearTargetButtons();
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
  ButtonMap m_TargetButtons;
};
