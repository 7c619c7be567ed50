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
  DailyTimesOf(stamina, context.Time.NowSeconds());
  ReplyFromState(player, "Stamina", command);
}

// Fills the stamina to the most of the player's level: a diamond for each missing point, times the refills
// bought today plus one.
void AnswerBuyStamina(HandlerContext& context, R_BuyStamina& command) {
  Account& player = context.Player();
  const ConfigLib::TableStaminaData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableStaminaDataByLevel(PlayerLevelOf(player));
  if (!row) throw Refusal("no stamina row for the player's level");
  BuyPointsRefill(player, PointsOf(player, "Stamina"), row->RenewTime, row->Stamina, 1,
                  context.Time.NowSeconds());
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetStamina, AnswerGetStamina);
TORV_SANDBOX_HANDLER(R_BuyStamina, AnswerBuyStamina);

}  // namespace sandbox
