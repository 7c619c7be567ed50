#include <gtest/gtest.h>

#include <memory>

#include "Players.h"
#include "protocol/battle/PvpCommands.h"
#include "protocol/city/CityCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// Two players of one sandbox: the large town's and a starter's.
class Profiles : public SandboxPlayers {
 protected:
  void SetUp() override { LogIn(2, {{'a', "large"}}); }

  std::unique_ptr<R_GetUserInfoInDetail> Details(WireClient& asker, int32_t uid) {
    return Ask<R_GetUserInfoInDetail>(asker, [&](R_GetUserInfoInDetail& c) { c.cUid = uid; });
  }
};

// A description is the sender's own, of at most 100 characters (not bytes), and any player reads it.
TEST_F(Profiles, OnlyTheSenderSetsADescriptionOfAtMostAHundredCharacters) {
  auto describe = [&](WireClient& sender, int32_t uid, const std::string& text) {
    return Ask<R_SetUserDescription>(sender,
                                     [&](R_SetUserDescription& c) {
                                       c.cUid = uid;
                                       c.cDescription = text;
                                     })
        ->sStatus;
  };
  const std::string hundred = std::string(98, 'x') + "éü";
  EXPECT_EQ(describe(a, a.Uid, hundred), 1);
  EXPECT_EQ(Details(b, a.Uid)->sDescription, hundred);

  const struct {
    WireClient* sender;
    int32_t uid;
    std::string text;
  } refused[] = {
      {&b, a.Uid, "b writes on a's profile"},
      {&a, 0, "no one's"},
      {&a, a.Uid, std::string(101, 'y')},
  };
  for (const auto& c : refused)
    EXPECT_EQ(describe(*c.sender, c.uid, c.text), 2) << c.text;
  EXPECT_EQ(Details(a, a.Uid)->sDescription, hundred) << "a refusal keeps the words";
  EXPECT_EQ(describe(a, a.Uid, ""), 1);
  EXPECT_EQ(Details(a, a.Uid)->sDescription.value_or(""), "");
}

// An avatar is one of avatar_0 to avatar_11; another number is refused and keeps the last one.
TEST_F(Profiles, AnAvatarIsOneOfTheTwelvePictures) {
  auto choose = [&](int32_t avatar) {
    return Ask<R_SetUserAvatar>(b, [&](R_SetUserAvatar& c) { c.cAvatar = avatar; })->sStatus;
  };
  EXPECT_EQ(choose(11), 1);
  EXPECT_EQ(Details(a, b.Uid)->sAvatar, 11);
  for (int32_t refused : {12, -1, 1000})
    EXPECT_EQ(choose(refused), 2) << refused;
  EXPECT_EQ(choose(0), 1);
  EXPECT_EQ(Details(b, b.Uid)->sAvatar, 0);
}

// A visit answers the host's stored city: its owner, open regions, defenders and buildings.
TEST_F(Profiles, AVisitShowsTheHostsStoredCity) {
  Ask<R_SetUserAvatar>(a, [](R_SetUserAvatar& c) { c.cAvatar = 5; });
  const Json stored = sandbox.AccountState(a.Uid);
  auto visit = Ask<R_GetVisitData>(b, [&](R_GetVisitData& c) { c.cOUid = a.Uid; });
  ASSERT_TRUE(visit->sUserInfo);
  EXPECT_EQ(visit->sUserInfo->UId, a.Uid);
  EXPECT_EQ(visit->sUserInfo->NickName, "Guest_" + std::to_string(a.Uid));
  EXPECT_EQ(visit->sUserInfo->CHName, "Guest_" + std::to_string(a.Uid) + "'s Town");
  EXPECT_EQ(visit->sUserInfo->Avatar, "avatar_5");
  EXPECT_EQ(visit->sUserInfo->Reputation, 900);
  EXPECT_EQ(visit->sUserInfo->Level, 12);
  EXPECT_EQ(visit->sUserInfo->Population, Details(b, a.Uid)->sPopulation);
  ASSERT_TRUE(visit->sRegions && visit->sBuildings);
  EXPECT_EQ(visit->sRegions->size(), 25u);
  ASSERT_EQ(visit->sBuildings->size(), stored["Buildings"].size());
  EXPECT_EQ(visit->sBuildings->front(), stored["Buildings"][0].get<std::string>());
  // The large town's defence team as (id, level, stars) triples.
  EXPECT_EQ(visit->sMonsterDefense, (std::vector<int32_t>{14, 30, 3, 15, 30, 3, 16, 30, 3}));

  auto nobody = Ask<R_GetVisitData>(b, [](R_GetVisitData& c) { c.cOUid = 9999; });
  EXPECT_FALSE(nobody->sUserInfo);
  EXPECT_FALSE(nobody->sBuildings && !nobody->sBuildings->empty());
}

// The medals won by defending are collected once: the claim adds them to the totals it answers, and a
// second claim, with none left waiting, is refused and changes nothing.
TEST_F(Profiles, DefenceMedalsAreCollectedOnce) {
  auto waiting = Ask<R_GetDefWinMedals>(a, [](R_GetDefWinMedals&) {});
  ASSERT_EQ(waiting->sMedals, 5);
  const int32_t before = sandbox.AccountState(a.Uid)["Resources"]["Medals"].get<int32_t>();
  auto first = Ask<R_CollectDefWinMedals>(a, [](R_CollectDefWinMedals&) {});
  EXPECT_EQ(first->ResultFlag, 0);
  ASSERT_TRUE(first->sRes);
  EXPECT_EQ(first->sRes->Medals, before + 5);
  EXPECT_EQ(Ask<R_GetDefWinMedals>(a, [](R_GetDefWinMedals&) {})->sMedals, 0);

  auto second = Ask<R_CollectDefWinMedals>(a, [](R_CollectDefWinMedals&) {});
  EXPECT_NE(second->ResultFlag, 0);
  EXPECT_EQ(sandbox.AccountState(a.Uid)["Resources"]["Medals"].get<int32_t>(), before + 5);
}

}  // namespace
}  // namespace sandbox_test
