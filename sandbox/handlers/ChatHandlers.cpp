#include "protocol/social/ChatCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The system mails newer than the newest the client holds.
void AnswerGetSystemMails(HandlerContext& context, R_GetSystemMails& command) {
  auto found = context.Player().State.find("Mails");
  std::vector<MailData> mails =
      StateReader::List<MailData>(found == context.Player().State.end() ? Json() : *found);
  command.sGifts.emplace();
  command.sChats.emplace();
  for (MailData& mail : mails) {
    if (mail.Id > command.cMaxId) command.sGifts->push_back(std::move(mail));
  }
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetSystemMails, AnswerGetSystemMails);

}  // namespace sandbox
