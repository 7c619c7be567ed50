#include "protocol/city/RegionCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Regions are shown for any player's city (a visit asks for the visited player's).
void AnswerGetRegionsInfo(HandlerContext& context, R_GetRegionsInfo& command) {
  int32_t owner = command.cOuid == 0 ? context.Uid : command.cOuid;
  std::optional<Account> account = owner == context.Uid ? context.Player() : context.Db.LoadAccount(owner);
  command.sRegions = account ? IntListOf(*account, "Regions") : std::vector<int32_t>{};
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetRegionsInfo, AnswerGetRegionsInfo);

}  // namespace sandbox
