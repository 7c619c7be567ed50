/*
 * Asks a sandbox server for its rankings over wire clients and checks the order, the paging, the
 * countdown to the rewards and the prize table. A test makes its accounts by logging in phones,
 * and the uid checks count on an earlier first login getting a lower uid. Control calls that
 * choose a phone's account or set the clock therefore come before the logins they affect. Each
 * test gets a fresh fixture and with it its own sandbox, so no account or friendship carries over
 * to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Ask.h"
#include "protocol/social/FriendCommands.h"
#include "protocol/social/LeaderboardCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// 2027-03-01, a Monday, at 00:00 UTC.
constexpr int64_t kMonday = 1803859200;

class Leaderboards : public ::testing::Test {
 protected:
  std::unique_ptr<R_GetLeaderboardPlayer> Page(WireClient& asker, int32_t page) {
    return Ask<R_GetLeaderboardPlayer>(asker, [&](R_GetLeaderboardPlayer& c) {
      c.cRankType = int32_t(eRankType::Player);
      c.cPage = page;
    });
  }

  // The checks here are EXPECT because gtest's ASSERT macros cannot return from a function that
  // yields a value. A missing list is thus reported as a failure and then handed on as an empty
  // vector, so callers can compare it without a further test.
  std::vector<LeaderboardTopFriend> FriendRanking(WireClient& asker, int32_t page) {
    auto reply = Ask<R_GetLeaderboardFriend>(asker, [&](R_GetLeaderboardFriend& c) {
      c.cRankType = int32_t(eRankType::Friend);
      c.cPage = page;
    });
    EXPECT_TRUE(reply->sTopFriends) << "an empty ranking is still a list";
    EXPECT_GT(reply->sRewardTime, 0);
    return reply->sTopFriends.value_or(std::vector<LeaderboardTopFriend>{});
  }

  // Both halves are needed: the asker names the asked player's uid, then the asked player accepts
  // by naming the asker's. A failed ASSERT leaves only this helper, and the calling test goes on.
  void Befriend(WireClient& asker, WireClient& asked) {
    auto request = Ask<R_RequestFriend>(asker, [&](R_RequestFriend& c) { c.cFuid = asked.Uid; });
    ASSERT_EQ(request->sStatus, 1);
    auto accept = Ask<R_AcceptRequest>(asked, [&](R_AcceptRequest& c) { c.cFuid = asker.Uid; });
    ASSERT_EQ(accept->sStatus, 1);
  }

  SandboxProcess sandbox;
};

// Every account by reputation, the higher first, then by uid; 50 a page with their places, no rise, the
// avatar as its number.
TEST_F(Leaderboards, ThePlayerRankingOrdersEveryAccountByReputationThenUid) {
  sandbox.Control("device", "device=phone-a&account=large");
  std::vector<std::unique_ptr<WireClient>> phones;
  // 51 accounts fill one page of 50 and leave a single row for the second. The large account logs
  // in as number 26, with 25 accounts before it and 25 after, so neither rising nor falling uid
  // order could put it first by chance.
  for (int i = 0; i < 51; ++i) {
    phones.push_back(std::make_unique<WireClient>(sandbox));
    ASSERT_EQ(phones.back()->LogIn(i == 25 ? "phone-a" : "phone-" + std::to_string(i)), 200);
  }
  WireClient& large = *phones[25];

  auto first = Page(*phones[0], 1);
  ASSERT_TRUE(first->sTopPlayers);
  ASSERT_EQ(first->sTopPlayers->size(), 50u);
  const LeaderboardTopPlayer& top = first->sTopPlayers->front();
  EXPECT_EQ(top.Uid, large.Uid) << "900 reputation stands above 0, though its uid is later";
  EXPECT_EQ(top.Rep, 900);
  EXPECT_EQ(top.Rank, 1);
  EXPECT_EQ(top.Rise, 0);
  EXPECT_EQ(top.Avatar, "0");
  EXPECT_FALSE(top.NickName.value_or("").empty());
  for (size_t i = 1; i < first->sTopPlayers->size(); ++i) {
    const LeaderboardTopPlayer& row = (*first->sTopPlayers)[i];
    EXPECT_EQ(row.Rank, int32_t(i + 1));
    EXPECT_EQ(row.Rep, 0);
    // Row 0 is the large account, whose uid is higher than those of many rows below it, so uids
    // are compared only from rows 1 and 2 onwards.
    if (i >= 2) {
      EXPECT_LT((*first->sTopPlayers)[i - 1].Uid, row.Uid) << "equal reputation by uid";
    }
  }

  auto second = Page(large, 2);
  ASSERT_TRUE(second->sTopPlayers);
  ASSERT_EQ(second->sTopPlayers->size(), 1u);
  EXPECT_EQ(second->sTopPlayers->front().Rank, 51);
  // The last phone to log in has reputation 0 and the highest uid, which puts it in place 51.
  EXPECT_EQ(second->sTopPlayers->front().Uid, phones[50]->Uid);
  // Pages 0 and -1 lie before the first page and page 3 lies past the last; each must answer a
  // list that is present but empty.
  for (int32_t empty : {0, -1, 3}) {
    auto none = Page(large, empty);
    ASSERT_TRUE(none->sTopPlayers) << empty;
    EXPECT_TRUE(none->sTopPlayers->empty()) << empty;
  }
}

// The ranking period ends on Monday at 00:00 UTC; RewardTime is the seconds until then.
TEST_F(Leaderboards, TheRewardTimeCountsToMondayMidnight) {
  // At Monday midnight itself the new period has begun, so the answer is 604800 seconds and not 0.
  // At 09:00 that day 6 days and 15 hours remain, 518400 + 54000 = 572400.
  const struct {
    int64_t now;
    int32_t left;
  } cases[] = {
      {kMonday, 7 * 86400},
      {kMonday + 9 * 3600, 6 * 86400 + 15 * 3600},
      {kMonday + 7 * 86400 - 60, 60},
      {kMonday + 7 * 86400 - 1, 1},
      {kMonday + 3 * 86400 + 1, 4 * 86400 - 1},
  };
  for (const auto& c : cases) {
    // The cases are in seconds, while the clock control takes milliseconds.
    sandbox.Control("clock", "now=" + std::to_string(c.now * 1000));
    WireClient phone{sandbox};  // a session of that day
    ASSERT_EQ(phone.LogIn("phone"), 200);
    EXPECT_EQ(Page(phone, 1)->sRewardTime, c.left) << c.now;
  }
}

// The prizes of 120 places in order; the podium's are the largest.
TEST_F(Leaderboards, ThePrizesCoverAHundredAndTwentyPlaces) {
  WireClient phone{sandbox};
  ASSERT_EQ(phone.LogIn("phone"), 200);
  auto prizes = Ask<R_GetLeaderboardAwardsConfig>(phone, [](R_GetLeaderboardAwardsConfig&) {});
  ASSERT_TRUE(prizes->sTopUserAwards);
  ASSERT_EQ(prizes->sTopUserAwards->size(), 120u);
  // Places count from 1 and the list from 0, so place 1 reads index 0. The amount compared is that
  // of the place's first award.
  auto diamonds = [&](size_t place) {
    const LeaderboardAwardsData& prize = prizes->sTopUserAwards->at(place - 1);
    EXPECT_EQ(prize.Rank, int32_t(place));
    EXPECT_TRUE(prize.Awards && !prize.Awards->empty()) << place;
    return prize.Awards->front().Num;
  };
  // Neighbouring places may pay the same, so the whole table need only never rise; a strict drop
  // is asked for just after places 1 and 3.
  for (size_t place = 2; place <= 120; ++place)
    EXPECT_GE(diamonds(place - 1), diamonds(place)) << place;
  EXPECT_GT(diamonds(1), diamonds(2));
  EXPECT_GT(diamonds(3), diamonds(4));
  ASSERT_TRUE(prizes->sTopAllianceAwards);
  EXPECT_EQ(*prizes->sTopAllianceAwards, *prizes->sTopUserAwards) << "alliances' places pay as players' do";
}

// Before any alliance is founded its ranking is an empty list. The friends ranking holds the player.
TEST_F(Leaderboards, TheAllianceAndFriendRankingsAnswerTheirOwnLists) {
  WireClient phone{sandbox};
  ASSERT_EQ(phone.LogIn("phone"), 200);
  auto alliances = Ask<R_GetLeaderboardAlliance>(phone, [](R_GetLeaderboardAlliance& c) {
    c.cRankType = int32_t(eRankType::Alliance);
    c.cPage = 1;
  });
  ASSERT_TRUE(alliances->sTopAlliance);
  EXPECT_TRUE(alliances->sTopAlliance->empty());
  EXPECT_GT(alliances->sRewardTime, 0);
  auto friends = Ask<R_GetLeaderboardFriend>(phone, [](R_GetLeaderboardFriend& c) {
    c.cRankType = int32_t(eRankType::Friend);
    c.cPage = 1;
  });
  ASSERT_TRUE(friends->sTopFriends);
  ASSERT_EQ(friends->sTopFriends->size(), 1u);
  EXPECT_EQ(friends->sTopFriends->front().Uid, phone.Uid);
}

// The friends ranking holds the player and his friends, by reputation, and nobody else.
TEST_F(Leaderboards, TheFriendRankingHoldsThePlayerAndHisFriends) {
  sandbox.Control("device", "device=phone-a&account=large");
  // b logs in before a, so a's first place must come from reputation and not from uid.
  WireClient b{sandbox}, a{sandbox}, stranger{sandbox};
  ASSERT_EQ(b.LogIn("phone-b"), 200);
  ASSERT_EQ(a.LogIn("phone-a"), 200);
  ASSERT_EQ(stranger.LogIn("phone-c"), 200);
  EXPECT_EQ(Ask<R_RequestFriend>(b, [&](R_RequestFriend& c) { c.cFuid = a.Uid; })->sStatus, 1);
  EXPECT_EQ(Ask<R_AcceptRequest>(a, [&](R_AcceptRequest& c) { c.cFuid = b.Uid; })->sStatus, 1);
  // Both sides ask, since one acceptance must make the friendship hold for each of them. The
  // stranger is kept out by the size check of 2.
  for (WireClient* asker : {&b, &a}) {
    auto friends = Ask<R_GetLeaderboardFriend>(*asker, [](R_GetLeaderboardFriend& c) {
      c.cRankType = int32_t(eRankType::Friend);
      c.cPage = 1;
    });
    ASSERT_TRUE(friends->sTopFriends);
    ASSERT_EQ(friends->sTopFriends->size(), 2u);
    const LeaderboardTopFriend& top = friends->sTopFriends->front();
    const LeaderboardTopFriend& second = friends->sTopFriends->back();
    EXPECT_EQ(top.Uid, a.Uid) << "900 reputation above 0";
    EXPECT_EQ(top.Rank, 1);
    EXPECT_EQ(top.Rep, 900);
    EXPECT_EQ(second.Uid, b.Uid);
    EXPECT_EQ(second.Rank, 2);
  }
}

// Friends of equal reputation stand by uid, whatever the order of befriending; a request not yet accepted
// and a friend's own friends stay out; only page 1 has rows.
TEST_F(Leaderboards, FriendsOfEqualReputationStandByUidAndNoOneElseJoins) {
  sandbox.Control("device", "device=phone-a&account=large");
  WireClient a{sandbox}, b{sandbox}, c{sandbox}, d{sandbox}, e{sandbox};
  ASSERT_EQ(b.LogIn("phone-b"), 200);
  ASSERT_EQ(c.LogIn("phone-c"), 200);
  ASSERT_EQ(d.LogIn("phone-d"), 200);
  ASSERT_EQ(a.LogIn("phone-a"), 200);
  ASSERT_EQ(e.LogIn("phone-e"), 200);
  // b gains friends in the order e, a, d, while the players with reputation 0 must stand b, d, e;
  // a list left in order of befriending would fail.
  Befriend(e, b);
  Befriend(b, a);
  Befriend(d, b);
  Befriend(c, a);
  // Status 1 means only that the request was taken. c is also a friend of b's friend a, so its
  // absence from b's ranking covers both the pending request and the friend of a friend.
  auto waiting = Ask<R_RequestFriend>(c, [&](R_RequestFriend& r) { r.cFuid = b.Uid; });
  ASSERT_EQ(waiting->sStatus, 1);

  const auto uidsOf = [](const std::vector<LeaderboardTopFriend>& rows) {
    std::vector<int32_t> uids;
    for (const LeaderboardTopFriend& row : rows)
      uids.push_back(row.Uid);
    return uids;
  };
  const std::vector<LeaderboardTopFriend> ofB = FriendRanking(b, 1);
  EXPECT_EQ(uidsOf(ofB), (std::vector<int32_t>{a.Uid, b.Uid, d.Uid, e.Uid}))
      << "a's 900 first, then 0 by uid, whatever the order of befriending; c only asked";
  // The comparison above does not stop the test on failure, so the size is asserted before rows
  // are read by index.
  ASSERT_EQ(ofB.size(), 4u);
  for (size_t i = 0; i < ofB.size(); ++i)
    EXPECT_EQ(ofB[i].Rank, int32_t(i + 1));
  EXPECT_EQ(ofB[0].Rep, 900);
  EXPECT_EQ(ofB[0].Avatar, "0");
  EXPECT_EQ(ofB[0].NickName, "Guest_" + std::to_string(a.Uid));
  EXPECT_GT(ofB[0].Level, ofB[1].Level) << "the large account's level, not the sender's";
  EXPECT_EQ(ofB[1].Rep, 0);

  // d and e are b's friends but not a's, and a is b's friend but not d's, so none of them may show
  // up here.
  EXPECT_EQ(uidsOf(FriendRanking(a, 1)), (std::vector<int32_t>{a.Uid, b.Uid, c.Uid}));
  EXPECT_EQ(uidsOf(FriendRanking(d, 1)), (std::vector<int32_t>{b.Uid, d.Uid}));
  EXPECT_TRUE(FriendRanking(b, 2).empty());
  EXPECT_TRUE(FriendRanking(b, 0).empty());
}

}  // namespace
}  // namespace sandbox_test
