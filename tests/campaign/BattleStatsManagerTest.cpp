// The battle record's PvP clock and lab buffs: the break period, the free search, the opponents' status,
// which side a lab-buff reply fills, and the raid's defenders built from the opponent's monsters.

#include <gtest/gtest.h>

#include "battle/driver/TorvATBDemo.h"
#include "campaign/BattleStatsManager.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"
#include "support/battle/ContentBattle.h"

namespace {

using TorvProtocol::LabBuffData;
using TorvProtocol::OpponentData;

// Only Uid is filled in, so the tests tell opponents apart by Uid and by their place in the list.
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

// The manager is a singleton shared by the tests, so a test that needs an empty start must bind
// another account or clear the lab buffs itself.
class BattleRecord : public ::testing::Test {
 protected:
  BattleRecord() {
    // Both clocks are pinned to the same instant: the wall clock source gives m_Now times 1000,
    // the server time takes m_Now in seconds. The boundary cases one second either side of m_Now
    // depend on neither clock moving.
    engine::WallClock::SetSource([] { return m_Now * 1000; });
    GameTime::SetServerTime(static_cast<int32_t>(m_Now));
  }
  // Without this, later tests would go on reading the frozen time.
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
  // The last case is still in force after the loop, so the end read back is 999,999.
  EXPECT_EQ(battle.PvpBreakEndTime(), m_Now - 1);
}

TEST_F(BattleRecord, AFreeSearchComesOnceItsTimeIsReachedAndIsKeptUntilSpent) {
  // Binding the account already bound keeps its record, so two different ids are bound in turn:
  // whichever was current before, the second call is a real change and starts clean.
  battle.BindAccount(41);
  battle.BindAccount(42);
  battle.RefreshPvpFreeSearchTimes();
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0) << "no search answered yet: the next free time is unknown";
  // The reply itself grants the search when its time is already reached; no refresh is needed. The
  // next reply, one second ahead, takes the count back to 0.
  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 1);
  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now + 1);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0);
  battle.RefreshPvpFreeSearchTimes();
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0) << "a second early";

  // This past time makes the reply grant a search at once, so the refresh finds one held and must
  // leave the time stamp alone.
  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now - 5);
  battle.RefreshPvpFreeSearchTimes();
  EXPECT_EQ(battle.PvpNextFreeSearchTimeStamp, m_Now - 5) << "one free search held: nothing changes";
  // Stands for spending the search. The next refresh turns the passed time into a new one and
  // zeroes the time stamp, so one time cannot be granted again by later refreshes.
  battle.PvpFreeSearchTimes = 0;
  battle.RefreshPvpFreeSearchTimes();
  EXPECT_EQ(battle.PvpFreeSearchTimes, 1);
  EXPECT_EQ(battle.PvpNextFreeSearchTimeStamp, 0);

  // The status is set by Uid, not by index: 6 is the second entry, and 99 matches nobody and must
  // change nothing.
  battle.SetPvpOppStatus(6);
  battle.SetPvpOppStatus(99);
  EXPECT_EQ(battle.AllPvpOppDatas[0].Status, 0);
  EXPECT_EQ(battle.AllPvpOppDatas[1].Status, 1);
}

TEST_F(BattleRecord, ALabBuffReplyFillsOnlyTheSideItNames) {
  // The side is chosen by comparing the reply's uid with the account's own: 77 fills the player's
  // side, read with true, and 12 the opponent's, read with false.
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
  // A free time already past leaves one search held, so the zero expected after the switch proves
  // a reset.
  battle.ParseOpponentsFromServer(Opponents({5, 6}), m_Now - 1);
  battle.SetPvpOppData(Opponents({6}).front());
  battle.DefWinMedals = 4;
  battle.SetbNeedGoToMap(true);
  battle.SetLabBuff(12, {Buff(2, {0.25f})});
  // Binding the same id again must not clear anything; only the change to 42 below does.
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

// The first bonus stat is left out while BStat2 is set, to show that a gap does not shift the
// later stat: BStat2 must arrive in StatInfo3, with StatInfo2 zero.
TorvProtocol::TrainerCardInfo Card(int32_t trainerId, int32_t level, int32_t maxLevel) {
  TorvProtocol::TrainerCardInfo card;
  card.TrainerId = trainerId;
  card.Level = level;
  card.MLevel = maxLevel;
  card.Star = 2;
  card.Exp = 340;
  card.MStat = TorvProtocol::TrainerCardInfoStat{1, 11.0f, 2.0f};
  card.BStat2 = TorvProtocol::TrainerCardInfoStat{3, 6.0f, 1.0f};
  card.Passive = TorvProtocol::TrainerCardInfoPassive{4, 2};
  return card;
}

// With no cards, Trainers stays unset instead of holding an empty list, which is how the attacker
// below is sent. The levels and star all differ, so a value copied into the wrong field shows up.
TorvProtocol::MonsterForPvp Defender(int32_t id, std::vector<TorvProtocol::TrainerCardInfo> cards) {
  TorvProtocol::MonsterForPvp monster;
  monster.Id = id;
  monster.Level = 7;
  monster.Star = 3;
  monster.Skill1Level = 4;
  monster.Skill2Level = 5;
  if (!cards.empty()) monster.Trainers = std::move(cards);
  return monster;
}

TEST_F(BattleRecord, ARaidsDefendersAreTheOpponentsMonstersWithTheirCardsAndTheOpponentsLabBuffs) {
  battletest::PackedContent content{battletest::PackedContent::Folder()};  // the monster list's classes
  // The defenders are a static list that SetPvpOppMonsters overwrites, so its contents are saved
  // here and put back at the end.
  const std::vector<MonsterToSpawn> kept = TorvATBDemo::s_MonsterDefenders;
  AccountManager::instance().AccountInfo().SetUId(77);
  battle.ClearLabBuff();
  // Both lab buffs must be in place before the monsters are set, because each defender's LabInfo
  // is filled while the list is built, by the monster's class.
  battle.SetLabBuff(77, {Buff(4, {1, 0.5f})});  // the player's own: never a defender's
  battle.SetLabBuff(12, {Buff(1, {2, 0.25f})});
  // Monster 14 is a mage, 16 an attacker.
  battle.SetPvpOppMonsters(
      {Defender(14, {Card(6000001, 5, 5), Card(0, 5, 5), Card(6000004, 3, 5)}), Defender(16, {})});

  // This refers to the live list, not a copy; it and the references to its elements hold only
  // until the monsters are set again below.
  const std::vector<MonsterToSpawn>& defenders = TorvATBDemo::s_MonsterDefenders;
  ASSERT_EQ(defenders.size(), 2u);
  const MonsterToSpawn& mage = defenders[0];
  EXPECT_EQ(mage.Id, 14);
  EXPECT_EQ(mage.Name, "14");
  EXPECT_EQ(mage.Level, 7);
  EXPECT_EQ(mage.Star, 3);
  EXPECT_EQ(mage.Skill1Level, 4);
  EXPECT_EQ(mage.Skill2Level, 1) << "whatever the reply says";
  EXPECT_EQ(mage.AwakenLevel, 0);
  EXPECT_EQ(mage.PassiveLevel, 0);
  EXPECT_FALSE(mage.PveMonsterCoef.has_value());
  EXPECT_EQ(mage.m_BrainId, 0);
  EXPECT_FALSE(mage.LabInfo.has_value()) << "the opponent has no mage lab; the player's does not count";
  ASSERT_TRUE(mage.Trainers);
  const std::vector<AILib::TCSpawningInfo::TCInfo>& cards = mage.Trainers->TCList();
  // Three cards were sent and the middle one is dropped, so cards[1] is the third one sent.
  ASSERT_EQ(cards.size(), 2u) << "a card of trainer id 0 is no card";
  EXPECT_EQ(cards[0].Id, 6000001);
  // The passive depends on level against maximum level: 5 of 5 enables it here, 3 of 5 leaves it
  // off for the other card.
  EXPECT_TRUE(cards[0].PassiveSkillEnabled) << "at its maximum level";
  EXPECT_EQ(cards[0].PassiveSkillId, 4);
  EXPECT_EQ(cards[0].PassiveSkillLv, 2);
  EXPECT_EQ(cards[0].Star, 2);
  EXPECT_EQ(cards[0].Exp, 340);
  EXPECT_EQ(cards[0].StatInfo1.Type, 1);
  EXPECT_EQ(cards[0].StatInfo1.Value, AILib::SovoFloat(11.0f));
  EXPECT_EQ(cards[0].StatInfo1.Grow, AILib::SovoFloat(2.0f));
  EXPECT_EQ(cards[0].StatInfo2.Type, 0) << "an absent bonus stat is a zero stat in its place";
  EXPECT_EQ(cards[0].StatInfo3.Type, 3);
  EXPECT_EQ(cards[1].Id, 6000004);
  EXPECT_FALSE(cards[1].PassiveSkillEnabled) << "below its maximum level";

  const MonsterToSpawn& attacker = defenders[1];
  // A monster sent without Trainers still gets a trainer object, holding no cards, so the pointer
  // is set and the count is 0.
  ASSERT_TRUE(attacker.Trainers);
  EXPECT_EQ(attacker.Trainers->TCCount(), 0);
  ASSERT_TRUE(attacker.LabInfo.has_value());
  // The attacker's class is type 1, so it takes the opponent's {2, 0.25} list in fixed point.
  EXPECT_EQ(*attacker.LabInfo,
            (std::vector<AILib::SovoFloat>{AILib::SovoFloat(2.0f), AILib::SovoFloat(0.25f)}));

  battle.SetPvpOppMonsters({});
  EXPECT_TRUE(TorvATBDemo::s_MonsterDefenders.empty()) << "an opponent without defenders leaves none";
  battle.ClearLabBuff();
  TorvATBDemo::s_MonsterDefenders = kept;
}

}  // namespace
