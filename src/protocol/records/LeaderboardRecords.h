/*
 * Holds plain records for the rows of three rankings and for the awards of a rank. Each record's
 * Fields hands its members, as lvalues paired with their key names, to a visitor of any type, so a
 * single listing can serve both reading and writing. The records keep no order and check no
 * ranges.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// One row of the player ranking. Rise is the change of rank since the last period.
struct LeaderboardTopPlayer {
  int32_t Rank = 0;
  int32_t Rise = 0;
  int32_t Uid = 0;
  Text Avatar;
  Text NickName;
  int32_t Level = 0;
  int32_t AId = 0;
  Text AName;
  int32_t ASymbol = 0;
  int32_t Rep = 0;

  // A new member needs a line here too: equality picks it up by itself, but a visitor sees just
  // what is listed.
  void Fields(auto& field) {
    field("Rank", Rank);
    field("Rise", Rise);
    field("Uid", Uid);
    field("Avatar", Avatar);
    field("NickName", NickName);
    field("Level", Level);
    field("AId", AId);
    field("AName", AName);
    field("ASymbol", ASymbol);
    field("Rep", Rep);
  }
  // Compares Rank and Rise as well, so the same Uid at ranks 3 and 4 gives unequal rows.
  bool operator==(const LeaderboardTopPlayer&) const = default;
};

// One row of the alliance ranking.
struct LeaderboardTopAlliance {
  int32_t Rank = 0;
  int32_t Rise = 0;
  int32_t AId = 0;
  Text AName;
  int32_t ASymbol = 0;
  int32_t ALevel = 0;
  int32_t Members = 0;
  int32_t TotalMembers = 0;
  int32_t ARep = 0;

  void Fields(auto& field) {
    field("Rank", Rank);
    field("Rise", Rise);
    field("AId", AId);
    field("AName", AName);
    field("ASymbol", ASymbol);
    field("ALevel", ALevel);
    field("Members", Members);
    field("TotalMembers", TotalMembers);
    field("ARep", ARep);
  }
  bool operator==(const LeaderboardTopAlliance&) const = default;
};

// One row of the friends ranking.
struct LeaderboardTopFriend {
  // Unlike the other two rankings, this row carries no Rise.
  int32_t Rank = 0;
  int32_t Uid = 0;
  Text Avatar;
  Text NickName;
  int32_t Level = 0;
  int32_t AId = 0;
  Text AName;
  int32_t Permission = 0;
  int32_t Rep = 0;

  void Fields(auto& field) {
    field("Rank", Rank);
    field("Uid", Uid);
    field("Avatar", Avatar);
    field("NickName", NickName);
    field("Level", Level);
    field("AId", AId);
    field("AName", AName);
    field("Permission", Permission);
    field("Rep", Rep);
  }
  bool operator==(const LeaderboardTopFriend&) const = default;
};

// The reward of one rank of a ranking.
struct LeaderboardAwardsData {
  int32_t Rank = 0;
  // An absent list and an empty one are different values and compare unequal.
  std::optional<std::vector<GeneralCardData>> Awards;

  void Fields(auto& field) {
    field("Rank", Rank);
    field("Awards", Awards);
  }
  bool operator==(const LeaderboardAwardsData&) const = default;
};

}  // namespace TorvProtocol
