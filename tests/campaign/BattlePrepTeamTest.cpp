// Picking the attack team before a battle: monsters join team 0 at its first free slot and close up when one
// leaves, and a press on attack refuses an empty team and too little stamina.

#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/screens/BattlePrepBtn.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "collection/model/ContentTables.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/services/Services.h"
#include "platform/FileSettingsStore.h"

namespace {

// Tests the team rules without any screen, by calling the controller's static functions on a
// SavedTeamInfo of its own. That object keeps its team in a settings file inside a temporary
// folder, so the game's shared team is not touched. The members depend on their order: the folder
// comes before the settings in it, the settings before the services that point to them, and the
// services before the team that saves through them. They are destroyed in the opposite order.
class TeamPicking : public ::testing::Test {
 protected:
  // Fills in only the settings service. The set keeps a bare pointer, so the store must outlive
  // it.
  static engine::ServiceSet Set(platform::FileSettingsStore& settings) {
    engine::ServiceSet set;
    set.settings = &settings;
    return set;
  }
  void SetUp() override {
    // The values are id, level and star, so 5, 7, 9 and 10 are owned: one more than a team holds.
    MonsterInfoLibrary::instance().LoadMyDataFromServer({{5, 5, 1}, {7, 5, 1}, {9, 5, 1}, {10, 5, 1}});
  }
  std::vector<int32_t> Team() const { return teams.GetMonsterIds(0, false); }

  collectiontest::ContentTables tables;
  TempFolder temp;
  platform::FileSettingsStore settings{temp.Path() / "settings.json"};
  engine::ScopedServices services{Set(settings)};
  SavedTeamInfo teams{(temp.Path() / "saves").string()};
};

TEST_F(TeamPicking, MonstersJoinAtTheFirstFreeSlotOnceEachAndNeverPastThree) {
  EXPECT_TRUE(MonsterSlotsController::AppendMonsterId(teams, 5));
  EXPECT_TRUE(MonsterSlotsController::AppendMonsterId(teams, 7));
  EXPECT_FALSE(MonsterSlotsController::AppendMonsterId(teams, 7)) << "already in the team";
  EXPECT_EQ(Team(), (std::vector<int32_t>{5, 7, 0}));
  EXPECT_TRUE(MonsterSlotsController::AppendMonsterId(teams, 9));
  EXPECT_FALSE(MonsterSlotsController::AppendMonsterId(teams, 10)) << "the team is full";
  EXPECT_EQ(Team(), (std::vector<int32_t>{5, 7, 9}));
}

TEST_F(TeamPicking, ALeavingMonsterClosesTheGapAndTheTeamIsKeptInTheSettings) {
  teams.SetMonsterIds(0, {5, 7, 9});
  // The answer tells whether anything was removed. {5, 7, 9} becomes {5, 9, 0}, and the two
  // refused calls after it leave that as it is.
  EXPECT_TRUE(MonsterSlotsController::RemoveMonsterId(teams, 7));
  EXPECT_FALSE(MonsterSlotsController::RemoveMonsterId(teams, 10)) << "not in the team";
  EXPECT_FALSE(MonsterSlotsController::RemoveMonsterId(teams, 0)) << "an empty slot removes nothing";
  EXPECT_EQ(Team(), (std::vector<int32_t>{5, 9, 0}));

  // A second object over the same folder shares no memory with the first, so the team it reads can
  // only come from what was stored.
  SavedTeamInfo reread((temp.Path() / "saves").string());
  reread.LoadFromPrefs();
  EXPECT_EQ(reread.GetMonsterIds(0, false), (std::vector<int32_t>{5, 9, 0}));
}

TEST_F(TeamPicking, AMonsterNoLongerOwnedLeavesItsSlotFree) {
  teams.SetPrefs(0, {5, 42, 0});  // 42 was given away since
  teams.SetMonsterIds(0, {5, 42});
  EXPECT_TRUE(MonsterSlotsController::AppendMonsterId(teams, 9));
  EXPECT_EQ(Team(), (std::vector<int32_t>{5, 42, 9}));
}

TEST(AttackPress, RefusalsAreShownAndOnlyTheStartsGoOn) {
  using Answer = BattlePrepBtn::eAttackAnswer;
  // AnswerFor depends on nothing but the result, so no fixture is needed. Three results go on to
  // the battle, not just SUCCESS, and only the stamina shortage offers to buy. A result added
  // later needs its own row here to be covered.
  const std::pair<CHECK_BATTLE_RESULT, Answer> cases[] = {
      {CHECK_BATTLE_RESULT::SUCCESS, Answer::Start},
      {CHECK_BATTLE_RESULT::SUPPLIES_NOT_ENOUGH, Answer::Start},
      {CHECK_BATTLE_RESULT::FIRST_PVE, Answer::Start},
      {CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER, Answer::Toast},
      {CHECK_BATTLE_RESULT::PVP_OPP_HAS_DEFEATED, Answer::Toast},
      {CHECK_BATTLE_RESULT::EVENT_NOT_AVAILABLE, Answer::Toast},
      {CHECK_BATTLE_RESULT::TRAINER_FULL, Answer::Toast},
      {CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH, Answer::BuyBox},
  };
  for (const auto& [result, answer] : cases)
    EXPECT_EQ(BattlePrepBtn::AnswerFor(result), answer) << static_cast<int>(result);
}

}  // namespace
