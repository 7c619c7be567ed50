/*
 * Decides on each update whether the dorm's monster bubble should be visible, and shows or hides
 * it to match. The panel is kept while hidden and closed only when the dorm is destroyed.
 */
#include "city/buildings/kinds/DormHandler.h"

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "ui/world/FloatUI.h"

namespace {
constexpr const char* kMonsterIcon = "monster doom icon";
}  // namespace

bool DormHandler::WantsMonsterIcon() const {
  const BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  // Placing a building or selecting a buff building takes priority, so the bubble does not cover
  // those views.
  if (registry.IsInEstablishMode() || registry.IsSelBuildingBuff()) return false;
  if (Bootstrap::sCurrentMode != eGameMode::Building) return false;
  return InFunction() && BuildingState() != eBuildingState::ReadyToNormal;
}

void DormHandler::OnUpdate() {
  if (WantsMonsterIcon())
    ShowMonsterIcon();
  else
    HideMonsterIcon();
}

ScreenHandler_FeedbackUI* DormHandler::IconPanel() const {
  return m_IconUIHandler.Get();
}

void DormHandler::OnDestroy() {
  if (m_IconUIHandler) m_IconUIHandler->CloseScreen();
  // Cleared after closing, so that a later HideMonsterIcon finds no panel to act on.
  m_IconUIHandler = nullptr;
  BuildingHandler::OnDestroy();
}

void DormHandler::ShowMonsterIcon() {
  m_IconShown = true;
  ShowIconBubble(m_IconUIHandler, kMonsterIcon, true);
}

void DormHandler::HideMonsterIcon() {
  m_IconShown = false;
  // A dorm whose bubble was never made has nothing to hide.
  if (m_IconUIHandler) m_IconUIHandler->HideScreen();
}

void DormHandler::ClickIcon() {
  // The registry opens the monster management screen only where the tutorial allows it.
  BuildingHandlerManager::instance().ShowMonsterUI(this);
}

TORV_COMPONENT(DormHandler);
