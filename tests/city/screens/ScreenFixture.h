#pragma once

#include <optional>

#include "city/buildings/BuildingFixture.h"
#include "engine/graphics/Screen.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/ImageCodec.h"
#include "support/battle/ContentBattle.h"
#include "support/battle/PackedTexts.h"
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

  // Loads the packed English texts for a case that reads its screens' words, installed as the resources of
  // `set` (by default the services in force) until m_WithTexts is reset.
  void UseEnglishTexts(engine::ServiceSet set = engine::Services::Installed());

  engine::TemplateLibrary m_Library;
  battletest::PackedTexts m_Texts{m_Content};
  std::optional<engine::ScopedServices> m_WithTexts;
};

}  // namespace buildingtest
