#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/battle/BattleRewardReply.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/PvpRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The PvE campaign module. Level ids are texts of three numbers joined by "_" ("1_1_1"); the commands
// carry them as they are and never take them apart.

// The player's campaign progress, at start-up and after every campaign result. "PassHard" is read like
// "Pass" and used by nothing.
struct R_GetPvePassInfo : Command<R_GetPvePassInfo, 170001, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text sLId;
  int32_t sStoryId = 0;
  std::optional<std::vector<PassLevelInfo>> sPass;
  std::optional<std::vector<PassLevelInfo>> sPassHard;

  void Reply(auto& field) {
    field("LId", sLId);
    field("StoryId", sStoryId);
    field("Pass", sPass);
    field("PassHard", sPassHard);
  }
};

// Reports a finished campaign battle. "Report" is the recorder's replay text as it is, without the prefix
// that PvP reports carry; "ReportParse" is the local replay check's result, always empty. The reply is the
// battle reward with "AddKeys".
struct R_PveResult : Command<R_PveResult, 170002, eNesting::Strict>, BattleRewardReply {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cLId;
  Text cReport;
  Text cReportParse;
  int32_t sAddKeys = 0;

  void Request(auto& field) {
    field("LId", cLId);
    field("Report", cReport);
    field("ReportParse", cReportParse);
  }
  void Reply(auto& field) {
    StatusField(field);
    RewardFields(field);
    field("AddKeys", sAddKeys);
    StaminaFields(field);
  }
};

// Marks a story as read; the reply is not looked at.
struct R_PveReadStory : Command<R_PveReadStory, 170003, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cID = 0;

  void Request(auto& field) { field("ID", cID); }
};

// Announces that a level's battle world is loaded; the reply is not looked at.
struct R_PveStartBattle : Command<R_PveStartBattle, 170004, eNesting::Strict> {
  using Command::Command;
  Text cLId;

  void Request(auto& field) { field("LId", cLId); }
};

}  // namespace TorvProtocol
