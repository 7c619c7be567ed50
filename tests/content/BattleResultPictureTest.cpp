// The battle result screen with the shipped layout, tables and texts over the test town at 1280 x 720,
// filled from a campaign result reply as the stand-in server sends it: a victory with two new stars, a
// level-up, the loot and the reward row; and a defeat, shown at once.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/tutorial/TutorialManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/CardManager.h"
#include "collection/ui/ItemSlotBase.h"
#include "content/PictureStage.h"
#include "content/ScreenPicture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/battle/PveCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;
using Json = nlohmann::ordered_json;

// A won level 1_1_2 as the stand-in server answers it: the repeat reward with some gold in it, the enemies'
// drops (more than one row of tiles holds), one key, the first star's reward and the experience of the
// stamina spent.
constexpr const char* kVictoryReply = R"({
  "Status": "1",
  "FirstStarRewards": {"StarCards": [{"Id": "50101", "Num": "2"}]},
  "AdditionCards": [{"Id": "62", "Num": "300"}, {"Id": "50100", "Num": "3"}],
  "AdditionAddSource": {"Gold": "120", "Faith": "40", "Diamond": "0", "Medals": "0"},
  "Exp": "180",
  "MonsterDropCards": [{"Id": "50102", "Num": "1"}, {"Id": "3001", "Num": "1"}, {"Id": "2001", "Num": "2"},
                       {"Id": "4001", "Num": "1"}, {"Id": "2101", "Num": "5"}],
  "AddKeys": "1",
  "Stamina": "27",
  "SupTime": "0"
})";

AILib::GameResult Result(bool win, bool star1, bool star2, bool star3) {
  AILib::GameResult result;
  result.m_Win = win;
  result.m_StarConditions.m_ConditionParam1 = {star1, 1};
  result.m_StarConditions.m_ConditionParam2 = {star2, 3};
  result.m_StarConditions.m_ConditionParam3 = {star3, 5};
  return result;
}

using townshot::Foot;
using townshot::Left;
using townshot::Right;
using townshot::Top;

// Every reward tile lies wholly inside the panel's clip, in as many rows as said.
void ExpectWholeRowsInside(const SceneObject& strip, const ScreenHandler_BattleResultUI& screen,
                           size_t rows) {
  std::set<float> tops;
  for (const Ref<ItemSlotBase>& slot : screen.m_CardSlotList) {
    const SceneObject& tile = slot->Object();
    EXPECT_GE(Left(tile), Left(strip) - 0.5f);
    EXPECT_LE(Right(tile), Right(strip) + 0.5f);
    EXPECT_LE(Top(tile), Top(strip) + 0.5f);
    EXPECT_GE(Foot(tile), Foot(strip) - 0.5f) << "a tile cut by the panel's foot";
    tops.insert(std::round(Top(tile)));
  }
  EXPECT_EQ(tops.size(), rows);
}

class BattleResultPicture : public ::testing::Test, protected townshot::ScreenPicture {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    BattleStatsManager::instance().m_CurLevelData =
        ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType("1_1_2", false);
    CityStatsManager::getInst()->InitStats(120, 0, 0);
    CityStatsManager::getInst()->SetPlayerExp(120);
    CurrencyManager::Instance()->GoldLimit = 100000;
    CurrencyManager::Instance()->SetGold(1000);
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    BattleStatsManager::instance().m_CurLevelData = nullptr;
    townshot::UseNoTables();
  }

  std::string Text(const Ref<Label>& label) { return label ? label->Text() : "(none)"; }
};

TEST_F(BattleResultPicture, AVictoryRevealsStarsLevelLootAndRewards) {
  TorvProtocol::R_PveResult reply;
  reply.cLId = "1_1_2";
  reply.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json::parse(kVictoryReply)}});
  ASSERT_TRUE(reply.IsDone);

  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BattleResultUI>(true);
  ASSERT_NE(screen, nullptr);
  screen->SetPveResult(&reply, Result(true, true, true, false));
  screen->ShowScreen();
  player.RunFrames(20);
  townshot::Take("battle-result-early.png");
  player.RunFrames(170);  // past the stars' wait and their flight
  townshot::Take("battle-result-victory.png");

  EXPECT_TRUE(screen->VictoryPanel->ActiveSelf());
  EXPECT_FALSE(screen->DefeatPanel->ActiveSelf());
  EXPECT_EQ(Text(screen->TxtLootGold), "+420") << "the repeat reward's gold and the added gold";
  EXPECT_EQ(Text(screen->TxtLootFaith), "+40");
  EXPECT_EQ(Text(screen->TxtLootKey), "+1");
  EXPECT_EQ(Text(screen->TxtLevel), "3") << "190 experience reaches level 3";
  EXPECT_EQ(CityStatsManager::getInst()->PlayerExp(), 300);
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1420);
  ASSERT_EQ(screen->m_CardSlotList.size(), 6u) << "one card and five drops; the gold makes no tile";
  EXPECT_EQ(screen->m_CardSlotList[0]->m_Count->Text(), "x3");
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(50100), 3);
  // Six tiles do not fit a row of four full-size ones: smaller, they stand whole in one row inside the
  // clipped reward panel, whose foot is above the team's heading.
  const SceneObject& strip = *screen->m_CardsGroup->Parent();
  ASSERT_NE(strip.GetComponent<Mask>(), nullptr);
  ExpectWholeRowsInside(strip, *screen, 1);
  EXPECT_GT(Foot(strip), Top(*screen->m_HorizontalLayoutGroup->Parent()));
  EXPECT_TRUE(screen->m_StarsImg[0]->Object().ActiveSelf());
  EXPECT_TRUE(screen->m_StarsImg[1]->Object().ActiveSelf());
  EXPECT_FALSE(screen->m_StarsImg[2]->Object().ActiveSelf()) << "neither earned before nor now";
  EXPECT_EQ(screen->m_BtnAgain->Object().ActiveSelf(), TutorialManager::Instance()->AllFinished())
      << "play again waits for the tutorial's end";
}

TEST_F(BattleResultPicture, RewardTilesStayWholeInTheirPanel) {
  // Four tiles keep their full size in one row, eight shrink to two whole rows; nothing at all leaves the
  // panel empty.
  struct Case {
    const char* drops;
    size_t tiles;
    size_t rows;
  };
  const Case cases[] = {
      {R"([{"Id": "50102", "Num": "1"}, {"Id": "3001", "Num": "1"}, {"Id": "2001", "Num": "2"},
           {"Id": "4001", "Num": "1"}])",
       4, 1},
      {R"([{"Id": "50102", "Num": "1"}, {"Id": "3001", "Num": "1"}, {"Id": "2001", "Num": "2"},
           {"Id": "4001", "Num": "1"}, {"Id": "2101", "Num": "5"}, {"Id": "50100", "Num": "1"},
           {"Id": "50101", "Num": "1"}, {"Id": "4002", "Num": "1"}])",
       8, 2},
      {"[]", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drops);
    Json data = Json{{"Status", "1"}, {"Exp", "0"}, {"MonsterDropCards", Json::parse(c.drops)}};
    TorvProtocol::R_PveResult reply;
    reply.cLId = "1_1_2";
    reply.Respond(Json{{"o", 1}, {"r", 0}, {"d", data}});
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BattleResultUI>(true);
    ASSERT_NE(screen, nullptr);
    screen->SetPveResult(&reply, Result(true, true, false, false));
    screen->ShowScreen();
    player.RunFrames(190);
    // The canvas lays itself out as it is drawn.
    townshot::Take("battle-result-tiles-" + std::to_string(c.tiles) + ".png");
    ASSERT_EQ(screen->m_CardSlotList.size(), c.tiles);
    ExpectWholeRowsInside(*screen->m_CardsGroup->Parent(), *screen, c.rows);
    MenuManagerTorv::Instance()->Reset();
  }
}

TEST_F(BattleResultPicture, ADefeatShowsEverythingAtOnce) {
  TorvProtocol::R_PveResult reply;
  reply.cLId = "1_1_2";
  reply.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json{{"Status", "1"}, {"Exp", "0"}}}});
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BattleResultUI>(true);
  ASSERT_NE(screen, nullptr);
  screen->SetPveResult(&reply, Result(false, false, true, false));
  screen->ShowScreen();
  player.RunFrames(150);
  townshot::Take("battle-result-defeat.png");
  EXPECT_FALSE(screen->VictoryPanel->ActiveSelf());
  EXPECT_TRUE(screen->DefeatPanel->ActiveSelf());
  EXPECT_TRUE(screen->m_StepFunList.empty()) << "no show";
  EXPECT_EQ(Text(screen->TxtLevel), "2");
  EXPECT_EQ(Text(screen->TxtLootGold), "0");
}

}  // namespace
