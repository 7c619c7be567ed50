/*
 * Drives the confirm and cancel buttons while the player picks a target. The Show methods store a
 * world point in m_ConfirmOnObjectPos, and OnFrame projects that point onto the canvas and moves
 * both buttons there while either is visible. Clicks on the two buttons go to the battle manager.
 * If target buttons are present, UpdatePositions lays them out before the panel opens, and the
 * panel's OnOpen event can click one that was picked beforehand.
 */
#include "battle/screens/TargetsPanelUIController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/screens/TargetButtonUI.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(TargetsPanelUIController);

namespace {

constexpr int kLootTutorialSubStep = 608;
constexpr const char* kTargetButtonTemplateName = "TargetButtonUI";
constexpr float kPi = 3.14159265f;
// The nearest two fanned buttons may stand to each other, in button heights.
constexpr float kMinButtonSpacing = 1.2f;
constexpr float kFirstRevealTime = 0.5f;
constexpr float kRevealTimeSpread = 0.25f;

// Whether the target-button template is packaged, looked up by the first panel.
std::optional<bool> s_HasTargetButtonTemplate;
// The button sits on the same object as its revealer; null covers both a missing revealer and a
// missing button.
engine::Button* ButtonOf(const engine::Ref<CanvasGroupRevealer>& revealer) {
  return revealer ? revealer->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void TargetsPanelUIController::Describe(engine::Fields& fields) {
  fields.Add("m_CancelButton", m_CancelButton).Add("m_ConfirmButton", m_ConfirmButton);
}

// Missing parts are only logged, so the panel still works with what it has, and the later methods
// check each reference again.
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
  if (!s_HasTargetButtonTemplate) {
    const engine::TemplateLibrary* templates = GetScene().Templates();
    s_HasTargetButtonTemplate = templates && templates->Has(kTargetButtonTemplateName);
  }
  m_Revealer = engine::Ref<CanvasGroupRevealer>(GetComponent<CanvasGroupRevealer>());
  // SelectTargetOnShow only remembers a monster; this subscription is what turns it into a click
  // once the panel has opened.
  if (m_Revealer) m_Revealer->OnOpen.Add(this, &TargetsPanelUIController::DoSelectTargetOnShow);
  // The canvas rectangle is needed to project world points and to size the button fan.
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
  // Places and reveal times are set before ShowPanel, so the opening uses the new layout.
  UpdatePositions();
  if (m_Revealer) {
    // Hiding at once first makes an already open panel play its opening again.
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
  // The point is copied, not tracked: the button follows camera movement through OnFrame, but not
  // a monster that walks away afterwards.
  m_ConfirmOnObjectPos = lookAt ? lookAt->Position() : monster.Object().Position();
  if (!m_ConfirmButton) return;
  // Hidden at once so that the button pops again when the choice moves from one monster to
  // another.
  m_ConfirmButton->HidePanel(true);
  m_ConfirmButton->ShowPanel();
}

void TargetsPanelUIController::ShowConfirmTargetGroundPos(engine::Vec3 groundPos) {
  m_ConfirmOnObjectPos = groundPos;
  // During this one tutorial sub-step the confirm button is not offered for spots the tutorial
  // rejects. The spot is stored before the check, so the followed point changes either way.
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->CurSubStep() == kLootTutorialSubStep && !tutorial->IsValidMovePos(groundPos))
    return;
  if (m_ConfirmButton) m_ConfirmButton->ShowPanel();
}

void TargetsPanelUIController::ShowInvalidPos(engine::Vec3 groundPos) {
  m_ConfirmOnObjectPos = groundPos;
  if (m_ConfirmButton) m_ConfirmButton->HidePanel(true);
  if (!m_CancelButton) return;
  // Placed by hand before it is shown, because OnFrame leaves the position alone while both
  // buttons are fully hidden and the flash would start at the previous spot.
  m_CancelButton->UpdateOriginalPosition(
      FloatUI::GetScreenPosition(groundPos, m_CanvasTrans.Get(), FloatUI::SceneCam(), false));
  // Shown at once, then closed with the animation: together these make the flash.
  m_CancelButton->ShowPanel(true);
  m_CancelButton->HidePanel();
}

void TargetsPanelUIController::OnFrame() {
  // Skips the projection when nothing would be seen. A button still fading out is not fully hidden
  // and keeps following its point.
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

// With a canvas 900 high the radius is 300. Two buttons stand 30 and 60 degrees from straight up,
// at about (-150, 260) and (-260, 150), with reveal times 0.5 and 0.375. Dividing by n + 1 keeps
// both ends of the quarter turn free.
std::vector<TargetsPanelUIController::ButtonPlace> TargetsPanelUIController::TargetButtonPlaces(
    size_t n, float canvasHeight, float buttonHeight) {
  std::vector<ButtonPlace> places(n);
  if (n == 0) return places;
  // From straight up, each button a further step counter-clockwise, over a quarter turn.
  const float step = (kPi / 2) / float(n + 1);
  const float radius = canvasHeight / 3;
  for (size_t k = 1; k <= n; ++k) {
    const float angle = step * float(k);
    places[k - 1].position = {-radius * std::sin(angle), radius * std::cos(angle), 0};
    places[k - 1].revealTime = kFirstRevealTime - float(k - 1) * kRevealTimeSpread / float(n);
  }
  // One or two buttons keep their arc places. The test also protects the next step, where n / 2 -
  // 1 would wrap round for a single button.
  if (n < 3) return places;
  // Too many buttons crowd the arc: spread them along the line through the middle pair instead.
  const size_t left = n / 2 - 1, right = n / 2;
  const engine::Vec3 a = places[left].position, b = places[right].position;
  const engine::Vec3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // A canvas height of 0, which UpdatePositions passes when no canvas was found, puts all places
  // on one point; there is no direction to spread along and the division below would fail.
  if (distance <= 0) return places;
  const engine::Vec3 unit{dx / distance, dy / distance, 0};
  const float spacing = std::max(distance, kMinButtonSpacing * buttonHeight);
  for (size_t i = 0; i < n; ++i) {
    // Offsets count from the middle of the chosen pair. Four buttons 100 high on the 900 canvas
    // have a middle pair about 94 apart, so spacing becomes 120 and the offsets are -180, -60, 60
    // and 180. With three, the pair is the first two and the offsets are -60, 60 and 180.
    const float offset = (float(i) - (float(left) + float(right)) / 2) * spacing;
    places[i].position = {mid.x + unit.x * offset, mid.y + unit.y * offset, 0};
  }
  return places;
}

void TargetsPanelUIController::UpdatePositions() {
  if (m_TargetButtons.empty()) return;
  float buttonHeight = 0;
  // The first live button's height stands for all; if it has no rectangle the height stays 0 and
  // the arc's own distance sets the spacing.
  for (const auto& [monster, button] : m_TargetButtons) {
    (void)monster;
    if (!button) continue;
    if (auto* rect = button->GetComponent<engine::RectTransform>()) buttonHeight = rect->Size().y;
    break;
  }
  const float canvasHeight = m_CanvasTrans ? m_CanvasTrans->Size().y : 0;
  const std::vector<ButtonPlace> places =
      TargetButtonPlaces(m_TargetButtons.size(), canvasHeight, buttonHeight);
  size_t k = 0;
  for (const auto& [monster, button] : m_TargetButtons) {
    (void)monster;
    // The slot is taken before the checks, so an empty entry leaves a gap and does not shift the
    // buttons after it. There is one place per map entry, which keeps the index in range.
    const ButtonPlace& place = places.at(k++);
    if (!button || !button->m_Revealer) continue;
    button->m_Revealer->UpdateOriginalPosition(place.position);
    button->m_Revealer->m_RevealTime = place.revealTime;
  }
}

void TargetsPanelUIController::OnTargetClicked(TargetButtonUI& button) {
  // Stops the world-point following; otherwise the next OnFrame would pull the confirm button away
  // from the clicked button.
  m_ConfirmOnObjectPos = {0, 0, 0};
  for (const auto& [monster, other] : m_TargetButtons) {
    (void)monster;
    if (other && other.Get() != &button) other->Unclick();
  }
  if (!m_ConfirmButton) return;
  // The revealer's original position is the button's resting place, whatever its animation is
  // doing at the moment.
  m_ConfirmButton->UpdateOriginalPosition(button.m_Revealer ? button.m_Revealer->OriginalPosition()
                                                            : button.Object().LocalPosition());
  m_ConfirmButton->HidePanel(true);
  m_ConfirmButton->ShowPanel();
}

// Clears what the buttons show and refer to; the map keeps its entries.
void TargetsPanelUIController::ClearTargetButtons() {
  for (const auto& [monster, button] : m_TargetButtons) {
    (void)monster;
    if (button) button->DeregisterMonInfo();
  }
}

// Goes through TriggerOnClick, so the battle manager hears of it as it would of a tap. The
// remembered monster is not reset here, and a later opening selects it again until
// SelectTargetOnShow changes it.
void TargetsPanelUIController::DoSelectTargetOnShow(CanvasGroupRevealer& revealer) {
  (void)revealer;
  if (!m_SelectTargetOnShow) return;
  const auto found = m_TargetButtons.find(m_SelectTargetOnShow.Get());
  if (found != m_TargetButtons.end() && found->second) found->second->TriggerOnClick();
}
