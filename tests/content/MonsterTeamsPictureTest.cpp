// The saved teams over the test town: a button a team down the left with its monsters' icons, the chosen
// team as three live models, and the save confirmation. Taken at 1280 x 720, 960 x 720 (4:3) and 2560 x 1080
// (21:9) for people to look at (teams-*.png); each is checked for the row grown to five buttons and the lit
// one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/TempFolder.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/teams/MonsterTeamBtn.h"
#include "campaign/teams/MonsterTeamController.h"
#include "campaign/teams/MonsterTeamControllerWithPreviews.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/MonsterPreviewController.h"
#include "collection/preview/PreviewFixture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/play/Player.h"
#include "engine/scene/Layers.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIAtlas.h"
#include "platform/TestTown.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;

constexpr int32_t kOwned[] = {1, 2, 3, 4, 5, 6, 7};

class MonsterTeamsPicture : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    window = platform::OpenHidden(GetParam().first, GetParam().second);
    if (!window) GTEST_SKIP() << "no offscreen device here";
    UIAtlas::Clear();
    town = std::make_unique<platform::Town>();
    town->canvas->Object().Find("Lookout Picture")->SetActive(false);
    town->camera->SetCullingMask(kAllLayers & ~LayerMask(LayerIndex("monsterPreview")));
    library.AddContentFolders(townshot::SourceDir() / "content");
    previewtest::AddMonsterModels(library);
    town->scene.SetTemplates(&library);
    MenuManagerTorv::Instance()->Destroy();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    previousMode = Bootstrap::sCurrentMode;
    Bootstrap::sCurrentMode = eGameMode::Building;
    town->scene.Create("Stage").AddComponent<SovoStage>();
    SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
    host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
    AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
    MonsterInfoLibrary::Monsters mine;
    for (int32_t id : kOwned)
      mine.insert_or_assign(id, std::make_shared<MonsterInfo>(id, 4 + id * 3, 1 + id % 5, 0, 0, "", false));
    MonsterInfoLibrary::instance().SetMyMonsters(std::move(mine));
    MonsterPreviewController::SetLastLoadPrefabTime(-1000);
    // Four of the five teams are set; the second is the current one.
    teams.Save(0, 1, 4, 6);
    teams.Save(2, 7, 0, 0);
    teams.Save(3, 2, 3, 5);
    teams.Save(1, 3, 5, 2);
    teams.SetMonsterIds(1, {3, 5, 2});
    MonsterTeamControllerBase::s_SavedTeamInfo = &teams;
  }
  void TearDown() override {
    MonsterTeamControllerBase::s_SavedTeamInfo = nullptr;
    MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
    Bootstrap::sCurrentMode = previousMode;
    MenuManagerTorv::Instance()->Reset();
  }
  std::string Size() const {
    return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
  }

  std::unique_ptr<platform::Window> window;
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  std::unique_ptr<platform::Town> town;
  TemplateLibrary library;
  SettingsStore store;
  townshot::ShippedResources resources;
  ScopedServices services{{.settings = &store, .resources = &resources}};
  TempFolder temp;
  SavedTeamInfo teams{(temp.Path() / "saves").string()};
  eGameMode previousMode = eGameMode::Building;
};

TEST_P(MonsterTeamsPicture, FiveTeamButtonsWithTheirMonstersAndTheChosenTeamAsModels) {
  SceneObject& view = library.Instantiate(town->scene, "MonsterTeams", &town->canvas->Object());
  auto* row = view.GetComponent<MonsterTeamControllerWithPreviews>();
  ASSERT_NE(row, nullptr);
  Player player{town->scene};
  player.RunFrames(45);  // the teams load, the panels open and the three models load a quarter second apart
  ASSERT_EQ(row->m_TeamBtns.size(), 5u);
  EXPECT_NE(row->m_TeamBtns.at(1)->m_Label->GetColor(), Color::White()) << "the current team is lit";
  EXPECT_EQ(row->m_TeamBtns.at(4)->m_Label->Text(), "Team 5");
  townshot::Take("teams-" + Size() + ".png");

  player.Tap("Team/Buttons/Save");
  player.RunFrames(10);
  townshot::Take("teams-save-" + Size() + ".png");

  // Its close button saves nothing.
  auto* plain = view.GetComponentInChildren<MonsterTeamController>();
  teams.SetCurrentIdx(0);
  player.Tap("Confirm/Window/Close");
  player.RunFrames(10);
  EXPECT_TRUE(plain->m_ConfirmSavePanel->IsHidden());
  EXPECT_EQ(teams.CurrentIdx(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonsterTeamsPicture,
                         ::testing::Values(std::pair{1280, 720}, std::pair{960, 720}, std::pair{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
