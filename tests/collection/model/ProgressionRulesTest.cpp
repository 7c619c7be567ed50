// The rules of levelling, the monster detail screen's values and the passive skill, over the shipped tables.

#include <gtest/gtest.h>

#include "collection/model/CardManager.h"
#include "collection/model/CollectionFixture.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterUpgradeHelper.h"
#include "collection/model/MonsterUpgradeManager.h"
#include "datatables/ConfigLibInterface.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/MonsterCommands.h"
#include "shop/currency/CurrencyManager.h"

namespace {

using Type = UI_MONSTER_VALUE_TYPE;
using Passive = MonsterDetailManager::DETAILUI_PASSIVESKILL_STATE;

// Monster 4 levels with item 5002 and faith: levels 3, 4 and 5 ask 1, 1 and 2 items and 150, 200 and 250
// faith; monster 16 has 30 levels and its second star adds 34 hit points, 5 attack, 2 defence, 2 critical
// rate, 1 speed and 1 agility.
class ProgressionRules : public collectiontest::CollectionFixture {
 protected:
  // Builds a monster straight from a server record, without the library. The passive's level
  // travels as Skill2Level, and tcs1 is the UId of the trainer card in slot 0, with 0 for an empty
  // slot.
  static std::shared_ptr<MonsterInfo> Monster(int32_t id, int32_t level, int32_t stars = 1,
                                              int32_t passive = 1, int32_t tcs1 = 0) {
    TorvProtocol::MonsterData data;
    data.Id = id;
    data.Level = level;
    data.Star = stars;
    data.Skill1Level = 1;
    data.Skill2Level = passive;
    data.TCS1 = tcs1;
    return std::make_shared<MonsterInfo>(data);
  }
  // Faith is held by a singleton that the managers read, so a test sets it before each check that
  // depends on it. The limit is raised first, well above the amounts used here.
  static void SetFaith(int32_t faith) {
    CurrencyManager::Instance()->FaithLimit = 1000000;
    CurrencyManager::Instance()->SetFaith(faith);
  }

  // GoogleTest makes a new fixture object for each test, so what the managers remember, such as
  // NeedFaithLast or the shown monster, does not carry over from one test to the next.
  MonsterUpgradeManager upgrades;
  MonsterDetailManager detail;
};

TEST_F(ProgressionRules, ThePreviewStaysAboveTheLevelAndThenWithinTheMaximum) {
  // One of two corrections applies, not both in turn. A wanted level at or below the current one
  // becomes the level plus one; otherwise a level above the maximum becomes the maximum. At level
  // 10, 0 gives 11 and 99 gives 30. At level 30, a wanted 30 gives 31, which is not cut back,
  // while a wanted 31 already lies above the level and is cut to 30.
  struct Case {
    int32_t level, wanted, preview;
  } cases[] = {{10, 0, 11}, {10, 99, 30}, {10, 15, 15}, {30, 30, 31}, {30, 12, 31}, {30, 31, 30}};
  for (const Case& c : cases)
    EXPECT_EQ(upgrades.GetPreviewLevel(*Monster(16, c.level), c.wanted), c.preview)
        << c.level << " " << c.wanted;
  // The first argument is the level being asked about. The monster supplies just its maximum, so
  // its own level of 10 plays no part.
  EXPECT_TRUE(upgrades.CheckMaxLevel(30, *Monster(16, 10)));
  EXPECT_FALSE(upgrades.CheckMaxLevel(29, *Monster(16, 10)));
}

TEST_F(ProgressionRules, RequirementsAreSummedPerItemAndRememberTheLastFaithStep) {
  // Going from level 3 to 6 passes rows 3, 4 and 5 but not row 6: 1 + 1 + 2 = 4 of item 5002 and
  // 150 + 200 + 250 = 600 faith, which is listed under id 63.
  MonsterUpgradeManager::Requirements total = upgrades.GetTotalRequirements(*Monster(4, 3), 6);
  EXPECT_EQ(total, (MonsterUpgradeManager::Requirements{{5002, 4}, {63, 600}}));
  EXPECT_EQ(upgrades.NeedFaithLast, 250);

  // From 5 to 5 no row is passed, so the sum is empty and NeedFaithLast keeps the 250 of the call
  // before.
  EXPECT_TRUE(upgrades.GetTotalRequirements(*Monster(4, 5), 5).empty());
  EXPECT_EQ(upgrades.NeedFaithLast, 250);
}

TEST_F(ProgressionRules, OnlyAFaithRequirementBeyondTheHeldFaithIsTooMuch) {
  SetFaith(0);
  // Items are not looked at here: 40 of item 5002 pass without any being given to the player,
  // because the list has no entry for id 63.
  EXPECT_TRUE(upgrades.CheckEnoughFaith({{5002, 40}}));
  SetFaith(599);
  EXPECT_FALSE(upgrades.CheckEnoughFaith({{5002, 4}, {63, 600}}));
  // Holding exactly the amount asked for is enough.
  SetFaith(600);
  EXPECT_TRUE(upgrades.CheckEnoughFaith({{5002, 4}, {63, 600}}));
}

TEST_F(ProgressionRules, DiamondsPayTheLevelRowsPassed) {
  // Monster 4's rows 3, 4 and 5 cost 3 diamonds each.
  std::shared_ptr<MonsterInfo> monster = Monster(4, 3);
  // The row of the target level is not paid: levels 3 to 6 cost 3 + 3 + 3 = 9, so 8 diamonds fall
  // one short and 9 suffice.
  EXPECT_EQ(upgrades.GetDaimondUpgradeCost(*monster, 6), 9);
  CurrencyManager::Instance()->SetDiamonds(8);
  EXPECT_FALSE(upgrades.CheckEnoughDaimondUpgrade(*monster, 6));
  CurrencyManager::Instance()->SetDiamonds(9);
  EXPECT_TRUE(upgrades.CheckEnoughDaimondUpgrade(*monster, 6));
}

TEST_F(ProgressionRules, BaseValuesAreTheLevelRowTruncatedPlusTheEvolutionBonus) {
  const ConfigLib::TableMonsterData& row = ConfigLib::ConfigLibInterface::Instance().GetMonsterData(16, 8);
  // This variable does not hide the namespace in base::EnumName below, since C++ ignores variables
  // when it looks up a name before "::".
  auto base = [&](int32_t stars, Type type) {
    return detail.GetBaseAttributeValue(*Monster(16, 8, stars), type);
  };
  struct Case {
    Type type;
    float column;
    int32_t bonus;
  } cases[] = {{Type::Monster_Stats_HitPoint, row.m_MaxHP, 34},
               {Type::Monster_Stats_Attack, row.m_AttackDamage, 5},
               {Type::Monster_Stats_PhysicalDefence, row.m_PhysicalDefense, 2},
               {Type::Monster_Stats_Crital, row.m_CriticalRate, 2},
               {Type::Monster_Stats_CritalDamage, row.m_CriticalDamage, 0},
               {Type::Monster_Stats_Speed, row.m_ATBSpeed, 1},
               {Type::Monster_Stats_Agility, row.m_Agility, 1},
               {Type::Monster_Stats_Evasion, 0, 0}};
  for (const Case& c : cases) {
    // The column is cut to a whole number before the star's bonus is added, so the fraction is
    // lost first. The expected value is read from the same row, which lets the test survive a
    // change of the level's figures but not of the bonuses.
    const int32_t plain = static_cast<int32_t>(c.column);
    EXPECT_EQ(base(1, c.type), plain) << base::EnumName(c.type);
    EXPECT_EQ(base(2, c.type), c.type == Type::Monster_Stats_Evasion ? 0 : plain + c.bonus)
        << base::EnumName(c.type);
  }
}

TEST_F(ProgressionRules, TheDetailRowsComeInScreenOrderWithTheComputedStatsTruncated) {
  std::shared_ptr<MonsterInfo> monster = Monster(16, 8, 2);
  std::vector<MonsterDetailAttrubuteData> rows = detail.GetMonsterDetailAttrubuteDatas(*monster);
  const Type order[] = {Type::Monster_Stats_HitPoint,        Type::Monster_Stats_Attack,
                        Type::Monster_Stats_PhysicalDefence, Type::Monster_Stats_Speed,
                        Type::Monster_Stats_Agility,         Type::Monster_Stats_Crital,
                        Type::Monster_Stats_CritalDamage};
  // An assertion that stops the test, because the loop indexes order by the row number.
  ASSERT_EQ(rows.size(), std::size(order));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].m_valueType, order[i]);
    // The flag splits the rows at index 5: the two critical stats carry it and the five before
    // them do not.
    EXPECT_EQ(rows[i].m_isPre, i >= 5);
    EXPECT_EQ(rows[i].m_baseValue, detail.GetBaseAttributeValue(*monster, order[i]));
  }
  EXPECT_EQ(rows[0].m_finalValue, static_cast<int32_t>(monster->Hp()));
  // Critical damage is a percentage in the tables and in the rows: 150, neither 1 nor 15000.
  EXPECT_EQ(rows[6].m_finalValue, static_cast<int32_t>(monster->CritDmg()));
  EXPECT_EQ(rows[6].m_baseValue, 150);
}

TEST_F(ProgressionRules, ASlotWhoseCardLeftTheInventoryReadsEmpty) {
  CardManager::Instance().LoadDataFromServer({}, {TrainerRecord(101)});
  std::shared_ptr<MonsterInfo> monster = Monster(16, 8, 1, 1, 101);
  // The state comes from looking the slot's UId up in the inventory, not from the monster alone.
  // Slot 1 holds no card, and slot 0 turns empty after the removal although the monster still
  // names card 101.
  EXPECT_EQ(detail.CheckTrainerState(*monster, 0), MonsterDetailManager::TRAINER_STATE::HAVE_CARD);
  EXPECT_EQ(detail.CheckTrainerState(*monster, 1), MonsterDetailManager::TRAINER_STATE::EMPTY);
  CardManager::Instance().RemoveTrainerCards({101});
  EXPECT_EQ(monster->GetTrainerCardUId(0), 101);
  EXPECT_EQ(detail.CheckTrainerState(*monster, 0), MonsterDetailManager::TRAINER_STATE::EMPTY);
}

TEST_F(ProgressionRules, ThePassiveStepsAndTheirCosts) {
  const ConfigLib::TableMonsterListData& row =
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(16);
  // The cost is that of the step after the current level: level 1 reads the Lv2 column and level 3
  // the Lv4 column. Levels -1 and 4, which have no such step, fall back to the Lv1 column.
  struct Case {
    int32_t level;
    Passive state;
    const std::string* cost;
  } cases[] = {{-1, Passive::NONE, &row.PassiveLv1Items},
               {0, Passive::UNLOCK, &row.PassiveLv1Items},
               {1, Passive::CAN_UPGRADE, &row.PassiveLv2Items},
               {3, Passive::CAN_UPGRADE, &row.PassiveLv4Items},
               {4, Passive::MAX_LEVEL, &row.PassiveLv1Items}};
  for (const Case& c : cases) {
    std::shared_ptr<MonsterInfo> monster = Monster(16, 8, 1, c.level);
    EXPECT_EQ(detail.CheckPassiveSKillState(*monster), c.state) << c.level;
    std::vector<TorvProtocol::GeneralCardData> cost = detail.GetPassiveSkillCost(*monster);
    ASSERT_FALSE(cost.empty());
    // The column is text with quoted ids, so the id is searched for together with its quotes;
    // otherwise 4002 would also be found inside a longer number such as 14002. The first entry of
    // the cost is enough to tell the columns apart.
    EXPECT_NE(c.cost->find("\"" + std::to_string(cost.front().Id) + "\""), std::string::npos) << c.level;
  }
}

TEST_F(ProgressionRules, APassiveStepIsAffordableOnlyWhenEveryEntryIsCovered) {
  // Monster 16's second step: two of item 4002 and 600 faith.
  std::shared_ptr<MonsterInfo> monster = Monster(16, 8, 1, 1);
  // Without a monster the answer is no, whatever is held.
  EXPECT_FALSE(detail.CheckPassiveSKillEnoughCost(nullptr));
  SetFaith(600);
  // The cases leave one entry short at a time: first the item with 1 of 2, then, after both are
  // covered, the faith with 599 of 600.
  CardManager::Instance().LoadDataFromServer({{4002, 1}}, {});
  EXPECT_FALSE(detail.CheckPassiveSKillEnoughCost(monster.get()));
  CardManager::Instance().LoadDataFromServer({{4002, 2}}, {});
  EXPECT_TRUE(detail.CheckPassiveSKillEnoughCost(monster.get()));
  SetFaith(599);
  EXPECT_FALSE(detail.CheckPassiveSKillEnoughCost(monster.get()));
}

TEST_F(ProgressionRules, APassiveAnswerRaisesTheShownMonsterOnlyWhenAccepted) {
  detail.ResponsePassiveSkill(1);  // nobody shown: nothing to raise
  std::shared_ptr<MonsterInfo> monster = Monster(16, 8, 1, 1);
  detail.SetCurMonsterInfo(monster);
  // An answer of 0 changes nothing and 1 raises the passive by one level. The manager works on the
  // same object as the test, so the new level is seen through this pointer.
  detail.ResponsePassiveSkill(0);
  EXPECT_EQ(monster->Skill2Level(), 1);
  detail.ResponsePassiveSkill(1);
  EXPECT_EQ(monster->Skill2Level(), 2);
}

TEST_F(ProgressionRules, APassiveStepWaitsWhileAnotherIsOnItsWay) {
  NetworkEngine& engine = NetworkEngine::instance();
  // The engine is a singleton, so its requests are cleared before the test and again at its end,
  // to keep them from other tests.
  engine.ResetForTests();
  EXPECT_FALSE(detail.PassiveStepOnItsWay());
  engine.AddGameRequest(std::make_shared<TorvProtocol::R_GetMyMonsters>(), true);
  EXPECT_FALSE(detail.PassiveStepOnItsWay()) << "another command";
  // Both the unlock and the upgrade command count as a step. In the second round the finished
  // unlock request must no longer count, or the wait would never end.
  for (std::shared_ptr<TorvRequest> step :
       {std::shared_ptr<TorvRequest>(std::make_shared<TorvProtocol::R_UnLockSkill>()),
        std::shared_ptr<TorvRequest>(std::make_shared<TorvProtocol::R_UpgradeSkill>())}) {
    engine.AddGameRequest(step, true);
    EXPECT_TRUE(detail.PassiveStepOnItsWay()) << step->CmdId;
    step->IsDone = true;  // answered
    EXPECT_FALSE(detail.PassiveStepOnItsWay()) << step->CmdId;
  }
  engine.ResetForTests();
}

TEST_F(ProgressionRules, RequirementLinesColourWhatIsHeldByWhetherItCovers) {
  // The needed amount stays yellow; the held one is red at 3 of 5 and turns to the other colour as
  // soon as it reaches the need, as at 5 of 5.
  EXPECT_EQ(MonsterUpgradeHelper::RequirementString("{0}/{1}", 3, 5),
            "<color=\"red\">3</color>/<color=\"yellow\">5</color>");
  EXPECT_EQ(MonsterUpgradeHelper::RequirementString("{0} of {1}", 5, 5),
            "<color=\"#2df129\">5</color> of <color=\"yellow\">5</color>");
}

}  // namespace
