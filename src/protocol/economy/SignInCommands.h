#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The sign-in award module: the month calendar with its accumulative awards, and the seven-day sign-in of
// a new player (its keys say "Carnival"). Day lists hold one state per day as decimal text, day 1 first:
// "1" claimed, "0" claimable, anything else not claimable.

// The month calendar. "TotalAwards" entries read "<signed days>_<state>", such as "7_1".
struct R_SignawardGetDays : Command<R_SignawardGetDays, 240001, eNesting::Strict> {
  using Command::Command;
  Text sMonth;
  std::optional<std::vector<Text>> sMonthAwards;
  int32_t sTotalDay = 0;
  std::optional<std::vector<Text>> sTotalAwards;

  void Reply(auto& field) {
    field("Month", sMonth);
    field("MonthAwards", sMonthAwards);
    field("TotalDay", sTotalDay);
    field("TotalAwards", sTotalAwards);
  }
};

// Claims a calendar reward. Type 1: the day of the month "Day"; type 2: the accumulative award due at
// "Day" signed days.
struct R_SignawardGetReward : Command<R_SignawardGetReward, 240002, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cType = 0;
  int32_t cDay = 0;
  int32_t sStatus = 0;
  std::optional<ResData> sNewSource;

  void Request(auto& field) {
    field("Type", cType);
    field("Day", cDay);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("NewSource", sNewSource);
  }
};

// The rewards of the seven-day sign-in, the month calendar and the accumulative awards. "Ver" is the
// version the client already holds, 0 for none.
struct R_GetAwardConfig : Command<R_GetAwardConfig, 240003, eNesting::Strict> {
  using Command::Command;
  int32_t cVer = 0;
  std::optional<std::vector<CarnivalAwardsDataList>> sCarnivalAwards;
  std::optional<std::vector<CarnivalAwardsDataList>> sDailyAwards;
  std::optional<std::vector<CarnivalAwardsDataList>> sAccumulativeAwards;
  int32_t sServerVer = 0;

  void Request(auto& field) { field("Ver", cVer); }
  void Reply(auto& field) {
    field("CarnivalAwards", sCarnivalAwards);
    field("DailyAwards", sDailyAwards);
    field("AccumulativeAwards", sAccumulativeAwards);
    field("ServerVer", sServerVer);
  }
};

// The seven-day sign-in's day states; "Finish" other than 0 means it has ended.
struct R_GetCarnivalRecords : Command<R_GetCarnivalRecords, 240004, eNesting::Strict> {
  using Command::Command;
  int32_t sFinish = 0;
  std::optional<std::vector<Text>> sReardLogs;

  void Reply(auto& field) {
    field("Finish", sFinish);
    field("ReardLogs", sReardLogs);
  }
};

// Claims a seven-day reward; "Status" 1 claimed.
struct R_GetCarnivalReward : Command<R_GetCarnivalReward, 240005, eNesting::Strict> {
  using Command::Command;
  int32_t cDay = 0;
  int32_t sStatus = 0;
  std::optional<ResData> sNewSource;

  void Request(auto& field) { field("Day", cDay); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("NewSource", sNewSource);
  }
};

}  // namespace TorvProtocol
