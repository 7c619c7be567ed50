#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The mission module. "Category" 1 normal, 2 daily (3, event missions, is never sent); a mission is named
// by its id and level within its category.

// One category's current missions and its history.
struct R_GetMissionList : Command<R_GetMissionList, 520001, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cCategory = 0;
  std::optional<std::vector<MissionsServerData>> sMissions;
  std::optional<std::vector<MissionsHistroyData>> sHistory;

  void Request(auto& field) { field("Category", cCategory); }
  void Reply(auto& field) {
    field("Missions", sMissions);
    field("History", sHistory);
  }
};

// Collects a finished mission's reward; "NewMission" lists the missions that take its place.
struct R_GetMissionReward : Command<R_GetMissionReward, 520002, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cCategory = 0;
  int32_t cId = 0;
  int32_t cLevel = 0;
  int32_t sSuccess = 0;
  std::optional<ResData> sRes;
  std::optional<std::vector<MissionsServerData>> sNewMission;

  void Request(auto& field) {
    field("Category", cCategory);
    field("Id", cId);
    field("Level", cLevel);
  }
  void Reply(auto& field) {
    field("Success", sSuccess);
    field("Res", sRes);
    field("NewMission", sNewMission);
  }
};

// Reports one game event that may advance missions: its mission type, a condition (0 where the type has
// none) and a value written as decimal text. With "Success" 1 the reply gives the new progress of the
// normal and daily missions.
struct R_MissionSetConds : Command<R_MissionSetConds, 520003, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cType = 0;
  int32_t cCond = 0;
  Text cValue;
  int32_t sSuccess = 0;
  std::optional<std::vector<MissionsServerData>> sNormal;
  std::optional<std::vector<MissionsServerData>> sDaily;

  void Request(auto& field) {
    field("Type", cType);
    field("Cond", cCond);
    field("Value", cValue);
  }
  void Reply(auto& field) {
    field("Success", sSuccess);
    field("Normal", sNormal);
    field("Daily", sDaily);
  }
};

// Marks a mission as seen.
struct R_SetMissionRead : Command<R_SetMissionRead, 520004, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cCategory = 0;
  int32_t cId = 0;
  int32_t cLevel = 0;
  int32_t sSuccess = 0;

  void Request(auto& field) {
    field("Category", cCategory);
    field("Id", cId);
    field("Level", cLevel);
  }
  void Reply(auto& field) { field("Success", sSuccess); }
};

}  // namespace TorvProtocol
