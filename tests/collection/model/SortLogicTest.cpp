/*
 * Checks how monsters and trainer cards are sorted, hidden by flags and remembered for each
 * player. Both sort objects are singletons that read and save their settings in the store
 * installed by the fixture, under a key that ends in the account's UId. A test therefore changes
 * the player through the account, and releases the singletons to force a fresh read. The small
 * helpers build monsters and cards from server records and turn sorted lists back into ids for
 * comparison.
 */
#include <gtest/gtest.h>

#include "collection/model/CardManager.h"
#include "collection/model/CollectionFixture.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterSortLogic.h"
#include "collection/model/TrainerCard.h"
#include "collection/model/TrainerSortLogic.h"
#include "engine/services/SettingsStore.h"
#include "net/accounts/AccountManager.h"

namespace {

using TorvProtocol::MonsterData;
using TorvProtocol::TrainerCardInfo;

// Monsters of the shipped tables: (id, class, rarity) = (1 Attack, 1), (4 Tank, 2), (15 Raider, 3), (16
// Attack, 3).
std::shared_ptr<MonsterInfo> Monster(int32_t id, int32_t level, int32_t stars) {
  MonsterData data;
  data.Id = id;
  data.Level = level;
  data.Star = stars;
  data.Skill1Level = 1;
  data.Skill2Level = 1;
  return std::make_shared<MonsterInfo>(data);
}

// An empty entry is shown as 0, so its place in the sorted order can be compared as well.
std::vector<int32_t> Ids(const MonsterSortLogic::List& list) {
  std::vector<int32_t> ids;
  for (const auto& monster : list)
    ids.push_back(monster ? monster->Id : 0);
  return ids;
}

std::shared_ptr<TrainerCard> Card(int32_t uid, int32_t trainerId, int32_t type, int32_t star, int32_t level,
                                  int32_t lock = 0) {
  auto record = std::make_shared<TrainerCardInfo>();
  record->CardId = uid;
  record->TrainerId = trainerId;
  record->Type = type;
  record->Star = star;
  record->Level = level;
  record->Lock = lock;
  return std::make_shared<TrainerCard>(record);
}

// Each entry is dereferenced, so this is for lists that hold no empty card; sorting has removed
// those by the time it is called.
std::vector<int32_t> Uids(const TrainerSortLogic::List& list) {
  std::vector<int32_t> uids;
  for (const auto& card : list)
    uids.push_back(card->UId);
  return uids;
}

class SortLogic : public collectiontest::CollectionFixture {
 protected:
  // The services must be in place before a sort object is made, since it reads its settings from
  // them.
  SortLogic() : m_Settings(Set()) { Player(7); }
  // This body runs before the members are destroyed, so the sort objects are released while the
  // store and the installed services still exist.
  ~SortLogic() override {
    MonsterSortLogic::ReleaseInstance();
    TrainerSortLogic::ReleaseInstance();
  }
  void Player(int32_t uid) { AccountManager::instance().AccountInfo().SetUId(uid); }
  // As a new run would: the settings objects are made again from the store.
  void Relaunch() {
    MonsterSortLogic::ReleaseInstance();
    TrainerSortLogic::ReleaseInstance();
  }

  // Declared ahead of m_Settings, because Set() takes its address during construction and the
  // scoped services must be gone before the store is.
  engine::SettingsStore settings;

 private:
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.settings = &settings;
    set.analytics = &analytics;
    return set;
  }
  engine::ScopedServices m_Settings;
};

TEST_F(SortLogic, MonstersSortByLevelDescendingUntilTheyChooseOtherwise) {
  MonsterSortLogic& sorts = MonsterSortLogic::Instance();
  MonsterSortLogic::List list = {Monster(1, 3, 1), Monster(4, 9, 2), nullptr, Monster(15, 5, 3)};
  // Levels 9, 5 and 3 belong to monsters 4, 15 and 1. Turning the direction reverses the whole
  // order, so the empty entry moves to the front.
  EXPECT_EQ(Ids(sorts.Sort(list)), (std::vector<int32_t>{4, 15, 1, 0}));  // an empty entry goes last
  sorts.SetSortWay(eMonsterSortWay::eSortWay_Ascending);
  EXPECT_EQ(Ids(sorts.Sort(list)), (std::vector<int32_t>{0, 1, 15, 4}));
  sorts.SetSortBy(eMonsterSortBy::eSortBy_Rarity);
  EXPECT_EQ(Ids(sorts.Sort(list)), (std::vector<int32_t>{0, 1, 4, 15}));
  sorts.SetSortBy(eMonsterSortBy::eSortBy_ATK);
  sorts.SetSortWay(eMonsterSortWay::eSortWay_Descending);
  // Sort orders the list it is given, as the loop reads it afterwards. The bound i + 2 leaves out
  // the last pair, whose second entry is the empty one: with four entries, i stops at 1.
  sorts.Sort(list);
  for (size_t i = 0; i + 2 < list.size(); ++i)
    EXPECT_GE(list[i]->Power(), list[i + 1]->Power());
  EXPECT_EQ(sorts.LastComparer()->m_SrotBy, eMonsterSortBy::eSortBy_ATK);

  // Awakening has no key: every pair ties, with a log line.
  sorts.SetSortBy(eMonsterSortBy::eSortBy_Awakening);
  sorts.Sort(list);
  EXPECT_GE(log.Count(engine::LogLevel::eDebug, "no idea of how to sort based on eSortBy_Awakening"), 1);
  EXPECT_TRUE(settings.Values().empty());  // sorting saves nothing
}

TEST_F(SortLogic, FlagsHideMonstersByRarityStarsAndClass) {
  MonsterSortLogic& sorts = MonsterSortLogic::Instance();
  auto puddlepup = Monster(1, 3, 2);  // attack, rarity 1
  auto mossback = Monster(4, 3, 1);   // tank, rarity 2
  auto zephyrix = Monster(15, 3, 4);  // raider, rarity 3
  auto pyrewyrm = Monster(16, 3, 5);  // attack, rarity 3
  // Flags that were never set read as fifteen zeros, and a zero hides nothing.
  EXPECT_EQ(sorts.SortShowHide(), std::vector<int32_t>(15, 0));
  // One matching flag is enough to hide a monster: the first is hidden by rarity and class, while
  // pyrewyrm has rarity 3 and goes because of its class alone.
  sorts.SortShowHide()[0] = 1;  // rarity 1
  sorts.SortShowHide()[9] = 1;  // attackers
  EXPECT_FALSE(sorts.canBeShowned(*puddlepup));
  EXPECT_FALSE(sorts.canBeShowned(*pyrewyrm));
  EXPECT_TRUE(sorts.canBeShowned(*mossback));
  EXPECT_TRUE(sorts.canBeShowned(*zephyrix));

  // Star flags start at index 4, so four stars are at 4 + 3 = 7. A value other than 1 hides as
  // well, and an index past the end of a short list hides nothing: pyrewyrm's five stars would be
  // index 8.
  sorts.SetSortShowHide({0, 0, 0, 0, 1, 0, 0, 2});  // one star and four stars; a short list
  EXPECT_FALSE(sorts.canBeShowned(*mossback));
  EXPECT_FALSE(sorts.canBeShowned(*zephyrix));
  EXPECT_TRUE(sorts.canBeShowned(*pyrewyrm));
  EXPECT_TRUE(sorts.canBeShowned(*puddlepup));
}

TEST_F(SortLogic, SettingsSurviveARelaunchPerPlayer) {
  MonsterSortLogic::Instance().SetSortBy(eMonsterSortBy::eSortBy_HP);
  MonsterSortLogic::Instance().SetSortWay(eMonsterSortWay::eSortWay_Ascending);
  MonsterSortLogic::Instance().SortShowHide()[13] = 1;
  MonsterSortLogic::Instance().Save();
  // The comparison is exact, so member names, their order and the enum numbers are part of the
  // stored form. Renumbering the sort enums would change the meaning of settings already saved.
  EXPECT_EQ(settings.GetString("SaveMonsterSort_7"),
            R"({"m_SortShowHide":[0,0,0,0,0,0,0,0,0,0,0,0,0,1,0],"m_SrotBy":12,"m_SrotWay":0})");
  TrainerSortLogic::Instance().SetSortBy(eTrainerSortBy::eSortBy_Favorite);
  TrainerSortLogic::Instance().Save();

  Relaunch();
  EXPECT_EQ(MonsterSortLogic::Instance().ItemSortBy(), eMonsterSortBy::eSortBy_HP);
  EXPECT_EQ(MonsterSortLogic::Instance().SortWay(), eMonsterSortWay::eSortWay_Ascending);
  EXPECT_EQ(MonsterSortLogic::Instance().SortShowHide()[13], 1);
  EXPECT_EQ(TrainerSortLogic::Instance().SortBy(), eTrainerSortBy::eSortBy_Favorite);

  // Another player on the device has settings of their own, and the first keeps theirs.
  Player(8);
  // No Relaunch comes between the players here, so Instance() itself has to notice the new UId and
  // load that player's settings.
  EXPECT_EQ(MonsterSortLogic::Instance().ItemSortBy(), eMonsterSortBy::eSortBy_Level);
  EXPECT_EQ(MonsterSortLogic::Instance().SortShowHide()[13], 0);
  EXPECT_EQ(TrainerSortLogic::Instance().SortBy(), eTrainerSortBy::eSortBy_Star);
  MonsterSortLogic::Instance().SetSortBy(eMonsterSortBy::eSortBy_AGL);
  MonsterSortLogic::Instance().Save();
  Player(7);
  // Back to the first player: the value comes from the store again, untouched by what player 8
  // saved.
  EXPECT_EQ(MonsterSortLogic::Instance().ItemSortBy(), eMonsterSortBy::eSortBy_HP);
  EXPECT_EQ(settings.GetString("SaveMonsterSort_8"),
            R"({"m_SortShowHide":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"m_SrotBy":14,"m_SrotWay":1})");

  // Flags never read are saved as fifteen zeros, which the sort panel can index.
  Player(9);
  Relaunch();
  MonsterSortLogic::Instance().Save();
  EXPECT_EQ(settings.GetString("SaveMonsterSort_9"),
            R"({"m_SortShowHide":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"m_SrotBy":0,"m_SrotWay":1})");
}

TEST_F(SortLogic, UnreadableSettingsGiveTheDefaults) {
  // The four texts are broken JSON, JSON that is no object, an object with members missing, and
  // one with a string where a number belongs. One bad member rejects the whole text: in the last
  // case the readable direction 0 is not used either.
  for (const char* bad : {"{not json", R"([1,2])", R"({"m_SrotBy":4})",
                          R"({"m_SortShowHide":[0],"m_SrotBy":"4","m_SrotWay":0})"}) {
    settings.SetString("SaveMonsterSort_7", bad);
    settings.SetString("SaveTrainerSort_7", bad);
    // Settings already in memory would hide the new text, so the objects are made again for each
    // case.
    Relaunch();
    EXPECT_EQ(MonsterSortLogic::Instance().ItemSortBy(), eMonsterSortBy::eSortBy_Level) << bad;
    EXPECT_EQ(MonsterSortLogic::Instance().SortWay(), eMonsterSortWay::eSortWay_Descending) << bad;
    EXPECT_EQ(MonsterSortLogic::Instance().SortShowHide(), std::vector<int32_t>(15, 0)) << bad;
    // Unreadable settings fall back to the level, unlike a player with nothing saved, whose
    // trainer cards sort by stars.
    EXPECT_EQ(TrainerSortLogic::Instance().SortBy(), eTrainerSortBy::eSortBy_Level) << bad;
    EXPECT_EQ(settings.GetString("SaveTrainerSort_7"), bad);  // left for the player to overwrite
  }
  // Four texts read by two sort objects make eight warnings.
  EXPECT_GE(log.Count(engine::LogLevel::eWarning, "cannot be read"), 8);
}

TEST_F(SortLogic, ANewPlayersTrainerCardsSortByStarsAndThatIsSavedAtOnce) {
  EXPECT_EQ(TrainerSortLogic::Instance().SortBy(), eTrainerSortBy::eSortBy_Star);
  EXPECT_EQ(TrainerSortLogic::Instance().SortWay(), eTrainerSortWay::eSortWay_Descending);
  // The entry is written by the first Instance() call, without a Save here. Its flag list is still
  // empty at that point; the nine zeros appear when the flags are read below.
  EXPECT_EQ(settings.GetString("SaveTrainerSort_7"), R"({"m_SortShowHide":[],"m_SrotBy":3,"m_SrotWay":1})");
  EXPECT_EQ(TrainerSortLogic::Instance().SortShowHide(), std::vector<int32_t>(9, 0));
}

TEST_F(SortLogic, TrainerCardsTieBreakByTrainerIdTypeStarLevelAndLock) {
  TrainerSortLogic& sorts = TrainerSortLogic::Instance();
  // Arrival order: 1 .. 5.
  TrainerSortLogic::List cards = {Card(1, 6000002, 2, 1, 4), Card(2, 6000001, 1, 1, 4),
                                  Card(3, 6000001, 1, 2, 4), Card(4, 6000001, 1, 2, 4, 1),
                                  Card(5, 6000003, 4, 1, 9)};
  sorts.SetSortBy(eTrainerSortBy::eSortBy_Arrival);
  sorts.SetSortWay(eTrainerSortWay::eSortWay_Ascending);
  // Each sort starts from a fresh copy, since Sort rearranges the list and drops entries from it.
  TrainerSortLogic::List list = cards;
  EXPECT_EQ(Uids(sorts.Sort(list, true)), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  sorts.SetSortWay(eTrainerSortWay::eSortWay_Descending);
  list = cards;
  EXPECT_EQ(Uids(sorts.Sort(list, true)), (std::vector<int32_t>{5, 4, 3, 2, 1}));  // newest first

  sorts.SetSortBy(eTrainerSortBy::eSortBy_Level);
  sorts.SetSortWay(eTrainerSortWay::eSortWay_Ascending);
  list = cards;
  list.push_back(nullptr);
  // Cards 1 to 4 tie at level 4. The trainer id puts card 1 after the others, the star puts 2
  // before 3 and 4, and the lock puts 3 before 4; card 5 follows with level 9.
  EXPECT_EQ(Uids(sorts.Sort(list, true)),
            (std::vector<int32_t>{2, 3, 4, 1, 5}));  // the empty entry is dropped

  // Type filters count only with the type filter on; star filters always.
  sorts.SortShowHide()[0] = 1;  // type 1
  sorts.SortShowHide()[5] = 1;  // two stars
  list = cards;
  // With the type filter off, the star flag removes cards 3 and 4. Turning it on below also
  // removes card 2, the remaining card of type 1.
  EXPECT_EQ(Uids(sorts.Sort(list, false)), (std::vector<int32_t>{2, 1, 5}));
  list = cards;
  EXPECT_EQ(Uids(sorts.Sort(list, true)), (std::vector<int32_t>{1, 5}));
}

}  // namespace
