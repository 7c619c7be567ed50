/*
 * Runs the action and skill buttons of the battle screen and the info panel beside them. OnCreate
 * looks the buttons up by name and binds their clicks, which go to the battle manager's active
 * monster controller unless a tutorial step blocks them. That controller answers through
 * OnAwaitingTargetForAction, once SyncWithATBattleManager has subscribed to it, and
 * OnActionClicked then updates the confirm button, the info texts and the selection border. The
 * setters fill the buttons and remember the action behind each one, which is how the border finds
 * its button.
 */
#include "battle/screens/BattleControlsUIController.h"

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "battle/screens/TargetsPanelUIController.h"
#include "collection/model/MonActions.h"
#include "datatables/texts/TextManager.h"
#include "datatables/texts/TextWithTableValue.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/ButtonComponents.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/GlissaTweens.h"

TORV_COMPONENT(BattleControlsUIController);

namespace {

constexpr int32_t kComboType = 1;
constexpr int32_t kSkillButtonNeedsAwakening = 2;
// Of the four buttons bound in OnCreate, each of these substeps leaves one free: 606 the first
// action, 608 the second action and 610 the first skill. The click handlers return early for the
// others, so a new substep has to be added to the handlers it should block.
constexpr int32_t kSubStepTutorSkill = 606;
constexpr int32_t kSubStepTutorLoot = 608;
constexpr int32_t kSubStepTutorSkillOnly = 610;
constexpr engine::Color kCostYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kCostRed{1, 0, 0, 1};

// Without a tutorial manager the tutorial counts as finished.
int32_t SubStep() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial ? tutorial->CurSubStep() : TutorialManager::kAllFinishedStep;
}

bool BlockedAt(std::initializer_list<int32_t> subSteps) {
  const int32_t now = SubStep();
  for (int32_t s : subSteps)
    if (s == now) return true;
  return false;
}

// Looked up anew on each use and not stored, because the manager may be absent; every caller
// checks for null.
ActiveMonsterController* Controller() {
  ATBattleManager* manager = ATBattleManager::instance();
  return manager ? &manager->GetActiveMonsterCtlr() : nullptr;
}

void FinishTutorial(eTutorialFinishCond cond) {
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->TriggerFinish(cond, -1);
}

// A missing child or component gives an empty reference, so a button may lack some of its parts;
// the code that fills the buttons checks each part before using it.
template <class T>
engine::Ref<T> Part(engine::SceneObject& button, std::string_view path) {
  engine::SceneObject* part = button.Find(path);
  return engine::Ref<T>(part ? part->GetComponent<T>() : nullptr);
}

}  // namespace

BattleControlsUIController::~BattleControlsUIController() = default;

void BattleControlsUIController::Describe(engine::Fields& fields) {
  fields.Add("m_SkillsPanel", m_SkillsPanel)
      .Add("m_ActionsPanel", m_ActionsPanel)
      .Add("m_TargetsUIController", m_TargetsUIController)
      .Add("m_SelectedButtonBorder", m_SelectedButtonBorder)
      .Add("ActionInfoTitle", ActionInfoTitle)
      .Add("ActionInfoText", ActionInfoText)
      .Add("ActionInfoIcon", ActionInfoIcon)
      .Add("ActionInfo", ActionInfo);
}

// Replaces a minus sign with "(+)", so a cost of -5 reads "(+)5" and a cost of 12 stays "12". A
// negative cost thus appears as a gain of points.
std::string BattleControlsUIController::CostText(int32_t cost) {
  std::string shown;
  for (char c : base::Format("{0}", cost))
    shown += c == '-' ? std::string("(+)") : std::string(1, c);
  return shown;
}

// Several target types share one instruction. A type without a case gives an empty key, for which
// ShowActionInfo prints the plain word "TargetType".
std::string BattleControlsUIController::InstructionKey(int32_t targetType) {
  using T = ATBAction::eTargetType;
  switch (T(targetType)) {
    case T::Self:
      return "Battle_Instruction_SelfCast";
    case T::Enemy_TargetCentered:
    case T::Enemy_SelfCentered:
      return "Battle_Instruction_PickEnemy";
    case T::OtherAlly:
      return "Battle_Instruction_PickOtherAlly";
    case T::AnyAlly:
      return "Battle_Instruction_PickAnyAlly";
    case T::TargetLineEnemy:
    case T::TargetFanShapedEnemy:
    case T::TargetSpotEnemy:
      return "Battle_Instruction_PickSpot";
    case T::TargetBuilding:
      return "Battle_Instruction_PickBuilding";
  }
  return {};
}

void BattleControlsUIController::LookUpButtons(const engine::Ref<CanvasGroupRevealer>& panel,
                                               const char* name, std::array<ButtonRef, kButtonCount>& refs,
                                               bool skills) {
  if (!panel) return;
  for (int32_t i = 0; i < kButtonCount; ++i) {
    // The first button carries the bare name and later ones a number in brackets: "SkillBtn", then
    // "SkillBtn (1)". Renaming a button in the template breaks this lookup without a log entry.
    const std::string path = i == 0 ? std::string(name) : base::Format("{0} ({1})", name, i);
    engine::SceneObject* button = panel->Object().Find(path);
    // A button that is not found leaves its entry empty and does not stop the search for the
    // others.
    if (!button) continue;
    ButtonRef& ref = refs.at(size_t(i));
    ref.button = engine::Ref<engine::Button>(button->GetComponent<engine::Button>());
    ref.name = Part<engine::Label>(*button, "Name");
    ref.cost = Part<engine::Label>(*button, "Cost");
    ref.icon = Part<engine::UIImage>(*button, "Imagemask/Image");
    ref.cooldown = Part<engine::UIImage>(*button, "Cooldown");
    if (ref.cooldown) ref.cooldown->SetFillAmount(0);
    ref.cover = Part<engine::UIImage>(*button, "Cover");
    // Action buttons have no countdown text, so only the skill entries get one.
    if (skills) ref.cooldownText = Part<engine::Label>(*button, "CooldownText");
  }
}

// The lookups must run before the clicks are bound, since bind passes over entries without a
// button. Missing panels are logged, but the rest of the setup still goes on.
void BattleControlsUIController::OnCreate() {
  LookUpButtons(m_ActionsPanel, "ActionBtn", m_ActionRefs, false);
  LookUpButtons(m_SkillsPanel, "SkillBtn", m_SkillRefs, true);
  if (!m_SkillsPanel) engine::LogError("SkillsPanel is missing. Please fix in editor.");
  if (!m_ActionsPanel) engine::LogError("ActionsPanel is missing. Please fix in editor.");
  if (!m_TargetsUIController) engine::LogError("m_TargetsUIController is missing. Please fix in editor.");
  auto bind = [this](const ButtonRef& ref, void (BattleControlsUIController::*handler)()) {
    if (ref.button) ref.button->OnClick.Add(this, handler);
  };
  bind(m_ActionRefs[0], &BattleControlsUIController::OnAction0Click);
  bind(m_ActionRefs[1], &BattleControlsUIController::OnAction1Click);
  bind(m_SkillRefs[0], &BattleControlsUIController::OnSkill0Click);
  bind(m_SkillRefs[1], &BattleControlsUIController::OnSkill1Click);
  if (Bootstrap::sCurrentMode == eGameMode::Replay && ActionInfo) ActionInfo->HidePanel();
  m_Revealer = engine::Ref<CanvasGroupRevealer>(GetComponent<CanvasGroupRevealer>());
  if (m_Revealer) m_Revealer->OnCloseStart.Add(this, &BattleControlsUIController::TurnOffParticleSystems);
}

void BattleControlsUIController::OnDestroy() {
  DesyncWithATBattleManager();
}

// Removing the handler before adding it keeps a repeated call from subscribing twice, which would
// run OnActionClicked twice for one click.
void BattleControlsUIController::SyncWithATBattleManager() {
  if (ActiveMonsterController* controller = Controller()) {
    controller->OnAwaitingTargetForAction.Remove(this, &BattleControlsUIController::OnActionClicked);
    controller->OnAwaitingTargetForAction.Add(this, &BattleControlsUIController::OnActionClicked);
  }
  m_Synced = true;
}

void BattleControlsUIController::DesyncWithATBattleManager() {
  if (m_Revealer) m_Revealer->OnCloseStart.Remove(this, &BattleControlsUIController::TurnOffParticleSystems);
  // The flag makes a second call harmless, for instance when OnDestroy follows an explicit desync.
  if (!m_Synced) return;
  m_Synced = false;
  if (ActiveMonsterController* controller = Controller())
    controller->OnAwaitingTargetForAction.Remove(this, &BattleControlsUIController::OnActionClicked);
}

// Shared by both kinds of button. Parts that are missing are skipped, and an action without an
// icon leaves the earlier sprite in place.
void BattleControlsUIController::FillCommon(ButtonRef& ref, ATBAction& action) {
  if (ref.name) {
    // The tables name actions by their text keys; a name with no text row is shown as it stands.
    const std::string& text = TextManager::GetInstance().GetText(action.ActionName());
    ref.name->SetText(text.empty() ? action.ActionName() : text);
  }
  if (ref.cost) ref.cost->SetText(CostText(action.ActionPoint()));
  // Only a plain pointer is kept, and UpdateSelectedBorder reads the action's ID through it later.
  // The action must therefore live until the button is filled with another one.
  ref.action = &action;
  if (ref.icon) {
    if (auto icon = action.Icon()) ref.icon->SetSprite(icon);
  }
}

// An index out of range or a null action changes nothing, so the button keeps showing its previous
// action.
void BattleControlsUIController::SetActionButtonUI(int32_t index, ATBAction* action, bool enabled) {
  if (index < 0 || index >= kButtonCount || !action) return;
  ButtonRef& ref = m_ActionRefs.at(size_t(index));
  if (ref.button && ref.button->Interactable() != enabled) ref.button->SetInteractable(enabled);
  FillCommon(ref, *action);
}

// Whether the skill can be used depends on two separate conditions, points and cooldown. The
// button and its cover follow both, the colour of the cost follows the points alone, and the
// countdown follows the cooldown alone.
void BattleControlsUIController::SetSkillButtonUI(ATBMonsterInfo* monster, int32_t index, ATBAction* skill,
                                                  bool enoughPoints, int32_t turnsLeft, bool cooldownReady) {
  if (index < 0 || index >= kButtonCount) return;
  ButtonRef& ref = m_SkillRefs.at(size_t(index));
  engine::SceneObject* object = ref.button ? &ref.button->Object() : nullptr;
  if (!monster || !skill) {
    if (object) object->SetActive(false);
    return;
  }
  // The second skill button is shown only from awakening level 2 on. Below that the method hides
  // it and returns before filling it.
  if (index == 1) {
    const bool awakened = monster->AwakenLevel >= kSkillButtonNeedsAwakening;
    if (object) object->SetActive(awakened);
    if (!awakened) return;
  }
  const bool usable = enoughPoints && cooldownReady;
  if (ref.button) ref.button->SetInteractable(usable);
  if (ref.cover) ref.cover->Object().SetActive(!usable);
  // A skill on cooldown with enough points keeps its yellow cost under the cover; red means that
  // points are lacking, whatever the cooldown.
  if (ref.cost) ref.cost->SetColor(enoughPoints ? kCostYellow : kCostRed);
  if (cooldownReady) {
    if (ref.cooldownText) ref.cooldownText->SetText("");
    // The tutorial is told only about a skill that can be used right now, and only when the
    // monster's Defense() is false.
    if (!monster->Defense() && enoughPoints) {
      if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->TriggerStart(eTutorialStartCond::APIsFull);
    }
  } else if (ref.cooldownText) {
    ref.cooldownText->SetText(base::Format("{0}", turnsLeft));
  }
  FillCommon(ref, *skill);
}

// This method and the next two only forward to the targets panel and do nothing when it is
// missing, which OnCreate has already logged.
void BattleControlsUIController::ShowTargetsControls(const std::vector<engine::Ref<ATBMonsterInfo>>& targets,
                                                     bool showCancel) {
  if (m_TargetsUIController) m_TargetsUIController->ShowTargets(targets, showCancel);
}

void BattleControlsUIController::HideTargetsControls() {
  if (m_TargetsUIController) m_TargetsUIController->HideTargets(false);
}

void BattleControlsUIController::SelectTargetOnShow(const engine::Ref<ATBMonsterInfo>& monster) {
  if (m_TargetsUIController) m_TargetsUIController->SelectTargetOnShow(monster);
}

// Handler of the controller's OnAwaitingTargetForAction; its signature has to match that event,
// although the monster and the target id are not used.
void BattleControlsUIController::OnActionClicked(engine::Ref<ATBMonsterInfo> monster, ATBAction* action,
                                                 int32_t targetId) {
  (void)monster;
  (void)targetId;
  if (!action) return;
  if (CanvasGroupRevealer* confirm =
          m_TargetsUIController ? m_TargetsUIController->m_ConfirmButton.Get() : nullptr) {
    // A combo switches the confirm button's object off. For other actions the object is on, but
    // its panel is hidden again when the action needs no confirmation.
    confirm->Object().SetActive(action->ActionType() != kComboType);
    if (!action->RequiresConfirm()) confirm->HidePanel(true);
  }
  ShowActionInfo(*action);
  UpdateSelectedBorder(action);
}

// Unlike the button, which falls back to the raw action name, the title is hidden when the name
// has no text.
void BattleControlsUIController::ShowActionInfo(ATBAction& action) {
  const TextManager& texts = TextManager::GetInstance();
  if (ActionInfoTitle) {
    const std::string title = texts.GetText(action.ActionName());
    ActionInfoTitle->SetText(title);
    ActionInfoTitle->Object().SetActive(!title.empty());
  }
  if (ActionInfoText) {
    const std::string key = InstructionKey(int32_t(action.TargetType()));
    const std::string line = key.empty() ? std::string("TargetType") : texts.GetText(key);
    // The instruction takes the first line and the action's detail text follows on the next, after
    // GetBuffText has processed it.
    ActionInfoText->SetText(line + "\n" + TextWithTableValue::GetBuffText(texts.GetText(action.Detail())));
  }
  if (ActionInfoIcon) {
    std::shared_ptr<engine::Sprite> icon = action.Icon();
    // An action without an icon hides the image, so the icon of the action shown before does not
    // stay beside the new text.
    ActionInfoIcon->Object().SetActive(icon != nullptr);
    if (icon) ActionInfoIcon->SetSprite(std::move(icon));
  }
}

// Buttons are matched by action ID and not by pointer, so another object with the same ID is found
// too. Action buttons are searched before skill buttons and the first match wins; without a match
// the border stays where it is.
void BattleControlsUIController::UpdateSelectedBorder(ATBAction* action) {
  if (!action || !m_SelectedButtonBorder) return;
  for (const auto* refs : {&m_ActionRefs, &m_SkillRefs}) {
    for (const ButtonRef& ref : *refs) {
      if (ref.action && ref.button && ref.action->ID() == action->ID()) {
        m_SelectedButtonBorder->MoveTo(ref.button->Object());
        return;
      }
    }
  }
}

// Runs when the panel starts to close, so the border is gone before the closing ends.
void BattleControlsUIController::TurnOffParticleSystems(CanvasGroupRevealer& revealer) {
  (void)revealer;
  if (m_SelectedButtonBorder) m_SelectedButtonBorder->Object().SetActive(false);
}

// During the tutorial the border is moved every frame, which overrides what UpdateSelectedBorder
// chose. Substep 608 holds it on the second action button and 610 on the first skill button; once
// the tutorial is finished, nothing is moved here.
void BattleControlsUIController::OnFrame() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || tutorial->AllFinished() || !m_SelectedButtonBorder) return;
  if (tutorial->CurSubStep() == kSubStepTutorLoot && m_ActionRefs[1].button)
    m_SelectedButtonBorder->MoveTo(m_ActionRefs[1].button->Object());
  else if (tutorial->IsInSubStep(kSubStepTutorSkillOnly) && m_SkillRefs[0].button)
    m_SelectedButtonBorder->MoveTo(m_SkillRefs[0].button->Object());
}

void BattleControlsUIController::OnAction0Click() {
  if (BlockedAt({kSubStepTutorLoot, kSubStepTutorSkillOnly})) return;
  if (ActiveMonsterController* controller = Controller()) controller->ActionClicked(0);
}

void BattleControlsUIController::OnAction1Click() {
  if (BlockedAt({kSubStepTutorSkill, kSubStepTutorSkillOnly})) return;
  if (ActiveMonsterController* controller = Controller()) controller->ActionClicked(1);
  // The tutorial condition is reported after the click has been passed on, and also when there was
  // no controller to take it. A blocked click returns earlier and reports nothing.
  FinishTutorial(eTutorialFinishCond::ClickLootBtn);
}

void BattleControlsUIController::OnAction2Click() {
  if (ActiveMonsterController* controller = Controller()) controller->ActionClicked(2);
}

void BattleControlsUIController::OnAction3Click() {
  if (ActiveMonsterController* controller = Controller()) controller->ActionClicked(3);
}

void BattleControlsUIController::OnSkill0Click() {
  if (BlockedAt({kSubStepTutorSkill, kSubStepTutorLoot})) return;
  if (ActiveMonsterController* controller = Controller()) controller->SkillClicked(0);
  FinishTutorial(eTutorialFinishCond::ClickSkillBtn);
}

// Blocked in all three tutorial substeps, since none of them asks for the second skill. Unlike the
// first skill, it also has the battle screen show its controls before the click is passed on.
void BattleControlsUIController::OnSkill1Click() {
  if (BlockedAt({kSubStepTutorSkill, kSubStepTutorLoot, kSubStepTutorSkillOnly})) return;
  if (ScreenHandler_ATBattleUI* screen = ScreenHandler_ATBattleUI::Instance.Get()) screen->ShowControls();
  if (ActiveMonsterController* controller = Controller()) controller->SkillClicked(1);
}

// Collected on the first call and kept, so scale components added later are missing from the list.
// The separate flag also keeps an empty result from being searched for again.
const std::vector<engine::Ref<GlissaScale>>& BattleControlsUIController::GlissaScaleList() {
  if (!m_ScaleListBuilt) {
    for (GlissaScale* scale : Object().GetComponentsInChildren<GlissaScale>(true))
      m_glissaScaleList.emplace_back(scale);
    m_ScaleListBuilt = true;
  }
  return m_glissaScaleList;
}
