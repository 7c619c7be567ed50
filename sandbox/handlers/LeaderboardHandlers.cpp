#include <algorithm>
#include <string>
#include <vector>

#include "protocol/social/LeaderboardCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Rows of a ranking page; pages count from 1.
constexpr int32_t kPageRows = 50;
constexpr int64_t kWeekSeconds = 7 * kDaySeconds;

// The ranking period ends every Monday at 00:00 UTC: the seconds from now to the next such moment (a whole
// week at the moment itself). 1970-01-01 was a Thursday, three days after a Monday.
int32_t SecondsToPeriodEnd(int64_t nowSeconds) {
  int64_t sinceMonday = (nowSeconds + 3 * kDaySeconds) % kWeekSeconds;
  if (sinceMonday < 0) sinceMonday += kWeekSeconds;
  return int32_t(kWeekSeconds - sinceMonday);
}

struct Ranked {
  int32_t Uid = 0;
  int32_t Reputation = 0;
};

// Every account by reputation, the higher first, then by uid. The session's own account is read as it
// stands in this batch.
std::vector<Ranked> RankedAccounts(HandlerContext& context) {
  std::vector<Ranked> ranked;
  for (int32_t uid : context.Db.AccountUids()) {
    if (uid == context.Uid) {
      ranked.push_back({uid, IntOf(Section(context.Player(), "Profile"), "Reputation")});
    } else if (std::optional<Account> account = context.Db.LoadAccount(uid)) {
      ranked.push_back({uid, IntOf(Section(*account, "Profile"), "Reputation")});
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.Reputation != b.Reputation ? a.Reputation > b.Reputation : a.Uid < b.Uid;
  });
  return ranked;
}

LeaderboardTopPlayer TopPlayerRow(Store& store, const Account& account, int32_t rank) {
  const Json& profile = Section(account, "Profile");
  LeaderboardTopPlayer row;
  row.Rank = rank;
  row.Rise = 0;  // no earlier period is kept to compare with
  row.Uid = account.Uid;
  row.Avatar = std::to_string(IntOf(profile, "AvatarId"));
  row.NickName = account.NickName;
  row.Level = PlayerLevelOf(account);
  if (std::optional<StoredMember> member = store.MembershipOf(account.Uid)) {
    if (std::optional<StoredAlliance> alliance = store.LoadAlliance(member->AllianceId)) {
      row.AId = alliance->Id;
      row.AName = alliance->Name;
      row.ASymbol = alliance->Symbol;
    }
  }
  row.Rep = IntOf(profile, "Reputation");
  return row;
}

// One page of the player ranking; a page before the first or past the last has no rows.
void AnswerGetPlayerPage(HandlerContext& context, R_GetLeaderboardPlayer& command) {
  command.sRewardTime = SecondsToPeriodEnd(context.Time.NowSeconds());
  std::vector<LeaderboardTopPlayer>& rows = command.sTopPlayers.emplace();
  if (command.cPage < 1) return;
  const std::vector<Ranked> ranked = RankedAccounts(context);
  const int64_t first = int64_t(command.cPage - 1) * kPageRows;
  for (int64_t i = first; i < int64_t(ranked.size()) && i < first + kPageRows; ++i) {
    const int32_t uid = ranked[size_t(i)].Uid;
    if (uid == context.Uid) {
      rows.push_back(TopPlayerRow(context.Db, context.Player(), int32_t(i + 1)));
    } else if (std::optional<Account> account = context.Db.LoadAccount(uid)) {
      rows.push_back(TopPlayerRow(context.Db, *account, int32_t(i + 1)));
    }
  }
}

// Every stored alliance by its members' reputation together, the higher first, then by id; 50 a page.
void AnswerGetAlliancePage(HandlerContext& context, R_GetLeaderboardAlliance& command) {
  command.sRewardTime = SecondsToPeriodEnd(context.Time.NowSeconds());
  std::vector<LeaderboardTopAlliance>& rows = command.sTopAlliance.emplace();
  if (command.cPage < 1) return;
  std::vector<LeaderboardTopAlliance> ranked;
  for (const StoredAlliance& alliance : context.Db.Alliances()) {
    const std::vector<StoredMember> members = context.Db.MembersOf(alliance.Id);
    int64_t reputation = 0;
    for (const StoredMember& member : members) {
      if (member.Uid == context.Uid) {
        reputation += IntOf(Section(context.Player(), "Profile"), "Reputation");
      } else if (std::optional<Account> account = context.Db.LoadAccount(member.Uid)) {
        reputation += IntOf(Section(*account, "Profile"), "Reputation");
      }
    }
    LeaderboardTopAlliance row;
    row.AId = alliance.Id;
    row.AName = alliance.Name;
    row.ASymbol = alliance.Symbol;
    row.ALevel = 1;
    row.Members = int32_t(members.size());
    row.TotalMembers = 20;
    row.ARep = int32_t(std::min<int64_t>(reputation, INT32_MAX));
    ranked.push_back(std::move(row));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.ARep != b.ARep ? a.ARep > b.ARep : a.AId < b.AId;
  });
  const int64_t first = int64_t(command.cPage - 1) * kPageRows;
  for (int64_t i = first; i < int64_t(ranked.size()) && i < first + kPageRows; ++i) {
    LeaderboardTopAlliance& row = ranked[size_t(i)];
    row.Rank = int32_t(i + 1);
    rows.push_back(std::move(row));
  }
}

// The player among his stored friends, ordered as the player ranking; one page holds them all.
void AnswerGetFriendPage(HandlerContext& context, R_GetLeaderboardFriend& command) {
  command.sRewardTime = SecondsToPeriodEnd(context.Time.NowSeconds());
  std::vector<LeaderboardTopFriend>& rows = command.sTopFriends.emplace();
  if (command.cPage != 1) return;
  std::vector<Account> accounts{context.Player()};
  for (int32_t uid : context.Db.FriendsOf(context.Uid)) {
    if (std::optional<Account> account = context.Db.LoadAccount(uid)) accounts.push_back(std::move(*account));
  }
  auto reputation = [](const Account& account) { return IntOf(Section(account, "Profile"), "Reputation"); };
  std::stable_sort(accounts.begin(), accounts.end(), [&](const Account& a, const Account& b) {
    return reputation(a) != reputation(b) ? reputation(a) > reputation(b) : a.Uid < b.Uid;
  });
  for (const Account& account : accounts) {
    LeaderboardTopFriend row;
    row.Rank = int32_t(rows.size()) + 1;
    row.Uid = account.Uid;
    row.Avatar = std::to_string(IntOf(Section(account, "Profile"), "AvatarId"));
    row.NickName = account.NickName;
    row.Level = PlayerLevelOf(account);
    if (std::optional<StoredMember> member = context.Db.MembershipOf(account.Uid))
      row.AId = member->AllianceId;
    row.Rep = reputation(account);
    rows.push_back(std::move(row));
  }
}

// The prizes of the player ranking's first 120 places, by bands: the podium apart, then the top ten, fifty,
// hundred and the rest.
struct PrizeBand {
  int32_t LastPlace;
  int32_t Diamonds;
  int32_t Gold;
  int32_t Medals;
};
constexpr PrizeBand kPrizeBands[] = {
    {1, 100, 50000, 50}, {2, 80, 40000, 40}, {3, 60, 30000, 30}, {10, 40, 20000, 20},
    {50, 20, 10000, 10}, {100, 10, 5000, 0}, {120, 5, 2000, 0},
};

// The alliance ranking pays its places as the player ranking does.
void AnswerGetAwardsConfig(HandlerContext&, R_GetLeaderboardAwardsConfig& command) {
  std::vector<LeaderboardAwardsData>& places = command.sTopUserAwards.emplace();
  int32_t place = 1;
  for (const PrizeBand& band : kPrizeBands) {
    for (; place <= band.LastPlace; ++place) {
      LeaderboardAwardsData& prize = places.emplace_back();
      prize.Rank = place;
      std::vector<GeneralCardData>& awards = prize.Awards.emplace();
      awards.push_back({kDiamond, band.Diamonds});
      awards.push_back({kGold, band.Gold});
      if (band.Medals > 0) awards.push_back({kMedal, band.Medals});
    }
  }
  command.sTopAllianceAwards = places;
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetLeaderboardPlayer, AnswerGetPlayerPage, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_GetLeaderboardAlliance, AnswerGetAlliancePage, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_GetLeaderboardFriend, AnswerGetFriendPage, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_GetLeaderboardAwardsConfig, AnswerGetAwardsConfig, {.Repeatable = true});

}  // namespace sandbox
