#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/battle/PvpCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A new player as the sandbox makes one by default: the fresh account, at the very start of the tutorial.
class Tutorial : public ::testing::Test {
 protected:
  Tutorial() : sandbox({"--account", "fresh"}), client(sandbox) {
    sandbox.Control("seed", "value=3");
    EXPECT_EQ(client.LogIn("device-tutorial"), 200);
  }

  template <class Command>
  std::unique_ptr<Command> Ask(auto fill) {
    auto command = std::make_unique<Command>();
    fill(*command);
    EXPECT_EQ(client.Send({command.get()}).Status, 200);
    EXPECT_TRUE(command->IsDone) << "result " << command->ResultFlag;
    return command;
  }

  std::unique_ptr<R_GetUserInfo> Profile() {
    return Ask<R_GetUserInfo>([](auto&) {});
  }
  void StoreStep(int32_t step) {
    EXPECT_EQ(Ask<R_SetTutorialStep>([&](auto& command) { command.cStep = step; })->sStatus, 1);
  }
  std::unique_ptr<R_OpenMonsterCrate> OpenTutorialCrate() {
    return Ask<R_OpenMonsterCrate>([](auto& command) { command.cId = 2; });
  }

  SandboxProcess sandbox;
  WireClient client;
};

// The commands the sandbox ran are counted by player and id, for scripts to see a request no screen shows.
TEST_F(Tutorial, TheSandboxCountsTheCommandsItRanForAPlayer) {
  const std::string form =
      "uid=" + std::to_string(client.Uid) + "&cmd=" + std::to_string(R_GetMonsterShopStatus::kCmdId);
  EXPECT_EQ(sandbox.Control("ran", form)["count"], 0);
  Ask<R_GetMonsterShopStatus>([](auto&) {});
  Ask<R_GetMonsterShopStatus>([](auto&) {});
  Profile();
  EXPECT_EQ(sandbox.Control("ran", form)["count"], 2);
  EXPECT_EQ(sandbox.Control("ran", "uid=" + std::to_string(client.Uid + 1) + "&cmd=440001")["count"], 0);
}

TEST_F(Tutorial, ANewPlayerStartsTheTutorialWithNoRaidBehindHim) {
  auto profile = Profile();
  EXPECT_EQ(profile->sGuideStep, 0);
  EXPECT_EQ(profile->sIsFirstPvpSearch, 0);
  EXPECT_EQ(profile->sLevel, "1");
}

// The two free draws of the main line come once each, at their steps (the stored step is the one before
// the draw, as the client tells the step after it); every other opening of that crate costs its price, and
// the fresh player's 100 diamonds do not reach it.
TEST_F(Tutorial, TheTutorialCrateOpensFreeOnceAtEachOfItsTwoDraws) {
  struct Case {
    int32_t stored;  // the step on the server when the crate is opened
    int32_t status;  // 1 opened, 0 refused
  };
  const Case cases[] = {
      {37, 1},   // the first draw, before step 40 is told
      {37, 0},   // the same draw again: it was given
      {85, 1},   // the second draw, the level-up of step 85 told
      {85, 0},   // given
      {100, 0},  // the main line is over
      {310, 0},  // a branch
  };
  for (const Case& c : cases) {
    StoreStep(c.stored);
    auto opening = OpenTutorialCrate();
    EXPECT_EQ(opening->sStatus, c.status) << "stored step " << c.stored;
    ASSERT_TRUE(opening->sRes);
    EXPECT_EQ(opening->sRes->Diamond, 100) << "nothing is charged, stored step " << c.stored;
    if (c.status == 1) {
      EXPECT_EQ(opening->sMonsters->size() + opening->sMCards->size(), 1u);
    }
  }
  const Json state = sandbox.AccountState(client.Uid);
  EXPECT_EQ(state["TutorialDraws"], Json::array({40, 90}));
  EXPECT_EQ(state["Monsters"]["Monsters"].size(), 2u);
}

TEST_F(Tutorial, TheFirstRaidSearchEndsTheRaidIntroduction) {
  Ask<R_PvpSearch>([](auto& command) { command.cSearchType = 0; });
  EXPECT_EQ(Profile()->sIsFirstPvpSearch, 1);
}

// The control that puts an account at a later door: the stored step, the campaign reached up to a level
// (every one before it won) and the story read; the client reads them at its next login.
TEST_F(Tutorial, TheControlSetsTheStepAndTheCampaignProgress) {
  const std::string uid = "uid=" + std::to_string(client.Uid);
  Json answer = sandbox.Control("tutorial", uid + "&step=100&level=1_2_1&story=1");
  EXPECT_EQ(answer["GuideStep"], 100);
  const Json& progress = answer["PvePassInfo"];
  EXPECT_EQ(progress["LId"], "1_2_1");
  EXPECT_EQ(progress["StoryId"], 1);
  std::vector<std::string> won;
  for (const Json& pass : progress["Pass"]) {
    EXPECT_EQ(pass["Win"], 1);
    EXPECT_EQ(pass["Star"], "1#1#1");
    won.push_back(pass["LId"].get<std::string>());
  }
  // The first section's levels in table order, the first battle's among them and the defence battle's not.
  EXPECT_EQ(won, (std::vector<std::string>{"1_1_0", "1_1_1", "1_1_2", "1_1_3", "1_1_4", "1_1_5"}));
  EXPECT_EQ(Profile()->sGuideStep, 100);

  // Only the step: the campaign stays.
  answer = sandbox.Control("tutorial", uid + "&step=400");
  EXPECT_EQ(answer["PvePassInfo"]["LId"], "1_2_1");
  EXPECT_EQ(Profile()->sGuideStep, 400);

  const char* refused[] = {"step=100",  // no account
                           "uid=999999&step=1", "{uid}",           "{uid}&step=ten",
                           "{uid}&level=9_9_9", "{uid}&level=1_1", "{uid}&story=x"};
  for (std::string form : refused) {
    if (form.starts_with("{uid}")) form = uid + form.substr(5);
    EXPECT_EQ(sandbox.PostForm("/control/tutorial", form).Status, 400) << form;
  }
  EXPECT_EQ(Profile()->sGuideStep, 400);
}

}  // namespace
}  // namespace sandbox_test
