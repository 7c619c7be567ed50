#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/PlayerRecords.h"

namespace TorvProtocol {

// The network engine's keep-alive. IsFirst is 3 for the one beat of each online minute, else 2.
struct R_HeartBeat : Command<R_HeartBeat, 430001> {
  using Command::Command;
  Text cSessionId;
  int32_t cIsFirst = 0;
  int32_t cOsType = 0;
  int32_t sStatus = 0;
  std::optional<std::vector<NoticeData>> sNotices;

  void Request(auto& field) {
    field("SessionId", cSessionId);
    field("IsFirst", cIsFirst);
    field("OsType", cOsType);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Notices", sNotices);
  }
};

}  // namespace TorvProtocol
