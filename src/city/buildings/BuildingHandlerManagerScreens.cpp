// The screens that work on one building: information and upgrade, and the main-screen parts they cover.

#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/screens/ScreenHandler_BuildingInfoUI.h"
#include "city/screens/ScreenHandler_BuildingUpgradeUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

// A missing tutorial manager counts as finished, so its absence does not block the upgrade screen.
bool AllTutorialsFinished() {
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial == nullptr || tutorial->AllFinished();
}

}  // namespace

void BuildingHandlerManager::ShowBuildingInfo(BuildingHandler& handler) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BuildingInfoUI>(true);
  if (!screen) return;
  screen->InitInfo(&handler);
  screen->ShowScreen();
  // Comes last, so that a screen that could not be created leaves the main screen as it was.
  SetUIVisibleWhenOpenBuildInfo(false);
}

// Refused until the tutorials are finished; the information screen has no such condition.
void BuildingHandlerManager::ShowBuildingUpgrade(BuildingHandler& handler) {
  if (!AllTutorialsFinished()) return;
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BuildingUpgradeUI>(true);
  if (!screen) return;
  screen->InitInfo(&handler);
  screen->ShowScreen();
  SetUIVisibleWhenOpenBuildInfo(false);
}

// Switches the top left panel, the mission button and the action popup together. Each part is
// checked on its own, so a missing main screen does not keep the popup from changing.
void BuildingHandlerManager::SetUIVisibleWhenOpenBuildInfo(bool visible) {
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) {
    if (main->m_MainTopLeftPanel) {
      if (visible) {
        main->m_MainTopLeftPanel->ShowPanel(false, false);
      } else {
        main->m_MainTopLeftPanel->HidePanel(false);
      }
    }
    if (main->BtnMission) main->BtnMission->SetActive(visible);
  }
  // The popup is kept as a plain component, and the cast gives null while there is none. Unlike
  // RefreshPopupButtons, this does not create one.
  if (auto* popup = dynamic_cast<ScreenHandler_StructurePopupUI*>(m_PopupUI.Get());
      popup && popup->m_MainPanel) {
    if (visible) {
      popup->m_MainPanel->ShowPanel(true);
    } else {
      popup->m_MainPanel->HidePanel(true);
    }
  }
}
