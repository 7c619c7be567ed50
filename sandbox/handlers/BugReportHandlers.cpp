#include <string>

#include "protocol/session/BugReportCommands.h"
#include "sandbox/Handlers.h"

namespace sandbox {

namespace {

// Kept with the account that sent it (0 before login) and printed for whoever runs the sandbox.
void AnswerReportBug(HandlerContext& context, TorvProtocol::R_ReportBug& command) {
  std::string text = command.cBug.value_or("");
  int32_t uid = context.SessionState == eSessionState::Live ? context.Uid : 0;
  context.Db.AddBugReport(uid, context.Time.NowSeconds(), text);
  context.LogOnCommit("bug report from account " + std::to_string(uid) + ":\n" + text);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_ReportBug, AnswerReportBug, {.BeforeLogin = true});

}  // namespace sandbox
