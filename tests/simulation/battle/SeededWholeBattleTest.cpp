#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "simulation/battle/BattleGenerator.h"

namespace AILib::testing {
namespace {

class SeededWholeBattleTest : public BattleHost {
 protected:
  // Plays the seed's battle on a fresh context and replays its recording on another.
  BattleOutcome PlayAndReplay(uint32_t seed, bool inheritingAmmo = true) {
    contextObject = SovoAILibInterface::CreateContext();
    const BattlePlan plan = GenerateBattle(seed, *this, inheritingAmmo);
    BattleOutcome outcome = PlayBattle(*this, plan);
    EXPECT_EQ(outcome.failure, "") << "seed " << seed;
    if (!outcome.failure.empty()) return outcome;
    std::string failure;
    const GameResult replayed = ReplayBattle(outcome.replay, failure);
    EXPECT_EQ(failure, "") << "seed " << seed;
    EXPECT_TRUE(replayed.m_GameEnded) << "seed " << seed;
    EXPECT_EQ(replayed.m_ResultKey, outcome.key) << "seed " << seed;
    EXPECT_EQ(replayed.m_ReasonDefeated, outcome.reason) << "seed " << seed;
    EXPECT_EQ(replayed.m_Win, outcome.win) << "seed " << seed;
    return outcome;
  }

  static uint32_t Setting(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
  }
};

// TORV_WHOLE_BATTLES sets how many seeds run (CI runs a few), TORV_WHOLE_BATTLES_FROM the first, and
// TORV_WHOLE_BATTLES_LIST prints a line a battle.
TEST_F(SeededWholeBattleTest, EveryBattleEndsAndReplaysToTheSameResult) {
  const uint32_t count = Setting("TORV_WHOLE_BATTLES", 100);
  const uint32_t first = Setting("TORV_WHOLE_BATTLES_FROM", 1);
  const bool list = std::getenv("TORV_WHOLE_BATTLES_LIST") != nullptr;
  std::set<eReasonDefeated> reasons;
  std::set<eATBInterludeType> interludes;
  int32_t wins = 0, losses = 0, secondLevels = 0, inputs = 0, failures = 0;
  for (uint32_t seed = first; seed < first + count; ++seed) {
    const BattleOutcome outcome = PlayAndReplay(seed);
    if (!outcome.failure.empty()) ++failures;
    (outcome.win ? wins : losses) += 1;
    reasons.insert(outcome.reason);
    interludes.insert(outcome.interludes.begin(), outcome.interludes.end());
    secondLevels += outcome.levels > 1 ? 1 : 0;
    inputs += outcome.playerInputs;
    if (list)
      std::printf("seed %u win %d reason %s ticks %d levels %d respawns %d inputs %d key %lld %s\n", seed,
                  outcome.win ? 1 : 0, base::EnumToString(outcome.reason).c_str(), outcome.ticks,
                  outcome.levels, outcome.respawns, outcome.playerInputs, static_cast<long long>(outcome.key),
                  outcome.failure.c_str());
  }
  std::printf("%u battles: %d won, %d lost, %d failed, %d with a second level, %d player choices\n", count,
              wins, losses, failures, secondLevels, inputs);
  if (count < 40) return;
  // The battles are no empty shells: they are won and lost for every reason, reach a second level, wait
  // for the player, and play actions, skills and triggered spawns.
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
  EXPECT_GT(secondLevels, 0);
  EXPECT_GT(inputs, 0);
  for (eReasonDefeated reason : {eReasonDefeated::None, eReasonDefeated::NoTime, eReasonDefeated::Surrender,
                                 eReasonDefeated::AllMonsterKilled})
    EXPECT_TRUE(reasons.contains(reason)) << base::EnumToString(reason);
  for (eATBInterludeType kind : {eATBInterludeType::PlayerMakeDecision, eATBInterludeType::AOESkill,
                                 eATBInterludeType::SomethingSpawned})
    EXPECT_TRUE(interludes.contains(kind)) << base::EnumToString(kind);
}

// Recorded battles and the keys they end with; a change of the rules that moves a key shows here. Among
// them won second levels, a revive on a second level, battles of player choices, and battles that once hung:
// a skill that launched nothing and was taken up again for ever (69), an attacker that fell (333, 599) or was
// stunned (1802) inside its own interlude, a retreat that never came (1472), a combo that stacked an
// interlude for each of its attacks (1937), and a phoenix whose monster had died out and stayed frozen
// (4235), and a skill whose caster fell and was gone while its last projectile was still in flight (6161).
// These are drawn without the inheriting ammo type. Those drawn with it once hung on an inheriting shot that
// nobody called back: of a one-hit combo (1) or skill (15), of an area's unit without steps for its recall
// (27), whose type its record lost to a later shot (67), or of a skill that ended short of its last hit (82);
// and on a sub-projectile whose parent was called back before it hit (55). In 1 and 15 a stayer lasts through
// its combo chain: only the last hit of the chain's last action calls it back.
TEST_F(SeededWholeBattleTest, RecordedBattlesKeepTheirKeys) {
  struct Row {
    uint32_t seed;
    bool inheritingAmmo;
    int64_t key;
    eReasonDefeated reason;
    bool win;
  };
  const Row rows[] = {{2, false, 147531, eReasonDefeated::AllMonsterKilled, false},
                      {16, false, 535239, eReasonDefeated::None, true},
                      {29, false, 62700, eReasonDefeated::NoTime, true},
                      {31, false, 775763, eReasonDefeated::NoTime, true},
                      {69, false, 586197, eReasonDefeated::None, true},
                      {333, false, 935212, eReasonDefeated::AllMonsterKilled, false},
                      {599, false, 633710, eReasonDefeated::None, true},
                      {883, false, 1230064, eReasonDefeated::AllMonsterKilled, false},
                      {1472, false, 1610750, eReasonDefeated::None, true},
                      {1802, false, 218149, eReasonDefeated::NoTime, false},
                      {1937, false, 1043125, eReasonDefeated::NoTime, false},
                      {4235, false, 16665, eReasonDefeated::NoTime, true},
                      {6161, false, 182139, eReasonDefeated::AllMonsterKilled, false},
                      {1, true, 669227, eReasonDefeated::AllMonsterKilled, false},
                      {15, true, 891394, eReasonDefeated::NoTime, false},
                      {27, true, 32145, eReasonDefeated::NoTime, false},
                      {55, true, 245859, eReasonDefeated::NoTime, false},
                      {67, true, 653704, eReasonDefeated::NoTime, true},
                      {82, true, 754513, eReasonDefeated::AllMonsterKilled, false}};
  for (const Row& row : rows) {
    const BattleOutcome outcome = PlayAndReplay(row.seed, row.inheritingAmmo);
    EXPECT_EQ(outcome.key, row.key) << row.seed;
    EXPECT_EQ(outcome.reason, row.reason) << row.seed;
    EXPECT_EQ(outcome.win, row.win) << row.seed;
  }
}

}  // namespace
}  // namespace AILib::testing
