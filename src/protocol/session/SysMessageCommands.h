#pragma once

#include "protocol/base/Command.h"

namespace TorvProtocol {

// The system message announced by a heartbeat notice.
struct R_GetSysMessage : Command<R_GetSysMessage, 450001> {
  using Command::Command;
  Text sBody;

  void Reply(auto& field) { field("Body", sBody); }
};

}  // namespace TorvProtocol
