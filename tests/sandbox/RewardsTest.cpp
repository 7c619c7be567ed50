/*
 * Plays a client against a sandbox server process and checks what missions, achievements,
 * invitations, adverts, happy houses and the newspaper give, and what the profile commands answer.
 * The fixture fixes the clock before the first login, and its tests send commands through one
 * helper that hands back the same object with the reply's fields filled in. Totals and claims pile
 * up in the sandbox during a test, so the steps inside a test depend on their order. Time moves
 * only when a test sets the clock, which makes refills and day changes exact. The last two tests
 * start their own sandboxes because they need another stored account.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Files.h"
#include "base/Json.h"
#include "platform/TempFolder.h"
#include "protocol/city/CityCommands.h"
#include "protocol/economy/AchievementCommands.h"
#include "protocol/economy/InvitationCommands.h"
#include "protocol/economy/KeyCommands.h"
#include "protocol/economy/MissionCommands.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "protocol/economy/StaminaCommands.h"
#include "protocol/economy/VideoCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in starter account on a sandbox whose clock stands still until the test moves it.
class Rewards : public ::testing::Test {
 protected:
  Rewards() : sandbox({"--control"}), client(sandbox) {
    // The clock takes milliseconds while kStart is in seconds. It is set before the login so that
    // the new account's first day and its counters begin at kStart.
    sandbox.Control("clock", "now=" + std::to_string(kStart * 1000));
    client.Uid = Login("device-r");
  }

  int32_t Login(const std::string& device) {
    EXPECT_EQ(client.LogIn(device), 200);
    return client.Uid;
  }

  // The sandbox's clock at kStart + seconds; the session timed out meanwhile, so the player logs in again.
  void Later(int64_t seconds) {
    // Counted from kStart, not from the previous call: Later(86400) followed by Later(2 * 86400)
    // moves the clock one day each time. The login is for device-r, whichever player the client
    // held before.
    sandbox.Control("clock", "now=" + std::to_string((kStart + seconds) * 1000));
    Login("device-r");
  }

  // Sends a fresh command filled by fill and hands back its answer.
  template <class C>
  std::unique_ptr<C> Ask(const std::function<void(C&)>& fill = {}) {
    auto command = std::make_unique<C>();
    // The default fill is empty, and calling an empty std::function throws, hence the check.
    if (fill) fill(*command);
    EXPECT_EQ(client.Send({command.get()}).Status, 200);
    // Refusals in these tests are answered commands too: IsDone holds and sSuccess or sStatus says
    // no. A command the server rejects outright fails here.
    EXPECT_TRUE(command->IsDone) << command->CmdId << " result " << command->ResultFlag;
    return command;
  }

  std::unique_ptr<R_MissionSetConds> Report(int type, int cond, const std::string& value) {
    return Ask<R_MissionSetConds>([&](R_MissionSetConds& report) {
      report.cType = type;
      report.cCond = cond;
      report.cValue = value;
    });
  }

  std::unique_ptr<R_GetMissionReward> Claim(int category, int id, int level) {
    return Ask<R_GetMissionReward>([&](R_GetMissionReward& claim) {
      claim.cCategory = category;
      claim.cId = id;
      claim.cLevel = level;
    });
  }

  // 1,800,000,000 is 20,833 whole days and 28,800 seconds, that is 08:00 UTC. The advert test's
  // distance to midnight relies on this.
  static constexpr int64_t kStart = 1'800'000'000;
  // Must stay before the client, which is constructed from it.
  SandboxProcess sandbox;
  WireClient client;
};

// The result points into the list, so the reply that owns the list has to outlive it. An absent
// list and an unknown id both give null.
const MissionsServerData* Find(const std::optional<std::vector<MissionsServerData>>& list, int id) {
  if (!list) return nullptr;
  for (const MissionsServerData& record : *list) {
    if (record.Id == id) return &record;
  }
  return nullptr;
}

TEST_F(Rewards, AMissionAdvancesOnItsReportAndPaysOnce) {
  // The first battle mission (type 102, target 1) and the daily one (target 3) both move on.
  auto report = Report(102, 0, "1");
  ASSERT_EQ(report->sSuccess, 1);
  ASSERT_TRUE(Find(report->sNormal, 58) && Find(report->sDaily, 90));
  // Status 2 is a mission whose target is reached, 1 one still under way: the single report makes
  // 1 of 1 here and 1 of 3 for the daily mission.
  EXPECT_EQ(Find(report->sNormal, 58)->Status, 2);
  EXPECT_EQ(Find(report->sDaily, 90)->CurrentValue, 1);
  EXPECT_EQ(Find(report->sDaily, 90)->Status, 1);
  EXPECT_EQ(Find(report->sNormal, 1)->CurrentValue, 0) << "another type's mission stays";
  // The same type with condition 2 completes mission 1 in the follow-up test; condition 5 must
  // leave it alone.
  EXPECT_EQ(Find(Report(4, 5, "0")->sNormal, 1)->CurrentValue, 0) << "a building count names its building";

  // Read right before the claim. The clock stands still, so the 10 points gained can only come
  // from the reward.
  int32_t before = Ask<R_GetStamina>()->sPoints;
  auto claim = Claim(1, 58, 1);
  ASSERT_EQ(claim->sSuccess, 1);
  EXPECT_EQ(claim->sRes->Diamond, 205) << "the starter's 200 and the reward's 5";
  EXPECT_EQ(Ask<R_GetStamina>()->sPoints, before + 10);

  auto again = Claim(1, 58, 1);
  EXPECT_EQ(again->sSuccess, 0) << "a mission pays once";
  EXPECT_EQ(again->sRes->Diamond, 205);
  // Category 2 is the daily list, category 1 the normal one.
  EXPECT_EQ(Claim(2, 90, 1)->sSuccess, 0) << "an unfinished mission pays nothing";

  auto list = Ask<R_GetMissionList>([](R_GetMissionList& c) { c.cCategory = 1; });
  // A paid mission leaves the open list and turns up in the history instead.
  EXPECT_EQ(Find(list->sMissions, 58), nullptr);
  ASSERT_TRUE(list->sHistory);
  EXPECT_EQ(list->sHistory->size(), 1u);
}

// The newspaper: none on a new account's first day; the first fetch of each later day tells the city (its
// population, a building finished since the last paper, its strongest monster), later fetches that day
// nothing.
TEST_F(Rewards, TheNewspaperComesWithTheFirstFetchOfEachLaterDay) {
  EXPECT_EQ(Ask<R_GetNewsFeed>()->sFirstShow, 0) << "a new account's first day";
  // Started on the first day so that the building time has passed when the clock moves a day on,
  // and the house can be finished before the next paper is fetched.
  EXPECT_EQ(Ask<R_StartUpgrade>([](R_StartUpgrade& c) { c.cBUId = 9; })->ResultFlag, 0)
      << "house 9 to level 2";

  // Reduces a paper to pairs of id and value, in the order served. The population's value is
  // replaced by 0 because its figure isn't pinned here, only checked to be above zero further
  // down. A paper without a list gives no pairs.
  auto kinds = [](const R_GetNewsFeed& paper) {
    std::vector<std::pair<int32_t, int32_t>> items;
    for (const NewsFeedDataNet& item : paper.sFeeds.value_or(std::vector<NewsFeedDataNet>{}))
      items.emplace_back(item.Id, item.Id == 2 ? 0 : item.Value);
    return items;
  };
  Later(86400);
  EXPECT_EQ(Ask<R_FinishBuilding>([](R_FinishBuilding& c) { c.cBUId = 9; })->sStatus, 1);
  auto paper = Ask<R_GetNewsFeed>();
  EXPECT_EQ(paper->sFirstShow, 1);
  EXPECT_EQ(kinds(*paper), (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {1, 2}, {20, 14}}))
      << "the population, the upgraded house, the first of the level-5 monsters";
  ASSERT_TRUE(paper->sFeeds && !paper->sFeeds->empty());
  EXPECT_GT(paper->sFeeds->front().Value, 0) << "the population";

  auto again = Ask<R_GetNewsFeed>();
  EXPECT_EQ(again->sFirstShow, 0) << "one paper a day";
  EXPECT_FALSE(again->sFeeds);

  // One day after the previous paper. Population and monster are told again, while the building
  // appears only in the paper that follows its completion.
  Later(2 * 86400);
  EXPECT_EQ(kinds(*Ask<R_GetNewsFeed>()), (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {20, 14}}))
      << "the house was news yesterday";
}

TEST_F(Rewards, TheFollowUpIsTheNextLevelOrTheMissionsThatWaitedForIt) {
  Report(4, 2, "0");  // a house: mission 1 level 1 is done
  auto claim = Claim(1, 1, 1);
  ASSERT_EQ(claim->sSuccess, 1);
  ASSERT_TRUE(claim->sNewMission);
  ASSERT_EQ(claim->sNewMission->size(), 1u);
  EXPECT_EQ(claim->sNewMission->at(0).Level, 2);
  // The starter's 6,000 gold and the reward's 500.
  EXPECT_EQ(claim->sRes->Gold, 6500);

  // For this type the value is the level reached, not an amount to add.
  Report(5, 1, "3");  // the hall reaches level 3
  claim = Claim(1, 2, 1);
  ASSERT_EQ(claim->sSuccess, 1);
  ASSERT_TRUE(claim->sNewMission);
  ASSERT_EQ(claim->sNewMission->size(), 1u);
  // Here the follow-up is a different mission, where the claim before it brought the next level of
  // the same one.
  EXPECT_EQ(claim->sNewMission->at(0).Id, 4) << "the population mission waited for the hall";
  EXPECT_EQ(Ask<R_GetKeys>()->sPoints, 4) << "the starter's 3 keys and the reward's one";
}

TEST_F(Rewards, StaminaAndKeysRefillOnTheSandboxClock) {
  auto stamina = Ask<R_GetStamina>();
  EXPECT_EQ(stamina->sPoints, 20);
  EXPECT_EQ(stamina->sUpTime, kStart) << "a counter that never ran starts now";
  EXPECT_EQ(Ask<R_GetKeys>()->sPoints, 3);

  Later(3600 + 10);
  // 3,610 seconds hold 12 whole periods of 300, so 20 points become 32. The counter's time moves
  // to the end of the twelfth period, 3,600, and not to now, so the 10 seconds left over count
  // towards the next point.
  stamina = Ask<R_GetStamina>();
  EXPECT_EQ(stamina->sPoints, 32) << "12 periods of 300 s, below the level's 36";
  EXPECT_EQ(stamina->sUpTime, kStart + 3600);
  // One whole hour has passed, which is one key's period: 3 keys become 4.
  auto keys = Ask<R_GetKeys>();
  EXPECT_EQ(keys->sPoints, 4);
  EXPECT_EQ(keys->sUpTime, kStart + 3600);

  // 68,400 seconds after the last reading would bring 228 more stamina points and 19 more keys;
  // both counters stop at their limits.
  Later(20 * 3600);
  EXPECT_EQ(Ask<R_GetKeys>()->sPoints, 5) << "the key limit";
  EXPECT_EQ(Ask<R_GetStamina>()->sPoints, 36) << "level 3 by the starter's experience";
  auto cost = Ask<R_CostKeys>([](R_CostKeys& c) { c.cPoint = 1; });
  EXPECT_EQ(cost->sStatus, 1);
  EXPECT_EQ(cost->sPoints, 4);
  // Had the period kept its old start, the hours spent at the limit would give the key straight
  // back.
  EXPECT_EQ(cost->sUpTime, kStart + 20 * 3600) << "spending from full starts the period";
}

TEST_F(Rewards, AchievementsCompleteAndPayOnceAndOpenTheirFollowers) {
  auto list = Ask<R_GetAchievements>();
  ASSERT_TRUE(list->sAchievements);
  EXPECT_EQ(list->sAchievements->size(), 4u);

  auto update = Ask<R_UpdateAchievement>([](R_UpdateAchievement& c) {
    c.cId = 1001;
    c.cValue = 6;
  });
  EXPECT_EQ(update->sStatus, 2);

  // Used for both claims, so the second asks for level 1 again although the chain has moved on to
  // level 2.
  auto claim = [](R_GetAchievementReward& c) {
    c.cId = 1001;
    c.cLevel = 1;
  };
  auto paid = Ask<R_GetAchievementReward>(claim);
  ASSERT_EQ(paid->sSuccess, 1);
  // The starter's 6,000 gold and the reward's 1,000.
  EXPECT_EQ(paid->sRes->Gold, 7000);
  auto twice = Ask<R_GetAchievementReward>(claim);
  EXPECT_EQ(twice->sSuccess, 0);
  EXPECT_EQ(twice->sRes->Gold, 7000);

  list = Ask<R_GetAchievements>();
  for (const AchDataNet& chain : *list->sAchievements) {
    if (chain.Id == 1001) {
      EXPECT_EQ(chain.Level, 2);
    }
    if (chain.Id == 1002) {
      EXPECT_EQ(chain.Status, 1) << "its prerequisite was rewarded";
    }
  }
}

TEST_F(Rewards, AnInvitationCodeIsTakenOnceFromAnotherPlayer) {
  // Fetched while device-r is still the player; after the next login the same command answers with
  // the other player's code.
  std::string theirs = Ask<R_GetMyInvitationInfo>()->sCode.value_or("");
  client.Uid = Login("device-r2");
  std::string mine = Ask<R_GetMyInvitationInfo>()->sCode.value_or("");
  auto enter = [](const std::string& code) { return [code](R_GetMyInvitationRwd& c) { c.cCode = code; }; };
  EXPECT_EQ(Ask<R_GetMyInvitationRwd>(enter(mine))->sStatus, 0) << "one's own code";
  // Spaces around a code are ignored.
  auto taken = Ask<R_GetMyInvitationRwd>(enter("  " + theirs + " "));
  ASSERT_EQ(taken->sStatus, 1);
  // The starter's 200 diamonds and 50 for the code.
  EXPECT_EQ(taken->sRes->Diamond, 250);
  EXPECT_EQ(Ask<R_GetMyInvitationRwd>(enter(theirs))->sStatus, 0) << "a second code";
  client.Uid = Login("device-r");
  // The code's owner sees the use counted after logging in again.
  EXPECT_EQ(Ask<R_GetMyInvitationInfo>()->sAwardTimes, 1);

  auto bubbles = Ask<R_GetPvpFeedbacks>([](R_GetPvpFeedbacks& c) { c.cType = 1; });
  ASSERT_TRUE(bubbles->sBubbles);
  EXPECT_TRUE(bubbles->sBubbles->empty()) << "the stand-in places no bubbles";
  EXPECT_EQ(Ask<R_GetFeedbackReward>([](R_GetFeedbackReward& c) { c.cBUId = 5; })->sSuccess, 0);
}

// The property table grants five views a day of two diamonds each; claims past them pay nothing, and the
// next server day (from midnight UTC) brings five again. The clock starts at 08:00.
TEST_F(Rewards, AdvertViewsPayUpToTheDaysNumberAndComeBackTheNextDay) {
  EXPECT_EQ(Ask<R_GetDailyWatchVideoTimes>()->sLeftTimes, 5);
  // Two views more than the day pays: the sixth and seventh leave 0 views and the balance at 210.
  for (int view = 1; view <= 7; ++view) {
    auto reward = Ask<R_GetWatchVideoReward>();
    const int paid = std::min(view, 5);
    EXPECT_EQ(reward->sLeftTimes, 5 - paid) << "view " << view;
    ASSERT_TRUE(reward->sRes);
    EXPECT_EQ(reward->sRes->Diamond, 200 + 2 * paid) << "view " << view;
  }
  EXPECT_EQ(Ask<R_GetDailyWatchVideoTimes>()->sLeftTimes, 0);

  // From 08:00 to midnight.
  constexpr int64_t kToMidnight = 16 * 3600;
  Later(kToMidnight - 1);
  EXPECT_EQ(Ask<R_GetDailyWatchVideoTimes>()->sLeftTimes, 0) << "a second before midnight";
  EXPECT_EQ(Ask<R_GetWatchVideoReward>()->sRes->Diamond, 210);
  Later(kToMidnight);
  EXPECT_EQ(Ask<R_GetDailyWatchVideoTimes>()->sLeftTimes, 5);
  auto next = Ask<R_GetWatchVideoReward>();
  EXPECT_EQ(next->sLeftTimes, 4);
  // The 210 of the day before and one new view's two diamonds.
  EXPECT_EQ(next->sRes->Diamond, 212);
}

// The sandbox's daily views cap today's views too, so a test can keep the advert airship away; a claim past
// them pays nothing. Below 0 the table's five come back.
TEST_F(Rewards, TheSandboxsDailyViewsCapTheDaysViews) {
  EXPECT_EQ(Ask<R_GetWatchVideoReward>()->sLeftTimes, 4);
  sandbox.Control("views", "left=0");
  EXPECT_EQ(Ask<R_GetDailyWatchVideoTimes>()->sLeftTimes, 0);
  // Still the 200 and the one view paid before the cap was set.
  EXPECT_EQ(Ask<R_GetWatchVideoReward>()->sRes->Diamond, 202);
  sandbox.Control("views", "left=-1");
  // The view claimed above would still belong to today, so the clock moves a day on before five
  // are expected.
  Later(24 * 3600);
  EXPECT_EQ(Ask<R_GetDailyWatchVideoTimes>()->sLeftTimes, 5);
}

TEST_F(Rewards, AHappyHouseGivesItsGiftOnceABubbleTime) {
  // Type 1 is a happy house's gift, type 2 a raid bubble.
  auto claim = [this](int32_t uid, int32_t type = 1) {
    return Ask<R_GetFeedbackReward>([uid, type](R_GetFeedbackReward& c) {
      c.cBUId = uid;
      c.cType = type;
    });
  };
  // The starter town's houses are uids 8 to 12; the happy ones float gifts.
  int32_t happy = 0;
  // Asking is claiming: the search itself takes the first gift it finds and then stops. Houses
  // passed over must pay nothing, or the gold would not be exactly 6,000 + 100.
  for (int32_t uid = 8; uid <= 12 && !happy; ++uid) {
    if (auto gift = claim(uid); gift->sSuccess == 1) {
      happy = uid;
      EXPECT_EQ(gift->sRwdId, 62);
      EXPECT_EQ(gift->sRwdNum, 100);
      EXPECT_EQ(gift->sRes->Gold, 6100) << "the gift is in the totals";
    }
  }
  ASSERT_NE(happy, 0) << "a happy house in the starter town";
  EXPECT_EQ(claim(happy)->sSuccess, 0) << "no second gift before the house could float one";
  EXPECT_EQ(claim(happy, 2)->sSuccess, 0) << "a raid bubble the server never placed";
  EXPECT_EQ(claim(1)->sSuccess, 0) << "the city hall is no house";
  EXPECT_EQ(claim(999)->sSuccess, 0) << "nobody's building";
  // 81 seconds after the start are enough for the same house to float another gift, which brings
  // the gold to 6,200.
  Later(81);
  auto again = claim(happy);
  EXPECT_EQ(again->sSuccess, 1) << "its next bubble";
  EXPECT_EQ(again->sRes->Gold, 6200);
}

TEST_F(Rewards, TheTutorialStepAndANewNameAreKept) {
  EXPECT_EQ(Ask<R_SetTutorialStep>([](R_SetTutorialStep& c) { c.cStep = 23; })->sStatus, 1);
  EXPECT_EQ(Ask<R_SetUserName>([](R_SetUserName& c) { c.cNickName = "Mayor Åsa"; })->sStatus, 1);
  EXPECT_EQ(Ask<R_SetUserName>([](R_SetUserName& c) { c.cNickName = ""; })->sStatus, 0);
  EXPECT_EQ(Ask<R_SetUserName>([](R_SetUserName& c) { c.cNickName = std::string(25, 'a'); })->sStatus, 0);
  // Read after the refused names, an empty one and one of 25 letters, to show that they didn't
  // replace the accepted one.
  auto info = Ask<R_GetUserInfo>();
  EXPECT_EQ(info->sGuideStep, 23);
  EXPECT_EQ(info->sNickName, "Mayor Åsa");

  auto rewards = Ask<R_GetUpgradeRewards>();
  ASSERT_TRUE(rewards->sAddSource && rewards->sRes);
  // Computed from the reply's own gain, so the test doesn't depend on how much the levels pay.
  EXPECT_EQ(rewards->sRes->Gold, 6000 + rewards->sAddSource->Gold) << "what is gained is in the totals";
  EXPECT_EQ(Ask<R_GetUpgradeRewards>()->sAddSource->Gold, 0) << "a level pays once";
}

TEST_F(Rewards, ANewAccountIsNamedAndItsDetailsAnswer) {
  const std::string guest = "Guest_" + std::to_string(client.Uid);
  auto info = Ask<R_GetUserInfo>();
  EXPECT_EQ(info->sNickName, guest);
  EXPECT_EQ(info->sCHName, guest + "'s Town");

  auto own = Ask<R_GetUserInfoInDetail>([&](R_GetUserInfoInDetail& c) { c.cUid = client.Uid; });
  EXPECT_EQ(own->sUid, client.Uid);
  EXPECT_EQ(own->sNickName, guest);
  EXPECT_EQ(own->sCityName, guest + "'s Town");
  EXPECT_EQ(own->sCityLevel, 2) << "the starter's hall";
  EXPECT_EQ(own->sLevel, 3) << "reckoned from the experience";
  EXPECT_EQ(own->sPopulation, 695);
  EXPECT_EQ(own->sHappiness, 90) << "what the town's counter shows";
  EXPECT_EQ(own->sAId, 0) << "in no alliance";
  EXPECT_EQ(own->sMaxPopLv, 3) << "the trainer band of 600 to 1200 people";

  EXPECT_EQ(Ask<R_SetCityName>([](R_SetCityName& c) { c.cCHName = "Ålborg"; })->sStatus, 1);
  EXPECT_EQ(Ask<R_SetCityName>([](R_SetCityName& c) { c.cCHName = ""; })->sStatus, 0);
  EXPECT_EQ(Ask<R_SetCityName>([](R_SetCityName& c) { c.cCHName = std::string(25, 'a'); })->sStatus, 0);
  EXPECT_EQ(Ask<R_GetUserInfo>()->sCHName, "Ålborg");

  // A second player signs up on another device; the first logs in again and asks after them.
  const int32_t ownUid = client.Uid;
  // Id and session are cleared so that the next login rests on the device name alone and doesn't
  // carry over the player before it.
  client.Uid = 0;
  client.SessionId.clear();
  const int32_t other = Login("device-other");
  ASSERT_NE(other, ownUid);
  client.Uid = 0;
  client.SessionId.clear();
  client.Uid = Login("device-r");
  // The same device name leads back to the same account.
  ASSERT_EQ(client.Uid, ownUid);
  auto theirs = Ask<R_GetUserInfoInDetail>([&](R_GetUserInfoInDetail& c) { c.cUid = other; });
  EXPECT_EQ(theirs->sUid, other);
  EXPECT_EQ(theirs->sNickName, "Guest_" + std::to_string(other));
  // An unknown id is an answered command with uid 0. Its name may be missing or empty; both are
  // accepted.
  auto nobody = Ask<R_GetUserInfoInDetail>([](R_GetUserInfoInDetail& c) { c.cUid = 9999; });
  EXPECT_EQ(nobody->sUid, 0);
  EXPECT_FALSE(nobody->sNickName.has_value() && !nobody->sNickName->empty());
}

// The large town as a server would send it: the level its experience reaches (whose stamina limit holds
// its full stamina), keys within the key limit, and the population its city counts, which is the figure its
// file stores.
TEST(SandboxLargeTown, TheProfileAgreesWithTheCity) {
  const base::Json stored = StoredAccount("large");
  SandboxProcess sandbox({"--account", "large"});
  WireClient client(sandbox);
  ASSERT_EQ(client.LogIn("device-large-profile"), 200);
  R_GetUserInfo profile;
  R_GetUserInfoInDetail details;
  details.cUid = client.Uid;
  R_GetStamina stamina;
  R_GetKeys keys;
  // All four go in one request, so the answers describe the same moment.
  ASSERT_EQ(client.Send({&profile, &details, &stamina, &keys}).Status, 200);
  EXPECT_EQ(profile.sLevel, "12");
  EXPECT_EQ(details.sLevel, 12);
  EXPECT_EQ(stamina.sPoints, 54) << "full at level 12";
  EXPECT_EQ(keys.sPoints, 5) << "full";
  // Taken from the stored file and not written out here, so the check follows the file. It is made
  // text because the profile carries its population as text and the details carry a number.
  const std::string population = std::to_string(stored["Profile"]["Population"].get<int32_t>());
  EXPECT_EQ(profile.sPopulation, population);
  EXPECT_EQ(std::to_string(details.sPopulation), population);
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// A raid that the city's defenders lost since the last paper is news; one lost before it, or won, is not.
TEST(SandboxNewspaper, ADefenceLostSinceTheLastPaperIsNews) {
  constexpr int64_t kStart = 1'800'000'000;
  struct Case {
    int32_t win;
    int64_t time;
    bool news;
  };
  // The raids lie 60 seconds on either side of the first fetch at kStart. Each case gets its own
  // folder and process, so no paper or raid carries over to the next.
  for (const Case& c :
       {Case{0, kStart + 60, true}, Case{0, kStart - 60, false}, Case{1, kStart + 60, false}}) {
    base::Json account = StoredAccount("starter");
    account["BattleLogs"]["Defense"] = base::Json::array({{{"Id", "7-1"}, {"Win", c.win}, {"Time", c.time}}});
    const TempFolder dir;  // of this test and process: test programs run side by side
    // Written before the sandbox starts on this folder. The folder is declared first and so is
    // destroyed last, after the process that uses it.
    base::WriteFileAtomic(dir / "starter.json", account.dump());

    SandboxProcess sandbox({"--control", "--accounts", dir.Path().string()});
    sandbox.Control("clock", "now=" + std::to_string(kStart * 1000));
    WireClient client(sandbox);
    ASSERT_EQ(client.LogIn("device-news"), 200);
    // Its answer isn't examined: this fetch sets the point from which the next paper counts its
    // news.
    R_GetNewsFeed first;
    ASSERT_EQ(client.Send({&first}).Status, 200);
    sandbox.Control("clock", "now=" + std::to_string((kStart + 86400) * 1000));
    ASSERT_EQ(client.LogIn("device-news"), 200);
    R_GetNewsFeed paper;
    ASSERT_EQ(client.Send({&paper}).Status, 200);
    ASSERT_EQ(paper.sFirstShow, 1);
    std::vector<int32_t> kinds;
    for (const NewsFeedDataNet& item : paper.sFeeds.value_or(std::vector<NewsFeedDataNet>{}))
      kinds.push_back(item.Id);
    // The order matters too: the lost defence, 24, stands between the population and the monster.
    EXPECT_EQ(kinds, c.news ? (std::vector<int32_t>{2, 24, 20}) : (std::vector<int32_t>{2, 20}))
        << "win " << c.win << " at " << c.time;
  }
}

}  // namespace
}  // namespace sandbox_test
