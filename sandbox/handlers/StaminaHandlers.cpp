#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/StaminaCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Points.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The stamina points, refilled on the sandbox's clock up to the most of the player's level, and when the
// next one comes.
void AnswerGetStamina(HandlerContext& context, R_GetStamina& command) {
  Account& player = context.Player();
  Json& stamina = PointsOf(player, "Stamina");
  int level = PlayerLevelOf(player);
  if (const ConfigLib::TableStaminaData* row =
          ConfigLib::ConfigLibInterface::Instance().GetTableStaminaDataByLevel(level))
    RefillPoints(stamina, row->RenewTime, row->Stamina, context.Time.NowSeconds());
  ReplyFromState(player, "Stamina", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetStamina, AnswerGetStamina);

}  // namespace sandbox
