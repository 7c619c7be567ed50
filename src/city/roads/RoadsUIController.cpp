/*
 * Turns the road panel's buttons and its opening and closing into modes of the road editor. The
 * three mode buttons meet in EnterMode, which ends the running edit, sets the mode, marks the
 * button and shows its hint. Opening the panel tints the buildings, enters build mode and hides
 * the top left panel; closing it undoes these steps. The current mode is held by the editor, not
 * here, so the handlers ask the editor each time and do nothing to it when there is none.
 */
#include "city/roads/RoadsUIController.h"

#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/InfoBarUI.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/roads/SovoRoadManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(RoadsUIController);

namespace {

const engine::Color kMarked{1, 0.835f, 0.29f, 1};

// Colours the first image found in the button or its children. A null button is ignored, so
// MarkButtons can pass its references unchecked.
void SetButtonColour(engine::Button* button, engine::Color colour) {
  if (!button) return;
  if (auto* image = button->Object().GetComponentInChildren<engine::UIImage>(true)) image->SetColor(colour);
}

// Without a tutorial manager the tutorials count as finished, which leaves all the buttons
// available.
bool TutorialsFinished() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  return !tutorial || tutorial->AllFinished();
}

}  // namespace

void RoadsUIController::Describe(engine::Fields& fields) {
  fields.Add("m_RoadsBtn", m_RoadsBtn)
      .Add("m_BuildBtn", m_BuildBtn)
      .Add("m_UpgradeBtn", m_UpgradeBtn)
      .Add("m_DemolishBtn", m_DemolishBtn)
      .Add("m_InfoBarUI", m_InfoBarUI)
      .Add("m_Revealer", m_Revealer);
  fields.Action("OnClickBuild", this, &RoadsUIController::OnClickBuild);
  fields.Action("OnClickUpgrade", this, &RoadsUIController::OnClickUpgrade);
  fields.Action("OnClickDemolish", this, &RoadsUIController::OnClickDemolish);
  fields.Action("OnClickRoads", this, &RoadsUIController::OnClickRoads);
}

void RoadsUIController::OnFirstFrame() {
  // A missing reference is only logged; the code that uses it later checks for null and carries on
  // with the rest.
  if (!m_RoadsBtn) engine::LogError("m_RoadsBtn is missing. Please fix in editor.");
  if (!m_BuildBtn) engine::LogError("m_BuildBtn is missing. Please fix in editor.");
  if (!m_UpgradeBtn) engine::LogError("m_UpgradeBtn is missing. Please fix in editor.");
  if (!m_DemolishBtn) engine::LogError("m_DemolishBtn is missing. Please fix in editor.");
  if (m_BuildBtn) m_BuildBtn->OnClick.Add(this, &RoadsUIController::OnClickBuild);
  if (m_UpgradeBtn) m_UpgradeBtn->OnClick.Add(this, &RoadsUIController::OnClickUpgrade);
  if (m_DemolishBtn) m_DemolishBtn->OnClick.Add(this, &RoadsUIController::OnClickDemolish);

  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  m_RightMenu = menus ? menus->FindMenu<ScreenHandler_RightMenuUI>() : nullptr;
  m_MainMenu = menus ? menus->FindMenu<ScreenHandler_MainUI>() : nullptr;
  if (!m_RightMenu)
    engine::LogError("ScreenHandler_RightMenuUI was not found in scene. Please fix in editor.");
  if (!m_MainMenu) engine::LogError("ScreenHandler_MainUI was not found in scene. Please fix in editor.");

  // A revealer set through the fields wins over the one on this object.
  if (!m_Revealer) m_Revealer = Object().GetComponent<CanvasGroupRevealer>();
  if (CanvasGroupRevealer* revealer = m_Revealer.Get()) {
    // The mode changes when opening or closing is complete, the road components at its start. The
    // order matters because EnableRoadBatchRenderer acts only while no mode is active and
    // DisableRoadBatchRenderer only while one is.
    revealer->OnOpen.Add(this, &RoadsUIController::SelectDefaultEditingMode);
    revealer->OnClose.Add(this, &RoadsUIController::EndEditingMode);
    revealer->OnOpenStart.Add(this, &RoadsUIController::EnableRoadBatchRenderer);
    revealer->OnCloseStart.Add(this, &RoadsUIController::DisableRoadBatchRenderer);
  }
  // The right menu's own roads panel switches the modes off too when it closes. EndRoadEditing can
  // run more than once, since it only sets the modes to false and unmarks the buttons.
  if (ScreenHandler_RightMenuUI* right = m_RightMenu.Get(); right && right->m_RoadsPanel)
    right->m_RoadsPanel->OnClose.Add(this, &RoadsUIController::CloseRoadsPanelHandler);
  if (SovoRoadEditor* editor = SovoRoadEditor::Instance()) {
    editor->OnDrawRoadStart.Add(this, &RoadsUIController::HidePanner);
    editor->OnDrawRoadEnd.Add(this, &RoadsUIController::ShowPanner);
  }
}

void RoadsUIController::OnEnable() {
  // Upgrading and demolishing come once the tutorial has taught drawing.
  const bool all = TutorialsFinished();
  if (m_UpgradeBtn) m_UpgradeBtn->Object().SetActive(all);
  if (m_DemolishBtn) m_DemolishBtn->Object().SetActive(all);
}

void RoadsUIController::OnDestroy() {
  if (SovoRoadEditor* editor = SovoRoadEditor::Instance()) {
    editor->OnDrawRoadStart.Remove(this, &RoadsUIController::HidePanner);
    editor->OnDrawRoadEnd.Remove(this, &RoadsUIController::ShowPanner);
  }
  if (CanvasGroupRevealer* revealer = m_Revealer.Get()) {
    revealer->OnOpen.Remove(this, &RoadsUIController::SelectDefaultEditingMode);
    revealer->OnClose.Remove(this, &RoadsUIController::EndEditingMode);
  }
}

void RoadsUIController::OnClickBuild() {
  EnterMode(eMode::Build);
}
void RoadsUIController::OnClickUpgrade() {
  EnterMode(eMode::Upgrade);
}
void RoadsUIController::OnClickDemolish() {
  EnterMode(eMode::Demolish);
}

void RoadsUIController::EnterMode(eMode mode) {
  SovoRoadEditor* editor = SovoRoadEditor::Instance();
  if (!editor) return;
  // Comes before the mode checks, so pressing the button of the current mode still ends the
  // running edit, while the mode, the marking and the hint stay as they are.
  editor->EndEdit();
  engine::Button* pressed = nullptr;
  int hint = 0;
  switch (mode) {
    case eMode::Build:
      if (editor->IsBuildMode()) return;
      editor->SetIsBuildMode(true);
      pressed = m_BuildBtn.Get();
      hint = kBuildHintText;
      break;
    case eMode::Upgrade:
      if (editor->IsUpgradeMode()) return;
      editor->SetIsUpgradeMode(true);
      pressed = m_UpgradeBtn.Get();
      hint = kUpgradeHintText;
      break;
    case eMode::Demolish:
      if (editor->IsDemolishMode()) return;
      editor->SetIsDemolishMode(true);
      pressed = m_DemolishBtn.Get();
      hint = kDemolishHintText;
      break;
  }
  // Reached only when the mode has changed; the early returns above skip it.
  MarkButtons(pressed);
  if (InfoBarUI* bar = m_InfoBarUI.Get(); bar && bar->m_Message)
    bar->m_Message->SetText(TextManager::GetInstance().GetText(hint));
}

// Marks the pressed button and turns the others white, so the previous mark needs no remembering.
// Passing null unmarks all three.
void RoadsUIController::MarkButtons(const engine::Button* pressed) {
  for (engine::Button* button : {m_BuildBtn.Get(), m_UpgradeBtn.Get(), m_DemolishBtn.Get()})
    SetButtonColour(button, button && button == pressed ? kMarked : engine::Color::White());
}

void RoadsUIController::OnClickRoads() {
  EndRoadEditing();
}

void RoadsUIController::CloseRoadsPanelHandler(CanvasGroupRevealer&) {
  EndRoadEditing();
}

// Switches the modes off but does not call EndEdit; EndEditingMode does that itself after this
// method.
void RoadsUIController::EndRoadEditing() {
  if (SovoRoadEditor* editor = SovoRoadEditor::Instance()) {
    editor->SetIsBuildMode(false);
    editor->SetIsUpgradeMode(false);
    editor->SetIsDemolishMode(false);
  }
  MarkButtons(nullptr);
}

// Goes over every building handler, skipping null entries. The flag tells the handler whether it
// is back to normal, and the colour passed with it is opaque black in that case and GREY_COLOR
// otherwise.
void RoadsUIController::TintBuildings(bool normal) {
  for (const auto& [uid, handler] : BuildingHandlerManager::instance().HandlerDic) {
    if (handler) handler->SetBuildingColor(normal, normal ? engine::Color{0, 0, 0, 1} : GREY_COLOR);
  }
}

void RoadsUIController::SetTopLeftShown(bool shown) {
  ScreenHandler_MainUI* main = m_MainMenu.Get();
  if (!main || !main->m_MainTopLeftPanel) return;
  if (shown) {
    main->m_MainTopLeftPanel->ShowPanel();
  } else {
    main->m_MainTopLeftPanel->HidePanel();
  }
}

void RoadsUIController::SelectDefaultEditingMode(CanvasGroupRevealer&) {
  TintBuildings(false);
  // Build is the default, and its button is the one OnEnable never hides, so this mode also fits a
  // player still in the tutorial. If build mode is already on, EnterMode returns without marking
  // the button again.
  OnClickBuild();
  SetTopLeftShown(false);
}

// Undoes SelectDefaultEditingMode: modes off, buildings back to normal, the top left panel shown
// again. The tint and the panel are restored even when there is no editor.
void RoadsUIController::EndEditingMode(CanvasGroupRevealer&) {
  EndRoadEditing();
  TintBuildings(true);
  if (SovoRoadEditor* editor = SovoRoadEditor::Instance()) editor->EndEdit();
  SetTopLeftShown(true);
}

void RoadsUIController::EnableRoadBatchRenderer(CanvasGroupRevealer&) {
  const SovoRoadEditor* editor = SovoRoadEditor::Instance();
  // A missing editor counts as having no active mode, so the road components are still enabled.
  if (!editor || !editor->IsInActiveMode()) SovoRoadManager::instance().EnableComponents(true);
}

void RoadsUIController::DisableRoadBatchRenderer(CanvasGroupRevealer&) {
  const SovoRoadEditor* editor = SovoRoadEditor::Instance();
  // Relies on running before EndEditingMode clears the modes; with no mode active, or no editor,
  // the components stay as they are.
  if (editor && editor->IsInActiveMode()) SovoRoadManager::instance().EnableComponents(false);
}
