#include "protocol/session/ProfileCommands.h"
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
  command.sLevel = std::to_string(IntOf(profile, "Level", 1));
  command.sExp = std::to_string(IntOf(profile, "Exp"));
  command.sReputation = std::to_string(IntOf(profile, "Reputation"));
  command.sPopulation = std::to_string(IntOf(profile, "Population"));
  command.sRegtime = std::to_string(player.Created);
  command.sNickName = player.NickName;
  command.sGuideStep = IntOf(profile, "GuideStep");
  command.sAvatar = IntOf(profile, "AvatarId");
  command.sIsFirstPvpSearch = IntOf(profile, "IsFirstPvpSearch");
}

// The device's push token: this server sends no pushes, so there is nothing to keep and nothing to answer.
// A device may hand its token over before the player has logged in.
void AnswerSetPushToken(HandlerContext&, R_SetPushToken&) {}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetUserInfo, AnswerGetUserInfo);
TORV_SANDBOX_HANDLER(R_SetPushToken, AnswerSetPushToken, {.BeforeLogin = true});

}  // namespace sandbox
