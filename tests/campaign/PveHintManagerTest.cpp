// A level's hint is shown once per player: marked only after a won battle, so that a lost battle shows it
// again; a hint without its steps or level is skipped, the battle going on at once. And the result screen's
// question whether a reply carries star rewards.

#include "campaign/PveHintManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/dialogue/DialogueManager.h"
#include "campaign/ResultManager.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "foundation/PrefsManager.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"

namespace {

// The tests play the dialogue's part by calling its OnAllFinished themselves, and the battle's
// part by calling Save for a win or Clear for a loss.
class Hints : public ::testing::Test {
 protected:
  // Shows the hint of level 1_1_0, steps 5 to 9, for player 42; the continuation's step or none.
  bool Show(const std::string& level = "1_1_0", int32_t first = 5, int32_t last = 9) {
    // The step of an earlier call is dropped, so a value seen afterwards comes from this hint's
    // continuation. A skipped hint runs it at once with -1; a shown one leaves it empty until the
    // dialogue finishes.
    continued.reset();
    return hints.ShowHint(42, level, first, last, [this](int step) { continued = step; });
  }
  DialogueManager& Dialogue() { return *DialogueManager::Instance(); }

  // Declared before services, which is given its address: members are destroyed in reverse order,
  // so the store outlives its use there.
  engine::SettingsStore store;
  engine::ScopedServices services{{.settings = &store}};
  PveHintManager hints;
  std::optional<int> continued;
};

TEST_F(Hints, TheKeyJoinsPlayerLevelAndStepsAfterTheWordPveHint) {
  EXPECT_EQ(PveHintManager::HintKey(42, "1_1_0", 5, 9), "pve_hint42_1_1_0_5_9");
  EXPECT_FALSE(PveHintManager::IsHintDisplayed(42, "1_1_0", 5, 9));
  PveHintManager::SetHintDisplayed(42, "1_1_0", 5, 9);
  EXPECT_EQ(PrefsManager::getInst()->GetInt("pve_hint42_1_1_0_5_9"), 1);
  EXPECT_TRUE(PveHintManager::IsHintDisplayed(42, "1_1_0", 5, 9));
  EXPECT_FALSE(PveHintManager::IsHintDisplayed(43, "1_1_0", 5, 9));
}

TEST_F(Hints, AHintShownInAWonBattleIsNotShownAgain) {
  ASSERT_TRUE(Show());
  EXPECT_EQ(Dialogue().CurStep(), 5);
  EXPECT_EQ(Dialogue().MaxStep(), 9);
  EXPECT_FALSE(continued) << "the battle waits for the dialogue";
  ASSERT_TRUE(Dialogue().OnAllFinished);
  // Finishing on step 9 hands that step through to the battle's continuation, and the callback is
  // cleared in the course of the call.
  Dialogue().OnAllFinished(9);
  EXPECT_EQ(continued, 9);
  EXPECT_FALSE(Dialogue().OnAllFinished) << "a later dialogue must not continue this battle";

  // A shown hint waits in m_HintInfoList until Save marks it as displayed and empties the list.
  hints.Save();
  EXPECT_TRUE(hints.m_HintInfoList.empty());
  EXPECT_FALSE(Show());
  EXPECT_EQ(continued, -1) << "shown before: the battle goes on at once";
  // The last step is part of the key, so 5 to 10 does not match the mark left for 5 to 9.
  EXPECT_TRUE(Show("1_1_0", 5, 10)) << "other steps are another hint";
}

TEST_F(Hints, AHintShownInALostBattleIsShownAgain) {
  ASSERT_TRUE(Show());
  Dialogue().OnAllFinished(9);
  // Clear drops the waiting hint, so the Save after it finds nothing to mark.
  hints.Clear();
  hints.Save();
  EXPECT_TRUE(Show());
  EXPECT_FALSE(PveHintManager::IsHintDisplayed(42, "1_1_0", 5, 9));
}

TEST_F(Hints, AHintWithoutStepsOrLevelIsSkipped) {
  struct Case {
    const char* level;
    int32_t first, last;
  };
  for (const Case& hint : {Case{"1_1_0", 0, 9}, Case{"1_1_0", 5, 0}, Case{"", 5, 9}}) {
    // Cleared for each case, so the check below cannot trip over a callback left by an earlier
    // dialogue.
    Dialogue().OnAllFinished = nullptr;
    EXPECT_FALSE(Show(hint.level, hint.first, hint.last)) << hint.level << hint.first << hint.last;
    EXPECT_EQ(continued, -1);
    EXPECT_FALSE(Dialogue().OnAllFinished);
  }
  EXPECT_TRUE(hints.m_HintInfoList.empty());
}

TEST(ResultManager, AReplyHasStarRewardsWhenAnyOfItsThreeBlocksIsThere) {
  // Case 0 leaves all three blocks unset; the others set one block each, in both reply types, so
  // each block is shown to count alone.
  for (int star = 0; star <= 3; ++star) {
    TorvProtocol::R_PveResult pve;
    TorvProtocol::R_EventPveResult event;
    // The block is default-made: being present is what counts, not what it holds.
    if (star == 1) pve.sFirstStarRewards = event.sFirstStarRewards = TorvProtocol::PveStarData{};
    if (star == 2) pve.sSecondStarRewards = event.sSecondStarRewards = TorvProtocol::PveStarData{};
    if (star == 3) pve.sThirdStarRewards = event.sThirdStarRewards = TorvProtocol::PveStarData{};
    EXPECT_EQ(ResultManager::CheckHaveStarReward(pve), star != 0) << star;
    EXPECT_EQ(ResultManager::CheckHaveStarReward(event), star != 0) << star;
  }
}

}  // namespace
