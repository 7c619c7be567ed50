#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIAtlas.h"
#include "ui/MenuManager.h"

namespace uitest {

// Asks the registry about the back key once a frame, as the city scene's driver does.
class BackKeyPump : public engine::Component {
 public:
  void OnFrame() override { taken += MenuManagerTorv::Instance()->Update() ? 1 : 0; }
  int taken = 0;
};

// A scene on a screen of the reference size with templates given as text, the registry emptied, and a
// player to press keys and tap.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::UIAtlas::Clear();
    engine::Screen::SetWindowPixels(960, 640);
    engine::Screen::SetResolution(960, 640, false);
    m_Scene.SetTemplates(&m_Library);
    MenuManagerTorv::Instance()->Destroy();
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Destroy();
    engine::Input::Reset();
    engine::EventSystem::Reset();
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += engine::Player::kFrameSeconds)
      m_Player.RunFrames(1);
  }

  MenuManagerTorv& Registry() { return *MenuManagerTorv::Instance(); }

  engine::Scene m_Scene;
  engine::TemplateLibrary m_Library;
  engine::Player m_Player{m_Scene};
};

}  // namespace uitest
