#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "protocol/social/LeaderboardCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The player's own alliance; "AId" 0 when the player has none.
void AnswerAllianceGetInfo(HandlerContext& context, R_AllianceGetInfo& command) {
  // PENDING(alliance): the alliance's details and members once alliances are stored
  command.sAId = IntOf(context.Player().State, "AllianceId");
}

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

// The leaderboard prizes: none are configured until the leaderboards are.
void AnswerGetAwardsConfig(HandlerContext&, R_GetLeaderboardAwardsConfig& command) {
  command.sTopAllianceAwards.emplace();
  command.sTopUserAwards.emplace();
}

}  // namespace

TORV_SANDBOX_HANDLER(R_AllianceGetInfo, AnswerAllianceGetInfo);
TORV_SANDBOX_HANDLER(R_GetSystemMails, AnswerGetSystemMails);
TORV_SANDBOX_HANDLER(R_GetLeaderboardAwardsConfig, AnswerGetAwardsConfig);

}  // namespace sandbox
