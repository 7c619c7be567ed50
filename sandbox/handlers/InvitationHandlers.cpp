#include "protocol/economy/InvitationCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The player's own invitation code: made from the account's uid the first time it is asked for, so that
// every account has one of its own.
void AnswerGetMyInvitationInfo(HandlerContext& context, R_GetMyInvitationInfo& command) {
  Account& player = context.Player();
  Json& invitation = player.State["Invitation"];
  if (!invitation.is_object()) invitation = Json::object();
  if (TextOf(invitation, "Code").empty()) {
    static const char* digits = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    std::string code;
    for (uint32_t rest = uint32_t(player.Uid) * 2654435761u; code.size() < 6; rest /= 32)
      code += digits[rest % 32];
    invitation["Code"] = code + std::to_string(player.Uid);
  }
  ReplyFromState(player, "Invitation", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyInvitationInfo, AnswerGetMyInvitationInfo);

}  // namespace sandbox
