/*
 * Sends the sign-in commands through NetworkGame, answers each queued request with a JSON reply
 * and checks what the one SignInManager makes of it. A configuration reply fills the in-memory
 * award lists and, when its version is new, the copy kept in the preferences, from which the
 * lookups by day are built. Record replies then say which days are due, and claim replies mark a
 * day and hand out the items the configuration lists for it. Most tests therefore configure first,
 * load records next and claim last.
 */
#include "shop/rewards/SignInManager.h"

#include <gtest/gtest.h>

#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/PrefsManager.h"
#include "net/facade/NetworkGame.h"
#include "shop/ShopFixture.h"
#include "shop/currency/CurrencyManager.h"

using ConfigLib::testing::Cells;

namespace {

class SignIn : public shoptest::ShopFixture {
 protected:
  SignIn() {
    tables.Put("tKey", {{"1", "5", "3600", "3"}});
    // Id 120 is the consumable that kConfig's awards give and the claim test counts.
    tables.Put("tConsumables", {Cells({{0, "120"}, {1, "Item_A"}})});
  }

  // The configuration command as the launcher sends it, answered with the reply.
  std::string Configure(const std::string& reply) {
    // The command returned carries the version held before this reply: 0 on a first call, 3 once a
    // reply with version 3 has been stored.
    NetworkGame::RequestGetAwardConfig();
    auto queued = TakeQueued();
    const std::string sent = Sent(*queued.at(0));
    Answer(*queued[0], reply);
    return sent;
  }
  // The days and totals are spliced in as raw JSON arrays. A total reads as day, underscore,
  // state, so "7_1" is day 7 already picked, while "x" and "30" are malformed on purpose. The type
  // tells who asked: only records asked for with LOG_IN may raise the flag of the automatic show.
  void MonthRecords(const std::string& days, int type = SignInManager::LOG_IN,
                    const std::string& totals = R"(["7_1","15_0","x","30"])") {
    NetworkGame::RequestSignawardGetDays(type);
    auto queued = TakeQueued();
    Answer(*queued.at(0),
           R"({"Month":"3","MonthAwards":)" + days + R"(,"TotalDay":10,"TotalAwards":)" + totals + "}");
  }
  // Status 1 accepts the claim and 0 refuses it. The reply names no items, so whatever stamina,
  // keys or consumables a test finds afterwards come from the configuration's list for that day.
  void Claim(int type, int day, int status) {
    NetworkGame::RequestSignawardGetReward(type, day);
    auto queued = TakeQueued();
    Answer(*queued.at(0), R"({"Status":)" + std::to_string(status) +
                              R"(,"NewSource":{"Gold":0,"Faith":0,"Diamond":0,"Medals":0}})");
  }

  // A reference to the single manager, not a copy, so assigning to it in a test replaces the state
  // of the manager itself.
  SignInManager& s = *SignInManager::getInst();
};

// The accumulative days are out of order and day 7 appears twice, with 1 and then 9 of the same
// item, so the tests can tell list order from day order and the first entry from the last.
constexpr const char* kConfig =
    R"({"CarnivalAwards":[{"m_Day":1,"DayList":[{"Id":61,"Num":5}],"style":"default"}],
  "DailyAwards":[{"m_Day":3,"DayList":[{"Id":120,"Num":2},{"Id":65,"Num":4},{"Id":67,"Num":1}],"style":"default"},
                 {"m_Day":4,"DayList":[{"Id":62,"Num":100}],"style":"big"}],
  "AccumulativeAwards":[{"m_Day":30,"DayList":[]},{"m_Day":7,"DayList":[{"Id":120,"Num":1}]},
                        {"m_Day":15,"DayList":[]},{"m_Day":7,"DayList":[{"Id":120,"Num":9}]}],
  "ServerVer":3})";

TEST_F(SignIn, TheConfigurationIsStoredUnderItsVersionAndKeptUntilTheVersionChanges) {
  EXPECT_EQ(Configure(kConfig), R"(240003 {"Ver":0})");
  EXPECT_EQ(PrefsManager::getInst()->GetInt("CLIENT_CONFIG_VER"), 3);
  const std::string stored = PrefsManager::getInst()->GetString("CLIENT_CONFIG_DATAS");
  // The copy is written out anew under the key sServerVer rather than kept as the reply's own
  // text, which says ServerVer.
  EXPECT_NE(stored.find(R"("sServerVer":3)"), std::string::npos);
  EXPECT_EQ(Configure(R"({"DailyAwards":[],"ServerVer":3})"), R"(240003 {"Ver":3})");
  EXPECT_EQ(PrefsManager::getInst()->GetString("CLIENT_CONFIG_DATAS"), stored) << "same version, same copy";
  EXPECT_TRUE(s.DailyAwards && s.DailyAwards->empty()) << "the in-memory lists follow every reply";

  // DailyAwards is empty by now, yet day 3 still has its three items: the lookup reads the stored
  // copy, not the in-memory list.
  ASSERT_NE(s.GetMonthAwardConfigByDay(3), nullptr);
  EXPECT_EQ(s.GetMonthAwardConfigByDay(3)->size(), 3u);
  EXPECT_EQ(*s.GetMonthAwardStyleByDay(4), "big");
  EXPECT_EQ(s.GetAccumulativeAwardConfigByDay(7)->at(0).Num, 9) << "a later entry for a day wins";
  EXPECT_EQ(s.GetAccumulativeAwardsConfigDays(), (std::vector<int32_t>{30, 7, 15, 7}));
  EXPECT_EQ(s.GetSevenAwardConfigByDay(2), nullptr);
}

TEST_F(SignIn, TheNextAccumulativeAwardIsTheFirstAtOrAfterTheTotal) {
  Configure(kConfig);
  ASSERT_NE(s.GetNextAccumulative(10), nullptr);
  // Day 30 stands before 15 in the configuration, so the answer is the smallest day that is at
  // least the total, not the first match in list order.
  EXPECT_EQ(s.GetNextAccumulative(10)->m_Day, 15);
  EXPECT_EQ(s.GetNextAccumulative(15)->m_Day, 15);
  EXPECT_EQ(s.GetNextAccumulative(31), nullptr);
  MonthRecords(R"(["1","1","0","0","-1"])");
  EXPECT_EQ(s.CheckAccumulative(7), SignInManager::PICKED);
  EXPECT_EQ(s.CheckAccumulative(15), SignInManager::CAN_PICK);
  // The entry "30" has no underscore and state, so the day counts as not reached.
  EXPECT_EQ(s.CheckAccumulative(30), SignInManager::CAN_NOT_PICK);
  // A state digit that names no state is none to pick, not a value the state cannot hold.
  MonthRecords(R"(["1"])", SignInManager::LOG_IN, R"(["7_7","15_2","20_+","30_01"])");
  for (int32_t day : {7, 15, 20})
    EXPECT_EQ(s.CheckAccumulative(day), SignInManager::CAN_NOT_PICK) << day;
  EXPECT_EQ(s.CheckAccumulative(30), SignInManager::CAN_PICK) << "one digit is read";
}

// The badge, the automatic shows and the first seven-day day read a record the same way: a record that
// reads as the number 0 is due, any other is not.
TEST_F(SignIn, EveryReaderOfTheRecordsAgreesOnWhichDayIsDue) {
  Configure(kConfig);
  // firstDue counts days from 1, and 0 means that no day is due. A sign, spaces around the number
  // or a second zero still read as 0, so ["1","00"] makes day 2 due; "0x", "x" and an empty record
  // do not.
  const struct {
    const char* days;
    int32_t firstDue;
  } cases[] = {
      {R"(["1","0"])", 2}, {R"(["1","00"])", 2}, {R"(["+0","1"])", 1}, {R"(["1"," 0 "])", 2},
      {R"(["1","x"])", 0}, {R"(["2","1"])", 0},  {R"(["1",""])", 0},   {R"(["1","0x"])", 0},
  };
  for (const auto& c : cases) {
    MonthRecords(c.days);
    const bool due = c.firstDue != 0;
    EXPECT_EQ(s.CheckMonthCanPick(), due) << c.days;
    // The rounds share one manager with no Clear between them, so a reply without a due day must
    // also lower the flag an earlier one raised.
    EXPECT_EQ(s.bNeedShowMonthDaySign, due) << c.days;
    NetworkGame::RequestGetCarnivalRecords(SignInManager::LOG_IN);
    auto queued = TakeQueued();
    Answer(*queued.at(0), std::string(R"({"Finish":0,"ReardLogs":)") + c.days + "}");
    EXPECT_EQ(s.bNeedShowSevenDaySign, due) << c.days;
    if (due) {
      EXPECT_EQ(s.GetSevenDayCanSignDay(), c.firstDue) << c.days;
    }
  }
}

TEST_F(SignIn, AMonthClaimMarksItsDayAndAddsItsItemsOnceAcceptedOnly) {
  Configure(kConfig);
  // Day n is the record at index n - 1, so days 3 and 4 are due here and the "-1" of day 5 is not.
  MonthRecords(R"(["1","1","0","0","-1"])");
  EXPECT_TRUE(s.bNeedShowMonthDaySign);
  EXPECT_TRUE(s.CheckMonthCanPick());

  Claim(SignInManager::DAILY, 3, 0);
  EXPECT_EQ(s.m_R_SignawardGetDays->sMonthAwards->at(2), "0") << "a refused claim marks nothing";
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(120), 0);

  Claim(SignInManager::DAILY, 3, 1);
  EXPECT_EQ(s.m_R_SignawardGetDays->sMonthAwards->at(2), "1");
  // Day 3 of DailyAwards lists 2 of item 120, 4 of id 65 (stamina) and 1 of id 67 (keys).
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(120), 2);
  EXPECT_EQ(CurrencyManager::Instance()->CurStaminaInfo().Points(), 4);
  EXPECT_EQ(CurrencyManager::Instance()->Keys(), 1);
  // Day 4 is still "0"; once it is claimed too, no due record is left.
  EXPECT_TRUE(s.CheckMonthCanPick());
  Claim(SignInManager::DAILY, 4, 1);
  EXPECT_FALSE(s.CheckMonthCanPick());
}

// The reply's totals carry the day's gold, so the client expects its own plus that gold, up to the limit:
// only a real difference is reported, and the server's totals are taken either way.
TEST_F(SignIn, AClaimsTotalsAreComparedWithTheDaysGoldUpToTheLimit) {
  Configure(kConfig);
  MonthRecords(R"(["1","1","0","0","-1"])");
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.GoldLimit = 1000;
  // The first case expects min(950 + 100, 1000) = 1000, which the server confirms. The second
  // starts from that 1000 and gains no gold, so a reply of 990 differs. The order of the cases
  // matters.
  currencies.SetGold(950);
  struct Case {
    int day, serverGold;
    bool reported;
  } cases[] = {{4, 1000, false}, {3, 990, true}};  // day 4: 100 gold, 50 of it fits; day 3: no gold
  for (const Case& c : cases) {
    // The log keeps its lines from one case to the next, so a report shows as a rise in the count.
    const int before = log.Count(engine::LogLevel::eDebug, "[Res diff]");
    NetworkGame::RequestSignawardGetReward(SignInManager::DAILY, c.day);
    auto queued = TakeQueued();
    Answer(*queued.at(0), R"({"Status":1,"NewSource":{"Gold":)" + std::to_string(c.serverGold) +
                              R"(,"Faith":0,"Diamond":0,"Medals":0}})");
    EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]") > before, c.reported) << c.day;
    EXPECT_EQ(currencies.Gold(), c.serverGold) << c.day;
  }
}

// A cleared manager holds no records, claim or award lists, and builds its award tables anew from the
// configuration the device stores, which stays.
TEST_F(SignIn, ClearLeavesTheManagerAsNewAndTheStoredConfigurationInPlace) {
  SignInManager before = s;  // put back at the end: the manager lives for the whole program
  Configure(kConfig);
  MonthRecords(R"(["1","1","0","0","-1"])");
  Claim(SignInManager::DAILY, 3, 1);
  NetworkGame::RequestGetCarnivalRecords(SignInManager::LOG_IN);
  Answer(*TakeQueued().at(0), R"({"Finish":0,"ReardLogs":["1","0"]})");
  // LOG_IN is the value Clear must restore and the one the request above left, so another is set
  // to make the later check mean something.
  s.m_MonthSignInRequestType = SignInManager::CLICK_UI;
  // This lookup ensures the tables exist before version 4 is stored; otherwise they could be built
  // from the newer copy.
  ASSERT_EQ(s.GetMonthAwardConfigByDay(3)->size(), 3u);
  // A later version is stored, but the tables built from the first stay until the manager is cleared.
  Configure(R"({"DailyAwards":[{"m_Day":3,"DayList":[{"Id":120,"Num":1}]}],"ServerVer":4})");
  ASSERT_EQ(s.GetMonthAwardConfigByDay(3)->size(), 3u);
  ASSERT_TRUE(s.m_R_SignawardGetDays && s.m_R_SignawardGetReward && s.m_R_GetCarnivalRecords);
  ASSERT_TRUE(s.bNeedShowSevenDaySign && s.bNeedShowMonthDaySign);

  s.Clear();
  EXPECT_FALSE(s.bNeedShowSevenDaySign || s.bNeedShowMonthDaySign);
  EXPECT_FALSE(s.m_R_GetCarnivalRecords || s.m_R_SignawardGetDays || s.m_R_SignawardGetReward);
  EXPECT_FALSE(s.CarnivalAwards || s.DailyAwards || s.AccumulativeAwards);
  EXPECT_EQ(s.m_SevenSignInRequestType, SignInManager::LOG_IN);
  EXPECT_EQ(s.m_MonthSignInRequestType, SignInManager::LOG_IN);
  EXPECT_FALSE(s.CheckMonthCanPick());
  EXPECT_EQ(s.GetSevenDayCanSignDay(), 0);
  EXPECT_EQ(s.GetVer(), 4) << "the device's copy stays";
  ASSERT_NE(s.GetMonthAwardConfigByDay(3), nullptr);
  EXPECT_EQ(s.GetMonthAwardConfigByDay(3)->size(), 1u) << "built anew from the stored copy";
  // Version 4 was stored without accumulative awards, so day 7, known under version 3, is gone
  // after the rebuild.
  EXPECT_EQ(s.GetAccumulativeAwardConfigByDay(7), nullptr);
  s = std::move(before);
}

TEST_F(SignIn, RecordsFromAScreenDoNotStartTheAutomaticShow) {
  MonthRecords(R"(["0"])", SignInManager::CLICK_UI);
  EXPECT_FALSE(s.bNeedShowMonthDaySign);
  // The day is due all the same; only the automatic show depends on who asked.
  EXPECT_TRUE(s.CheckMonthCanPick());
  MonthRecords(R"(["1","-1"])");
  EXPECT_FALSE(s.bNeedShowMonthDaySign);
}

TEST_F(SignIn, TheAutomaticClaimSendsTheSevenDayClaimWhileTheTotalIsAWeekAtMost) {
  s.AutoGetSignInReward();
  EXPECT_TRUE(TakeQueued().empty()) << "no month records, nothing";
  NetworkGame::RequestGetCarnivalRecords(SignInManager::LOG_IN);
  auto records = TakeQueued();
  Answer(*records.at(0), R"({"Finish":0,"ReardLogs":["1","1","0","-1"]})");
  ASSERT_TRUE(s.bNeedShowSevenDaySign);
  // The first "0" is the third record, hence day 3, the day the claim below must send.
  EXPECT_EQ(s.GetSevenDayCanSignDay(), 3);

  NetworkGame::RequestSignawardGetDays(SignInManager::LOG_IN);
  auto days = TakeQueued();
  Answer(*days.at(0), R"({"MonthAwards":["0"],"TotalDay":8})");
  s.AutoGetSignInReward();
  EXPECT_TRUE(TakeQueued().empty()) << "past the first week the seven-day claim waits";
  EXPECT_FALSE(s.bNeedShowMonthDaySign);

  // The same request is answered a second time to replace the records, with a total of 5 instead
  // of 8. The seven-day flag is still up because the call before sent nothing.
  Answer(*days.at(0), R"({"MonthAwards":["0"],"TotalDay":5})");
  s.AutoGetSignInReward();
  auto claims = TakeQueued();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(Sent(*claims[0]), R"(240005 {"Day":3})");
  // The claim has had no reply yet: sending it is enough to lower the flag.
  EXPECT_FALSE(s.bNeedShowSevenDaySign);
}

}  // namespace
