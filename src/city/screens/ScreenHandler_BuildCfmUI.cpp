/*
 * Carries out the OK or cancel of the confirm panel for road edits and new buildings, with m_Type
 * deciding what a click does. Both buttons run the step for that type, then hide the panel and
 * bring the main screen back; only OK saves the city. For a building, the panel first lets go of
 * its target and then has the registry and the bottom menu finish or undo the placement. While
 * shown, the panel follows its target every frame.
 */
#include "city/screens/ScreenHandler_BuildCfmUI.h"

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_BuildCfmUI);

namespace {

ScreenHandler_BottomMenuUI* BottomMenu() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>();
}

}  // namespace

void ScreenHandler_BuildCfmUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("BtnOk", BtnOk);
  fields.Action("ClickOkButton", this, &ScreenHandler_BuildCfmUI::ClickOkButton);
  fields.Action("ClickCancelButton", this, &ScreenHandler_BuildCfmUI::ClickCancelButton);
}

// Hands back the building and clears the target. The pointer is read first because the callers
// still need the building afterwards; it can be null, so they test it.
BuildingHandler* ScreenHandler_BuildCfmUI::Unlink() {
  BuildingHandler* target = m_TargetHandler.Get();
  SetTargetTransform(nullptr, false);
  return target;
}

// Runs late in the frame, so the panel is placed after that frame's ordinary updates have moved
// the building or the camera.
void ScreenHandler_BuildCfmUI::OnLateFrame() {
  FollowTarget();
}

void ScreenHandler_BuildCfmUI::ShowScreen() {
  // A canvas is fitted to the screen as it is drawn: one shown this frame has no size yet to place by.
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->Refresh();
  // Placed once before it becomes visible, so the first frame does not show it at its previous
  // position.
  FollowTarget();
  FloatUIHandler::ShowScreen();
}

void ScreenHandler_BuildCfmUI::FollowTarget() {
  // The panel sits on the target's point of this overlay canvas.
  if (!m_TargetTransform || !m_UITransform) return;
  auto* panel = m_UITransform->GetComponent<engine::RectTransform>();
  if (!panel) return;
  const engine::Vec3 at = FloatUI::GetScreenPosition(m_TargetTransform->Position(),
                                                     GetComponent<engine::RectTransform>(), nullptr, true);
  panel->SetAnchoredPosition({at.x, at.y});
}

// Changes the look together with the function: the images under the button turn grey while it
// cannot be pressed and get their colours back afterwards.
void ScreenHandler_BuildCfmUI::SetOkUsable(bool usable) {
  if (!BtnOk) return;
  BtnOk->SetInteractable(usable);
  const std::vector<engine::UIImage*> images = BtnOk->Object().GetComponentsInChildren<engine::UIImage>(true);
  if (usable) {
    UIUtility::RestoreColor(images);
  } else {
    UIUtility::ChangeToGrey(images);
  }
}

void ScreenHandler_BuildCfmUI::ClickOkButton() {
  switch (m_Type) {
    case eCfmType::RemoveRoads:
    case eCfmType::UpgradeRoads:
      // Removing and upgrading share this call; the road manager applies whichever change is
      // pending on the selected roads.
      SovoRoadManager::instance().ApplyChangesToSelRoads();
      break;
    case eCfmType::BuildRoads:
      if (SovoRoadEditor* roads = SovoRoadEditor::Instance()) roads->AddDrawRoads();
      if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->TriggerFinish(eTutorialFinishCond::EstablishEnd, kRoadsBuiltValue);
      TutorialManager::Instance()->HideHighlightArea();
      break;
    // Nothing is built for an invalid road, but the shared steps after the switch still run and
    // close the panel.
    case eCfmType::BuildRoadsInvalid:
      break;
    case eCfmType::EstablishBuilding: {
      // The panel lets go before the building is established, so it no longer follows a building
      // that now belongs to the city.
      BuildingHandler* target = Unlink();
      TutorialManager::Instance()->HideHighlightArea();
      TutorialManager::Instance()->HideTutorialFinger();
      BuildingHandlerManager::instance().EstablishBuilding();
      if (ScreenHandler_BottomMenuUI* bottom = BottomMenu()) {
        // Comes before the list is restored, so the placed building has left the preview cache by
        // the time the cards load again.
        if (target) bottom->ConfirmEstablishBuild(*target);
        bottom->RestoreBuldingList();
      }
      break;
    }
  }
  HideScreen();
  CityObjManager::Instance().SaveMyEditCity();
  RestoreUI();
}

void ScreenHandler_BuildCfmUI::ClickCancelButton() {
  switch (m_Type) {
    case eCfmType::BuildRoads:
    case eCfmType::BuildRoadsInvalid:
      // Valid and invalid drawings are discarded alike, since neither has been added to the city
      // yet.
      if (SovoRoadEditor* roads = SovoRoadEditor::Instance()) roads->DelDrawRoads();
      break;
    case eCfmType::RemoveRoads:
    case eCfmType::UpgradeRoads:
      if (SovoRoadEditor* roads = SovoRoadEditor::Instance()) {
        roads->HideSelEffect();
        // Clears the selection's price as well as its highlight, so the road bar does not keep
        // showing a cost for roads no longer selected.
        roads->SetRoadCost(0);
      }
      break;
    case eCfmType::EstablishBuilding: {
      BuildingHandler* target = Unlink();
      // The registry drops the pending placement first; only then does the list return and the
      // preview get parked out of sight.
      BuildingHandlerManager::instance().CancelEstablish(target);
      if (ScreenHandler_BottomMenuUI* bottom = BottomMenu()) {
        bottom->RestoreBuldingList();
        if (target) bottom->ResetEstablishBuild(*target);
      }
      TutorialManager::Instance()->HideHighlightArea();
      break;
    }
  }
  // No save here, unlike in ClickOkButton: a cancelled edit leaves nothing new to store.
  HideScreen();
  RestoreUI();
}

void ScreenHandler_BuildCfmUI::RestoreUI() {
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->ShowScreen();
}
