/*
 * Exercises the referee that decides when a level or a game ends, and why. Each test starts a
 * level from a BattleInitInput, adds monsters or buildings, brings about an ending by surrender,
 * time or death, and reads the verdict from Result. A level's end and the game's end are separate
 * flags: a level that names a successor ends without ending the game. Drops, respawns, stars and
 * the running result key are checked along the same path. Deaths are judged in a tick, so Kill
 * steps the clock before a test looks at the result.
 */
#include "simulation/battle/SovoAIFlowManager.h"

#include <gtest/gtest.h>

#include <set>

#include "simulation/battle/BattleFixture.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuff.h"

namespace AILib::testing {
namespace {

class SovoAIFlowManagerTest : public BattleFixture {
 protected:
  // The level id is fixed at "1_2_0" whatever the other arguments are, so a level filed under
  // another name still reports this one.
  static BattleInitInput Level(eWinCondition condition, int32_t seconds, std::string next = "",
                               int32_t param1 = 0) {
    BattleInitInput input;
    input.m_WinCondition = condition;
    input.m_DurationSeconds = seconds;
    input.m_NextLevel = std::move(next);
    input.m_WinConditionParam1 = param1;
    input.m_LevelID = "1_2_0";
    return input;
  }
  // Kills a monster outside the rules of hits and ticks until its death has been judged.
  void Kill(SovoAIBrain& brain) {
    // The HP is read at the moment of the call, so the damage equals what the monster has left,
    // even after a revive.
    SovoUtility::Damage(nullptr, brain, brain.HP(), false);
    Tick(3);
  }
};

TEST_F(SovoAIFlowManagerTest, SurrenderEndsTheGameLostWithItsReason) {
  Start(Level(eWinCondition::DefeatAllEnemies, 0));
  AddMonster(false, true);
  AddMonster(true);
  Tick(5);
  Facade().Surrender(Object());
  const GameResult result = Result();
  EXPECT_TRUE(result.m_GameEnded);
  EXPECT_FALSE(result.m_Win);
  EXPECT_EQ(result.m_ReasonDefeated, eReasonDefeated::Surrender);
  // An ended game ticks neither the battle nor the referee.
  const SovoFloat time = Facade().GetBattleTimePassed(Object());
  // Five running ticks would add 0.1 seconds; the time has to stay exactly equal.
  Tick(5);
  EXPECT_EQ(Facade().GetBattleTimePassed(Object()), time);
}

TEST_F(SovoAIFlowManagerTest, TimeUpReportsNoTimeAndWinsWhileAnAllySurvives) {
  struct Row {
    eWinCondition condition;
    bool killAttacker;
    bool win;
  };
  // Both rows set up the same standoff and let the same second run out. Only the win condition
  // differs, and it alone decides whether running out of time is a win.
  for (const Row& row : {Row{eWinCondition::AtLeastOneAllySurvives, false, true},
                         Row{eWinCondition::DefeatAllEnemies, false, false}}) {
    // The previous row's game has ended, so each row starts in a context of its own.
    contextObject = SovoAILibInterface::CreateContext();
    Start(Level(row.condition, 1));
    AddMonster(false, true);
    AddMonster(true);
    // 49 ticks are 0.98 seconds and leave the game open; the fiftieth reaches the limit of 1
    // second and ends it.
    Tick(49);
    EXPECT_FALSE(Result().m_GameEnded);
    Tick();
    const GameResult result = Result();
    EXPECT_TRUE(result.m_GameEnded) << base::EnumToString(row.condition);
    EXPECT_EQ(result.m_Win, row.win) << base::EnumToString(row.condition);
    // NoTime is reported for the won row too, so the reason alone does not tell a loss from a win.
    EXPECT_EQ(result.m_ReasonDefeated, eReasonDefeated::NoTime);
  }
}

TEST_F(SovoAIFlowManagerTest, ThreeThousandSixHundredSecondsIsNoLimit) {
  Start(Level(eWinCondition::AtLeastOneAllySurvives, SovoAIFlowManager::kNoTimeLimitSeconds));
  AddMonster(false, true);
  AddMonster(true);
  // With this condition a time-up would end the game as a win, so a game still open shows that the
  // constant was not taken as a limit.
  Referee().Update();
  EXPECT_FALSE(Result().m_GameEnded);
}

TEST_F(SovoAIFlowManagerTest, TheLastDefenderFallingWinsAndReportsItsDrops) {
  // Two candidates are offered for a drop id. The first uses that id as its item and has the
  // chance 9999, so it drops; the second, item 7 with a chance of -1, must not show up. For drop
  // id 42 the outcome is one entry with item 42 and a count of 1 or 2.
  Facade().SetConfigSovoConfigLibGetDropConfig([](int32_t dropId) {
    return std::vector<DropProbabilityInfo>{{1, dropId, 9999, 1, 3, 2}, {1, 7, -1, 1, 1, 0}};
  });
  Start(Level(eWinCondition::DefeatAllEnemies, 0));
  AddMonster(false, true);
  // The spawn info is filled in by hand so that the defender can carry a drop id.
  SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kMonsterKind, 0.0f, 0.0f);
  info.m_IsDefense = true;
  info.m_DropID = 42;
  SovoAIBrain& defender = Create(info);
  std::vector<DropItemInfo> reported;
  // Handlers are told apart by their position in the argument list; the death handler is the only
  // one supplied here.
  defender.RegisterAgentHandler(
      {}, nullptr, nullptr, nullptr, nullptr, nullptr,
      std::make_shared<SovoAIDeathHandler>(
          [&reported](SovoAgentHandle, std::vector<DropItemInfo> drops) { reported = drops; }),
      nullptr, nullptr, nullptr, nullptr);
  Kill(defender);
  const GameResult result = Result();
  EXPECT_TRUE(result.m_GameEnded);
  EXPECT_TRUE(result.m_Win);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].ItemID, 42);
  EXPECT_GE(reported[0].ItemCount, 1);
  EXPECT_LE(reported[0].ItemCount, 2);
  // The same drop arrives twice: through the death handler and in the game's result.
  EXPECT_EQ(result.m_dropItems.size(), 1u);
  EXPECT_EQ(Battle().GetMonsterCountDead(true), 1);
}

// A drop's count runs from its least up to one below its most, its least alone when that is not below the
// most; a chance of 9999 always drops. The sandbox's reward rolls take the same range (the tables' test).
TEST_F(SovoAIFlowManagerTest, ADropsCountRunsFromItsLeastToOneBelowItsMost) {
  const struct {
    int32_t min, max;
    std::set<int32_t> counts;
  } cases[] = {{1, 3, {1, 2}}, {1, 2, {1}}, {100, 104, {100, 101, 102, 103}}, {2, 2, {2}}, {5, 3, {5}}};
  Start(Level(eWinCondition::DefeatAllEnemies, 0));
  for (const auto& c : cases) {
    // The range is copied into the handler, which therefore does not depend on the loop's case.
    // The handler is replaced after Start, so each draw below has to follow the range of its own
    // round.
    Facade().SetConfigSovoConfigLibGetDropConfig([min = c.min, max = c.max](int32_t dropId) {
      return std::vector<DropProbabilityInfo>{{1, dropId, 9999, min, max, 0}};
    });
    std::set<int32_t> seen;
    // 200 draws make it all but impossible to miss a count by chance: with four equally likely
    // counts, one of them stays unseen with a probability of about 4 * 0.75^200.
    for (int draw = 0; draw < 200; ++draw) {
      const std::vector<DropItemInfo> drops = Referee().GenerateDropItem(3);
      ASSERT_EQ(drops.size(), 1u);
      seen.insert(drops[0].ItemCount);
    }
    // Comparing whole sets catches both a count outside the range and one that never comes up.
    EXPECT_EQ(seen, c.counts) << c.min << " to " << c.max;
  }
}

TEST_F(SovoAIFlowManagerTest, TheLastAttackerFallingAsksForARespawnAndAYesRevivesEveryone) {
  BattleInitInput input = Level(eWinCondition::DefeatAllEnemies, 0);
  // With this flag the last attacker's death puts the referee into the Respawn state and leaves
  // the game open until the question is answered.
  input.m_NeedConfirmRespawn = true;
  std::vector<std::pair<int32_t, std::string>> asked;
  Facade().SetAILibAskRespawnHandler(std::make_shared<SovoAIAskRespawnHandler>(
      [&asked](int32_t count, std::string level) { asked.emplace_back(count, level); }));
  Start(input);
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false, true);
  AddMonster(true);
  BuffInputParam slow;
  slow.m_BuffId = eSovoBuff::BuffShackle;
  slow.m_BuffCategory = eSovoBuffCategory::MoveSpeed;
  slow.m_Speed = SovoFloat(0.5f);
  // 100 seconds far outlast the few ticks of this test, so the slow cannot be gone merely because
  // it expired.
  slow.m_DurationSecs = SovoFloat(100.0f);
  attacker.PushBuff(std::make_shared<SovoAIActiveSkillBuff_TimeBased>(slow, &attacker, &attacker));
  ASSERT_EQ(attacker.BuffList()->size(), 1u);
  Kill(attacker);
  ASSERT_EQ(asked.size(), 1u);
  // The question carries the count 0, from before the first revive; RespawnCount turns 1 only once
  // the yes is given.
  EXPECT_EQ(asked[0], (std::pair<int32_t, std::string>{0, "1_2_0"}));
  EXPECT_EQ(Referee().InnerState(), SovoAIFlowManager::eInnerState::Respawn);
  EXPECT_FALSE(Result().m_GameEnded);
  // The answer takes effect within the call: state, count and HP are checked without a tick in
  // between.
  Facade().GiveRespawnYesNoResult(Object(), true);
  EXPECT_EQ(Referee().InnerState(), SovoAIFlowManager::eInnerState::GameRunning);
  EXPECT_EQ(Referee().RespawnCount(), 1);
  EXPECT_EQ(attacker.HP(), attacker.MaxHP());
  EXPECT_LT(attacker.ActionReadinessPoint(), SovoFloat(30.0f));
  // A revive sheds the active buffs and gives a combo shield of its own.
  ASSERT_EQ(attacker.BuffList()->size(), 1u);
  const SovoAIBuff& shield = *attacker.BuffList()->front();
  EXPECT_EQ(shield.BuffId(), eSovoBuff::BuffComboShield);
  EXPECT_EQ(shield.Caster(), &attacker);
  EXPECT_TRUE(shield.IsActive());
  EXPECT_EQ(Battle().GetMonsterCountAlive(false), 1);
  // Gives the referee time to judge again, so that a revived attacker still treated as dead would
  // be noticed.
  Tick(3);
  EXPECT_FALSE(attacker.Destroyed());
  Kill(attacker);
  // A no ends the game at once, with the reason for the fallen side and not one for the refusal.
  Facade().GiveRespawnYesNoResult(Object(), false);
  const GameResult result = Result();
  EXPECT_TRUE(result.m_GameEnded);
  EXPECT_FALSE(result.m_Win);
  EXPECT_EQ(result.m_ReasonDefeated, eReasonDefeated::AllMonsterKilled);
}

// Clearing the old level's buildings used to judge the new level before it began.
TEST_F(SovoAIFlowManagerTest, ASecondLevelLoadsAndStartsUndecided) {
  AddBuildingKind(77, 2, 2);
  AddBuildingKind(78, 2, 2);
  levels["L2"] = Level(eWinCondition::DefeatAllEnemies, 0);
  // The goal is to destroy a building of kind 77, and "L2" is named as the level to follow.
  Start(Level(eWinCondition::DestroyCertainObject, 0, "L2", 77));
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false, true);
  SovoAIBrain& target = Create(Spawn(eSovoAIType::Building, 77, 10.0f, 10.0f));
  // Not part of the goal, this building is still standing when the next level is loaded and so has
  // to be cleared then.
  Create(Spawn(eSovoAIType::Building, 78, 20.0f, 20.0f));
  SovoUtility::DestroyWallBrain(target);
  Tick(3);
  EXPECT_TRUE(Result().m_LevelEnded);
  EXPECT_FALSE(Result().m_GameEnded);
  EXPECT_TRUE(Facade().GetPause(Object())) << "the clock waits for the next level";
  Facade().LoadNextLevel(Object());
  EXPECT_FALSE(Result().m_LevelEnded);
  EXPECT_FALSE(Facade().GetPause(Object()));
  EXPECT_EQ(Facade().GetLevelId(Object()), "1_2_0");
  EXPECT_EQ(Referee().WinCondition(), eWinCondition::DefeatAllEnemies);
  // The attacker is carried over into the new level.
  EXPECT_FALSE(attacker.Destroyed());
  // No defender has been added to the new level, yet three ticks must not count that as all
  // enemies defeated.
  Tick(3);
  EXPECT_FALSE(Result().m_LevelEnded);
}

TEST_F(SovoAIFlowManagerTest, AStarConditionWithoutACheckerIsNotEarned) {
  Facade().SetConfigSovoConfigLibGetStarConfig([](int32_t, int32_t, int32_t) {
    StarConditions stars;
    stars.m_ConditionParam1.m_Condition = static_cast<eStarCondition>(9);
    // Set to true beforehand, so that the false read below can only come from CalculateStars
    // overwriting it.
    stars.m_ConditionParam1.m_Success = true;
    return stars;
  });
  Start(Level(eWinCondition::DefeatAllEnemies, 0));
  AddMonster(false, true);
  AddMonster(true);
  const StarConditions stars = Referee().CalculateStars(false, true, true);
  EXPECT_FALSE(stars.m_ConditionParam1.m_Success);
}

TEST_F(SovoAIFlowManagerTest, TheResultKeyFoldsTheMonstersOfEveryRunningTick) {
  Start(Level(eWinCondition::DefeatAllEnemies, 0));
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false, true);
  const int64_t before = Referee().ResultKey();
  // A single tick, because equal values folded in twice by XOR cancel out: after two ticks of a
  // motionless monster the key would be back where it began.
  Tick();
  // HP and position are read after the tick, so the fold must use the state the tick leaves
  // behind. Only x and z enter the key, not the height.
  EXPECT_EQ(Referee().ResultKey(),
            before ^ attacker.HP().v ^ attacker.Position().x.v ^ attacker.Position().z.v);
}

}  // namespace
}  // namespace AILib::testing
