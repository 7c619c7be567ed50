#pragma once

#include "protocol/base/Command.h"

namespace TorvProtocol {

// A bug report, sent at once on a connection of its own; nothing is read from the reply.
struct R_ReportBug : Command<R_ReportBug, 260001> {
  using Command::Command;
  Text cBug;

  void Request(auto& field) { field("Bug", cBug); }
};

}  // namespace TorvProtocol
