/*
 * Registers the twelve monster commands in id order, 410001 to 410012.
 */
#include "protocol/economy/MonsterCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetMyMonsters);
// Only concrete structs are listed: MonsterUpgradeCommand has no id until a derived struct such as
// this one supplies 410002.
TORV_PROTOCOL_COMMAND(R_UpgradeMonster);
TORV_PROTOCOL_COMMAND(R_EvolveMonster);
TORV_PROTOCOL_COMMAND(R_AwakenMonster);
TORV_PROTOCOL_COMMAND(R_ChangeTrainerCard);
TORV_PROTOCOL_COMMAND(R_MonsterCostForBattle);
TORV_PROTOCOL_COMMAND(R_MonsterDiamondUpgrade);
TORV_PROTOCOL_COMMAND(R_GetOneMonster);
TORV_PROTOCOL_COMMAND(R_UnLockSkill);
TORV_PROTOCOL_COMMAND(R_UpgradeSkill);
TORV_PROTOCOL_COMMAND(R_Revive);
TORV_PROTOCOL_COMMAND(R_GetLabBuff);

}  // namespace TorvProtocol
