#include "protocol/city/CityCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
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

// The stored economy records of the city's objects; a new city gets them from its first computation.
void AnswerGetListData(HandlerContext& context, R_GetListData& command) {
  Account& player = context.Player();
  if (!HasEconomyRecords(player)) RecomputeCity(player, static_cast<int32_t>(context.Time.NowSeconds()));
  command.sIntList = IntListOf(player, "ListData");
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyBuildings, AnswerGetMyBuildings);
TORV_SANDBOX_HANDLER(R_GetUpgradeTime, AnswerGetUpgradeTime);
TORV_SANDBOX_HANDLER(R_GetListData, AnswerGetListData);

}  // namespace sandbox
