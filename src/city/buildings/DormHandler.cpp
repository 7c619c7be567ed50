#include "city/buildings/DormHandler.h"

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "engine/scene/Component.h"

bool DormHandler::WantsMonsterIcon() const {
  const BuildingHandlerManager& registry = BuildingHandlerManager::instance();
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

void DormHandler::ShowMonsterIcon() {
  // PENDING(city screens): a world-anchored Feedback panel for MyTransform() with IsFrameAni on and the icon
  // "monster doom icon" (ScreenHandler_FeedbackUI::SetIcon), made once and shown; tapping it calls ClickIcon
  m_IconShown = true;
}

void DormHandler::HideMonsterIcon() {
  // PENDING(city screens): the Feedback panel, when there is one, is hidden and kept
  m_IconShown = false;
}

void DormHandler::ClickIcon() {
  // PENDING(city screens): BuildingHandlerManager::ShowMonsterUI for this dorm, when the tutorial allows it
}

TORV_COMPONENT(DormHandler);
