#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/battle/BattleRewardReply.h"
#include "protocol/records/PvpRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The timed PvE event module.

// The open events with the levels passed in each. One class serves the start-up fetch and the later
// refreshes; only the callback differs.
struct R_GetEventPveInfo : Command<R_GetEventPveInfo, 540001, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  std::optional<std::vector<OpenEventData>> sOpenEvent;

  void Reply(auto& field) { field("OpenEvent", sOpenEvent); }
};

// Reports a finished event battle. The reply is the battle reward with the challenges left after "Status"
// and no "AddKeys"; "Status" 1 and 2 both mean accepted.
struct R_EventPveResult : Command<R_EventPveResult, 540002, eNesting::Strict>, BattleRewardReply {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cEventId = 0;
  Text cLId;
  Text cReport;
  Text cReportParse;
  int32_t sLeftTimes = 0;

  void Request(auto& field) {
    field("EventId", cEventId);
    field("LId", cLId);
    field("Report", cReport);
    field("ReportParse", cReportParse);
  }
  void Reply(auto& field) {
    StatusField(field);
    field("LeftTimes", sLeftTimes);
    RewardFields(field);
    StaminaFields(field);
  }
};

}  // namespace TorvProtocol
