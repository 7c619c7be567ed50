/*
 * Both overloads hand their reply, seen as its BattleRewardReply base, to one shared test, so
 * campaign and event results follow the same rule and one reward block is enough.
 */
#include "campaign/ResultManager.h"

#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"

bool ResultManager::HasStarReward(const TorvProtocol::BattleRewardReply& reply) {
  return reply.sFirstStarRewards || reply.sSecondStarRewards || reply.sThirdStarRewards;
}

bool ResultManager::CheckHaveStarReward(const TorvProtocol::R_PveResult& pveResult) {
  return HasStarReward(pveResult);
}

bool ResultManager::CheckHaveStarReward(const TorvProtocol::R_EventPveResult& pveResult) {
  return HasStarReward(pveResult);
}
