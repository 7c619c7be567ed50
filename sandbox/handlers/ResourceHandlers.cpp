/*
 * Answers a request for the player's basic resources out of the stored "Resources" section, giving
 * the three limits beside the current totals; the account is held const, so the read changes
 * nothing in it.
 */
#include "protocol/session/ResourceCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

void AnswerGetBasicResources(HandlerContext& context, R_GetBasicResources& command) {
  const Account& player = context.Player();
  const Json& resources = Section(player, "Resources");
  command.sGoldLimit = IntOf(resources, "GoldLimit");
  command.sSuppliesLimit = IntOf(resources, "SuppliesLimit");
  command.sFaithLimit = IntOf(resources, "FaithLimit");
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetBasicResources, AnswerGetBasicResources);

}  // namespace sandbox
