#include <cctype>

#include "base/Json.h"
#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/InvitationCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr size_t kCodeLetters = 6;

// A player's own code: six letters made from the uid, then the uid, so that every account has one of its own.
std::string CodeOf(int32_t uid) {
  static const char* digits = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  std::string code;
  for (uint32_t rest = uint32_t(uid) * 2654435761u; code.size() < kCodeLetters; rest /= 32)
    code += digits[rest % 32];
  return code + std::to_string(uid);
}

// The player's own invitation code, made the first time it is asked for.
Json& InvitationOf(Account& player) {
  Json& invitation = player.State["Invitation"];
  if (!invitation.is_object()) invitation = Json::object();
  if (TextOf(invitation, "Code").empty()) invitation["Code"] = CodeOf(player.Uid);
  return invitation;
}

void AnswerGetMyInvitationInfo(HandlerContext& context, R_GetMyInvitationInfo& command) {
  Account& player = context.Player();
  InvitationOf(player);
  ReplyFromState(player, "Invitation", command);
}

std::string Trimmed(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(text.back()))
    text.pop_back();
  size_t start = 0;
  while (start < text.size() && blank(text[start]))
    ++start;
  return text.substr(start);
}

// Another player's code, entered once: the property table's invitation reward for the player, one more
// accepted friend for the code's owner. A code of nobody's, one's own or a second code is refused.
void AnswerGetMyInvitationRwd(HandlerContext& context, R_GetMyInvitationRwd& command) {
  Account& player = context.Player();
  Json& invitation = InvitationOf(player);
  std::string code = Trimmed(command.cCode.value_or(""));
  command.sStatus = 0;
  command.sRes = TotalsOf(player);
  if (code.size() <= kCodeLetters || IntOf(invitation, "IsGetInvitedAward") == 1) return;
  std::optional<int32_t> ownerUid = base::ParseNumber<int32_t>(code.substr(kCodeLetters));
  if (!ownerUid || *ownerUid == player.Uid || CodeOf(*ownerUid) != code) return;
  std::optional<Account> owner = context.Db.LoadAccount(*ownerUid);
  if (!owner) return;
  Json& theirs = InvitationOf(*owner);
  theirs["AwardTimes"] = IntOf(theirs, "AwardTimes") + 1;
  context.Db.SaveAccount(*owner);

  invitation["IsGetInvitedAward"] = 1;
  std::vector<GeneralCardData> awards =
      RewardList(ConfigLib::ConfigLibInterface::Instance().GetPropertyData().InvitedRwd);
  for (const GeneralCardData& award : awards)
    Grant(player, award.Id, award.Num);
  command.sStatus = 1;
  command.sAwards = std::move(awards);
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyInvitationInfo, AnswerGetMyInvitationInfo);
TORV_SANDBOX_HANDLER(R_GetMyInvitationRwd, AnswerGetMyInvitationRwd);

}  // namespace sandbox
