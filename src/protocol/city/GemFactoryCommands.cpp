/*
 * Hands the four gem factory commands to TORV_PROTOCOL_COMMAND; their ids start at 590000, not
 * 590001.
 */
#include "protocol/city/GemFactoryCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_CreateGem);
TORV_PROTOCOL_COMMAND(R_CollectGem);
TORV_PROTOCOL_COMMAND(R_GetGemFactoryDatas);
TORV_PROTOCOL_COMMAND(R_FinishGemInstantly);

}  // namespace TorvProtocol
