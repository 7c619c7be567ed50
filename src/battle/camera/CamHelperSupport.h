#pragma once

#include <cstdint>
#include <vector>

#include "battle/camera/ATBattleCameraHelper.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/core/SovoContext.h"

class ATBattleManager;
class SovoAILibOstraAgent;
class SovoATBInterludeCinematics;

// What the camera modes read of the running battle, in one place.
namespace camhelpers {

// The running simulation; null before the host has one.
AILib::SovoContextObject* Context();
ATBattleManager* Manager();
// The simulation's interlude actor or supporting actor n; false when there is none.
bool ReadInterludeActor(AILib::Param& param);
bool ReadSupportingActor(int32_t index, AILib::Param& param);
AILib::eATBInterludeType CurInterludeType();
SovoATBInterludeCinematics* CurrentCinematics();
engine::Ref<ATBMonsterInfo> GetMonInfo(int32_t brainId);
engine::Ref<ATBMonsterInfo> GetMonInfo(const SovoAILibOstraAgent* agent);
ATBattleCameraHelper::MonList GetMonInfos(const std::vector<engine::Ref<SovoAILibOstraAgent>>& agents);
ATBattleCameraHelper::MonList EnemyCinematicallyLiving();
// +1 for an odd draw, else -1.
float DirectionOf(int32_t draw);
int32_t Draw();

}  // namespace camhelpers
