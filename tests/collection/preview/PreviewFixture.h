/*
 * Prepares the ground for tests that build monster previews from packed content. Setup starts the
 * content fixture, switches the global mode to building, loads the English texts and adds the
 * monster models to the template library. It then starts a city level on the single-player host,
 * fills the owned-monster list and creates the canvas under which Make places its templates. The
 * mode and the monster list live outside the fixture, so teardown puts both back before the base
 * class cleans up.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/MonsterPreviewController.h"
#include "content/ShippedContent.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"
#include "ui/ContentFixture.h"

namespace previewtest {

// The monsters' models as their archive files them, so the agents' model loader takes them.
inline void AddMonsterModels(engine::TemplateLibrary& library) {
  const std::filesystem::path folder = battletest::PackedContent::Folder() / "models" / "Monster";
  const SovoAssetBundle& root =
      SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Monster).Root();
  // Only files directly in the folder are visited, and a missing folder makes the iterator throw,
  // which fails the setup.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".xml") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = entry.path().stem().string();
    // The file name without .xml serves twice: Foo.xml is registered as Foo, with a path that ends
    // in ":model/Foo" after the hashed name of the root bundle.
    library.AddSource(name, text.str(), root.GetBundleNameWithHash() + ":model/" + name);
  }
}

// The game's templates, tables, step scripts and monster models over a live city simulation, a screen canvas
// of the reference size and three owned monsters (ids 1, 2 and 4), so previews make real models.
class PreviewFixture : public uitest::ContentFixture {
 protected:
  static constexpr int32_t kOwned[] = {1, 2, 4};

  void SetUp() override {
    ContentFixture::SetUp();
    // Saved before the next line overwrites it, because TearDown restores this value.
    m_PreviousMode = Bootstrap::sCurrentMode;
    Bootstrap::sCurrentMode = eGameMode::Building;
    TextManager::GetInstance().LoadLanguage(TextManager::EN);
    AddMonsterModels(m_Library);
    m_Scene.Create("Stage").AddComponent<SovoStage>();
    SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
    host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
    AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
    MonsterInfoLibrary::Monsters mine;
    for (int32_t id : kOwned)
      mine.insert_or_assign(id, std::make_shared<MonsterInfo>(id, 7, 2, 0, 0, "", false));
    MonsterInfoLibrary::instance().SetMyMonsters(std::move(mine));
    // The time is static in the controller, so a value left by an earlier test is replaced here.
    MonsterPreviewController::SetLastLoadPrefabTime(-1000);
    // Make passes this canvas as the parent, so it may be used only after SetUp has come this far.
    m_Canvas = &m_Scene.Create("Canvas");
    m_Canvas->AddComponent<engine::RectTransform>();
    m_Canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
    Bootstrap::sCurrentMode = m_PreviousMode;
    ContentFixture::TearDown();
  }

  static std::shared_ptr<MonsterInfo> Mine(int32_t id) {
    return MonsterInfoLibrary::instance().GetMyMonsterInfoById(id);
  }
  engine::SceneObject& Make(const std::string& templateName) {
    return m_Library.Instantiate(m_Scene, templateName, m_Canvas);
  }
  // Frames of the player's length until `seconds` have passed.
  void Frames(int count) { m_Player.RunFrames(count); }

  battletest::PackedContent m_Content{battletest::PackedContent::Folder()};
  townshot::ShippedResources m_Resources;  // the texts
  // Holds the address of m_Resources, so it must be declared after it: members are destroyed in
  // reverse order, and the services go first.
  engine::ScopedServices m_TextServices{{.settings = &m_Store, .resources = &m_Resources}};
  engine::LogCapture m_Log;
  engine::SceneObject* m_Canvas = nullptr;

 private:
  eGameMode m_PreviousMode = eGameMode::Building;
};

}  // namespace previewtest
