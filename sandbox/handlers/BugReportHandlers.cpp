#include <cstdio>
#include <string>
#include <string_view>

#include "protocol/session/BugReportCommands.h"
#include "sandbox/Handlers.h"

namespace sandbox {

namespace {

// The report as a line for the terminal: anyone may send one, even before login, so its control characters
// (an escape sequence would drive the terminal) are shown as \xNN; its lines and tabs stay.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// Kept with the account that sent it (0 before login) and printed for whoever runs the sandbox.
void AnswerReportBug(HandlerContext& context, TorvProtocol::R_ReportBug& command) {
  std::string text = command.cBug.value_or("");
  int32_t uid = context.SessionState == eSessionState::Live ? context.Uid : 0;
  context.Db.AddBugReport(uid, context.Time.NowSeconds(), text);
  context.LogOnCommit("bug report from account " + std::to_string(uid) + ":\n" + Printable(text));
}

}  // namespace

TORV_SANDBOX_HANDLER(R_ReportBug, AnswerReportBug, {.BeforeLogin = true});

}  // namespace sandbox
