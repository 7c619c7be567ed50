/*
 * Drives the missions manager from outside: a test fills small tables, lets the manager queue its
 * commands, answers them with JSON and checks the lists, flags, currencies, log lines and events
 * that result. The manager is a singleton that replies to the NetworkGame calls also reach, so
 * their effects are read through it. A load queues the normal list before the daily one, and the
 * missions to be advanced or paid must be loaded first. Status 1 means in progress, 2 finished
 * with the reward still to fetch.
 */
#include "shop/rewards/MissionsManager.h"

#include <gtest/gtest.h>

#include "app/modes/Bootstrap.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/TablesForTests.h"
#include "net/facade/NetworkGame.h"
#include "shop/ShopFixture.h"
#include "shop/currency/CurrencyManager.h"

using ConfigLib::testing::Cells;

namespace {

// A normal mission row: id, level, type and reward text at their columns.
std::vector<std::string> Row(int id, int level, int type, const std::string& rewards) {
  return Cells({{0, std::to_string(id)},
                {1, std::to_string(level)},
                {2, std::to_string(type)},
                {5, "Title"},
                {7, "Description"},
                {9, "1"},
                {19, rewards}});
}

// Sets up mission 58 with four rewards, missions 7 and 8 that share type 405, and daily mission 90
// of type 102. The shared type lets a test tell one report per type from one report per mission.
class Missions : public shoptest::ShopFixture {
 protected:
  Missions() {
    // Mission 58's rewards each end up in a different place: 62 is 500 gold, 65 is 3 stamina
    // points, 67 is 2 keys and 101 is 2 consumable cards. The reward tests' totals and event text
    // follow from these numbers.
    tables.Put(
        "tNormalMissions",
        {Row(58, 1, 4,
             R"([{"id":"62","num":"500"},{"id":"65","num":"3"},{"id":"67","num":"2"},{"id":"101","num":"2"}])"),
         Row(7, 1, 405, "[]"), Row(8, 1, 405, "[]")});
    tables.Put("tDailyMissions", {Cells({{0, "90"}, {1, "1"}, {2, "102"}, {17, "[]"}})});
    tables.Put("tKey", {{"1", "5", "3600", "3"}});
  }

  // Asks for both lists and answers them.
  void Load(const std::string& normal, const std::string& daily) {
    m.GetSeverMissions(false);
    auto queued = TakeQueued();
    // Replies are paired with requests by position, normal first and daily second. A failed ASSERT
    // leaves Load before queued[1] is read, but the calling test goes on.
    ASSERT_EQ(queued.size(), 2u);
    Answer(*queued[0], R"({"Missions":)" + normal + R"(,"History":[]})");
    Answer(*queued[1], R"({"Missions":)" + daily + R"(,"History":[]})");
  }

  MissionsManager& m = *MissionsManager::getInst();
};

// The pending flag covers the load as a whole, not one list: two asks queue one request per
// category, and the first reply already clears bRequestData while the second is still to come.
TEST_F(Missions, ListsAreAskedForOncePerPendingLoadAndReplaceWhatWasHeld) {
  m.GetSeverMissions(false);
  m.OpenMissionsUI();
  auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 2u) << "the second ask is served by the pending replies";
  EXPECT_EQ(Sent(*queued[0]), R"(520001 {"Category":1})");
  EXPECT_EQ(Sent(*queued[1]), R"(520001 {"Category":2})");
  EXPECT_TRUE(m.bRefreshUI);
  EXPECT_EQ(m.CurrentList(1), nullptr);

  Answer(*queued[0],
         R"({"Missions":[{"Id":58,"Level":1,"CurrentValue":0,"Status":1,"Readed":1}],"History":[]})");
  EXPECT_FALSE(m.bRequestData);
  Answer(
      *queued[1],
      R"({"Missions":[{"Id":90,"Level":1,"CurrentValue":0,"Status":1,"Readed":0}],"History":[{"Id":89,"Level":1}]})");
  ASSERT_NE(m.CurrentList(2), nullptr);
  EXPECT_EQ(m.CurrentList(2)->size(), 1u);
  EXPECT_EQ(m.HistoryOf(2)->size(), 1u);
  // Finished here means not held in that category's list. List 1 holds mission 58, so the answer
  // is false; list 2 holds just 90, so the same id and level count as finished there.
  EXPECT_FALSE(m.IsMissionFinished(58, 1, 1));
  EXPECT_TRUE(m.IsMissionFinished(58, 1, 2)) << "looked for in the other category";
  EXPECT_TRUE(m.HasNewMission());
  EXPECT_EQ(m.getMissionDataByType(102).size(), 1u);
  EXPECT_EQ(m.CurrentList(3), nullptr) << "event missions have no list";

  // A reboot that cut a load off must not block the next launch's.
  m.GetSeverMissions(false);
  // Taking the requests without answering them leaves the flag up, as a cut-off load does.
  TakeQueued();
  EXPECT_TRUE(m.bRequestData);
  m.ForgetPendingRequest();
  m.GetSeverMissions(false);
  EXPECT_EQ(TakeQueued().size(), 2u);
}

TEST_F(Missions, AReportAdvancesOnlyKnownMissionsAndOnlyWhenTheServerSaysSo) {
  Load(R"([{"Id":58,"Level":1,"CurrentValue":0,"Status":1,"Readed":1}])", "[]");
  auto record = m.GetServerMissionDataByIdAndLevel(58, 1, 1);

  NetworkGame::RequestMissionSetConds(4, 6, "0");
  auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(Sent(*queued[0]), R"(520003 {"Type":4,"Cond":6,"Value":"0"})");

  Answer(*queued[0],
         R"({"Success":0,"Normal":[{"Id":58,"Level":1,"CurrentValue":1,"Status":2,"Readed":0}]})");
  EXPECT_EQ(record->Status, 1) << "a failed report changes nothing";

  NetworkGame::RequestMissionSetConds(4, 6, "0");
  // Mission 58 goes from value 0 to 1 and from Status 1 to 2. The reply says Readed 0, but the
  // record keeps its 1, so HasNewMission stays false.
  Answer(*TakeQueued()[0],
         R"({"Success":1,"Normal":[{"Id":58,"Level":1,"CurrentValue":1,"Status":2,"Readed":0},
                                               {"Id":77,"Level":1,"CurrentValue":1,"Status":2,"Readed":0}],"Daily":[]})");
  EXPECT_EQ(record->CurrentValue, 1);
  EXPECT_EQ(record->Status, 2);
  EXPECT_EQ(record->Readed, 1) << "the read mark stays";
  EXPECT_EQ(m.CurrentList(1)->size(), 1u) << "an unknown mission is not added";
  EXPECT_TRUE(m.HasFinishedMission());
  EXPECT_FALSE(m.HasNewMission());
}

TEST_F(Missions, ARewardIsPaidOnceAndTheFollowUpsComeFirst) {
  CurrencyManager& c = *CurrencyManager::Instance();
  c.GoldLimit = 10000;
  c.CurStaminaInfo().points = 4;
  Load(
      R"([{"Id":58,"Level":1,"CurrentValue":1,"Status":2,"Readed":1},{"Id":7,"Level":1,"CurrentValue":0,"Status":1,"Readed":1}])",
      "[]");

  // Refused: nothing is granted, the mission stays, the server's totals are adopted.
  NetworkGame::RequestGetMissionReward(1, 58, 1);
  auto queued = TakeQueued();
  EXPECT_EQ(Sent(*queued[0]), R"(520002 {"Category":1,"Id":58,"Level":1})");
  Answer(*queued[0], R"({"Success":0,"Res":{"Gold":0,"Faith":0,"Diamond":0,"Medals":0}})");
  EXPECT_FALSE(m.IsMissionFinished(58, 1, 1));
  EXPECT_EQ(c.CurStaminaInfo().Points(), 4);

  NetworkGame::RequestGetMissionReward(1, 58, 1);
  Answer(*TakeQueued()[0], R"({"Success":1,"Res":{"Gold":500,"Faith":0,"Diamond":0,"Medals":0},
      "NewMission":[{"Id":59,"Level":1,"CurrentValue":0,"Status":1,"Readed":1},{"Id":60,"Level":1,"CurrentValue":0,"Status":0,"Readed":1}]})");
  EXPECT_TRUE(m.IsMissionFinished(58, 1, 1));
  const auto& list = *m.CurrentList(1);
  ASSERT_EQ(list.size(), 3u);
  // New missions go in at the front one after the other: 59 first, then 60 before it. With 58
  // removed the list reads 60, 59, 7.
  EXPECT_EQ(list[0]->Id, 60);
  EXPECT_EQ(list[1]->Id, 59);
  EXPECT_EQ(list[0]->Readed, 0) << "a new mission is unread";
  EXPECT_EQ(list[2]->Id, 7);
  // The server's total of 500 already contains the reward; adding the table's 500 on top would
  // give 1000.
  EXPECT_EQ(c.Gold(), 500) << "gold comes with the totals, not as an item";
  EXPECT_EQ(c.CurStaminaInfo().Points(), 7) << "stamina is not in the totals: the reward adds it";
  EXPECT_EQ(c.Keys(), 2);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(101), 2);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(67), 0) << "keys are no card";
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0) << "the reward's gold was expected";
  std::vector<std::string> events = Events();
  auto completed =
      std::find(events.begin(), events.end(),
                "Mission_Complete Mission_ID=58 Mission_Category=1 Mission_Level=1 Reward_Items=Id:62 , "
                "Num:500 | Id:65 , Num:3 | Id:67 , Num:2 | Id:101 , Num:2");
  auto gained =
      std::find(events.begin(), events.end(), "Gain_Gold value=+500 type=Mission_Reward sku=MissionID: 58");
  ASSERT_NE(completed, events.end());
  // Without this check a missing Gain_Gold event would pass the order test below, because end()
  // lies behind any position found for the completion.
  ASSERT_NE(gained, events.end());
  EXPECT_LT(completed, gained) << "the resource report follows the mission's completion";
}

TEST_F(Missions, ARewardsTotalsDifferingFromTheTableAreReportedAndTheServersAreTaken) {
  CurrencyManager& c = *CurrencyManager::Instance();
  c.GoldLimit = 10000;
  // 9800 + 500 would be 10300; capped at the limit of 10000 it equals the server's total, so no
  // difference is logged.
  c.SetGold(9800);
  Load(R"([{"Id":58,"Level":1,"CurrentValue":1,"Status":2,"Readed":1}])", "[]");
  // The table's 500 gold meet a store with room for 200: the server's 10,000 is what the client expects.
  NetworkGame::RequestGetMissionReward(1, 58, 1);
  Answer(*TakeQueued()[0], R"({"Success":1,"Res":{"Gold":10000,"Faith":0,"Diamond":0,"Medals":0}})");
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0);
  EXPECT_EQ(c.Gold(), 10000);

  // The first reward took mission 58 off the list, so it is loaded again. With gold set to 100 the
  // client expects 100 + 500 = 600 against the server's 450.
  Load(R"([{"Id":58,"Level":1,"CurrentValue":1,"Status":2,"Readed":1}])", "[]");
  c.SetGold(100);
  NetworkGame::RequestGetMissionReward(1, 58, 1);
  Answer(*TakeQueued()[0], R"({"Success":1,"Res":{"Gold":450,"Faith":0,"Diamond":3,"Medals":0}})");
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 1) << "600 gold and no diamonds were expected";
  EXPECT_EQ(c.Gold(), 450);
  EXPECT_EQ(c.Diamonds(), 3);
}

// The Facebook reporters send only for a mission of their type in progress. The others send
// without one: no mission of type 301, 407, 104 or 404 is loaded here.
TEST_F(Missions, TheOwnReportersSendTheirTypeAndValue) {
  Load(
      R"([{"Id":7,"Level":1,"CurrentValue":0,"Status":1,"Readed":1},{"Id":8,"Level":1,"CurrentValue":0,"Status":1,"Readed":1}])",
      "[]");
  m.OnUpgradeTrainer(12);
  m.OnPurchaseTrainer();
  m.OnPveResult();
  m.OnFacebookLogin();  // two link missions in progress: one report
  m.OnFacebookShare();  // no share mission: none
  // The population report needs building mode and a rise: 100 to 120 sends the new value 120,
  // while the drop to 90 and the rise to 200 in visit mode send nothing.
  Bootstrap::sCurrentMode = eGameMode::Building;
  m.OnPopulationValueChanged(120, 100, 0);
  m.OnPopulationValueChanged(90, 120, 0);
  Bootstrap::sCurrentMode = eGameMode::Visit;
  m.OnPopulationValueChanged(200, 120, 0);
  std::vector<std::string> sent;
  for (const auto& request : TakeQueued())
    sent.push_back(Sent(*request));
  EXPECT_EQ(sent, (std::vector<std::string>{
                      R"(520003 {"Type":301,"Cond":0,"Value":"12"})",
                      R"(520003 {"Type":407,"Cond":0,"Value":"1"})",
                      R"(520003 {"Type":104,"Cond":0,"Value":"0"})",
                      R"(520003 {"Type":405,"Cond":0,"Value":"1"})",
                      R"(520003 {"Type":404,"Cond":0,"Value":"120"})",
                  }));
}

TEST_F(Missions, RewardTextsAndTheDailyCountdown) {
  EXPECT_EQ(MissionsManager::GetReward(R"([{"id":"62","num":"100"},{"id":"101","num":"2"}])"),
            (std::vector<TorvProtocol::GeneralCardData>{{62, 100}, {101, 2}}));
  EXPECT_TRUE(MissionsManager::GetReward("not json").empty());

  // The form follows the size: 59 gives seconds alone, 60 gives minutes and seconds, and the 19800
  // seconds of the last case give hours and minutes without unit letters.
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{1, "01s"}, {59, "59s"}, {60, "01m 00s"}, {3599, "59m 59s"}, {5 * 3600 + 30 * 60, "05 30"}};
  for (const Case& cs : cases)
    EXPECT_EQ(MissionsManager::LeftTimeText(cs.seconds), cs.text) << cs.seconds;
}

// A cleared manager holds what a new one does: no lists, no request pending, no shortcut, and the table rows
// are read again on their next use (from the table set then loaded).
TEST_F(Missions, ClearLeavesTheManagerAsNew) {
  Load(R"([{"Id":58,"Level":1,"CurrentValue":0,"Status":2,"Readed":0}])",
       R"([{"Id":90,"Level":1,"CurrentValue":0,"Status":1,"Readed":0}])");
  // Reading the rows before Clear matters: the manager then has three rows to drop, so finding the
  // single new row afterwards proves that the table was read again.
  ASSERT_EQ(m.NormalAllMissionsDic().size(), 3u);
  m.CurMissionSlot = m.GetMissionDataByIdAndLevel(58, 1, 1);
  m.OpenMissionsUI();
  ASSERT_EQ(TakeQueued().size(), 2u);
  ASSERT_TRUE(m.bRequestData && m.bRefreshUI && m.HasFinishedMission());

  m.Clear();
  for (int category : {1, 2}) {
    EXPECT_EQ(m.CurrentList(category), nullptr) << category;
    EXPECT_EQ(m.HistoryOf(category), nullptr) << category;
  }
  EXPECT_FALSE(m.bRequestData);
  EXPECT_FALSE(m.bRefreshUI);
  EXPECT_EQ(m.CurMissionSlot, nullptr);
  EXPECT_FALSE(m.HasFinishedMission());
  EXPECT_FALSE(m.HasNewMission());
  EXPECT_TRUE(m.IsMissionFinished(58, 1, 1));

  ConfigLib::ResetTablesForTests();
  tables.Put("tNormalMissions", {Row(7, 1, 405, "[]")});
  ASSERT_EQ(m.NormalAllMissionsDic().size(), 1u);
  EXPECT_EQ(m.NormalAllMissionsDic()[0].Id, 7);
  m.GetSeverMissions(false);
  EXPECT_EQ(TakeQueued().size(), 2u) << "nothing pending blocks the next load";
}

}  // namespace
