/*
 * Registers the thirteen shop commands in id order, from 440001 to 440014.
 */
#include "protocol/economy/ShopCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetMonsterShopStatus);
TORV_PROTOCOL_COMMAND(R_OpenMonsterCrate);
TORV_PROTOCOL_COMMAND(R_OpenCardCrate);
TORV_PROTOCOL_COMMAND(R_ResExchange);
TORV_PROTOCOL_COMMAND(R_BuyShield);
TORV_PROTOCOL_COMMAND(R_RefreshRecruitTC);
TORV_PROTOCOL_COMMAND(R_BuyTC);
TORV_PROTOCOL_COMMAND(R_MedalShopBuy);
TORV_PROTOCOL_COMMAND(R_IAPiOS);
TORV_PROTOCOL_COMMAND(R_MedalShopStatus);
TORV_PROTOCOL_COMMAND(R_IAPGoogle);
// The ids step from 440011 to 440013 here, so an id cannot be worked out from a command's place in
// this list.
TORV_PROTOCOL_COMMAND(R_SteamTxnInit);
TORV_PROTOCOL_COMMAND(R_SteamTxnFinish);

}  // namespace TorvProtocol
