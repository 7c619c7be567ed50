// The defence report, a replay's result and the options of a log entry with the shipped layouts and texts
// over the test town, at 1280 x 720, 960 x 720 and 2560 x 1080: two raiders with their losses in red, a
// defence that fell, and the options beside the lowest entry in view. Each window must lie inside the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "campaign/BattleLogManager.h"
#include "campaign/logs/BattleLogRows.h"
#include "campaign/logs/BattleLogUI.h"
#include "campaign/logs/DefenseReportUI.h"
#include "campaign/results/ScreenHandler_ReplayResultUI.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"

namespace {

using namespace engine;

using townshot::ScreenSize;

// Runs each test once per screen size. The stage and the services are opened in SetUp because they
// depend on the size, and the menus, logs and network queue are singletons that TearDown has to
// empty.
class BattleLogPicture : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    stage = townshot::PictureStage::Open(GetParam().width, GetParam().height);
    // Without a device the test body is skipped, but TearDown still runs. It therefore has to cope
    // with an empty stage and empty services.
    if (!stage) GTEST_SKIP() << "no offscreen device";
    // The services are built from the stage and keep using the resources, so they come after both
    // and are released before the stage in TearDown.
    services.emplace(stage->With({.resources = &resources}));
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
  }
  void TearDown() override {
    DefenseReportUI::UnLoad();
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    BattleLogManager::Instance()->Reset();
    services.reset();
    stage.reset();
    townshot::UseNoTables();
  }
  // The window's corners lie within the screen's.
  static void ExpectInside(const SceneObject& window, const SceneObject& screen) {
    const auto inner = window.GetComponent<RectTransform>()->WorldCorners();
    const auto outer = screen.GetComponent<RectTransform>()->WorldCorners();
    // Corner 0 has the smallest x and y and corner 2 the largest, so these two are enough for an
    // upright rectangle. Half a unit is allowed for rounding, so a window flush with the edge
    // still passes.
    EXPECT_GE(inner[0].x, outer[0].x - 0.5f);
    EXPECT_GE(inner[0].y, outer[0].y - 0.5f);
    EXPECT_LE(inner[2].x, outer[2].x + 0.5f);
    EXPECT_LE(inner[2].y, outer[2].y + 0.5f);
  }

  std::unique_ptr<townshot::PictureStage> stage;
  townshot::ShippedResources resources;
  std::optional<ScopedServices> services;
};

// Feeds the report the answer a server would give, with one raid three hours old and one ten
// minutes old, so that losses and gains appear in the same picture.
TEST_P(BattleLogPicture, TheDefenceReportOfTwoRaids) {
  const int32_t now = int32_t(GameTime::GetSecTime());
  TorvProtocol::R_PvpGetDefenseNotice notice;
  notice.sDefenes = std::vector<TorvProtocol::PVPDefenseInfo>{
      {901, "Wren", 4, -250, 0, -40, 0, -12, now - 3 * 3600},
      {902, "Pell", 6, 0, 0, 0, 2, 5, now - 600},
  };
  DefenseReportUI::ResponseGetDefenseNotice(notice);
  ASSERT_TRUE(DefenseReportUI::IsLoaded());
  // The suffix names the screen size. Without it the runs would overwrite each other's pictures.
  stage->Take(std::string("defence-report") + GetParam().suffix + ".png", 1);
  DefenseReportUI& report = *DefenseReportUI::uiInst;
  ExpectInside(*report.Object().Find("Window"), report.Object());
  // The two raids carry -250 and 0 for this value, which makes -250 for the whole report.
  EXPECT_EQ(report.GChangeText->Text(), "-250");
}

// Shows the result of a replay seen from the defender's side. The log entry and the tab are set in
// the manager, not passed to the screen, so they are in place before it is created and refreshed.
TEST_P(BattleLogPicture, AReplayOfADefenceThatFell) {
  AccountManager::instance().AccountInfo().SetNickName("Mayor Ada");
  BattleLogManager& logs = *BattleLogManager::Instance();
  TorvProtocol::BattleLogData log;
  log.Name = "Wren";
  log.AName = "Foxes";
  logs.SetSelItem(log);
  logs.m_SelTab = BattleLogManager::kDefenceTab;
  auto* result = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ReplayResultUI>(true);
  ASSERT_NE(result, nullptr);
  AILib::GameResult game;
  // The win is the raider's. With the defence tab selected, true means that the player's own town
  // fell.
  game.m_Win = true;
  result->RefreshUI(game);
  stage->Take(std::string("replay-result") + GetParam().suffix + ".png", 1);
  ExpectInside(*result->Object().Find("Window"), result->Object());
}

// The entry at the foot of the list is the hard case: a box opened level with it would reach below
// the screen, most of all on the low, wide size.
TEST_P(BattleLogPicture, TheOptionsOfTheLowestEntryInView) {
  std::vector<TorvProtocol::BattleLogData> logs;
  for (const char* name : {"Wren", "Odo", "Pell", "Juno"}) {
    TorvProtocol::BattleLogData log;
    log.Name = name;
    // Built from the name so that each of the four entries has an id of its own.
    log.Id = std::string(name) + "-1";
    log.Time = int32_t(GameTime::GetSecTime()) - 3600;
    logs.push_back(log);
  }
  BattleLogManager::Instance()->ParseDataFromServer(logs, {});
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<BattleLogUI>(true);
  ASSERT_NE(screen, nullptr);
  stage->Frames(0.5f);
  engine::Player finger(stage->Scene());
  // Scrolls the list down to bring its last entry into view. The frames run afterwards let the
  // list move before the entry's position is used.
  finger.Wheel("List", {0, -40});
  stage->Frames(0.5f);
  // Items count from 0, so 3 is the last of the four.
  ScrollListItemBattleLog* lowest = screen->m_ScrollItemList->GetItem<ScrollListItemBattleLog>(3);
  ASSERT_NE(lowest, nullptr);
  lowest->OnClickOptions();
  stage->Take(std::string("battle-log-options-low") + GetParam().suffix + ".png", 0.2f);
  // Beside an entry at the foot of the list the box is moved up to lie wholly on the screen.
  ExpectInside(screen->OptionBox->theOptionsBox->Object(), screen->OptionBox->Object());
}

// Makes one run of each test for every size in kScreenSizes, named after the size so that a
// failure tells which screen it belongs to.
INSTANTIATE_TEST_SUITE_P(Sizes, BattleLogPicture, ::testing::ValuesIn(townshot::kScreenSizes),
                         townshot::ScreenSizeName);

}  // namespace
