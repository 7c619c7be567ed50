#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "platform/ImageCodec.h"
#include "ui/UiFixture.h"

namespace uitest {

// The UI fixture over the game's own templates and pictures, with the back key asked once a frame.
class ContentFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    const char* source = std::getenv("TORV_SOURCE_DIR");
    m_Library.AddContentFolders(std::filesystem::path(source ? source : ".") / "content");
    platform::InstallImageCodec();  // the theme's pictures are SVG
    engine::SceneObject& pump = m_Scene.Create("Pump");
    pump.SetPersistent();
    m_Pump = &pump.AddComponent<BackKeyPump>();
  }

  BackKeyPump* m_Pump = nullptr;
  engine::SettingsStore m_Store;
  engine::ScopedServices m_Services{{.settings = &m_Store}};
};

}  // namespace uitest
