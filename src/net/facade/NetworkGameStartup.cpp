// The commands the launcher sends once the player is logged in, and their replies. Each reply is read by
// the network engine into its command; what each one then fills belongs to the feature that keeps it.

#include <memory>
#include <string>

#include "app/tutorial/TutorialManager.h"
#include "base/Parse.h"
#include "city/buildings/GemFactoryManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/scene/RegionManager.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/battle/PvpCommands.h"
#include "protocol/city/CityCommands.h"
#include "protocol/city/GemFactoryCommands.h"
#include "protocol/city/RegionCommands.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/InvitationCommands.h"
#include "protocol/economy/KeyCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "protocol/economy/SignInCommands.h"
#include "protocol/economy/StaminaCommands.h"
#include "protocol/economy/VideoCommands.h"
#include "protocol/session/AnnouncementCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SystemCommands.h"

using namespace TorvProtocol;

namespace {

// The command is already queued when it is returned, so a caller that needs request fields sets
// them on the shared pointer, as RequestRegionsInfo does with cOuid. That works because a command
// is turned into JSON only when its batch is built; a field set later than that would not be sent.
template <class Command>
std::shared_ptr<Command> QueueCommand(NetworkGame::ResponseFunc response) {
  auto command = NetworkGame::MakeRequest<Command>(response);
  NetworkGame::Queue(command);
  return command;
}

// A reply without the list is passed on as an empty list, so the region manager is updated by
// every reply that reaches this handler.
void RespondRegionsInfo(TorvRequest& request) {
  RegionManager::Instance()->SetUnlockInfo(
      NetworkGame::As<R_GetRegionsInfo>(request).sRegions.value_or(std::vector<int32_t>{}));
}
// An absent list becomes an empty one here too, so the manager does not have to tell the two
// apart.
void ResponseGetGemFactoryDatas(TorvRequest& request) {
  GemFactoryManager::Instance()->ParseDataFromServer(
      NetworkGame::As<R_GetGemFactoryDatas>(request).sData.value_or(std::vector<GemFactoryData>{}));
}

}  // namespace

void NetworkGame::RequestGetDefWinMedals() {
  QueueCommand<R_GetDefWinMedals>(&NetworkGame::ResponseGetDefWinMedals);
}
void NetworkGame::RequestRegionsInfo(int32_t userId) {
  QueueCommand<R_GetRegionsInfo>(&RespondRegionsInfo)->cOuid = userId;
}
void NetworkGame::RequestGetMyCards() {
  QueueCommand<R_GetMyCards>(&NetworkGame::RespondGetMyCards);
}

// Both card lists go to the manager in a single call, and either one may be missing from the
// reply, in which case it counts as empty. ForgetUpgradeTrainer runs before the new inventory is
// loaded.
void NetworkGame::RespondGetMyCards(TorvRequest& request) {
  auto& reply = As<R_GetMyCards>(request);
  ForgetUpgradeTrainer();
  CardManager::Instance().LoadDataFromServer(reply.sCards.value_or(std::vector<GeneralCardData>{}),
                                             reply.sTrainerCards.value_or(std::vector<TrainerCardInfo>{}));
}
void NetworkGame::RequestPvpBreakTime() {
  QueueCommand<R_GetPvpBreakPeriod>(&NetworkGame::ResponsePvpBreakTime);
}
void NetworkGame::RequestGetBattleLogs() {
  QueueCommand<R_GetBattleLogs>(&NetworkGame::ResponseGetBattleLogs);
}
void NetworkGame::RequestGetGemFactoryDatas() {
  QueueCommand<R_GetGemFactoryDatas>(&ResponseGetGemFactoryDatas);
}

// Queue this after RequestGetMyCards: the reply's handler resolves trainer cards against the
// inventory which that command fills.
void NetworkGame::RequestGetMyMonsters() {
  QueueCommand<R_GetMyMonsters>(&NetworkGame::RespondGetMyMonsters);
}

void NetworkGame::RespondGetMyMonsters(TorvRequest& request) {
  auto& reply = As<R_GetMyMonsters>(request);
  // Each record looks its trainer cards up in the card inventory, whose list the launcher asked for first.
  MonsterInfoLibrary::instance().LoadMyDataFromServer(reply.sMonsters.value_or(std::vector<MonsterData>{}));
  // Raised only after the library has taken the records, so a listener that reads the monsters
  // finds the new ones.
  OnResponseGetMonsterListData.Raise(true, "");
}

void NetworkGame::RequestIsUnderAttack() {
  QueueCommand<R_IsUnderAttack>(&NetworkGame::ResponseIsUnderAttack);
}

// Listeners get both numbers in one text, status first and a bar between: status 1 with 90 seconds
// remaining arrives as "1|90". Changing the order or the separator breaks whoever splits it.
void NetworkGame::ResponseIsUnderAttack(TorvRequest& request) {
  auto& reply = As<R_IsUnderAttack>(request);
  OnResponseIsUnderAttack.Raise(true,
                                std::to_string(reply.sStatus) + "|" + std::to_string(reply.sRemainSeconds));
}
