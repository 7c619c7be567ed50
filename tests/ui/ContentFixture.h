#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"
#include "ui/UiFixture.h"

namespace uitest {

// The UI fixture over the game's own templates and pictures, with the back key asked once a frame.
class ContentFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    m_Library.AddContentFolders(testsupport::SourceDir() / "content");
    platform::InstallImageCodec();  // the theme's pictures are SVG
    engine::SceneObject& pump = m_Scene.Create("Pump");
    pump.SetPersistent();
    m_Pump = &pump.AddComponent<BackKeyPump>();
  }

  // Installs `texts` as the resources of `set` (by default the services in force) until m_WithTexts is
  // reset, and loads the English texts from them.
  void UseEnglishTexts(engine::Resources& texts, engine::ServiceSet set = engine::Services::Installed());
  // The words of the toast on screen; empty when none shows.
  static std::string ShownToast();

  BackKeyPump* m_Pump = nullptr;
  std::optional<engine::ScopedServices> m_WithTexts;
  engine::SettingsStore m_Store;
  engine::ScopedServices m_Services{{.settings = &m_Store}};
};

}  // namespace uitest
