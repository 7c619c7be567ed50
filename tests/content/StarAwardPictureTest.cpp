// The star award and a raid's result with the shipped layouts, tables and texts over the test town at
// 1280 x 720: the rows of two new stars with their words and tiles, and a won raid's reputation and team row,
// and a replay's logged loot in the reward panel.

#include <gtest/gtest.h>

#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "campaign/results/StarAwardSlot.h"
#include "campaign/results/StarAwardUI.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "content/PictureStage.h"
#include "content/ScreenPicture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/battle/PvpCommands.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"

namespace {

using namespace engine;

// Feeds hand-made battle results to the result screens and reads back the labels, rows and tiles
// they show. Each test fills the server reply or battle log and an AILib::GameResult, passes them
// to the screen directly or through a manager, runs frames with the inherited player, saves a
// picture and then checks the widgets. The managers, tables and texts are shared state: SetUp
// loads what the screens need, and TearDown resets the menus and the network engine before it
// takes the tables away.
class StarAwardPicture : public ::testing::Test, protected townshot::ScreenPicture {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    // A fatal failure here makes gtest skip the test body, so no screen is built on missing texts.
    // TearDown still runs.
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    CityStatsManager::getInst()->InitStats(120, 40, 0);
  }
  void TearDown() override {
    // The menu manager and the network engine are singletons that outlive the test, so without
    // these resets the next test would start with this one's screens and state.
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    townshot::UseNoTables();
  }
};

TEST_F(StarAwardPicture, TwoNewStarsWithTheirWordsAndTiles) {
  TorvProtocol::R_PveResult reply;
  reply.cLId = "1_1_4";
  // emplace() makes the optional reward and returns a reference to fill it through. Only the first
  // and the third star get one, which is why the middle row is expected to be hidden below.
  TorvProtocol::PveStarData& first = reply.sFirstStarRewards.emplace();
  first.StarCards = std::vector<TorvProtocol::GeneralCardData>{{50100, 2}, {50101, 1}};
  first.StarAddSource = TorvProtocol::ResData{500, 0, 20, 0};
  TorvProtocol::PveStarData& third = reply.sThirdStarRewards.emplace();
  third.StarMCards = std::vector<TorvProtocol::GeneralCardData>{{50110, 3}};
  AILib::GameResult game;
  game.m_Win = true;
  // The three indices differ, so a row that took its neighbour's condition would not show the
  // words expected of it.
  game.m_StarConditions.m_ConditionParam1.m_Index = 1;
  game.m_StarConditions.m_ConditionParam2.m_Index = 2;
  game.m_StarConditions.m_ConditionParam3.m_Index = 3;

  StarAwardUI* award = StarAwardUI::getInstance();
  ASSERT_NE(award, nullptr);
  award->RefreshUI(reply, game);
  player.RunFrames(30);
  townshot::Take("star-award.png");

  // The list keeps a slot for each of the three stars, also for the one without a reward: its slot
  // is switched off, not left out. The assert guards the indexing that follows.
  ASSERT_EQ(award->m_starAwardSlotList.size(), 3u);
  EXPECT_EQ(award->m_starAwardSlotList[0]->m_Des->Text(), "Defeat every monster");
  EXPECT_FALSE(award->m_starAwardSlotList[1]->Object().ActiveSelf());
  EXPECT_EQ(award->m_starAwardSlotList[2]->m_Des->Text(), "Lose no more than 1 monster")
      << "the condition's number is put into its words";
}

using townshot::Left;
using townshot::Right;

TEST_F(StarAwardPicture, FiveRewardsOfOneStarFitItsRow) {
  // Five tiles in one star's row (a level's first star gives as many), drawn at less than their size: the
  // fifth once ran past the row and the window.
  TorvProtocol::R_PveResult reply;
  reply.cLId = "1_1_4";
  TorvProtocol::PveStarData& first = reply.sFirstStarRewards.emplace();
  // Three cards here and two amounts above zero in the next line (256 and 21) make the five tiles
  // counted at the end. The amounts of 0 give no tile.
  first.StarCards = std::vector<TorvProtocol::GeneralCardData>{{50100, 1}, {50101, 1}, {50102, 1}};
  first.StarAddSource = TorvProtocol::ResData{256, 0, 21, 0};
  AILib::GameResult game;
  game.m_Win = true;
  game.m_StarConditions.m_ConditionParam1.m_Index = 1;

  StarAwardUI* award = StarAwardUI::getInstance();
  ASSERT_NE(award, nullptr);
  award->RefreshUI(reply, game);
  player.RunFrames(30);
  townshot::Take("star-award-five.png");

  ASSERT_FALSE(award->m_starAwardSlotList.empty());
  const StarAwardSlot& row = *award->m_starAwardSlotList[0];
  const SceneObject& slots = *row.m_SlotGroup;
  int shown = 0;
  // Starts at the row's own left edge, so the first tile is held to the row and each later one to
  // the tile shown before it. Edges may touch: after a tile that ends at 200, the next may start
  // at 200 but not at 199.
  float lastRight = Left(row.Object());
  for (int i = 0; i < slots.ChildCount(); ++i) {
    const SceneObject& tile = slots.Child(i);
    // Inactive children take no part: they are not counted and do not move lastRight.
    if (!tile.ActiveSelf()) continue;
    ++shown;
    EXPECT_GE(Left(tile), lastRight) << "tile " << i << " overlaps the one before it";
    EXPECT_LE(Right(tile), Right(row.Object()) + 0.5f) << "tile " << i << " runs past its row";
    lastRight = Right(tile);
  }
  // Without this count the loop would also pass with no tile shown at all.
  EXPECT_EQ(shown, 5);
}

TEST_F(StarAwardPicture, AWonRaidWithItsReputationAndTeam) {
  TorvProtocol::MonsterData monster;
  monster.Level = 5;
  monster.Star = 1;
  // Monsters 14, 15 and 16 go into the library, but the saved team below names only 14 and 15, so
  // 16 is in the library without being in the team.
  for (int32_t id : {14, 15, 16}) {
    monster.Id = id;
    MonsterInfoLibrary::instance().AddOneMonster(monster);
  }
  SavedTeamInfo::instance().SetMonsterIds(0, {14, 15});
  TorvProtocol::OpponentData opponent;
  opponent.Uid = 8;
  opponent.NickName = "Rival";
  BattleStatsManager::instance().SetPvpOppData(opponent);
  TorvProtocol::R_GetPvpResult reply;
  // The same number as opponent.Uid above. Change both together, or the reply and the stored
  // opponent speak of two different players.
  reply.cOUid = 8;
  reply.sStatus = 1;
  reply.sAddRes = TorvProtocol::ResData{420, 60, 0, 3};
  reply.sMyRep = 25;
  reply.sAddStamina = 2;
  AILib::GameResult game;
  game.m_Win = true;

  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BattleResultUI>(true);
  ASSERT_NE(screen, nullptr);
  screen->SetPvpResult(reply, game);
  screen->ShowScreen();
  screen->SetMonsterInfo();
  player.RunFrames(120);
  townshot::Take("raid-result.png");
  // 25 is the reply's sMyRep and 3 the last value of its sAddRes; the screen puts the plus sign
  // before both.
  EXPECT_EQ(screen->TxtReputation->Text(), "+25");
  EXPECT_EQ(screen->TxtReputatinAdd->Text(), "+3");
}

TEST_F(StarAwardPicture, AReplaysLootInItsRow) {
  TorvProtocol::BattleLogData log;
  log.AddRep = 6;
  log.Drops = std::vector<TorvProtocol::GeneralCardData>{{5001, 2}, {5002, 1}, {2101, 3}};
  // SetReplayResult receives only the game result, so the loot reaches the screen through the log
  // selected here. It has to be selected before the screen is filled.
  BattleLogManager::Instance()->SetSelItem(log);
  AILib::GameResult game;
  game.m_Win = true;
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BattleResultUI>(true);
  ASSERT_NE(screen, nullptr);
  screen->SetReplayResult(game);
  screen->ShowScreen();
  player.RunFrames(60);
  townshot::Take("replay-result.png");
  // One list item for each entry of Drops, whatever its count: the entries of 2, 1 and 3 cards
  // make three items, not six.
  EXPECT_EQ(screen->m_Lootlist->itemsList.size(), 3u);
  // TearDown does not reset this manager, so the test itself takes back the log it selected.
  BattleLogManager::Instance()->SetSelItem(std::nullopt);
}

}  // namespace
