#pragma once

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIAtlas.h"
#include "net/accounts/AccountFixture.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"
#include "ui/MenuManager.h"

namespace account_test {

// The accounts' fixture with a scene that makes the game's own screens from the source tree's layouts, on
// a screen of 960 x 640 pixels, with the input and the registry fresh.
class ScreensFixture : public AccountFixture {
 protected:
  ScreensFixture() {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::UIAtlas::Clear();
    platform::InstallImageCodec();  // the layouts' pictures are SVG
    engine::Screen::SetWindowPixels(960, 640);
    engine::Screen::SetResolution(960, 640, false);
    library.AddContentFolders(testsupport::SourceDir() / "content");
    scene.SetTemplates(&library);
    MenuManagerTorv::Instance()->Destroy();
  }
  ~ScreensFixture() override {
    MenuManagerTorv::Instance()->Destroy();
    engine::Input::Reset();
    engine::EventSystem::Reset();
  }

  engine::Scene scene;
  engine::TemplateLibrary library;
};

}  // namespace account_test
