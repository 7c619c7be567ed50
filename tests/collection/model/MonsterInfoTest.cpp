/*
 * Follows monster records from server data, enemy values or spawn data into MonsterInfo, and then
 * into the library that keeps the player's monsters and defence team. Card uids in a record are
 * looked up in the CardManager inventory, so the fixture fills that before a test builds a
 * monster. The managers are singletons: tests load the state they need and read results back from
 * them, from the log and from the analytics events.
 */
#include "collection/model/MonsterInfo.h"

#include <gtest/gtest.h>

#include "collection/model/CardManager.h"
#include "collection/model/CollectionFixture.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/ShippedIds.h"
#include "collection/model/TrainerCard.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/battle/PvpCommands.h"

#include <nlohmann/json.hpp>

namespace {

using TorvProtocol::MonsterData;
using TorvProtocol::TrainerCardInfo;

using collectiontest::kFrostfin;  // a mage, levels 1 to 30
using collectiontest::kPia;
constexpr int32_t kMoss = 6000004;

// A card whose main stat is `stat` (1 attack, 3 hit points) and whose own passive turns on at level 5.
TrainerCardInfo Card(int32_t uid, int32_t trainerId, int32_t stat, int32_t level) {
  TrainerCardInfo card;
  card.CardId = uid;
  card.TrainerId = trainerId;
  card.Level = level;
  card.MLevel = 5;
  card.Star = 1;
  card.MStat = TorvProtocol::TrainerCardInfoStat{stat, 40.0f, 2.0f};
  card.BStat1 = TorvProtocol::TrainerCardInfoStat{2, 5.0f, 1.0f};
  card.Passive = TorvProtocol::TrainerCardInfoPassive{2, 1};
  // Type repeats the main stat's number, which is why the analytics text further down shows Type:1
  // for card 101 and Type:3 for card 102.
  card.Type = stat;
  return card;
}

// TCS1 and TCS3 hold card uids and become slots 0 and 2. The gap at slot 1 lets tests tell a slot
// index from a position in a list.
MonsterData Frostfin(int32_t level, int32_t star, int32_t tcs1 = 0, int32_t tcs3 = 0) {
  MonsterData data;
  data.Id = kFrostfin;
  data.Level = level;
  data.Star = star;
  data.Skill1Level = 1;
  data.Skill2Level = 1;
  data.TCS1 = tcs1;
  data.TCS3 = tcs3;
  return data;
}

class MonsterRecords : public collectiontest::CollectionFixture {
 protected:
  // Card 101 is level 3 and card 102 level 6, on either side of the passive's level 5.
  MonsterRecords() {
    CardManager::Instance().LoadDataFromServer({}, {Card(101, kPia, 1, 3), Card(102, kMoss, 3, 6)});
  }
  ConfigLib::ConfigLibInterface& rows = ConfigLib::ConfigLibInterface::Instance();
};

TEST_F(MonsterRecords, AServerRecordTakesItsCardsFromTheInventoryAndTheirStatsRaiseItsOwn) {
  MonsterInfo bare(Frostfin(5, 2));
  MonsterInfo equipped(Frostfin(5, 2, 101, 102));
  // No card 555 is in the inventory, so the slot counts as empty and the stats must equal those of
  // the bare monster.
  MonsterInfo unknownCard(Frostfin(5, 2, 555));

  EXPECT_EQ(equipped.GetTrainerCardUId(0), 101);
  EXPECT_EQ(equipped.GetTrainerCardUId(2), 102);
  EXPECT_EQ(equipped.GetTrainerCardUId(1), 0);
  EXPECT_EQ(equipped.GetTrainerCardNum(), 2);
  EXPECT_EQ(unknownCard.GetTrainerCardNum(), 0);
  // The result is the slot, not the position among filled slots: card 102 is the second card but
  // sits in slot 2. A uid that is not equipped gives -1.
  EXPECT_EQ(equipped.FindTrainerIdx(102), 2);
  EXPECT_EQ(equipped.FindTrainerIdx(103), -1);
  EXPECT_TRUE(equipped.CheckHaveTrainerCardByUId(101));

  EXPECT_GT(bare.Power(), 0.0f);
  EXPECT_GT(equipped.Power(), bare.Power());  // the attack card
  EXPECT_GT(equipped.Hp(), bare.Hp());        // the hit-point card
  EXPECT_EQ(unknownCard.Power(), bare.Power());
  // These three stats are zero with or without cards.
  for (const MonsterInfo* monster : {&bare, &equipped}) {
    EXPECT_EQ(monster->MagDef(), 0.0f);
    EXPECT_EQ(monster->Accuracy(), 0.0f);
    EXPECT_EQ(monster->Evasion(), 0.0f);
  }
  EXPECT_EQ(bare.Cost(), rows.GetMonsterCostByLevel(5));
  // Comparing addresses shows that the monster points at the table's own row rather than at a
  // copy.
  EXPECT_EQ(bare.TableMonsterListData(), &rows.GetMonsterListData(kFrostfin));
  EXPECT_EQ(bare.MonsterTypeString(), "Mage");
}

TEST_F(MonsterRecords, TheCardListCarriesEachCardsStatsAndWhetherItsPassiveIsOn) {
  MonsterInfo equipped(Frostfin(5, 1, 101, 102));
  auto list = equipped.TCInfo()->TCList();
  // Empty slots are left out, so the card in slot 2 comes at index 1.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Id, kPia);
  EXPECT_FALSE(list[0].PassiveSkillEnabled);  // level 3, passive from 5
  EXPECT_TRUE(list[1].PassiveSkillEnabled);   // level 6
  EXPECT_EQ(list[0].PassiveSkillId, 2);
  EXPECT_EQ(list[0].StatInfo1.Type, 1);
  EXPECT_EQ(list[0].StatInfo1.Value.floatValue(), 40.0f);
  EXPECT_EQ(list[0].StatInfo2.Type, 2);
  EXPECT_EQ(list[0].StatInfo3.Type, 0);  // no second bonus stat
  // The list takes its experience from the card object's InitExp.
  EXPECT_EQ(list[0].Exp, CardManager::Instance().GetTrainerCard(101)->InitExp);
}

TEST_F(MonsterRecords, SlotIndexesAreClampedAndEverySlotChangeRecomputes) {
  MonsterInfo monster(Frostfin(5, 1));
  int changes = 0;
  // Subscribing after construction leaves the building of the monster out of the count.
  monster.OnValueChanged.Add(this, [&changes](MonsterInfo&) { ++changes; });
  const float bare = monster.Power();

  // Index -1 lands in slot 0 and 7 in slot 3, the last one. Adding works by uid as here, or with
  // the card itself as below.
  monster.AddTrainerCard(-1, 101);
  EXPECT_EQ(monster.GetTrainerCardUId(0), 101);
  EXPECT_GT(monster.Power(), bare);
  monster.AddTrainerCard(7, CardManager::Instance().GetTrainerCard(102));
  EXPECT_EQ(monster.GetTrainerCardUId(3), 102);
  monster.RemoveTrainerCard(-5);
  EXPECT_EQ(monster.GetTrainerCardUId(0), 0);
  monster.RemoveTrainerCard(9);
  EXPECT_EQ(monster.GetTrainerCardUId(3), 0);
  // Exact equality is meant: once both cards are gone, their bonuses must leave no rounding
  // remainder behind.
  EXPECT_EQ(monster.Power(), bare);
  // Two additions and two removals, one notification each.
  EXPECT_EQ(changes, 4);

  // Awakening and the passive level only store.
  monster.SetAwakenLevel(2);
  monster.SetSkill2Level(3);
  EXPECT_EQ(changes, 4);
  monster.SetLevel(6);
  monster.SetStars(2);
  // Level and stars feed the stats, so each setter notifies once: 4 + 2 = 6.
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(monster.Attributes().Level(), 6);
  EXPECT_EQ(monster.Attributes().Stars(), 2);
}

// Each row holds the price of leaving its level, so 10 to 13 adds rows 10, 11 and 12. A target at
// or below the start costs 0, never a negative sum.
TEST_F(MonsterRecords, LevellingCostsTheDiamondsOfEachLevelPassedUpToTheMaximum) {
  MonsterInfo monster(Frostfin(10, 1));
  auto cost = [&](int level) { return rows.GetMonsterData(kFrostfin, level).m_Diamonds_cost; };
  EXPECT_EQ(monster.GetCostByLevel(10, 10), 0);
  EXPECT_EQ(monster.GetCostByLevel(10, 5), 0);
  EXPECT_EQ(monster.GetCostByLevel(10, 11), cost(10));
  EXPECT_EQ(monster.GetCostByLevel(10, 13), cost(10) + cost(11) + cost(12));
  // The sum from 29 towards 45 ends with the last row, and row 30 itself is still charged.
  EXPECT_EQ(monster.GetCostByLevel(29, 45), cost(29) + cost(30));  // 30 is the last level
}

TEST_F(MonsterRecords, EnemiesAndSpawnRecordsBuildWithoutCards) {
  MonsterInfo enemy(kFrostfin, 8, 3, 12, 40, "1_2_3", true);
  // The enemy's own cost stays 0, while GetCost still reads the table for the level it is given.
  EXPECT_EQ(enemy.Cost(), 0);
  EXPECT_EQ(enemy.GetCost(8), rows.GetMonsterCostByLevel(8));
  EXPECT_EQ(enemy.Skill1Level(), 1);
  EXPECT_EQ(enemy.Skill2Level(), 0);
  EXPECT_EQ(enemy.DropId(), 40);
  EXPECT_EQ(enemy.Icon(), 12);
  EXPECT_EQ(enemy.LevelId(), "1_2_3");
  // An enemy has neither a list row nor a server record, so code handling both kinds of monster
  // must allow for null here.
  EXPECT_EQ(enemy.TableMonsterListData(), nullptr);
  EXPECT_FALSE(enemy.ServerData());

  // The spawn record's passive level arrives as Skill2Level, and unlike the enemy above this
  // monster takes its cost from the table.
  AILib::SpawningInfo spawn;
  spawn.m_IdAI = kFrostfin;
  spawn.m_Level = 7;
  spawn.m_Stars = 2;
  spawn.m_AwakenLevel = 1;
  spawn.m_SkillOneLvl = 2;
  spawn.m_PassiveSkillLvl = 3;
  MonsterInfo spawned(spawn, "", false);
  EXPECT_EQ(spawned.Level(), 7);
  EXPECT_EQ(spawned.Stars(), 2);
  EXPECT_EQ(spawned.AwakenLevel(), 1);
  EXPECT_EQ(spawned.Skill2Level(), 3);
  EXPECT_EQ(spawned.Cost(), rows.GetMonsterCostByLevel(7));
  EXPECT_EQ(spawned.GetTrainerCardNum(), 0);
}

TEST_F(MonsterRecords, TheLibraryKeepsTheFirstRecordOfAnIdAndSummarisesEachMonster) {
  MonsterInfoLibrary& library = MonsterInfoLibrary::instance();
  MonsterData other = Frostfin(9, 1);
  other.Id = 16;
  // The third record repeats the first one's id and is dropped: two monsters remain, and Frostfin
  // keeps level 5 instead of 20.
  library.LoadMyDataFromServer({Frostfin(5, 1, 101, 102), other, Frostfin(20, 3)});

  ASSERT_TRUE(library.GetMyMonsters());
  EXPECT_EQ(library.GetMyMonsters()->size(), 2u);
  EXPECT_EQ(library.GetMyMonsterInfoById(kFrostfin)->Level(), 5);
  EXPECT_EQ(library.GetMyMonsterInfoById(3), nullptr);
  // Loading sends one event with a field per monster, keyed by its id. Cards are joined with " ,
  // ", and a monster without any ends at "Trainers:".
  EXPECT_EQ(LastEvent("All_Monsters"), (std::vector<std::string>{
                                           "14=LV:5 | Star:1 | Skill_1:1 | Skill_2:1 | Trainers:ID:6000001 "
                                           "LV:3 Type:1 , ID:6000004 LV:6 Type:3",
                                           "16=LV:9 | Star:1 | Skill_1:1 | Skill_2:1 | Trainers:",
                                       }));

  // Despite its name, the lookup goes by the card's uid: 102 is the uid of the card whose trainer
  // is 6000004.
  EXPECT_EQ(library.FindMonsterWithTrainerId(102), library.GetMyMonsterInfoById(kFrostfin));
  EXPECT_EQ(library.FindMonsterWithTrainerId(999), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "Unable to find Monster with TrainerId =999"), 1);

  // A monster granted later joins at the end; one already owned is left alone.
  other.Id = 4;
  library.AddOneMonster(other);
  library.AddOneMonster(Frostfin(30, 5));
  EXPECT_EQ(library.GetMyMonsters()->size(), 3u);
  EXPECT_EQ(library.GetMyMonsterInfoById(kFrostfin)->Level(), 5);
}

// Each bonus runs linearly from its first to its second number. At ratio 0.5, 10 + 0.5 * (30 - 10)
// = 20 and 1 + 0.5 * (3 - 1) = 2; at 0 the first numbers stand. The result is flat, each key
// followed by its value: 2, 20, 5, 2.
TEST_F(MonsterRecords, LabsGiveEachBonusAtTheirPopulationRatio) {
  base::OrderedMap<int, std::array<float, 2>> buff;
  buff.insert_or_assign(2, std::array<float, 2>{10.0f, 30.0f});
  buff.insert_or_assign(5, std::array<float, 2>{1.0f, 3.0f});
  auto floats = [](const std::vector<AILib::SovoFloat>& list) {
    std::vector<float> values;
    for (AILib::SovoFloat value : list)
      values.push_back(value.floatValue());
    return values;
  };
  EXPECT_EQ(floats(MonsterInfoLibrary::LabList(buff, 0.5f)), (std::vector<float>{2, 20, 5, 2}));
  EXPECT_EQ(floats(MonsterInfoLibrary::LabList(buff, 0.0f)), (std::vector<float>{2, 10, 5, 1}));

  // An unknown class yields an empty list and one error line, not an exception.
  EXPECT_TRUE(MonsterInfoLibrary::instance().GetLabInfo(7).empty());
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Monster class error!!!!"), 1);
}

TEST_F(MonsterRecords, TheDefenceTeamIsTakenAtOnceAndReportedWithNoneForEmptyPlaces) {
  MonsterInfoLibrary& library = MonsterInfoLibrary::instance();
  TorvProtocol::R_PvpGetMonsterDefense query;
  // A successful reply with an empty data object means that no team is stored: the team stays
  // null, yet the event still goes out with three None places.
  query.Respond(nlohmann::ordered_json{{"o", 1}, {"r", 0}, {"d", nlohmann::ordered_json::object()}});
  MonsterInfoLibrary::ReposoneSetDefMonsters(query);
  EXPECT_FALSE(library.GetDefMonsters());
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "PVP::No Backend DATA##"), 1);
  EXPECT_EQ(LastEvent("Defense_Monster"),
            (std::vector<std::string>{"Monster_1=None", "Monster_2=None", "Monster_3=None"}));

  // The team can be read right after the call, before any reply is handled, and holds just the two
  // ids given.
  library.RequestResetEquippedMonsters({14, 16});
  ASSERT_TRUE(library.GetDefMonsters());
  ASSERT_EQ(library.GetDefMonsters()->size(), 2u);
  EXPECT_EQ((*library.GetDefMonsters())[1].Id, 16);
  EXPECT_EQ((*library.GetDefMonsters())[1].Fr, 1);

  TorvProtocol::R_PvpSetMonsterDefense answer;
  answer.cP1 = TorvProtocol::DefenseMonsterData{14, 1};
  answer.cP2 = TorvProtocol::DefenseMonsterData{16, 1};
  // The same answer is handled twice, so the status alone decides: 0 logs the failure, 1 reports
  // the team. The unset third place becomes None.
  answer.sStatus = 0;
  MonsterInfoLibrary::Response_SetMonsterDefense(answer);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "Something wrong with the set monster defense !!!"), 1);
  answer.sStatus = 1;
  MonsterInfoLibrary::Response_SetMonsterDefense(answer);
  EXPECT_EQ(LastEvent("Defense_Monster"),
            (std::vector<std::string>{"Monster_1=14", "Monster_2=16", "Monster_3=None"}));
}

}  // namespace
