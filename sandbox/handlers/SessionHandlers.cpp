/*
 * Answers the session's read requests: the player's profile, resource totals with their limits,
 * the system message and the announcement flag. Each handler takes the account from the context,
 * reads values out of its JSON state and fills the command's reply fields, assigning nothing to
 * the account. The registrations at the end tie each command type to its handler.
 */
#include "protocol/session/AnnouncementCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SysMessageCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The player's own profile. What the request tells of the device is not kept.
void AnswerGetUserInfo(HandlerContext& context, R_GetUserInfo& command) {
  Account& player = context.Player();
  const Json& profile = Section(player, "Profile");
  command.sCHName = TextOf(profile, "CHName");
  // These figures go out as text, and a profile without a level reports "1".
  command.sLevel = std::to_string(IntOf(profile, "Level", 1));
  command.sExp = std::to_string(IntOf(profile, "Exp"));
  command.sReputation = std::to_string(IntOf(profile, "Reputation"));
  command.sPopulation = std::to_string(IntOf(profile, "Population"));
  // Created and NickName come from the account itself, not from its "Profile" section.
  command.sRegtime = std::to_string(player.Created);
  command.sNickName = player.NickName;
  command.sGuideStep = IntOf(profile, "GuideStep");
  command.sAvatar = IntOf(profile, "AvatarId");
  command.sIsFirstPvpSearch = IntOf(profile, "IsFirstPvpSearch");
}

ResData TotalsOf(const Account& account) {
  const Json& resources = Section(account, "Resources");
  // The values are positional and all integers, so swapping two would still compile and report one
  // currency as another.
  return ResData{IntOf(resources, "Gold"), IntOf(resources, "Faith"), IntOf(resources, "Diamond"),
                 IntOf(resources, "Medals")};
}

void AnswerGetBasicResources(HandlerContext& context, R_GetBasicResources& command) {
  const Account& player = context.Player();
  const Json& resources = Section(player, "Resources");
  command.sGoldLimit = IntOf(resources, "GoldLimit");
  command.sSuppliesLimit = IntOf(resources, "SuppliesLimit");
  command.sFaithLimit = IntOf(resources, "FaithLimit");
  command.sRes = TotalsOf(player);
}

void AnswerGetSysMessage(HandlerContext& context, R_GetSysMessage& command) {
  // The message sits at the top level of the state, not inside a section.
  command.sBody = TextOf(context.Player().State, "SysMessage");
}

// 1 when an announcement waits for the player.
void AnswerCheckAnnouncement(HandlerContext& context, R_CheckHasAnnouncement& command) {
  // The stored number is passed on as it is, not reduced to 0 or 1.
  command.sStatus = IntOf(context.Player().State, "Announcement");
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetUserInfo, AnswerGetUserInfo);
TORV_SANDBOX_HANDLER(R_GetBasicResources, AnswerGetBasicResources);
TORV_SANDBOX_HANDLER(R_GetSysMessage, AnswerGetSysMessage);
TORV_SANDBOX_HANDLER(R_CheckHasAnnouncement, AnswerCheckAnnouncement);

}  // namespace sandbox
