#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Players.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/social/FriendCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// Three players of one sandbox: a (large town), b and c (starters).
class Friends : public SandboxPlayers {
 protected:
  void SetUp() override { LogIn(3, {{'a', "large"}}); }

  template <class C>
  int32_t StatusOf(WireClient& sender, int32_t fuid) {
    return Ask<C>(sender, [&](C& command) { command.cFuid = fuid; })->sStatus;
  }
  std::vector<FriendData> FriendsOf(WireClient& client) {
    auto reply = Ask<R_GetFriendsList>(client, [](auto&) {});
    EXPECT_TRUE(reply->sFriends) << "an empty list is still a list";
    return reply->sFriends.value_or(std::vector<FriendData>{});
  }
  std::vector<RequestData> RequestsOf(WireClient& client) {
    auto reply = Ask<R_GetRequestList>(client, [](auto&) {});
    EXPECT_TRUE(reply->sRequests);
    return reply->sRequests.value_or(std::vector<RequestData>{});
  }
  int32_t LevelOf(WireClient& client) {
    return Ask<R_GetUserInfoInDetail>(client,
                                      [&](R_GetUserInfoInDetail& command) { command.cUid = client.Uid; })
        ->sLevel;
  }
  static std::string NameOf(const WireClient& client) { return "Guest_" + std::to_string(client.Uid); }
};

// A request waits for its receiver with the sender's name and picture; accepting befriends both, and the
// records name the avatar's picture and the level.
TEST_F(Friends, AnAcceptedRequestBefriendsBoth) {
  Ask<R_SetUserAvatar>(b, [](R_SetUserAvatar& command) { command.cAvatar = 7; });
  EXPECT_TRUE(FriendsOf(a).empty());
  EXPECT_EQ(StatusOf<R_RequestFriend>(b, a.Uid), 1);
  const std::vector<RequestData> waiting = RequestsOf(a);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].Fuid, b.Uid);
  EXPECT_EQ(waiting[0].NickName, NameOf(b));
  EXPECT_EQ(waiting[0].Avatar, "avatar_7");
  EXPECT_GT(waiting[0].Time, 0);
  EXPECT_TRUE(RequestsOf(b).empty()) << "the sender is not asked";

  auto accepted = Ask<R_AcceptRequest>(a, [&](R_AcceptRequest& command) { command.cFuid = b.Uid; });
  EXPECT_EQ(accepted->sStatus, 1);
  ASSERT_TRUE(accepted->sInfo);
  EXPECT_EQ(accepted->sInfo->Uid, b.Uid);
  EXPECT_TRUE(RequestsOf(a).empty());

  const std::vector<FriendData> ofA = FriendsOf(a);
  const std::vector<FriendData> ofB = FriendsOf(b);
  ASSERT_EQ(ofA.size(), 1u);
  ASSERT_EQ(ofB.size(), 1u);
  EXPECT_EQ(ofA[0], (FriendData{b.Uid, "avatar_7", NameOf(b), LevelOf(b)}));
  EXPECT_EQ(ofB[0], (FriendData{a.Uid, "avatar_0", NameOf(a), 12}));
}

// Every refusal answers 2 and changes nothing: a request to oneself, to nobody, to a friend or to a player
// already asked; an accept or refuse of a request that does not wait for the sender.
TEST_F(Friends, RefusalsChangeNothing) {
  ASSERT_EQ(StatusOf<R_RequestFriend>(b, a.Uid), 1);
  ASSERT_EQ(StatusOf<R_RequestFriend>(c, a.Uid), 1);
  ASSERT_EQ(StatusOf<R_AcceptRequest>(a, c.Uid), 1);

  const struct {
    const char* what;
    std::function<int32_t()> send;
  } refused[] = {
      {"request to oneself", [&] { return StatusOf<R_RequestFriend>(b, b.Uid); }},
      {"request to nobody", [&] { return StatusOf<R_RequestFriend>(b, 9999); }},
      {"request again", [&] { return StatusOf<R_RequestFriend>(b, a.Uid); }},
      {"request to a friend", [&] { return StatusOf<R_RequestFriend>(c, a.Uid); }},
      {"request to a friend, other way", [&] { return StatusOf<R_RequestFriend>(a, c.Uid); }},
      {"sender accepts his own request", [&] { return StatusOf<R_AcceptRequest>(b, a.Uid); }},
      {"sender refuses his own request", [&] { return StatusOf<R_RefuseRequest>(b, a.Uid); }},
      {"accept of one never sent", [&] { return StatusOf<R_AcceptRequest>(c, b.Uid); }},
      {"accept again", [&] { return StatusOf<R_AcceptRequest>(a, c.Uid); }},
      {"refuse of one accepted", [&] { return StatusOf<R_RefuseRequest>(a, c.Uid); }},
  };
  for (const auto& attempt : refused)
    EXPECT_EQ(attempt.send(), 2) << attempt.what;

  const std::vector<RequestData> waiting = RequestsOf(a);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].Fuid, b.Uid);
  EXPECT_TRUE(FriendsOf(b).empty());
  EXPECT_EQ(FriendsOf(a).size(), 1u);
  EXPECT_TRUE(RequestsOf(b).empty());
  EXPECT_TRUE(RequestsOf(c).empty());
}

// A refused request leaves, befriends nobody and may be sent again.
TEST_F(Friends, ARefusedRequestLeaves) {
  ASSERT_EQ(StatusOf<R_RequestFriend>(b, a.Uid), 1);
  EXPECT_EQ(StatusOf<R_RefuseRequest>(a, b.Uid), 1);
  EXPECT_TRUE(RequestsOf(a).empty());
  EXPECT_TRUE(FriendsOf(a).empty());
  EXPECT_TRUE(FriendsOf(b).empty());
  EXPECT_EQ(StatusOf<R_RefuseRequest>(a, b.Uid), 2);
  EXPECT_EQ(StatusOf<R_RequestFriend>(b, a.Uid), 1);
}

// A search finds one player of exactly the name; a name that only resembles one, holds SQL, or is empty
// finds nobody, and the reply then carries no record.
TEST_F(Friends, ASearchMatchesOneNameExactly) {
  auto search = [&](const std::string& name) {
    return Ask<R_SearchPlayer>(b, [&](R_SearchPlayer& command) { command.cNickName = name; })->sResults;
  };
  const std::optional<SearchPlayerData> found = search(NameOf(a));
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (SearchPlayerData{a.Uid, "avatar_0", 12}));
  for (const std::string& nobody :
       {std::string("nobody"), std::string(""), NameOf(a) + " ", NameOf(a).substr(1), std::string("Guest_%"),
        std::string("x' OR '1'='1"), std::string("guest_") + std::to_string(a.Uid)})
    EXPECT_FALSE(search(nobody)) << nobody;
}

}  // namespace
}  // namespace sandbox_test
