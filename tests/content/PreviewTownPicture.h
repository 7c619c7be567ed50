/*
 * Base fixture for picture tests that need owned monsters with live models, run once for each
 * screen size a derived suite is given. SetUp opens the stage, adds models and services, starts a
 * single player city level and fills the shared monster library; a test then calls Show to put a
 * template on the town's canvas. The game mode, the owned monsters and the menus outlast the
 * fixture, so TearDown resets them. A derived SetUp has to call this one first and return if it
 * skipped or failed, because stage and town stay null when no stage could be opened.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/MonsterPreviewController.h"
#include "collection/preview/PreviewFixture.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "platform/TestTown.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"
#include "ui/MenuManager.h"

namespace previewtest {

// Pictures of live monster previews over the test town at a screen size of the parameter: the game's
// templates with the monsters' models, a live city simulation and seven owned monsters of every class and
// element (ids 1 to 7). The town's camera leaves the previews' layer to their own cameras, as the city's
// does.
class PreviewTownPicture : public ::testing::TestWithParam<townshot::ScreenSize> {
 protected:
  static constexpr int32_t kOwned[] = {1, 2, 3, 4, 5, 6, 7};

  void SetUp() override {
    stage = townshot::PictureStage::Open(GetParam().width, GetParam().height);
    if (!stage) GTEST_SKIP() << "no offscreen device here";
    town = &stage->Town();
    town->camera->SetCullingMask(engine::kAllLayers &
                                 ~engine::LayerMask(engine::LayerIndex("monsterPreview")));
    AddMonsterModels(stage->Library());
    services.emplace(stage->With({.resources = &resources}));
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    previousMode = Bootstrap::sCurrentMode;
    Bootstrap::sCurrentMode = eGameMode::Building;
    town->scene.Create("Stage").AddComponent<SovoStage>();
    SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
    host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
    AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
    MonsterInfoLibrary::Monsters mine;
    for (int32_t id : kOwned) {
      // Id 1 gets level 7, 2 stars and awaken level 1; id 7 gets level 25, 3 stars and awaken
      // level 3.
      auto monster = std::make_shared<MonsterInfo>(id, 4 + id * 3, 1 + id % 5, 0, 0, "", false);
      monster->SetAwakenLevel(id % 4);
      mine.insert_or_assign(id, monster);
    }
    MonsterInfoLibrary::instance().SetMyMonsters(std::move(mine));
    // The last load time is static and model loads are spaced out by it; a time far in the past
    // lets the first model load at once.
    MonsterPreviewController::SetLastLoadPrefabTime(-1000);
  }
  void TearDown() override {
    MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
    Bootstrap::sCurrentMode = previousMode;
    MenuManagerTorv::Instance()->Reset();
  }
  // A template made on the town's canvas.
  engine::SceneObject& Show(const std::string& templateName) {
    return stage->Library().Instantiate(town->scene, templateName, &town->canvas->Object());
  }
  std::string Size() const {
    return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  std::unique_ptr<townshot::PictureStage> stage;
  platform::Town* town = nullptr;
  townshot::ShippedResources resources;
  // Optional because it needs the open stage, whose settings store it points to; declared after
  // stage and resources, it is destroyed before them.
  std::optional<engine::ScopedServices> services;
  eGameMode previousMode = eGameMode::Building;
};

}  // namespace previewtest
