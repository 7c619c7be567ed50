#pragma once

#include "city/buildings/BuildingFixture.h"
#include "engine/graphics/Screen.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/ImageCodec.h"
#include "support/battle/ContentBattle.h"
#include "ui/MenuManager.h"

namespace buildingtest {

// The building tests' city with the game's own templates on a screen of 1280 x 720 pixels, and no screen
// open yet.
class ScreenFixture : public BuildingFixture {
 protected:
  ScreenFixture() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Library);
    engine::Screen::SetWindowPixels(1280, 720);
    engine::Screen::SetResolution(1280, 720, false);
    MenuManagerTorv::Instance()->Destroy();
  }

  engine::TemplateLibrary m_Library;
};

}  // namespace buildingtest
