// The battle record's PvP clock and lab buffs: the break period, the free search, the opponents' status and
// which side a lab-buff reply fills.

#include <gtest/gtest.h>

#include "campaign/BattleStatsManager.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"

namespace {

using TorvProtocol::LabBuffData;
using TorvProtocol::OpponentData;

std::vector<OpponentData> Opponents(std::initializer_list<int32_t> uids) {
  std::vector<OpponentData> list;
  for (int32_t uid : uids) {
    OpponentData opponent;
    opponent.Uid = uid;
    list.push_back(opponent);
  }
  return list;
}

LabBuffData Buff(int32_t type, std::vector<float> values) {
  LabBuffData buff;
  buff.Type = type;
  buff.Property = std::move(values);
  return buff;
}

class BattleRecord : public ::testing::Test {
 protected:
  BattleRecord() {
    engine::WallClock::SetSource([this] { return m_Now * 1000; });
    GameTime::SetServerTime(static_cast<int32_t>(m_Now));
  }
  ~BattleRecord() override { engine::WallClock::SetSource(nullptr); }

  static constexpr int64_t m_Now = 1'000'000;
  BattleStatsManager& battle = BattleStatsManager::instance();
};

TEST_F(BattleRecord, PvpIsClosedFromTheBreaksStartToItsEndBothIncluded) {
  const struct {
    int64_t start, end;
    bool open;
  } cases[] = {
      {0, 0, true},                   // no break received yet
      {m_Now, m_Now + 60, false},     // it starts now
      {m_Now - 60, m_Now, false},     // it ends now
      {m_Now + 1, m_Now + 60, true},  // still to come
      {m_Now - 60, m_Now - 1, true},  // over
  };
  for (const auto& c : cases) {
    battle.SetPvpBreakTime(c.start, c.end);
    EXPECT_EQ(battle.IsPvpOpen(), c.open) << c.start - m_Now << " to " << c.end - m_Now;
  }
  EXPECT_EQ(battle.PvpBreakEndTime(), m_Now - 1);
}

TEST_F(BattleRecord, AFreeSearchComesOnceItsTimeIsReachedAndIsKeptUntilSpent) {
  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 1);
  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now + 1);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0);
  battle.RefreshPvpFreeSearchTimes();
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0) << "a second early";

  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now - 5);
  battle.RefreshPvpFreeSearchTimes();
  EXPECT_EQ(battle.PvpNextFreeSearchTimeStamp, m_Now - 5) << "one free search held: nothing changes";
  battle.PvpFreeSearchTimes = 0;
  battle.RefreshPvpFreeSearchTimes();
  EXPECT_EQ(battle.PvpFreeSearchTimes, 1);
  EXPECT_EQ(battle.PvpNextFreeSearchTimeStamp, 0);

  battle.SetPvpOppStatus(6);
  battle.SetPvpOppStatus(99);
  EXPECT_EQ(battle.AllPvpOppDatas[0].Status, 0);
  EXPECT_EQ(battle.AllPvpOppDatas[1].Status, 1);
}

TEST_F(BattleRecord, ALabBuffReplyFillsOnlyTheSideItNames) {
  AccountManager::instance().AccountInfo().SetUId(77);
  battle.ClearLabBuff();
  battle.SetLabBuff(77, {Buff(1, {1.5f, 2.0f})});
  battle.SetLabBuff(12, {Buff(2, {0.25f}), Buff(2, {3.0f})});
  ASSERT_NE(battle.GetLabBuff(true, 1), nullptr);
  EXPECT_EQ(*battle.GetLabBuff(true, 1),
            (std::vector<AILib::SovoFloat>{AILib::SovoFloat(1.5f), AILib::SovoFloat(2.0f)}));
  EXPECT_EQ(battle.GetLabBuff(true, 2), nullptr);
  EXPECT_EQ(battle.GetLabBuff(false, 1), nullptr);
  ASSERT_NE(battle.GetLabBuff(false, 2), nullptr);
  EXPECT_EQ(*battle.GetLabBuff(false, 2), std::vector<AILib::SovoFloat>{AILib::SovoFloat(3.0f)})
      << "a class named twice keeps one list, the later";
  battle.ClearLabBuff();
  EXPECT_EQ(battle.GetLabBuff(false, 2), nullptr);
}

TEST_F(BattleRecord, AnotherAccountStartsWithoutTheOpponentsMedalsAndBuffsOfTheLast) {
  battle.BindAccount(41);
  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now - 1);
  battle.SetPvpOppData(Opponents({6}).front());
  battle.DefWinMedals = 4;
  battle.SetbNeedGoToMap(true);
  battle.SetLabBuff(12, {Buff(2, {0.25f})});
  battle.BindAccount(41);
  EXPECT_EQ(battle.AllPvpOppDatas.size(), 2u) << "the same account keeps its record";

  battle.BindAccount(42);
  EXPECT_TRUE(battle.AllPvpOppDatas.empty());
  EXPECT_EQ(battle.PvpOppData().Uid, 0);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0);
  EXPECT_EQ(battle.DefWinMedals, 0);
  EXPECT_FALSE(battle.bNeedGoToMap());
  EXPECT_EQ(battle.GetLabBuff(false, 2), nullptr);
}

}  // namespace
