#include "battle/screens/TargetsPanelUIController.h"

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(TargetsPanelUIController);

namespace {

constexpr int kTutorialLootSubStep = 608;
// How near the tutorial's move-range indicator a spot must be to count in the loot step.
constexpr float kTutorialMoveReach = 3.0f;

bool IsValidTutorialMovePos(engine::Vec3 pos) {
  ATBattleManager* manager = ATBattleManager::instance();
  engine::SceneObject* indicator =
      manager ? manager->GetActiveMonsterCtlr().MoveRangeIndicatorForTutor.Get() : nullptr;
  if (!indicator) return false;
  const engine::Vec3 d = pos - indicator->Position();
  return d.x * d.x + d.y * d.y + d.z * d.z <= kTutorialMoveReach * kTutorialMoveReach;
}

engine::Button* ButtonOf(const engine::Ref<CanvasGroupRevealer>& revealer) {
  return revealer ? revealer->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void TargetsPanelUIController::Describe(engine::Fields& fields) {
  fields.Add("m_CancelButton", m_CancelButton).Add("m_ConfirmButton", m_ConfirmButton);
}

void TargetsPanelUIController::OnCreate() {
  if (!m_CancelButton) engine::LogWarning("m_CancelButton is missing. Please fix in editor.");
  if (engine::Button* cancel = ButtonOf(m_CancelButton))
    cancel->OnClick.Add(this, &TargetsPanelUIController::OnCancelClicked);
  else
    engine::LogWarning("m_CancelButton doesn't have a button component. Please fix in editor");
  if (engine::Button* confirm = ButtonOf(m_ConfirmButton))
    confirm->OnClick.Add(this, &TargetsPanelUIController::OnConfirmClicked);
  else
    engine::LogWarning("confirmBtn doesn't have a button component. Please fix in editor");
  m_Revealer = engine::Ref<CanvasGroupRevealer>(GetComponent<CanvasGroupRevealer>());
  if (engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>())
    m_CanvasTrans = engine::Ref<engine::RectTransform>(canvas->GetComponent<engine::RectTransform>());
}

void TargetsPanelUIController::ShowTargets(const std::vector<engine::Ref<ATBMonsterInfo>>& targets,
                                           bool showCancel) {
  (void)targets;
  (void)showCancel;
  if (m_ConfirmButton) {
    m_ConfirmButton->HidePanel(true);
    m_ConfirmButton->Object().SetAsLastSibling();
  }
  if (m_Revealer) {
    m_Revealer->HidePanel(true);
    m_Revealer->ShowPanel();
  }
}

void TargetsPanelUIController::HideTargets(bool immediately) {
  (void)immediately;  // the panel always closes animated
  if (m_Revealer) m_Revealer->HidePanel();
}

void TargetsPanelUIController::ShowConfirmTargetMonster(ATBMonsterInfo& monster) {
  ModelStateController* model = monster.ModelController();
  engine::SceneObject* lookAt = model ? model->LookAtTransform() : nullptr;
  m_ConfirmOnObjectPos = lookAt ? lookAt->Position() : monster.Object().Position();
  if (!m_ConfirmButton) return;
  m_ConfirmButton->HidePanel(true);
  m_ConfirmButton->ShowPanel();
}

void TargetsPanelUIController::ShowConfirmTargetGroundPos(engine::Vec3 groundPos) {
  m_ConfirmOnObjectPos = groundPos;
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->CurSubStep() == kTutorialLootSubStep && !IsValidTutorialMovePos(groundPos))
    return;
  if (m_ConfirmButton) m_ConfirmButton->ShowPanel();
}

void TargetsPanelUIController::ShowInvalidPos(engine::Vec3 groundPos) {
  m_ConfirmOnObjectPos = groundPos;
  if (m_ConfirmButton) m_ConfirmButton->HidePanel(true);
  if (!m_CancelButton) return;
  m_CancelButton->UpdateOriginalPosition(
      FloatUI::GetScreenPosition(groundPos, m_CanvasTrans.Get(), FloatUI::SceneCam(), false));
  m_CancelButton->ShowPanel(true);
  m_CancelButton->HidePanel();
}

void TargetsPanelUIController::OnFrame() {
  if (m_Revealer && m_Revealer->IsFullyHidden()) return;
  const bool confirmHidden = !m_ConfirmButton || m_ConfirmButton->IsFullyHidden();
  const bool cancelHidden = !m_CancelButton || m_CancelButton->IsFullyHidden();
  if (confirmHidden && cancelHidden) return;
  UpdateConfirmButtonOnObject();
}

void TargetsPanelUIController::UpdateConfirmButtonOnObject() {
  // The origin stands for "nothing followed".
  if (m_ConfirmOnObjectPos == engine::Vec3{0, 0, 0}) return;
  const engine::Vec3 at =
      FloatUI::GetScreenPosition(m_ConfirmOnObjectPos, m_CanvasTrans.Get(), FloatUI::SceneCam(), false);
  if (m_ConfirmButton) m_ConfirmButton->UpdateOriginalPosition(at);
  if (m_CancelButton) m_CancelButton->UpdateOriginalPosition(at);
}

bool TargetsPanelUIController::IsConfirmShown() const {
  return m_ConfirmButton && m_ConfirmButton->IsShown();
}

void TargetsPanelUIController::HideConfirmButton() {
  if (m_ConfirmButton) m_ConfirmButton->HidePanel();
}

void TargetsPanelUIController::OnCancelClicked() {
  if (ATBattleManager* manager = ATBattleManager::instance())
    manager->GetActiveMonsterCtlr().CancelAwaitingTargetAction();
}

void TargetsPanelUIController::OnConfirmClicked() {
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->OnConfirmClicked();
}
