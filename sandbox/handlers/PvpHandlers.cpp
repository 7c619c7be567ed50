#include "protocol/battle/PvpCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The medals that won defences have earned and that wait to be collected.
void AnswerGetDefWinMedals(HandlerContext& context, R_GetDefWinMedals& command) {
  ReplyFromState(context.Player(), "DefWinMedals", command);
}

// The break between two seasons of player battles.
void AnswerGetPvpBreakPeriod(HandlerContext& context, R_GetPvpBreakPeriod& command) {
  ReplyFromState(context.Player(), "PvpBreakPeriod", command);
}

// The player's recent defences and attacks.
void AnswerGetBattleLogs(HandlerContext& context, R_GetBattleLogs& command) {
  ReplyFromState(context.Player(), "BattleLogs", command);
}

// The monsters that defend the city.
void AnswerPvpGetMonsterDefense(HandlerContext& context, R_PvpGetMonsterDefense& command) {
  ReplyFromState(context.Player(), "MonsterDefense", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetDefWinMedals, AnswerGetDefWinMedals);
TORV_SANDBOX_HANDLER(R_GetPvpBreakPeriod, AnswerGetPvpBreakPeriod);
TORV_SANDBOX_HANDLER(R_GetBattleLogs, AnswerGetBattleLogs);
TORV_SANDBOX_HANDLER(R_PvpGetMonsterDefense, AnswerPvpGetMonsterDefense);

}  // namespace sandbox
