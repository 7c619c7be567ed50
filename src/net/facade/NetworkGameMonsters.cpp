// The monster module: upgrades, evolution, awakening, trainer slots, the passive skill, revives, the cost of
// a battle team and the laboratory buffs. The callers have already changed the monster locally; a reply
// tells the screens by an event and brings the server's totals. A refused command never gets here: the
// network engine answers it with its error box and a reboot that reloads the collection.

#include "app/AnalyticsManager.h"
#include "app/scenes/TransitionScreenUI.h"
#include "base/Format.h"
#include "campaign/BattleStatsManager.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/MonsterUpgradeManager.h"
#include "foundation/DebugUtils.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/MonsterCommands.h"

using namespace TorvProtocol;

namespace {

constexpr int32_t kAccepted = 1;

// What the replies of both level-up commands do.
void ApplyUpgradeReply(const std::optional<ResData>& totals) {
  NetworkGame::OnResponseUpgradeMonster.Raise(true, "");
  MonsterInfoLibrary::instance().Analy_AllMonsters();
  if (totals) NetworkGame::SetResources(*totals);
}

template <class Command>
void AnswerPassiveSkill(TorvRequest& request) {
  auto& reply = NetworkGame::As<Command>(request);
  MonsterDetailManager::getInst()->ResponsePassiveSkill(reply.sStatus);
  DebugUtils::Error("req Status =" + std::to_string(reply.sStatus));
}

}  // namespace

void NetworkGame::RequestUpgradeMonster(int32_t monsterId, int32_t toLevel) {
  auto command = MakeRequest<R_UpgradeMonster>(&ResponseUpgradeMonster);
  command->cId = monsterId;
  command->cMaxLevel = toLevel;
  Queue(command);
}

void NetworkGame::ResponseUpgradeMonster(TorvRequest& request) {
  ApplyUpgradeReply(As<R_UpgradeMonster>(request).sRes);
}

void NetworkGame::RequestDiamonedUpgrade(int32_t id, int32_t MaxLevel) {
  auto command = MakeRequest<R_MonsterDiamondUpgrade>(&DiamonedUpgradeCallback);
  command->cId = id;
  command->cMaxLevel = MaxLevel;
  Queue(command);
}

void NetworkGame::DiamonedUpgradeCallback(TorvRequest& request) {
  auto& reply = As<R_MonsterDiamondUpgrade>(request);
  MonsterUpgradeManager::getInst()->UpgradeAck();
  ApplyUpgradeReply(reply.sRes);
}

void NetworkGame::RequestEvolveMonster(int32_t monsterId, const std::string& mType) {
  auto command = MakeRequest<R_EvolveMonster>(&ResponseEvolveMonster);
  command->cId = monsterId;
  command->cItem = mType;
  Queue(command);
}

void NetworkGame::ResponseEvolveMonster(TorvRequest& request) {
  auto& reply = As<R_EvolveMonster>(request);
  OnResponseEvolveMonster.Raise(true, "");
  if (reply.sRes) SetResources(*reply.sRes);
}

void NetworkGame::RequestAwakenMonster(int32_t monsterId, int32_t mType) {
  auto command = MakeRequest<R_AwakenMonster>(&ResponseAwakenMonster);
  command->cId = monsterId;
  command->cType = mType;
  Queue(command);
}

void NetworkGame::ResponseAwakenMonster(TorvRequest& request) {
  auto& reply = As<R_AwakenMonster>(request);
  OnResponseAwakenMonster.Raise(true, "");
  if (reply.sRes) SetResources(*reply.sRes);
}

void NetworkGame::RequestChangeTrainers(int32_t monsterId, int32_t trainerId1, int32_t trainerId2,
                                        int32_t trainerId3, int32_t trainerId4) {
  auto command = MakeRequest<R_ChangeTrainerCard>(&ResponseChangeTrainers);
  command->cId = monsterId;
  command->cTCS1 = trainerId1;
  command->cTCS2 = trainerId2;
  command->cTCS3 = trainerId3;
  command->cTCS4 = trainerId4;
  Queue(command);
  DebugUtils::Error(base::Format("{0} {1} {2} {3}", trainerId1, trainerId2, trainerId3, trainerId4));
}

void NetworkGame::ResponseChangeTrainers(TorvRequest& request) {
  // The slots stay as the caller set them, whatever the answer.
  OnResponseChangeTrainers.Raise(As<R_ChangeTrainerCard>(request).sStatus == kAccepted, "");
}

void NetworkGame::RequestMonsterCostForBattle(const std::vector<int32_t>& monsterIds) {
  auto command = MakeRequest<R_MonsterCostForBattle>(&ResponseMonsterCostForBattle);
  command->cIds = monsterIds;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseMonsterCostForBattle(TorvRequest& request) {
  auto& reply = As<R_MonsterCostForBattle>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestUnLockSkill(int32_t id) {
  auto command = MakeRequest<R_UnLockSkill>(&ResponseUnLockSkill);
  command->cId = id;
  Queue(command);
}

void NetworkGame::ResponseUnLockSkill(TorvRequest& request) {
  AnswerPassiveSkill<R_UnLockSkill>(request);
}

void NetworkGame::RequestUpgradeSkill(int32_t id) {
  auto command = MakeRequest<R_UpgradeSkill>(&ResponseUpgradeSkill);
  command->cId = id;
  Queue(command);
}

void NetworkGame::ResponseUpgradeSkill(TorvRequest& request) {
  AnswerPassiveSkill<R_UpgradeSkill>(request);
}

void NetworkGame::RequestRevive(const std::string& levelId) {
  if (AccountManager::instance().AccountInfo().mUId() == 0) return;
  auto command = MakeRequest<R_Revive>(&RespondRevive);
  command->cLId = levelId;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondRevive(TorvRequest& request) {
  auto& reply = As<R_Revive>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestGetLabBuff(int32_t oUId) {
  auto command = MakeRequest<R_GetLabBuff>(&ResponseGetLabBuff);
  command->cOUid = oUId;
  Queue(command);
}

void NetworkGame::ResponseGetLabBuff(TorvRequest& request) {
  auto& reply = As<R_GetLabBuff>(request);
  BattleStatsManager::instance().SetLabBuff(reply.cOUid, reply.sLabBuff.value_or(std::vector<LabBuffData>{}));
  // A raid asks for the opponent's buffs before its transition and an event battle waits for none: only a
  // campaign battle's transition waits for its own.
  if (BattleStatsManager::instance().BattleMode() == eBattleMode::Pve)
    if (TransitionScreenUI* transition = TransitionScreenUI::Instance()) transition->DataReady = true;
}
