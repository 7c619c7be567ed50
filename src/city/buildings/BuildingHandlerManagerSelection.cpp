// Which building is selected, and the buttons of the action popup for its state and kind.

#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"

BuildingHandler* BuildingHandlerManager::SelectedBuilding() const {
  return m_SelectedBuilding.Get();
}

void BuildingHandlerManager::SetSelectedBuilding(BuildingHandler* value) {
  // PENDING(roads): ignore the request while SovoRoadEditor::IsInActiveMode
  if (value == m_SelectedBuilding.Get()) return;
  if (BuildingHandler* previous = m_SelectedBuilding.Get()) {
    previous->OnUnSelect();
    ClearPopupButtons();
  }
  if (value && value->BuildingState() == eBuildingState::ReadyToNormal) {
    m_SelectedBuilding = nullptr;
    GoToNormal(*value);
    return;
  }
  m_SelectedBuilding = value;
  if (value) {
    value->OnSelect();
    RefreshPopupButtons(*value);
    OnSelectBuilding.Raise();
  } else {
    OnDeselectBuilding.Raise();
  }
}

void BuildingHandlerManager::RefreshPopupButtons(BuildingHandler& handler) {
  ClearPopupButtons();
  (void)handler;
}

void BuildingHandlerManager::ClearPopupButtons() {}
