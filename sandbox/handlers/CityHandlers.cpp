#include "protocol/city/CityCommands.h"
#include "protocol/city/GemFactoryCommands.h"
#include "protocol/city/RegionCommands.h"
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

// Regions are shown for any player's city (a visit asks for the visited player's).
void AnswerGetRegionsInfo(HandlerContext& context, R_GetRegionsInfo& command) {
  int32_t owner = command.cOuid == 0 ? context.Uid : command.cOuid;
  std::optional<Account> account = owner == context.Uid ? context.Player() : context.Db.LoadAccount(owner);
  command.sRegions = account ? IntListOf(*account, "Regions") : std::vector<int32_t>{};
}

void AnswerGetGemFactoryDatas(HandlerContext& context, R_GetGemFactoryDatas& command) {
  auto found = context.Player().State.find("GemFactory");
  command.sData = StateReader::List<GemFactoryData>(found == context.Player().State.end() ? Json() : *found);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyBuildings, AnswerGetMyBuildings);
TORV_SANDBOX_HANDLER(R_GetUpgradeTime, AnswerGetUpgradeTime);
TORV_SANDBOX_HANDLER(R_GetListData, AnswerGetListData);
TORV_SANDBOX_HANDLER(R_GetRegionsInfo, AnswerGetRegionsInfo);
TORV_SANDBOX_HANDLER(R_GetGemFactoryDatas, AnswerGetGemFactoryDatas);

}  // namespace sandbox
