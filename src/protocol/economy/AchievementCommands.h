#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The achievement module. States: 0 locked, 1 ongoing, 2 completed (the reward can be claimed), 3
// rewarded. The replies do not repeat the id or level: the handlers read them from the request fields.

// Every achievement at its current level, and the levels already rewarded.
struct R_GetAchievements : Command<R_GetAchievements, 500001, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<AchDataNet>> sAchievements;
  std::optional<std::vector<AchDataNetSimple>> sHistory;

  void Reply(auto& field) {
    field("Achievements", sAchievements);
    field("History", sHistory);
  }
};

// Reports progress; "Success" other than 1 is an error code.
struct R_UpdateAchievement : Command<R_UpdateAchievement, 500002, eNesting::Strict> {
  using Command::Command;
  int32_t cId = 0;
  int32_t cValue = 0;
  int32_t sSuccess = 0;
  int32_t sCurrentValue = 0;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("Id", cId);
    field("Value", cValue);
  }
  void Reply(auto& field) {
    field("Success", sSuccess);
    field("CurrentValue", sCurrentValue);
    field("Status", sStatus);
  }
};

// Claims the reward of a completed level.
struct R_GetAchievementReward : Command<R_GetAchievementReward, 500003, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cId = 0;
  int32_t cLevel = 0;
  int32_t sSuccess = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Id", cId);
    field("Level", cLevel);
  }
  void Reply(auto& field) {
    field("Success", sSuccess);
    field("Res", sRes);
  }
};

}  // namespace TorvProtocol
