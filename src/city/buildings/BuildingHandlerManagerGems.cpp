/*
 * Two entries bring up the gem factory screen: one flies the camera to the building after a short
 * delay, the other only shifts it, and only while no auto focus is running. Both then go through
 * one opener, which turns away buildings of another id.
 */
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/screens/ScreenHandler_GemFactoryUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "input/TorvCamController.h"
#include "ui/MenuManager.h"

namespace {

constexpr float kFocusDelay = 0.2f;

}  // namespace

void BuildingHandlerManager::ShowGemFactoryUI(BuildingHandler* handler) {
  if (!handler) return;
  if (m_CamController) m_CamController->StartAutoFocus(handler->MyTransform().Position(), {}, kFocusDelay);
  OpenGemFactoryUI(*handler);
}

void BuildingHandlerManager::SwitchGemFactoryUI(BuildingHandler& handler) {
  if (m_CamController && !m_CamController->IsAutoFocus())
    m_CamController->StartAutoShift(handler.MyTransform().Position());
  OpenGemFactoryUI(handler);
}

void BuildingHandlerManager::OpenGemFactoryUI(BuildingHandler& handler) {
  if (handler.BId() != static_cast<int32_t>(eBuildingID::GemFactory)) return;
  // Dropping the selection also runs the old building's OnUnSelect and empties the action popup
  // before the new screen comes up.
  SetSelectedBuilding(nullptr);
  MenuManagerTorv& menus = *MenuManagerTorv::Instance();
  auto* screen = menus.CreateMenu<ScreenHandler_GemFactoryUI>(true);
  if (!screen) return;
  screen->Init(handler.UId());
  screen->ShowScreen();
  if (auto* main = menus.FindMenu<ScreenHandler_MainUI>()) main->SetUIForGemFactory(true);
}
