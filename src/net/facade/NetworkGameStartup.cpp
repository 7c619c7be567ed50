// The commands the launcher sends once the player is logged in, and their replies. Each reply is read by
// the network engine into its command; what each one then fills belongs to the feature that keeps it.

#include <memory>
#include <string>

#include "app/tutorial/TutorialManager.h"
#include "base/Parse.h"
#include "city/scene/CityObjManager.h"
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
#include "protocol/economy/ShopCommands.h"
#include "protocol/economy/SignInCommands.h"
#include "protocol/economy/StaminaCommands.h"
#include "protocol/economy/VideoCommands.h"
#include "protocol/session/AnnouncementCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SystemCommands.h"
#include "protocol/social/ChatCommands.h"

using namespace TorvProtocol;

namespace {

template <class Command>
std::shared_ptr<Command> QueueCommand(NetworkGame::ResponseFunc response) {
  auto command = NetworkGame::MakeRequest<Command>(response);
  NetworkGame::Queue(command);
  return command;
}

// A reply whose contents wait for their feature.
void ResponseUserInfo(TorvRequest& request) {
  auto& info = dynamic_cast<R_GetUserInfo&>(request);
  TutorialManager* tutorial = TutorialManager::Instance();
  tutorial->ParseDataFromServer(info.sGuideStep);
  tutorial->FinishPvpIntro = info.sIsFirstPvpSearch == 1;
  auto number = [](const TorvProtocol::Text& text) {
    return base::ParseNumber<int32_t>(text.value_or("")).value_or(0);
  };
  CityStatsManager::getInst()->InitStats(number(info.sExp), number(info.sReputation),
                                         number(info.sPopulation));
}
void ResponseBasicResources(TorvRequest&) {
  // PENDING(shop): CurrencyManager takes the totals
}
void ResponseDefWinMedals(TorvRequest&) {
  // PENDING(modes): the defence medals waiting to be collected
}
void ResponseNewsFeed(TorvRequest& request) {
  auto& reply = NetworkGame::As<R_GetNewsFeed>(request);
  CityStatsManager::getInst()->ParseNewsFeed(reply.sFirstShow,
                                             reply.sFeeds.value_or(std::vector<NewsFeedDataNet>{}));
}
void ResponseAwardConfig(TorvRequest&) {
  // PENDING(shop): SignInManager's award configuration
}
void ResponseEventData(TorvRequest&) {
  // PENDING(modes): the event levels
}
void ResponseSignawardGetDays(TorvRequest&) {
  // PENDING(shop): SignInManager's sign-in days
}
void ResponseStamina(TorvRequest&) {
  // PENDING(shop): CurrencyManager's stamina
}
void ResponseKeys(TorvRequest&) {
  // PENDING(shop): CurrencyManager's keys
}
void ResponseMyBuildings(TorvRequest& request) {
  CityObjManager::Instance().ParseCityObjDataFromServer(
      NetworkGame::As<R_GetMyBuildings>(request).sBuildings);
}
void ResponseUpgradeTime(TorvRequest& request) {
  CityObjManager::Instance().ParseUpgradeTimeFromServer(NetworkGame::As<R_GetUpgradeTime>(request).sTime);
}
void ResponseListData(TorvRequest& request) {
  CityObjManager::Instance().ParseListDataFromServer(NetworkGame::As<R_GetListData>(request).sIntList);
}
void ResponseRegionsInfo(TorvRequest& request) {
  RegionManager::Instance()->SetUnlockInfo(
      NetworkGame::As<R_GetRegionsInfo>(request).sRegions.value_or(std::vector<int32_t>{}));
}
void ResponseShopStatus(TorvRequest&) {
  // PENDING(shop): ShopManager takes the crate status, activities and purchase bonus
}
void ResponseMedalShopStatus(TorvRequest&) {
  // PENDING(shop): the medal shop's status
}
void ResponseRefreshTCRecruit(TorvRequest&) {
  // PENDING(shop): the trainer-card recruit list
}
void ResponseSystemMails(TorvRequest&) {
  // PENDING(shop): MailManager takes the letters and gifts
}
void ResponsePveProgress(TorvRequest&) {
  // PENDING(modes): PVEManager takes the progress
}
void ResponsePvpBreakTime(TorvRequest&) {
  // PENDING(modes): the PvP break
}
void ResponseBattleLogs(TorvRequest&) {
  // PENDING(modes): the battle logs
}
void ResponseAnnouncement(TorvRequest& request) {
  const bool waiting = NetworkGame::As<R_CheckHasAnnouncement>(request).sStatus == 1;
  CityStatsManager::getInst()->SetNeedShowAnnouncement(waiting &&
                                                       !TutorialManager::Instance()->AllFinished());
}
void ResponseWatchVideoTimes(TorvRequest&) {
  // PENDING(shop): ShopManager's advert views left today
}
void ResponseInvitationInfo(TorvRequest& request) {
  auto& reply = NetworkGame::As<R_GetMyInvitationInfo>(request);
  AccountInfo& info = AccountManager::instance().AccountInfo();
  info.MyInvCode = reply.sCode;
  info.GotMyReward = reply.sIsGetInvitedAward == 1;
  info.AcceptedFriendsNum = reply.sAwardTimes;
}
void ResponseGemFactoryDatas(TorvRequest&) {
  // PENDING(buildings): the gem factories
}
void ResponseDefenseTeam(TorvRequest&) {}

}  // namespace

void NetworkGame::RequestGetServerTime() {
  QueueCommand<R_GetServerTime>(&NetworkGame::ResponseGetServerTime);
}

void NetworkGame::ResponseGetServerTime(TorvRequest& request) {
  auto& reply = As<R_GetServerTime>(request);
  if (auto now = base::ParseNumber<int32_t>(reply.sSvrTime.value_or(""))) GameTime::SetServerTime(*now);
  if (auto dayStart = base::ParseNumber<int32_t>(reply.sBeginTime.value_or("")))
    GameTime::SetServerDayStartTime(*dayStart);
}

void NetworkGame::RequestGetUserInfo() {
  QueueCommand<R_GetUserInfo>(&ResponseUserInfo);
}
void NetworkGame::RequestGetBasicResources() {
  QueueCommand<R_GetBasicResources>(&ResponseBasicResources);
}
void NetworkGame::RequestGetDefWinMedals() {
  QueueCommand<R_GetDefWinMedals>(&ResponseDefWinMedals);
}
void NetworkGame::RequestGetNewsFeed() {
  QueueCommand<R_GetNewsFeed>(&ResponseNewsFeed);
}
void NetworkGame::RequestGetAwardConfig() {
  QueueCommand<R_GetAwardConfig>(&ResponseAwardConfig);
}
void NetworkGame::RequestGetEventData() {
  QueueCommand<R_GetEventPveInfo>(&ResponseEventData);
}
void NetworkGame::RequestSignawardGetDays(int requestType) {
  (void)requestType;  // tells the reply's handler whether this is the log-in request (0)
  QueueCommand<R_SignawardGetDays>(&ResponseSignawardGetDays);
}
void NetworkGame::RequestGetStamina() {
  QueueCommand<R_GetStamina>(&ResponseStamina);
}
void NetworkGame::RequestGetKeys() {
  QueueCommand<R_GetKeys>(&ResponseKeys);
}
void NetworkGame::RequestGetMyBuildings() {
  QueueCommand<R_GetMyBuildings>(&ResponseMyBuildings);
}
void NetworkGame::RequestBuildingUpgradeTime() {
  QueueCommand<R_GetUpgradeTime>(&ResponseUpgradeTime);
}
void NetworkGame::RequestGetListData() {
  QueueCommand<R_GetListData>(&ResponseListData);
}
void NetworkGame::RequestRegionsInfo(int32_t userId) {
  QueueCommand<R_GetRegionsInfo>(&ResponseRegionsInfo)->cOuid = userId;
}
void NetworkGame::RequestGetMyCards() {
  QueueCommand<R_GetMyCards>(&NetworkGame::ResponseGetMyCards);
}

void NetworkGame::ResponseGetMyCards(TorvRequest& request) {
  auto& reply = As<R_GetMyCards>(request);
  CardManager::Instance().LoadDataFromServer(reply.sCards.value_or(std::vector<GeneralCardData>{}),
                                             reply.sTrainerCards.value_or(std::vector<TrainerCardInfo>{}));
}
void NetworkGame::RequestGetShopStatus() {
  QueueCommand<R_GetMonsterShopStatus>(&ResponseShopStatus);
}
void NetworkGame::RequestGetMedalShopStatus() {
  QueueCommand<R_MedalShopStatus>(&ResponseMedalShopStatus);
}
void NetworkGame::RequestRefreshTCRecruit(int32_t diamonds) {
  auto command = MakeRequest<R_RefreshRecruitTC>(&ResponseRefreshTCRecruit);
  command->cDiamond = diamonds;
  QueueWithSnapshot(command);
}
void NetworkGame::RequestGetSystemMails(const std::string& language, int32_t maxId) {
  auto command = MakeRequest<R_GetSystemMails>(&ResponseSystemMails);
  command->cLn = language;
  command->cMaxId = maxId;
  Queue(command);
}
void NetworkGame::RequestGetPveProgress() {
  QueueCommand<R_GetPvePassInfo>(&ResponsePveProgress);
}
void NetworkGame::RequestPvpBreakTime() {
  QueueCommand<R_GetPvpBreakPeriod>(&ResponsePvpBreakTime);
}
void NetworkGame::RequestGetBattleLogs() {
  QueueCommand<R_GetBattleLogs>(&ResponseBattleLogs);
}
void NetworkGame::RequestGetMonsterDefense(ResponseFunc response) {
  QueueCommand<R_PvpGetMonsterDefense>(response ? response : &ResponseDefenseTeam);
}
void NetworkGame::RequestCheckAnnouncement() {
  QueueCommand<R_CheckHasAnnouncement>(&ResponseAnnouncement);
}
void NetworkGame::RequestDailyWatchVideoTimes() {
  QueueCommand<R_GetDailyWatchVideoTimes>(&ResponseWatchVideoTimes);
}
void NetworkGame::RequestMyInvitationInfo() {
  QueueCommand<R_GetMyInvitationInfo>(&ResponseInvitationInfo);
}
void NetworkGame::RequestGetGemFactoryDatas() {
  QueueCommand<R_GetGemFactoryDatas>(&ResponseGemFactoryDatas);
}

void NetworkGame::RequestGetMyMonsters() {
  QueueCommand<R_GetMyMonsters>(&NetworkGame::ResponseGetMyMonsters);
}

void NetworkGame::ResponseGetMyMonsters(TorvRequest& request) {
  auto& reply = As<R_GetMyMonsters>(request);
  // Each record looks its trainer cards up in the card inventory, whose list the launcher asked for first.
  MonsterInfoLibrary::instance().LoadMyDataFromServer(reply.sMonsters.value_or(std::vector<MonsterData>{}));
  OnResponseGetMonsterListData.Raise(true, "");
}

void NetworkGame::RequestIsUnderAttack() {
  QueueCommand<R_IsUnderAttack>(&NetworkGame::ResponseIsUnderAttack);
}

void NetworkGame::ResponseIsUnderAttack(TorvRequest& request) {
  auto& reply = As<R_IsUnderAttack>(request);
  OnResponseIsUnderAttack.Raise(true,
                                std::to_string(reply.sStatus) + "|" + std::to_string(reply.sRemainSeconds));
}
