#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/LeaderboardRecords.h"

namespace TorvProtocol {

// The leaderboard module. One page of a ranking is command 310001 for all three rankings: the caller sets
// "RankType" to the class's ranking, and each class reads only its own list and "RewardTime".
enum class eRankType { Alliance = 1, Player = 2, Friend = 3 };

template <class Derived, eRankType Ranking>
struct LeaderboardPageCommand : Command<Derived, 310001> {
  using Command<Derived, 310001>::Command;
  static constexpr eRankType kRanking = Ranking;
  int32_t cRankType = 0;
  int32_t cPage = 0;  // counts from 1
  int32_t sRewardTime = 0;

  void Request(auto& field) {
    field("RankType", cRankType);
    field("Page", cPage);
  }
  static bool Selects(const Derived& request) { return request.cRankType == int32_t(Ranking); }
};

struct R_GetLeaderboardAlliance : LeaderboardPageCommand<R_GetLeaderboardAlliance, eRankType::Alliance> {
  using LeaderboardPageCommand::LeaderboardPageCommand;
  std::optional<std::vector<LeaderboardTopAlliance>> sTopAlliance;

  void Reply(auto& field) {
    field("TopAlliance", sTopAlliance);
    field("RewardTime", sRewardTime);
  }
};

struct R_GetLeaderboardPlayer : LeaderboardPageCommand<R_GetLeaderboardPlayer, eRankType::Player> {
  using LeaderboardPageCommand::LeaderboardPageCommand;
  std::optional<std::vector<LeaderboardTopPlayer>> sTopPlayers;

  void Reply(auto& field) {
    field("TopPlayers", sTopPlayers);
    field("RewardTime", sRewardTime);
  }
};

struct R_GetLeaderboardFriend : LeaderboardPageCommand<R_GetLeaderboardFriend, eRankType::Friend> {
  using LeaderboardPageCommand::LeaderboardPageCommand;
  std::optional<std::vector<LeaderboardTopFriend>> sTopFriends;

  void Reply(auto& field) {
    field("TopFriends", sTopFriends);
    field("RewardTime", sRewardTime);
  }
};

// The rewards of the alliance and player rankings, one element per rank position.
struct R_GetLeaderboardAwardsConfig : Command<R_GetLeaderboardAwardsConfig, 310003> {
  using Command::Command;
  std::optional<std::vector<LeaderboardAwardsData>> sTopAllianceAwards;
  std::optional<std::vector<LeaderboardAwardsData>> sTopUserAwards;

  void Reply(auto& field) {
    field("TopAllianceAwards", sTopAllianceAwards);
    field("TopUserAwards", sTopUserAwards);
  }
};

}  // namespace TorvProtocol
