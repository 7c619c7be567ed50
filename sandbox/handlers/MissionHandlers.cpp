#include "protocol/economy/MissionCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The missions of one category ("Category" 1 the normal list, 2 the daily one), kept in the account's
// "Missions" under the category's number.
void AnswerGetMissionList(HandlerContext& context, R_GetMissionList& command) {
  const Json& missions = Section(context.Player(), "Missions");
  auto category = missions.find(std::to_string(command.cCategory));
  static const Json none = Json::object();
  StateReader reader(category != missions.end() && category->is_object() ? *category : none);
  command.Reply(reader);
  if (!command.sMissions) command.sMissions.emplace();
  if (!command.sHistory) command.sHistory.emplace();
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMissionList, AnswerGetMissionList);

}  // namespace sandbox
