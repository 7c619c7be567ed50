/*
 * Tests the checkers behind a level's stars, mostly by building them directly on the fixture's
 * context. CheckCondition takes two flags: whether a level has just ended, and whether it was the
 * final one. The checkers keep state between calls, and they differ in when their verdict becomes
 * fixed: some at the first evaluation, some only at the end of the final level, while one adds up
 * a count at each level end. Tests therefore build a fresh checker whenever they want a verdict
 * untouched by earlier calls. The last test goes through the referee, which picks the checkers
 * from the star configuration.
 */
#include "simulation/battle/SovoAIStarCondition.h"

#include <gtest/gtest.h>

#include <memory>

#include "simulation/battle/BattleFixture.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/level/LELoaderManager.h"

namespace AILib::testing {
namespace {

class SovoAIStarConditionTest : public BattleFixture {
 protected:
  // A level with no time limit that nothing ends while a monster of each side stands.
  void StartLevel(bool confirmRespawn = false) {
    BattleInitInput input;
    input.m_WinCondition = eWinCondition::DefeatAllEnemies;
    input.m_LevelID = "1_2_0";
    input.m_NeedConfirmRespawn = confirmRespawn;
    Start(input);
  }
  SovoAIBrain_ATB_Monster& AddOfClass(bool defense, int32_t aiClass) {
    // Each class gets a monster kind of its own, and the + 1 keeps class 0 off the template: class
    // 0 uses kMonsterKind + 1, class 2 uses kMonsterKind + 3.
    const int32_t kind = kMonsterKind + 1 + aiClass;
    params[kind] = params[kMonsterKind];
    params[kind].m_AIClassType = aiClass;
    return AddMonster(defense, true, kind);
  }
  void Kill(SovoAIBrain& brain) {
    SovoUtility::Damage(nullptr, brain, brain.HP(), false);
    Tick(3);
  }
};

TEST_F(SovoAIStarConditionTest, ClassConditionsDecideAtTheFirstEvaluation) {
  struct Row {
    std::vector<int32_t> classes;
    bool onlyClass1;
    bool noOverlap;
  };
  // 1 tank, 2 mage: only repeats of the first class met fail the overlap star.
  for (const Row& row : {Row{{1, 1}, true, false}, Row{{1, 2, 2}, false, true}, Row{{1, 2, 1}, false, false},
                         Row{{0, 2, 1}, false, true}, Row{{0, 0}, false, false}}) {
    contextObject = SovoAILibInterface::CreateContext();
    StartLevel();
    for (int32_t aiClass : row.classes)
      AddOfClass(false, aiClass);
    AddMonster(true);
    SovoAIStarCondition_UseOnlyXClass onlyClass(Context(), 1);
    SovoAIStarCondition_AllyGuardianClassesDontOverlap noOverlap(Context(), 0);
    EXPECT_EQ(onlyClass.CheckCondition(true, false), row.onlyClass1);
    EXPECT_EQ(noOverlap.CheckCondition(true, false), row.noOverlap);
    // A later attacker changes neither verdict.
    AddOfClass(false, row.onlyClass1 ? 3 : 1);
    // Both additions would upset a fresh evaluation: a class 3 joins {1, 1} and breaks the
    // only-class star, and a class 1 joins {1, 2, 2} and repeats its first class.
    AddOfClass(false, row.classes.empty() ? 0 : row.classes.back());
    EXPECT_EQ(onlyClass.CheckCondition(true, true), row.onlyClass1);
    EXPECT_EQ(noOverlap.CheckCondition(true, true), row.noOverlap);
  }
}

TEST_F(SovoAIStarConditionTest, DefeatXOpponentAddsTheDestroyedDefendersAtEveryLevelEnd) {
  StartLevel();
  AddMonster(false, true);
  AddMonster(true);
  std::vector<SovoAIBrain_ATB_Monster*> defenders;
  // These five come on top of the defender added above, which stays alive, so killing them all
  // does not end the battle.
  for (int32_t i = 0; i < 5; ++i)
    defenders.push_back(&AddMonster(true));
  for (int32_t i = 0; i < 4; ++i)
    Kill(*defenders[i]);
  // The checker is named after the four fallen defenders, while its target is 5; it falls one
  // short even at the final level end.
  SovoAIStarCondition_DefeatXOpponent four(Context(), 5);
  EXPECT_FALSE(four.CheckCondition(false, false));
  EXPECT_FALSE(four.CheckCondition(true, true));
  Kill(*defenders[4]);
  // A new checker starts counting from zero, free of the four defenders the previous one has
  // already added.
  SovoAIStarCondition_DefeatXOpponent five(Context(), 5);
  // Not at a level end: the last verdict, undecided.
  EXPECT_FALSE(five.CheckCondition(false, false));
  EXPECT_EQ(five.DefenderMonsterKilled(), 0);
  EXPECT_TRUE(five.CheckCondition(true, true));
  // Over two level ends the same fallen defenders count twice.
  SovoAIStarCondition_DefeatXOpponent ten(Context(), 10);
  EXPECT_FALSE(ten.CheckCondition(true, false));
  // The first level end brought the count to 5, the second adds the same 5 again and reaches the
  // target of 10.
  EXPECT_TRUE(ten.CheckCondition(true, true));
  EXPECT_EQ(ten.DefenderMonsterKilled(), 10);
}

TEST_F(SovoAIStarConditionTest, EndOfBattleConditionsFailBeforeTheFinalLevelAndFreezeThere) {
  StartLevel();
  SovoAIBrain_ATB_Monster& ally = AddMonster(false, true);
  AddMonster(false, true);
  SovoAIBrain_ATB_Monster& defender = AddMonster(true);
  SovoAIStarCondition_DefeatAllMonsters all(Context(), 0);
  SovoAIStarCondition_UseXMonsters two(Context(), 2);
  SovoAIStarCondition_UseXMonsters one(Context(), 1);
  SovoAIStarCondition_NoMoreThanXAllyKilled noneKilled(Context(), 0);
  // The static Check looks at the battle as it stands and keeps nothing, so it can turn true once
  // the defender has fallen.
  EXPECT_FALSE(SovoAIStarCondition_DefeatAllMonsters::Check(Context()));
  // Asked at the final level end while the defender still stands, this checker is now fixed at
  // false, whatever happens later.
  EXPECT_FALSE(all.CheckCondition(true, true));
  // Two attackers already satisfy the number, but before the final level the answer is false and
  // remains open.
  EXPECT_FALSE(two.CheckCondition(true, false));
  Kill(ally);
  Kill(defender);
  EXPECT_TRUE(SovoAIStarCondition_DefeatAllMonsters::Check(Context()));
  // The verdict at the end of the final level stays.
  EXPECT_FALSE(all.CheckCondition(true, true));
  EXPECT_TRUE(SovoAIStarCondition_DefeatAllMonsters(Context(), 0).CheckCondition(true, true));
  EXPECT_FALSE(SovoAIStarCondition_DefeatAllMonsters(Context(), 0).CheckCondition(true, false));
  // The fallen ally still counts as used: two attackers were deployed, which fits a limit of 2 but
  // not a limit of 1.
  EXPECT_TRUE(two.CheckCondition(true, true));
  EXPECT_FALSE(one.CheckCondition(true, true));
  EXPECT_FALSE(noneKilled.CheckCondition(true, false));
  EXPECT_FALSE(noneKilled.CheckCondition(true, true));
  // One ally has been killed, and a limit of 1 allows exactly that.
  EXPECT_TRUE(SovoAIStarCondition_NoMoreThanXAllyKilled(Context(), 1).CheckCondition(true, true));
}

TEST_F(SovoAIStarConditionTest, AfterAReviveEveryDeployedAttackerCountsAsKilled) {
  StartLevel(true);
  // The handler only receives the question; the test gives the answer itself further down.
  Facade().SetAILibAskRespawnHandler(std::make_shared<SovoAIAskRespawnHandler>([](int32_t, std::string) {}));
  std::vector<SovoAIBrain_ATB_Monster*> allies;
  for (int32_t i = 0; i < 3; ++i)
    allies.push_back(&AddMonster(false, true));
  AddMonster(true);
  SovoAIStarCondition_NoMoreThanXAllyKilled two(Context(), 2);
  for (SovoAIBrain_ATB_Monster* ally : allies)
    Kill(*ally);
  // Revives all three allies, so none of them is dead when the checkers are asked.
  Facade().GiveRespawnYesNoResult(Object(), true);
  ASSERT_EQ(Referee().RespawnCount(), 1);
  Tick(3);
  EXPECT_FALSE(allies[0]->Destroyed());
  // Counting the dead would give 0 and pass. After a revive the three deployed attackers count
  // instead, which is over the limit of 2 and just within the limit of 3.
  EXPECT_FALSE(two.CheckCondition(true, true));
  EXPECT_TRUE(SovoAIStarCondition_NoMoreThanXAllyKilled(Context(), 3).CheckCondition(true, true));
}

TEST_F(SovoAIStarConditionTest, LessInXTimeIncludesTheLimitItself) {
  StartLevel();
  AddMonster(false, true);
  AddMonster(true);
  SovoAIStarCondition_LessInXTime second(Context(), 1);
  SovoAIStarCondition_LessInXTime early(Context(), 1);
  // 50 ticks of 0.02 seconds land exactly on the limit of 1 second.
  Tick(50);
  ASSERT_EQ(Referee().TimePassed(), SovoFloat(1.0f));
  // Refused only because this is not the final level, so the verdict stays open. One tick later,
  // at 1.02 seconds, the same checker is over the limit, whereas the other keeps the true it
  // earned at 1.00.
  EXPECT_FALSE(early.CheckCondition(true, false));
  EXPECT_TRUE(second.CheckCondition(true, true));
  Tick();
  EXPECT_FALSE(early.CheckCondition(true, true));
  EXPECT_TRUE(second.CheckCondition(true, true));
}

TEST_F(SovoAIStarConditionTest, HiddenMonstersMustBeSpawnedAndDestroyed) {
  StartLevel();
  AddMonster(false, true);
  SovoAIStarCondition_AllHiddenMonsterKilled hidden(Context(), 0);
  // With no hidden monster registered there is nothing left to kill, and the condition holds.
  EXPECT_TRUE(hidden.CheckCondition(false, false));
  SovoAIBrain_ATB_Monster& shown = AddMonster(true);
  Context().LEManager().AddPveMonster(1, &shown);
  // A null entry stands for a hidden monster that has not been spawned; it counts as not killed
  // and blocks the star even after the first one has died.
  Context().LEManager().AddPveMonster(2, nullptr);
  EXPECT_FALSE(hidden.CheckCondition(true, false));
  Kill(shown);
  EXPECT_FALSE(hidden.CheckCondition(true, false));
  SovoAIBrain_ATB_Monster& late = AddMonster(true);
  // Registering under the same id 2 replaces the null entry, so from here on this monster has to
  // die as well.
  Context().LEManager().AddPveMonster(2, &late);
  EXPECT_FALSE(hidden.CheckCondition(true, false));
  Kill(late);
  EXPECT_TRUE(hidden.CheckCondition(true, true));
}

TEST_F(SovoAIStarConditionTest, TheRefereeJudgesEachStarWithItsCheckerAndFailsAllOnALoss) {
  Facade().SetConfigSovoConfigLibGetStarConfig([](int32_t, int32_t, int32_t) {
    StarConditions stars;
    stars.m_ConditionParam1.m_Condition = eStarCondition::NoMoreThanXAllyKilled;
    stars.m_ConditionParam1.m_Param = 0;
    stars.m_ConditionParam2.m_Condition = eStarCondition::UseOnlyXClass;
    stars.m_ConditionParam2.m_Param = 7;
    stars.m_ConditionParam3.m_Condition = static_cast<eStarCondition>(0);
    return stars;
  });
  StartLevel();
  AddMonster(false, true);
  AddMonster(true);
  // The first flag marks a loss. Nobody has been killed, so the first star would be earned; the
  // next call changes just this flag and does earn it.
  StarConditions stars = Referee().CalculateStars(true, true, true);
  EXPECT_FALSE(stars.m_ConditionParam1.m_Success);
  stars = Referee().CalculateStars(false, true, true);
  EXPECT_TRUE(stars.m_ConditionParam1.m_Success);
  // The only attacker is not of class 7, and the third star's condition value 0 is never earned.
  EXPECT_FALSE(stars.m_ConditionParam2.m_Success);
  EXPECT_FALSE(stars.m_ConditionParam3.m_Success);
}

}  // namespace
}  // namespace AILib::testing
