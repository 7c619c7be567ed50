/*
 * Gives the camera modes read access to the running battle through free functions that keep no
 * state of their own. Simulation reads go through the context, monster lookups through the battle
 * manager. Where the context, manager, agent or enemy team is checked and found null, the caller
 * gets false, an empty reference or an empty list instead of a failure.
 */
#include "battle/camera/CamHelperSupport.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "foundation/RandomMath.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace camhelpers {

namespace {

constexpr int32_t kDrawMax = 10000;

}  // namespace

AILib::SovoContextObject* Context() {
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  // ContextObj is asked for only once the host has a platform; callers must handle the null.
  return host.Platform() ? host.ContextObj() : nullptr;
}

ATBattleManager* Manager() {
  return ATBattleManager::instance();
}

bool ReadInterludeActor(AILib::Param& param) {
  AILib::SovoContextObject* context = Context();
  // The && stops a null context from reaching the interface, which takes it unchecked; param is
  // then left as it was.
  return context && AILib::SovoAILibInterface::Instance().GetATBInterludeActorParam(context, param);
}

bool ReadSupportingActor(int32_t index, AILib::Param& param) {
  AILib::SovoContextObject* context = Context();
  return context &&
         AILib::SovoAILibInterface::Instance().GetATBInterludeSupportingActorParam(context, index, param);
}

AILib::eATBInterludeType CurInterludeType() {
  return SovoATBInterludeCinematicsManager::Instance().CurInterludeType();
}

SovoATBInterludeCinematics* CurrentCinematics() {
  return SovoATBInterludeCinematicsManager::Instance().CurrentCinematics();
}

engine::Ref<ATBMonsterInfo> GetMonInfo(int32_t brainId) {
  ATBattleManager* manager = Manager();
  return manager ? manager->GetMonInfoForBrainId(brainId) : engine::Ref<ATBMonsterInfo>();
}

engine::Ref<ATBMonsterInfo> GetMonInfo(const SovoAILibOstraAgent* agent) {
  return agent ? GetMonInfo(agent->IdForAILib()) : engine::Ref<ATBMonsterInfo>();
}

ATBattleCameraHelper::MonList GetMonInfos(const std::vector<engine::Ref<SovoAILibOstraAgent>>& agents) {
  ATBattleCameraHelper::MonList infos;
  for (const engine::Ref<SovoAILibOstraAgent>& agent : agents) {
    // Agents without a monster info are dropped, so the result can be shorter than the input and
    // its indexes need not match.
    if (engine::Ref<ATBMonsterInfo> info = GetMonInfo(agent.Get())) infos.push_back(std::move(info));
  }
  return infos;
}

ATBattleCameraHelper::MonList EnemyCinematicallyLiving() {
  ATBattleManager* manager = Manager();
  if (!manager || !manager->Enemy()) return {};
  return manager->Enemy()->GetCinematicallyLivingMonsters();
}

float DirectionOf(int32_t draw) {
  // Testing against 0 rather than 1 keeps negative odd draws right: -3 % 2 is -1, which still
  // gives +1.
  return draw % 2 != 0 ? 1.0f : -1.0f;
}

int32_t Draw() {
  return SovoRandom::instance().Int(0, kDrawMax);
}

}  // namespace camhelpers
