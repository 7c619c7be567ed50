// Sign-in awards, achievements, the news feed with the houses' feedback bubbles, and missions. What a reply
// means to the player is kept by the feature's manager; these operations say what each command sends and in
// which order its reply reaches them. A claim the server refuses grants nothing: the reply's totals are still
// adopted and the waiting icon closed.

#include <algorithm>

#include "campaign/BattleStatsManager.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityStatsManager.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/AchievementCommands.h"
#include "protocol/economy/MissionCommands.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "protocol/economy/SignInCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AchievementManager.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/rewards/SignInManager.h"

using namespace TorvProtocol;

// --- sign-in awards
// ------------------------------------------------------------------------------------------

void NetworkGame::RequestGetAwardConfig() {
  auto command = MakeRequest<R_GetAwardConfig>(&ResponseGetAwardConfig);
  command->cVer = SignInManager::getInst()->GetVer();
  Queue(command);
}

void NetworkGame::ResponseGetAwardConfig(TorvRequest& request) {
  SignInManager::getInst()->SaveSignInConfig(As<R_GetAwardConfig>(request));
}

void NetworkGame::RequestSignawardGetDays(int requestType) {
  SignInManager::getInst()->m_MonthSignInRequestType = requestType;
  Queue(MakeRequest<R_SignawardGetDays>(&ResponseSignawardGetDays));
}

void NetworkGame::ResponseSignawardGetDays(TorvRequest& request) {
  SignInManager::getInst()->MonthRecordsReceived(As<R_SignawardGetDays>(request));
}

void NetworkGame::RequestSignawardGetReward(int32_t type, int32_t day) {
  auto command = MakeRequest<R_SignawardGetReward>(&ResponseSignawardGetReward);
  command->cType = type;
  command->cDay = day;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseSignawardGetReward(TorvRequest& request) {
  auto& reply = As<R_SignawardGetReward>(request);
  SignInManager* signIn = SignInManager::getInst();
  signIn->MonthRewardPicked(signIn->m_R_SignawardGetDays, reply);
  if (reply.sStatus != 1 || !reply.cRes || !reply.sNewSource) {
    ReconcileResources(reply.CmdId, reply.cRes, reply.sNewSource);
    return;
  }
  // The day's gold, faith, diamonds and medals come with the server's totals alone: the client expects its
  // own totals plus them, so that only a real difference is reported (claims follow each other closely, so
  // the totals now count, not the snapshot an earlier reply has overtaken).
  const ResData pending = signIn->ClaimResources(reply.cType, reply.cDay);
  std::optional<ResData> now;
  SaveResources(now);
  const ResData expected{now->Gold + pending.Gold, now->Faith + pending.Faith, now->Diamond + pending.Diamond,
                         now->Medals + pending.Medals};
  CompareResources(reply.CmdId, expected, *reply.sNewSource);
  SetResources(*reply.sNewSource);
}

void NetworkGame::RequestGetCarnivalRecords(int requestType) {
  SignInManager::getInst()->m_SevenSignInRequestType = requestType;
  Queue(MakeRequest<R_GetCarnivalRecords>(&ResponseGetCarnivalRecords));
}

void NetworkGame::ResponseGetCarnivalRecords(TorvRequest& request) {
  SignInManager::getInst()->SevenRecordsReceived(As<R_GetCarnivalRecords>(request));
}

void NetworkGame::RequestGetCarnivalReward(int32_t day) {
  auto command = MakeRequest<R_GetCarnivalReward>(&ResponseGetCarnivalReward);
  command->cDay = day;
  Queue(command);
}

void NetworkGame::ResponseGetCarnivalReward(TorvRequest& request) {
  auto& reply = As<R_GetCarnivalReward>(request);
  if (reply.sStatus != 1) return;
  if (reply.sNewSource) SetResources(*reply.sNewSource);
  SignInManager::getInst()->SevenRewardPicked(reply);
}

// --- achievements
// --------------------------------------------------------------------------------------------

void NetworkGame::RequestGetAchievementDatas() {
  Queue(MakeRequest<R_GetAchievements>(&ResponseGetAchievementDatas));
}

void NetworkGame::ResponseGetAchievementDatas(TorvRequest& request) {
  auto& reply = As<R_GetAchievements>(request);
  AchievementManager::Instance()->ParseDataFromServer(
      reply.sAchievements.value_or(std::vector<AchDataNet>{}),
      reply.sHistory.value_or(std::vector<AchDataNetSimple>{}));
}

void NetworkGame::RequestUpdateAchievementData(int32_t id, int32_t value) {
  auto command = MakeRequest<R_UpdateAchievement>(&ResponseUpdateAchievementData);
  command->cId = id;
  command->cValue = value;
  Queue(command);
}

void NetworkGame::ResponseUpdateAchievementData(TorvRequest& request) {
  auto& reply = As<R_UpdateAchievement>(request);
  AchievementManager::Instance()->UpdateDataFromServer(reply.sSuccess, reply.cId, reply.sCurrentValue,
                                                       reply.sStatus);
}

void NetworkGame::RequestGetAchievementReward(int32_t id, int32_t level) {
  auto command = MakeRequest<R_GetAchievementReward>(&ResponseGetAchievementReward);
  command->cId = id;
  command->cLevel = level;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseGetAchievementReward(TorvRequest& request) {
  auto& reply = As<R_GetAchievementReward>(request);
  AchievementManager::Instance()->GetRewardFromServer(reply.sSuccess, reply.cId, reply.cLevel);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

// --- news feed and house feedback
// ----------------------------------------------------------------------------

void NetworkGame::RequestGetNewsFeed() {
  Queue(MakeRequest<R_GetNewsFeed>(&ResponseGetNewsFeed));
}

void NetworkGame::ResponseGetNewsFeed(TorvRequest& request) {
  auto& reply = As<R_GetNewsFeed>(request);
  CityStatsManager::getInst()->ParseNewsFeed(reply.sFirstShow,
                                             reply.sFeeds.value_or(std::vector<NewsFeedDataNet>{}));
}

void NetworkGame::RequestGetPvpFeedbacks(int32_t type) {
  auto command = MakeRequest<R_GetPvpFeedbacks>(&ResponseGetPvpFeedbacks);
  command->cType = type;
  Queue(command);
  BattleStatsManager::instance().SetBackFromPvp(false);
}

void NetworkGame::ResponseGetPvpFeedbacks(TorvRequest& request) {
  auto& reply = As<R_GetPvpFeedbacks>(request);
  if (reply.sBubbles) BuildingHandlerManager::instance().ParseFeedbackDatas(*reply.sBubbles);
}

void NetworkGame::RequestGetFeedbackReward(int32_t houseUid, bool raidFeedback) {
  auto command = MakeRequest<R_GetFeedbackReward>(&ResponseGetFeedbackReward);
  command->cBUId = houseUid;
  command->cType = raidFeedback ? 2 : 1;
  QueueWithSnapshot(command);
}

namespace {

// The gold or faith of a bubble's reward that the server could bank: it pays up to the bank's limit, from
// the totals the claim was sent with, so a reward to a full bank brings nothing. The house's icon carries
// only that much, or the room made meanwhile (a purchase sent while the claim was on its way) would take
// gold or faith the server never gave.
int32_t BankedReward(const R_GetFeedbackReward& reply) {
  if (!reply.cRes) return reply.sRwdNum;
  const CurrencyManager& totals = *CurrencyManager::Instance();
  int64_t room = reply.sRwdNum;
  switch (static_cast<eResourceType>(reply.sRwdId)) {
    case eResourceType::Gold:
      room = int64_t{totals.GoldLimit} - reply.cRes->Gold;
      break;
    case eResourceType::Faith:
      room = int64_t{totals.FaithLimit} - reply.cRes->Faith;
      break;
    default:
      break;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(room, 0, reply.sRwdNum));
}

}  // namespace

void NetworkGame::ResponseGetFeedbackReward(TorvRequest& request) {
  auto& reply = As<R_GetFeedbackReward>(request);
  if (reply.sSuccess != 1) return;
  BuildingHandlerManager::instance().GetFeedbackRwd(reply.cBUId, reply.sRwdId, BankedReward(reply),
                                                    reply.sTrainerCard ? &*reply.sTrainerCard : nullptr);
}

// --- missions
// ------------------------------------------------------------------------------------------------

void NetworkGame::RequestGetMissionList(int32_t category) {
  MissionsManager::getInst()->bRequestData = true;
  auto command = MakeRequest<R_GetMissionList>(&ResponseGetMissionList);
  command->cCategory = category;
  Queue(command);
}

void NetworkGame::ResponseGetMissionList(TorvRequest& request) {
  auto& reply = As<R_GetMissionList>(request);
  MissionsManager* missions = MissionsManager::getInst();
  missions->bRequestData = false;
  missions->ServerResponse(reply.cCategory, reply);
}

void NetworkGame::RequestMissionSetConds(int32_t type, int32_t cond, const std::string& value) {
  auto command = MakeRequest<R_MissionSetConds>(&ResponseMissionSetConds);
  command->cType = type;
  command->cCond = cond;
  command->cValue = value;
  Queue(command);
}

void NetworkGame::ResponseMissionSetConds(TorvRequest& request) {
  MissionsManager::getInst()->SetCondsCallBack(As<R_MissionSetConds>(request));
}

bool NetworkGame::MissionRewardOnItsWay(int32_t category, int32_t id, int32_t level) {
  for (const std::shared_ptr<TorvRequest>& queued : NetworkEngine::instance().TorvRequests()) {
    const auto* claim = dynamic_cast<const R_GetMissionReward*>(queued.get());
    if (claim && !claim->IsDone && claim->cCategory == category && claim->cId == id && claim->cLevel == level)
      return true;
  }
  return false;
}

void NetworkGame::RequestGetMissionReward(int32_t category, int32_t id, int32_t level) {
  if (MissionRewardOnItsWay(category, id, level)) return;
  auto command = MakeRequest<R_GetMissionReward>(&ResponseGetMissionReward);
  command->cCategory = category;
  command->cId = id;
  command->cLevel = level;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseGetMissionReward(TorvRequest& request) {
  auto& reply = As<R_GetMissionReward>(request);
  if (!reply.sRes) {
    DebugUtils::Error("Empty mission resource reward, mission, ID " + std::to_string(reply.cId) + " Level " +
                      std::to_string(reply.cLevel) + " Category " + std::to_string(reply.cCategory));
  }
  MissionsManager* missions = MissionsManager::getInst();
  if (reply.sSuccess == 1) {
    // The reward's gold, faith, diamonds and medals come with the server's totals alone: the client expects
    // its own totals plus them, so that only a real difference is reported.
    ReconcileRewardedResources(reply.CmdId, reply.cRes, reply.sRes,
                               missions->RewardResources(reply.cId, reply.cLevel, reply.cCategory), "", "");
    missions->GetRewardAndNewMissions(reply);
  } else {
    // A refused claim leaves the mission in place and grants nothing.
    ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  }
  missions->RefreshMissionStatus();
  // The resource report follows the mission's own completion event.
  if (reply.sSuccess == 1 && reply.cRes && reply.sRes)
    AnalyRecordRes(*reply.cRes, *reply.sRes, "Mission_Reward", "MissionID: " + std::to_string(reply.cId));
}

void NetworkGame::RequestSetMissionRead(int32_t category, int32_t id, int32_t level) {
  auto command = MakeRequest<R_SetMissionRead>(&ResponseGetMissionRead);
  command->cCategory = category;
  command->cId = id;
  command->cLevel = level;
  Queue(command);
}

void NetworkGame::ResponseGetMissionRead(TorvRequest& request) {
  (void)As<R_SetMissionRead>(request);
}
