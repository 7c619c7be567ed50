#include "protocol/city/CityCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

void AnswerGetMyBuildings(HandlerContext& context, R_GetMyBuildings& command) {
  command.sBuildings = TextListOf(context.Player(), "Buildings");
}

void AnswerGetUpgradeTime(HandlerContext& context, R_GetUpgradeTime& command) {
  command.sTime = TextListOf(context.Player(), "UpgradeTime");
}

// The stored economy records of the city's objects; a new city has none until its first computation.
void AnswerGetListData(HandlerContext& context, R_GetListData& command) {
  command.sIntList = IntListOf(context.Player(), "ListData");
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyBuildings, AnswerGetMyBuildings);
TORV_SANDBOX_HANDLER(R_GetUpgradeTime, AnswerGetUpgradeTime);
TORV_SANDBOX_HANDLER(R_GetListData, AnswerGetListData);

}  // namespace sandbox
