#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/transport/NetworkEngine.h"
#include "protocol/social/FriendCommands.h"
#include "social/friends/FriendsManager.h"
#include "support/QueuedRequests.h"

namespace {

using TorvProtocol::R_AcceptRequest;
using TorvProtocol::R_GetFriendsList;
using TorvProtocol::R_RefuseRequest;
using TorvProtocol::R_SearchPlayer;

class FriendsManagerTest : public ::testing::Test {
 protected:
  FriendsManagerTest() {
    NetworkEngine::instance().ResetForTests();
    Manager().ResetForTests();
  }
  ~FriendsManagerTest() override {
    Manager().ResetForTests();
    NetworkEngine::instance().ResetForTests();
  }
  static FriendsManager& Manager() { return FriendsManager::instance(); }

  // A friends reply of (uid, level) records, answered through the queued command's own reply path.
  void AnswerFriends(const std::vector<std::pair<int32_t, int32_t>>& friends) {
    Manager().Request_GetFriendsList();
    auto* command = testsupport::LastQueued<R_GetFriendsList>();
    ASSERT_NE(command, nullptr);
    auto& records = command->sFriends.emplace();
    for (auto [uid, level] : friends)
      records.push_back({uid, "avatar_" + std::to_string(uid), "player" + std::to_string(uid), level});
    command->m_pFunc(*command);
  }

  std::vector<int32_t> HeldUids() {
    std::vector<int32_t> uids;
    for (const FriendData& entry : Manager().FriendsInfo().mFriends)
      uids.push_back(entry.mUId);
    return uids;
  }
};

struct Counter {
  void Count() { ++count; }
  int count = 0;
};

// The held list changes only when the players or their fields do; every reply with a list succeeds.
TEST_F(FriendsManagerTest, AFriendsReplyIsAdoptedOnlyWhenItDiffers) {
  Counter changed, succeeded;
  Manager().OnFriendsListChanged.Add(&changed, &Counter::Count);
  Manager().OnGetFriendsListSuccess.Add(&succeeded, &Counter::Count);

  const struct {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> reply;
    bool changes;
    std::vector<int32_t> held;
  } steps[] = {
      {"two friends", {{1, 5}, {2, 7}}, true, {1, 2}},
      {"the same in another order", {{2, 7}, {1, 5}}, false, {1, 2}},
      {"one level changed", {{2, 8}, {1, 5}}, true, {2, 1}},
      {"another player of the same count", {{3, 8}, {1, 5}}, true, {3, 1}},
      {"empty", {}, true, {}},
      {"empty again", {}, false, {}},
  };
  int expectedChanges = 0;
  int expectedSuccesses = 0;
  for (const auto& step : steps) {
    AnswerFriends(step.reply);
    expectedChanges += step.changes ? 1 : 0;
    ++expectedSuccesses;
    EXPECT_EQ(changed.count, expectedChanges) << step.what;
    EXPECT_EQ(succeeded.count, expectedSuccesses) << step.what;
    EXPECT_EQ(HeldUids(), step.held) << step.what;
  }
  const FriendData& entry = (AnswerFriends({{9, 4}}), Manager().FriendsInfo().mFriends.at(0));
  EXPECT_EQ(entry.mAvatar, "avatar_9") << "the sprite name as it came";
  EXPECT_EQ(entry.mAllianceName, "Alliance Name");
  EXPECT_EQ(entry.mAllianceTitle, "member");

  // A reply without its list fails and keeps what is held.
  std::string failure;
  Manager().OnGetFriendsListFail.Add(&failure, [&](const std::string& message) { failure = message; });
  Manager().Request_GetFriendsList();
  auto* broken = testsupport::LastQueued<R_GetFriendsList>();
  broken->m_pFunc(*broken);
  EXPECT_EQ(failure, "Failed to retreive friends list!");
  EXPECT_EQ(HeldUids(), std::vector<int32_t>{9});
}

// Two answers in flight: each reply names its own request, so the first one's success does not end the
// other's wait, and the other's failure is heard by its own listener.
TEST_F(FriendsManagerTest, AcceptAndRefuseAnswersNameTheirRequest) {
  Manager().Request_AcceptFriendRequest(11);
  auto* first = testsupport::LastQueued<R_AcceptRequest>();
  Manager().Request_AcceptFriendRequest(12);
  auto* second = testsupport::LastQueued<R_AcceptRequest>();
  Manager().Request_RefuseFriendRequest(13);
  auto* refuse = testsupport::LastQueued<R_RefuseRequest>();
  ASSERT_TRUE(first && second && refuse && first != second);
  EXPECT_EQ(first->cFuid, 11);
  EXPECT_EQ(second->cFuid, 12);

  std::vector<std::string> heard;
  Manager().OnAcceptFriendRequestSuccess.Add(
      &heard, [&](int32_t fuid) { heard.push_back("accepted " + std::to_string(fuid)); });
  Manager().OnAcceptFriendRequestFail.Add(&heard, [&](int32_t fuid, const std::string& message) {
    heard.push_back(std::to_string(fuid) + ": " + message);
  });
  Manager().OnRefuseFriendRequestFail.Add(&heard, [&](int32_t fuid, const std::string& message) {
    heard.push_back(std::to_string(fuid) + ": " + message);
  });
  first->sStatus = 1;
  first->m_pFunc(*first);
  second->sStatus = 2;
  second->m_pFunc(*second);
  refuse->sStatus = 2;
  refuse->m_pFunc(*refuse);
  EXPECT_EQ(heard, (std::vector<std::string>{"accepted 11", "12: Failed to accept request.",
                                             "13: Failed to refuse request."}));
}

// A search delivers one player under the name as typed, or nobody; a record of uid 0 is nobody.
TEST_F(FriendsManagerTest, ASearchDeliversTheNameAsTyped) {
  std::vector<std::vector<FriendData>> delivered;
  Manager().OnSearchFriendSuccess.Add(
      &delivered, [&](const std::vector<FriendData>& found) { delivered.push_back(found); });
  const struct {
    std::string typed;
    std::optional<TorvProtocol::SearchPlayerData> record;
  } replies[] = {
      {" Mayor ", TorvProtocol::SearchPlayerData{42, "avatar_3", 9}},
      {"", std::nullopt},
      {"ghost", TorvProtocol::SearchPlayerData{0, "avatar_1", 1}},
  };
  for (const auto& reply : replies) {
    Manager().Request_SearchPlayer(reply.typed);
    auto* command = testsupport::LastQueued<R_SearchPlayer>();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->cNickName.value_or("?"), reply.typed);
    command->sResults = reply.record;
    command->m_pFunc(*command);
  }
  ASSERT_EQ(delivered.size(), 3u);
  ASSERT_EQ(delivered[0].size(), 1u);
  EXPECT_EQ(delivered[0][0].mUId, 42);
  EXPECT_EQ(delivered[0][0].mName, " Mayor ");
  EXPECT_EQ(delivered[0][0].mAvatar, "avatar_3");
  EXPECT_EQ(delivered[0][0].mLevel, 9);
  EXPECT_TRUE(delivered[1].empty());
  EXPECT_TRUE(delivered[2].empty());
}

}  // namespace
