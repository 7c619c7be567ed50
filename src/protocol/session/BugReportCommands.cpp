#include "protocol/session/BugReportCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_ReportBug);

}  // namespace TorvProtocol
