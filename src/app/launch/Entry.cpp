/*
 * Drives the opening scene from OnFrame: the first frame shows the logo, a later one closes it and
 * loads the launcher scene, and taps are counted on every frame, also after the load has begun.
 * The flags logoLoaded, beginLoad and resolutionBypassTriggered make each step happen once.
 */
#include "app/launch/Entry.h"

#include <string>

#include "app/launch/ScreenHandler_OrvaneLogoUI.h"
#include "app/scenes/LevelManager.h"
#include "app/shell/ResolutionManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "foundation/DebugUtils.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(Entry);

void Entry::OnCreate() {
  m_SceneStart = GetScene().GetTime().Now();
}

void Entry::OnFrame() {
  float t = GetScene().GetTime().Now() - m_SceneStart;
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  if (!logoLoaded) {
    mLogoTimer = t;
    if (auto* logo = menus->CreateMenu<ScreenHandler_OrvaneLogoUI>(true)) logo->ShowScreen();
    logoLoaded = true;
  } else if (t - mLogoTimer > kLogoSeconds && !beginLoad) {
    beginLoad = true;
    ResolutionManager::Instance().Init();
    menus->CloseMenu<ScreenHandler_OrvaneLogoUI>();
    LevelManager::Instance().LoadLevel(Level::Launcher, true, false);
  }
  CountTaps();
  checkTapCount();
}

void Entry::CountTaps() {
  // Both tests run: a touch also moves the mouse's first button, so one tap of a finger counts twice.
  if (engine::Input::TouchCount() > 0 && engine::Input::Touches()[0].phase == engine::TouchPhase::eEnded) {
    ++tapCount;
    DebugUtils::Error("tapCount(T)= " + std::to_string(tapCount));
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    ++tapCount;
    DebugUtils::Error("tapCount(M)= " + std::to_string(tapCount));
  }
}

void Entry::checkTapCount() {
  // As a finger tap can count twice, three such taps may already reach six.
  if (tapCount < kBypassTaps || resolutionBypassTriggered) return;
  DebugUtils::Error("resolutionBypassTriggered");
  ResolutionManager::Instance().BypassGameSettingResolutionOverride();
  resolutionBypassTriggered = true;
}
