/*
 * Hands the PvP commands to TORV_PROTOCOL_COMMAND, one line per command struct of the header. The
 * lines follow the ids from 210001 to 210017 without a gap, while the header groups the structs
 * differently, so compare by id.
 */
#include "protocol/battle/PvpCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_PvpSetMonsterDefense);
TORV_PROTOCOL_COMMAND(R_PvpGetMonsterDefense);
TORV_PROTOCOL_COMMAND(R_IsUnderAttack);
TORV_PROTOCOL_COMMAND(R_PvpSearch);
TORV_PROTOCOL_COMMAND(R_GetPvpOppInfo);
TORV_PROTOCOL_COMMAND(R_GetPvpResult);
TORV_PROTOCOL_COMMAND(R_GetBattleLogs);
TORV_PROTOCOL_COMMAND(R_GetReplayData);
TORV_PROTOCOL_COMMAND(R_CanRevenge);
TORV_PROTOCOL_COMMAND(R_ShareReplay);
TORV_PROTOCOL_COMMAND(R_PvpStart);
TORV_PROTOCOL_COMMAND(R_PvpGetDefenseNotice);
TORV_PROTOCOL_COMMAND(R_PvpSaveCurrentReport);
TORV_PROTOCOL_COMMAND(R_GetPvpBreakPeriod);
TORV_PROTOCOL_COMMAND(R_GetDefWinMedals);
TORV_PROTOCOL_COMMAND(R_CollectDefWinMedals);
TORV_PROTOCOL_COMMAND(R_GetSearchPrice);

}  // namespace TorvProtocol
