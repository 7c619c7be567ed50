/*
 * Draws a whole battle from one seed, plays it tick by tick under recording, then replays the text
 * on a second context and compares the results. Both tests go through Play and give it a new
 * context before each call. The draws come from one sequential generator, so adding, removing or
 * reordering a draw changes those after it and can move the recorded keys.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "simulation/battle/BattleFixture.h"
#include "simulation/math/SovoAIRandom.h"
#include "simulation/math/SovoCell.h"

namespace AILib::testing {
namespace {

// Battles generated from seeds: sides of one to three monsters of random speeds, AI-driven or the player's,
// random pools, costs, limits and win conditions, and a host that answers every choice it is asked for and
// sometimes gives up. Every battle must end, and replay on a fresh context to the same result.
class SeededBattleTest : public BattleFixture {
 protected:
  struct Outcome {
    int64_t key = 0;
    eReasonDefeated reason = eReasonDefeated::None;
    bool win = false;
    // Kept for messages and the listing only; the replay is not compared by ticks.
    int32_t ticks = 0;
  };

  Outcome Play(uint32_t seed) {
    SovoAIRandom draw;
    draw.seed(seed);
    // Int leaves out its upper bound, so the added 1 makes pick inclusive: pick(0, 3) gives 0 to 3
    // and reaches all four win conditions.
    auto pick = [&draw](int32_t min, int32_t max) { return draw.Int(min, max + 1); };
    constants.ATTACKER_INIT_ACTION_POINT = SovoWhole(pick(0, 5));
    constants.DEFENDER_INIT_ACTION_POINT = SovoWhole(pick(0, 5));
    constants.ATTACKER_ACTION_POINT_SPEED = SovoFloat::FromRaw(pick(0, 8000));
    constants.DEFENDER_ACTION_POINT_SPEED = SovoFloat::FromRaw(pick(0, 8000));
    actions[kEndTurnAction].m_BasicActionParam.m_ActionPoint = pick(-1, 3);
    BattleInitInput input;
    const eWinCondition conditions[] = {eWinCondition::AtLeastOneAllySurvives,
                                        eWinCondition::DefeatAtLeastOneEnemy, eWinCondition::DefeatAllEnemies,
                                        eWinCondition::DefeatAllEnemiesIncludingHidden};
    input.m_WinCondition = conditions[pick(0, 3)];
    input.m_DurationSeconds = pick(1, 20);
    input.m_LevelID = "1_2_0";
    const int32_t attackers = pick(1, 3);
    const int32_t defenders = pick(1, 3);
    std::vector<std::pair<bool, bool>> monsters;  // side, AI-driven
    for (int32_t i = 0; i < attackers + defenders; ++i) {
      // Each monster gets a kind of its own so that speeds can differ. With the most monsters,
      // six, the kinds run from kMonsterKind + 1 to kMonsterKind + 6.
      InputParam param = params[kMonsterKind];
      param.m_ATB.m_ATBSpeed = SovoWhole(pick(5, 40));
      params[kMonsterKind + 1 + i] = param;
      // Attackers come first: with 2 attackers and 3 defenders, indexes 0 and 1 attack and 2 to 4
      // defend.
      monsters.emplace_back(i >= attackers, draw.Int(0, 2) == 1);
    }
    const uint32_t battleSeed = draw.random();
    // At 3 the host gives up in about 0.3% of the loop passes, at 0 it does not do so by chance.
    const int32_t giveUpPerMille = pick(0, 3);

    // Recording starts before Init and the level load, because the replaying context is given
    // nothing but the text.
    Facade().StartRecord(Object());
    levels["1_2_0"] = input;
    Facade().Init(Object(), eSovoPeerType::SinglePlayer, battleSeed, false);
    Facade().LoadLevel(Object(), eGameMode::Battle, "1_2_0", false);
    for (size_t i = 0; i < monsters.size(); ++i)
      AddMonster(monsters[i].first, monsters[i].second, kMonsterKind + 1 + static_cast<int32_t>(i));
    Outcome outcome;
    for (; outcome.ticks < kTickLimit && !Result().m_GameEnded; ++outcome.ticks) {
      if (Battle().InterludeType() == eATBInterludeType::PlayerMakeDecision) {
        const SovoAILibInterface::InputCheck check =
            Facade().CanInputATBForInterludeActor(Object(), kEndTurnAction);
        // The host's only choice is to end the turn. If the points do not suffice for that, it
        // surrenders instead of sending an input that the check refuses.
        if (check.enoughActionPoint) {
          Facade().InputATBForInterludeActor(Object(), kEndTurnAction, 0, SovoVector2());
        } else {
          Facade().Surrender(Object());
          break;
        }
      }
      if (draw.Int(0, 1000) < giveUpPerMille) {
        Facade().Surrender(Object());
        // No tick follows a surrender, so the result must already count as ended when it is read
        // below.
        break;
      }
      Tick();
    }
    const GameResult result = Result();
    // A battle that runs into kTickLimit fails here.
    EXPECT_TRUE(result.m_GameEnded) << "seed " << seed;
    outcome.key = result.m_ResultKey;
    outcome.reason = result.m_ReasonDefeated;
    outcome.win = result.m_Win;
    const std::string text = Facade().EndRecord(Object());

    auto fresh = SovoAILibInterface::CreateContext();
    try {
      Facade().StartReplay(fresh.get(), text);
      // The length of the replay is set by the stream, not by the tick count of the first run.
      while (!Facade().HasReplayStreamReachedEnd(fresh.get()))
        Facade().UpdateReplay(fresh.get());
    } catch (const SovoAssertException& e) {
      ADD_FAILURE() << "seed " << seed << " replays with " << e.what();
    }
    GameResult replayed;
    Facade().GetGameResultInfo(fresh.get(), replayed);
    EXPECT_EQ(replayed.m_ResultKey, outcome.key) << "seed " << seed;
    EXPECT_EQ(replayed.m_ReasonDefeated, outcome.reason) << "seed " << seed;
    EXPECT_EQ(replayed.m_Win, outcome.win) << "seed " << seed;
    return outcome;
  }

  // The longest drawn duration is 20 seconds; at 50 ticks a second that is 1000 ticks, and 100
  // more are allowed for the ending, 1100 in all.
  static constexpr int32_t kTickLimit = 20 * 50 + 100;
};

TEST_F(SeededBattleTest, EveryBattleEndsAndReplaysToTheSameResult) {
  // TORV_SEEDED_BATTLES asks for more battles than the few CI runs.
  const char* wanted = std::getenv("TORV_SEEDED_BATTLES");
  // Text that is not a number is read as 0, and then no battle runs.
  const uint32_t count = wanted ? static_cast<uint32_t>(std::strtoul(wanted, nullptr, 10)) : 40;
  int64_t wins = 0;
  for (uint32_t seed = 1; seed <= count; ++seed) {
    contextObject = SovoAILibInterface::CreateContext();
    const Outcome outcome = Play(seed);
    wins += outcome.win ? 1 : 0;
    if (std::getenv("TORV_SEEDED_BATTLES_LIST"))
      std::printf("seed %u key %lld reason %d win %d ticks %d\n", seed, static_cast<long long>(outcome.key),
                  static_cast<int>(outcome.reason), outcome.win ? 1 : 0, outcome.ticks);
    // Stops at the first failing seed, so the last listed line is the one to look at.
    if (HasFailure()) break;
  }
  RecordProperty("wins", static_cast<int>(wins));
}

// Recorded battles and the keys they end with; a change of the rules that moves a key shows here.
TEST_F(SeededBattleTest, RecordedBattlesKeepTheirKeys) {
  struct Row {
    uint32_t seed;
    int64_t key;
    eReasonDefeated reason;
  };
  for (const Row& row : {Row{5, 0, eReasonDefeated::NoTime}, Row{8, 235264, eReasonDefeated::Surrender},
                         Row{22, 445536, eReasonDefeated::Surrender}}) {
    contextObject = SovoAILibInterface::CreateContext();
    const Outcome outcome = Play(row.seed);
    // Play has already compared the replay, so a mismatch here alone points to changed rules or
    // changed draws and not to a replay that diverges.
    EXPECT_EQ(outcome.key, row.key) << row.seed << " ticks " << outcome.ticks;
    EXPECT_EQ(outcome.reason, row.reason) << row.seed;
  }
}

}  // namespace
}  // namespace AILib::testing
