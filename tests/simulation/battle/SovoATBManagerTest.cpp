/*
 * Tests the battle manager's queue of callbacks, its two action point pools and its stack of
 * interludes. An update runs the queued callbacks by ascending order and then lets the pools grow;
 * a pause started by a callback stops both until it is lifted. The boolean passed to the pool
 * methods selects the side, true for the defenders and false for the attackers. Pauses nest, each
 * Unpause taking off one, and a change of level clears them all.
 */
#include "simulation/battle/SovoATBManager.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"

namespace AILib::testing {
namespace {

class SovoATBManagerTest : public BattleFixture {};

TEST_F(SovoATBManagerTest, CallbacksRunLowestOrderFirstAndAPauseLeavesTheRestQueued) {
  Start();
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  std::vector<int> ran;
  for (int order : {5, 3, 3, 7}) {
    // The tag joins the order with the number of callbacks queued before it, giving 50, 31, 32 and
    // 73. The list of tags thus also shows that callbacks of equal order run in the sequence they
    // were pushed.
    const int tag = order * 10 + static_cast<int>(Battle().PendingCallbackCount());
    Battle().PushATBCallback(SovoATBCallback{MakeAction([&ran, tag] { ran.push_back(tag); }), order});
  }
  // The second 3 pauses; the 5 and 7 wait for the pause to end.
  Battle().PushATBCallback(SovoATBCallback{
      MakeAction([this, &attacker] { Battle().Pause(&attacker, eATBInterludeType::PlayerMakeDecision); }),
      3});
  const SovoFloat before = Battle().GetActionPoint(false);
  Battle().Update();
  EXPECT_EQ(ran, (std::vector<int>{31, 32}));
  EXPECT_TRUE(Battle().Paused());
  EXPECT_EQ(Battle().PendingCallbackCount(), 2u);
  Battle().Update();
  EXPECT_EQ(ran.size(), 2u) << "nothing runs while paused";
  Battle().Unpause();
  Tick();
  EXPECT_EQ(ran, (std::vector<int>{31, 32, 50, 73}));
  // The same tick went on to the pools.
  EXPECT_GT(Battle().GetActionPoint(false), before);
}

TEST_F(SovoATBManagerTest, At16PendingCallbacksTheNextFails) {
  Start();
  // Fills the queue exactly to its limit, which must still be accepted; only the push after it
  // asserts.
  for (int i = 0; i < SovoATBManager::kMaxPendingCallbacks; ++i)
    Battle().PushATBCallback(SovoATBCallback{MakeAction([] {}), i});
  EXPECT_EQ(AssertionText([&] {
              Battle().PushATBCallback(SovoATBCallback{MakeAction([] {}), 0});
            }),
            "cb list");
}

TEST_F(SovoATBManagerTest, ActionPointsArePaidGainedAndRefused) {
  Start();
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  SovoATBManager& battle = Battle();
  EXPECT_EQ(battle.GetActionPoint(false), SovoFloat(3.0f));
  // A negative amount raises the pool, here from 3 to 5, while the positive 3 below returns true
  // and leaves it at 5.
  EXPECT_TRUE(battle.AddActionPoint(-2, false));
  EXPECT_EQ(battle.GetActionPoint(false), SovoFloat(5.0f));
  EXPECT_TRUE(battle.AddActionPoint(3, false));
  EXPECT_EQ(battle.GetActionPoint(false), SovoFloat(5.0f));
  // A cost of 5.5 against a pool of 5 is refused as a whole, with nothing deducted.
  EXPECT_FALSE(battle.UseActionPoint(SovoFloat(5.5f), false));
  EXPECT_EQ(battle.GetActionPoint(false), SovoFloat(5.0f));
  // A cost below 1 is free, and affordable with any pool of 0 or more.
  CATBActionParam free(Action(1, 0));
  CATBActionParam negative(Action(2, -4));
  EXPECT_TRUE(battle.UseActionPoint(attacker, free));
  EXPECT_TRUE(battle.UseActionPoint(attacker, negative));
  EXPECT_EQ(battle.GetActionPoint(false), SovoFloat(5.0f));
  EXPECT_TRUE(battle.CanUseActionPoint(attacker, negative));
  CATBActionParam dear(Action(3, 6));
  EXPECT_FALSE(battle.CanUseActionPoint(attacker, dear));
  EXPECT_FALSE(battle.UseActionPoint(attacker, dear));
}

TEST_F(SovoATBManagerTest, WithoutAnAttackerNeitherClockNorPoolsMoveButInterludesDo) {
  Start();
  const SovoFloat pool = Battle().GetActionPoint(false);
  Tick(10);
  EXPECT_EQ(Battle().GetActionPoint(false), pool);
  EXPECT_EQ(Context().SovoTimeInstance().Time_ATBUnpaused(), SovoFloat::ZERO);
  AddMonster(false);
  Tick(10);
  // The pool grows by 0.5 points a second, so ten ticks of 0.02 seconds add 0.1.
  EXPECT_EQ(Battle().GetActionPoint(false), pool + SovoFloat(0.5f) * SovoFloat(0.02f) * SovoFloat(10.0f));
}

// Two stacked interludes used to leave the next level paused for ever.
TEST_F(SovoATBManagerTest, NextLevelEndsEveryInterludeAndZeroesOnlyTheDefendersPool) {
  Start();
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  Battle().Pause(&attacker, eATBInterludeType::PlayerMakeDecision);
  Battle().Pause(&attacker, eATBInterludeType::PlayerMakeDecision);
  EXPECT_EQ(Battle().InterludeStackCount(), 2);
  Battle().Unpause();
  EXPECT_TRUE(Battle().Paused()) << "one Unpause ends one interlude";
  // Brings the stack back to two, so the reset has to clear more than the topmost interlude.
  Battle().Pause(&attacker, eATBInterludeType::PlayerMakeDecision);
  // Read just before the reset, since the attackers' pool must come through it unchanged.
  const SovoFloat attackers = Battle().GetActionPoint(false);
  Battle().ResetForNextLevel();
  EXPECT_FALSE(Battle().Paused());
  EXPECT_EQ(Battle().InterludeStackCount(), 0);
  EXPECT_EQ(Battle().GetActionPoint(true), SovoFloat::ZERO);
  EXPECT_EQ(Battle().GetActionPoint(false), attackers);
  EXPECT_FALSE(attacker.AIPaused());
}

TEST_F(SovoATBManagerTest, PausingWithAnotherMainActorNamesBothInterludes) {
  Start();
  SovoAIBrain_ATB_Monster& first = AddMonster(false);
  SovoAIBrain_ATB_Monster& second = AddMonster(true);
  Battle().Pause(&first, eATBInterludeType::PlayerMakeDecision);
  // Interludes may stack only under the same main actor. A different one asserts, and the message
  // names the running interlude first and the refused one second.
  EXPECT_EQ(AssertionText([&] { Battle().Pause(&second, eATBInterludeType::AOESkill); }),
            "PlayerMakeDecision  AOESkill");
}

}  // namespace
}  // namespace AILib::testing
