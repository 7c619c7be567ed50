/*
 * Hands the concrete city commands to TORV_PROTOCOL_COMMAND in id order; the shared templates they
 * derive from have no line of their own.
 */
#include "protocol/city/CityCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetMyBuildings);
TORV_PROTOCOL_COMMAND(R_GetUpgradeTime);
TORV_PROTOCOL_COMMAND(R_GetListData);
TORV_PROTOCOL_COMMAND(R_StartEstablish);
TORV_PROTOCOL_COMMAND(R_StartUpgrade);
TORV_PROTOCOL_COMMAND(R_SpeedUpUpgrade);
TORV_PROTOCOL_COMMAND(R_FinishBuilding);
TORV_PROTOCOL_COMMAND(R_CancelBuilding);
TORV_PROTOCOL_COMMAND(R_HarvestRes);
// Has the same id as R_HarvestRes, 140010, so the id alone does not tell the two types apart; only
// the other one's request carries "Time".
TORV_PROTOCOL_COMMAND(R_HarvestResUntimed);
TORV_PROTOCOL_COMMAND(R_MoveBuilding);
TORV_PROTOCOL_COMMAND(R_SetCityName);
TORV_PROTOCOL_COMMAND(R_CreateRoad);
TORV_PROTOCOL_COMMAND(R_RemoveRoad);
TORV_PROTOCOL_COMMAND(R_UpgradeRoad);
TORV_PROTOCOL_COMMAND(R_UpgradeInstantly);
TORV_PROTOCOL_COMMAND(R_GetVisitData);

}  // namespace TorvProtocol
