#pragma once

#include <cstdint>

#include "protocol/base/Command.h"

namespace TorvProtocol {

// Whether an announcement is waiting; a missing "Status" reads as none.
struct R_CheckHasAnnouncement : Command<R_CheckHasAnnouncement, 560001> {
  using Command::Command;
  int32_t sStatus = 0;

  void Reply(auto& field) { field("Status", sStatus); }
};

}  // namespace TorvProtocol
