#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenFixture.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/LeaderboardCommands.h"
#include "social/details/PlayerDetailsUI.h"
#include "social/leaderboard/LeaderboardData.h"
#include "social/leaderboard/LeaderboardRows.h"
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"

namespace {

using TorvProtocol::LeaderboardAwardsData;
using TorvProtocol::LeaderboardTopPlayer;
using TorvProtocol::R_GetLeaderboardAwardsConfig;
using TorvProtocol::R_GetLeaderboardPlayer;

// The ranking screen from the shipped template over the test city.
class Leaderboard : public buildingtest::ScreenFixture {
 protected:
  Leaderboard() { NetworkEngine::instance().ResetForTests(); }
  ~Leaderboard() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
  }

  ScreenHandler_LeaderboardUI& Open() {
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeaderboardUI>(true);
    if (!screen || !screen->m_LeaderboardData) throw std::runtime_error("no ranking screen");
    return *screen;
  }

  // A page of players named "<prefix> <place>", answered to the request `command`.
  static void AnswerPage(R_GetLeaderboardPlayer& command, const std::string& prefix, int count) {
    std::vector<LeaderboardTopPlayer>& rows = command.sTopPlayers.emplace();
    for (int i = 0; i < count; ++i) {
      LeaderboardTopPlayer& row = rows.emplace_back();
      row.Rank = i + 1;
      row.Uid = 100 + i;
      row.Avatar = "1";
      row.NickName = prefix + " " + std::to_string(i + 1);
      row.Rep = 1000 - i;
    }
    command.m_pFunc(command);
  }

  static std::vector<LeaderboardAwardsData> Places(int count) {
    std::vector<LeaderboardAwardsData> places(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      places[size_t(i)].Rank = i + 1;
      places[size_t(i)].Awards.emplace().push_back({61, 1000 - i});
    }
    return places;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
      Advance(33);
  }

  static std::string NameOfRow(ScrollItemList& list, int index) {
    auto* row = list.m_ChildrenList.at(size_t(index))->GetComponent<ScrollListItemLeaderboardPlayer>();
    return row && row->itemPlayerName ? row->itemPlayerName->Text() : "";
  }
};

// Opening asks for page 1 and then the prizes; the player tab does nothing more while the page is on its way,
// and nothing once both are there.
TEST_F(Leaderboard, OpeningAsksForTheFirstPageAndThePrizesOnce) {
  ScreenHandler_LeaderboardUI& screen = Open();
  ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 2u);
  auto pages = testsupport::QueuedRequests<R_GetLeaderboardPlayer>();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->cRankType, 2);
  EXPECT_EQ(pages[0]->cPage, 1);
  EXPECT_EQ(dynamic_cast<R_GetLeaderboardPlayer*>(NetworkEngine::instance().TorvRequests().front().get()),
            pages[0]);
  ASSERT_EQ(testsupport::QueuedRequests<R_GetLeaderboardAwardsConfig>().size(), 1u);
  EXPECT_TRUE(screen.m_LeaderboardData->Requesting());

  screen.OnClick_BtnTopPlayerTab();
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), 2u) << "the page is on its way";
  AnswerPage(*pages[0], "Mayor", 3);
  auto* prizes = testsupport::QueuedRequests<R_GetLeaderboardAwardsConfig>()[0];
  prizes->sTopUserAwards = Places(120);
  prizes->m_pFunc(*prizes);
  NetworkEngine::instance().ResetForTests();
  screen.OnClick_BtnTopPlayerTab();
  EXPECT_TRUE(NetworkEngine::instance().TorvRequests().empty());
}

// The prize pages of 120 places: 1-50, 51-100, 101-120, and a step back from the short last page shows the
// page before it, 51-100 (not 21-70); no step goes past either end.
TEST_F(Leaderboard, PrizePagesStepBackFromAShortLastPageToThePageBeforeIt) {
  LeaderboardData& data = *Open().m_LeaderboardData;
  data.OnBuildPlayerReward(Places(120));
  const struct {
    bool forward;
    bool changed;
    int32_t first;  // the first place shown
    size_t shown;
  } steps[] = {
      {true, true, 51, 50}, {true, true, 101, 20}, {true, false, 101, 20}, {false, true, 51, 50},
      {false, true, 1, 50}, {false, false, 1, 50}, {true, true, 51, 50},
  };
  ASSERT_EQ(data.PlayerRewardListStart(), 0);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.first);
    EXPECT_EQ(step.forward ? data.MoveForwardPlayerRewardList() : data.MoveBackwardPlayerRewardList(),
              step.changed);
    EXPECT_EQ(data.PlayerRewardListStart() + 1, step.first);
    ASSERT_TRUE(data.PlayerRewardList());
    EXPECT_EQ(data.PlayerRewardList()->size(), step.shown);
    EXPECT_EQ(data.PlayerRewardList()->front().front().Num, 1000 - (step.first - 1))
        << "the place's own prize";
  }
}

// The reward rows of a new page show its places from the top: numbers from place 4 on, the podium's medals.
TEST_F(Leaderboard, PrizeRowsShowTheirPlacesWithMedalsOnThePodiumOnly) {
  ScreenHandler_LeaderboardUI& screen = Open();
  LeaderboardData& data = *screen.m_LeaderboardData;
  data.OnBuildPlayerReward(Places(120));
  RunFrames(6);
  ScrollItemList& list = *data.topPlayerRewards;
  auto row = [&](int i) {
    return list.m_ChildrenList.at(size_t(i))->GetComponent<ScrollListItemLeaderboardRewardPlayer>();
  };
  for (int i : {0, 1, 2}) {
    EXPECT_TRUE(row(i)->medalImage->Object().ActiveSelf()) << i;
    EXPECT_FALSE(row(i)->txtPlayerOrder->Object().ActiveSelf()) << i;
  }
  EXPECT_FALSE(row(3)->medalImage->Object().ActiveSelf());
  EXPECT_EQ(row(3)->txtPlayerOrder->Text(), "4");

  ASSERT_TRUE(data.MoveForwardPlayerRewardList());
  screen.ConstructTopPlayerRewardList();  // built already: it only scrolls
  RunFrames(6);
  EXPECT_TRUE(row(0)->medalImage->Object().ActiveSelf());
  // As a drag past the end turns the page.
  screen.RewardFsm().ConstructItemList(eItemConstruct::TopPlayerRewards);
  RunFrames(6);
  EXPECT_FALSE(row(0)->medalImage->Object().ActiveSelf());
  EXPECT_EQ(row(0)->txtPlayerOrder->Text(), "51");
}

// A page that arrives while the rows of the last one are being built is built from its first row, and the
// rows past a shorter page are hidden: no row mixes two pages or keeps a player of the last one.
TEST_F(Leaderboard, APageArrivingWhileRowsAreBuiltIsBuiltWholeAndAlone) {
  ScreenHandler_LeaderboardUI& screen = Open();
  LeaderboardData& data = *screen.m_LeaderboardData;
  AnswerPage(*testsupport::QueuedRequests<R_GetLeaderboardPlayer>()[0], "First", 20);
  RunFrames(2);  // 6 or 12 of its 20 rows built
  NetworkEngine::instance().ResetForTests();
  data.RequestGetLeaderboardDataPlayer(2);
  AnswerPage(*testsupport::QueuedRequests<R_GetLeaderboardPlayer>()[0], "Second", 8);
  EXPECT_EQ(screen.CurPagePlayer(), 2);
  RunFrames(6);
  ScrollItemList& list = *data.topPlayerList;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(NameOfRow(list, i), "Second " + std::to_string(i + 1));
    EXPECT_TRUE(list.m_ChildrenList.at(size_t(i))->ActiveSelf()) << i;
  }
  for (size_t i = 8; i < list.m_ChildrenList.size(); ++i)
    EXPECT_FALSE(list.m_ChildrenList[i]->ActiveSelf()) << "row " << i << " of the first page";
  EXPECT_EQ(screen.Fsm().CurState()->mStateName, eItemConstruct::Idle);
}

// The time the ranking has left, written once per prize reply, and the information box's own form.
TEST_F(Leaderboard, TheTimeLeftIsWrittenInDaysHoursAndMinutes) {
  LeaderboardData& data = *Open().m_LeaderboardData;
  const TextManager& texts = TextManager::GetInstance();
  const std::string d = texts.GetText(399), h = texts.GetText(400), m = texts.GetText(401);
  const std::string day = texts.GetText("BuildUI_Times_Day"), hour = texts.GetText("BuildUI_Times_Hour");
  const std::string min = texts.GetText("BuildUI_Times_Miuntes"),
                    sec = texts.GetText("BuildUI_Times_Seconds");
  const struct {
    int32_t seconds;
    std::string description;
    std::string info;
  } cases[] = {
      {30, "1" + m, "30" + sec},
      {45, "1" + m, "45" + sec},
      {90061, "1" + d + " 1" + h + " 1" + m, "1" + day},
      {3700, "1" + h + " 1" + m, "1" + hour + " 1" + min},
      {7200, "2" + h + " ", "2" + hour + " 0" + min},
      {61, "1" + m, "1" + min + " 1" + sec},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeaderboardData::RewardTimeText(c.seconds), c.description) << c.seconds;
    EXPECT_EQ(LeaderboardData::RewardInfoTimeText(c.seconds), c.info) << c.seconds;
  }
  data.playerRewardTime = 90061;
  data.OnUpdateRewardTimes();
  EXPECT_EQ(
      data.playerRewardsDescription->Text(),
      base::Format(texts.GetText("Leaderboards_Label_PlayerRankingEndsIn"), "1" + d + " 1" + h + " 1" + m));
}

// The league tab: the highest rung the reputation reaches is chosen and named; none reached, or a
// reputation of 0, shows "--" with the first rung chosen.
TEST_F(Leaderboard, TheLeagueTabChoosesTheRungTheReputationReaches) {
  LeaderboardData& data = *Open().m_LeaderboardData;
  ASSERT_EQ(data.availableLeaguesData.size(), 8u);
  auto chosen = [&] {
    int at = -1;
    for (size_t i = 0; i < data.leagueList->itemsList.size(); ++i) {
      auto* row = dynamic_cast<ScrollListItemLeague*>(data.leagueList->itemsList[i].Get());
      if (row && row->selectionBox->ActiveSelf()) {
        EXPECT_EQ(at, -1) << "one rung at a time";
        at = int(i);
      }
    }
    return at;
  };
  const struct {
    int32_t reputation;
    int rung;
    std::string league;
    std::string goldWin;
  } cases[] = {
      {0, 0, "--", "100"},
      {99, 0, "League_Tier_Wood", "100"},
      {900, 3, "League_Tier_Silver", "700"},
      {3500, 7, "League_Tier_Champion", "3000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reputation);
    Stats().SetReputation(c.reputation);
    data.OnUpdateLeagueInfo();
    EXPECT_EQ(chosen(), c.rung);
    EXPECT_EQ(data.leaguePanelMyRep->Text(), std::to_string(c.reputation));
    EXPECT_EQ(data.leaguePanelLeagueValue->Text(),
              c.rung == 0 && c.reputation == 0 ? c.league : TextManager::GetInstance().GetText(c.league));
    EXPECT_EQ(data.PvpWinBnous.at(0)->TextNum->Text(), c.goldWin);
    EXPECT_EQ(data.PvpWinBnous.at(2)->TextNum->Text(), "3");
  }
}

// The back key closes the ranking only when neither a player's details nor a message box is over it, and is
// never passed on.
TEST_F(Leaderboard, TheBackKeyLeavesTheDetailsOverTheRankingAlone) {
  ScreenHandler_LeaderboardUI& screen = Open();
  auto* details = MenuManagerTorv::Instance()->CreateMenu<PlayerDetailsUI>(true);
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(screen.HandleDeviceBack());
  EXPECT_NE(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeaderboardUI>(), nullptr);
  MenuManagerTorv::Instance()->CloseMenu<PlayerDetailsUI>();
  RunFrames(2);
  EXPECT_TRUE(screen.HandleDeviceBack());
  RunFrames(2);
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeaderboardUI>(), nullptr);
}

// The two shown tabs and the three buttons right of them share the row under the title: on a 4:3 screen, the
// narrowest the game is drawn for, as on the wider ones, each tab ends before the first button starts.
TEST_F(Leaderboard, TheButtonsBesideTheTabsLeaveTheTabsTheirRoom) {
  for (const auto& [width, height] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    engine::Screen::SetWindowPixels(width, height);
    engine::Screen::SetResolution(width, height, false);
    engine::SceneObject& root = Open().Object();
    RunFrames(2);
    // Laid out as for drawing: the screen's canvas fitted to the window, then the ranking's own.
    for (engine::Canvas* canvas : engine::Canvas::AllCanvases())
      canvas->Refresh();
    auto* canvas = root.GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->Refresh();
    auto span = [&](const char* path) {
      engine::SceneObject* object = root.Find(path);
      if (!object || !object->GetComponent<engine::RectTransform>()) throw std::runtime_error(path);
      const auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
      return std::pair(std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x));
    };
    float buttonsStart = span("Page/Body/Tabbed/Friends").first;
    for (const char* button : {"Page/Body/Tabbed/AllianceBtn", "Page/Body/Tabbed/AllianceHallBtn"})
      buttonsStart = std::min(buttonsStart, span(button).first);
    for (const char* tab : {"Page/Body/Tabbed/Tabs/Players", "Page/Body/Tabbed/Tabs/League"})
      EXPECT_LE(span(tab).second, buttonsStart) << tab;
    MenuManagerTorv::Instance()->Destroy();
  }
}

}  // namespace
