// The server clock, the player's profile, the storage limits and totals, the resource exchange and the
// announcement flag. None of these commands keeps a snapshot: the replies that carry totals adopt them.

#include <optional>
#include <string>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "campaign/PVEManager.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/CardManager.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "net/facade/NetworkGameManager.h"
#include "net/facade/ReplyFields.h"
#include "protocol/session/AnnouncementCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SystemCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/PlayerLevelUpUI.h"
#include "ui/MenuManager.h"

using namespace TorvProtocol;

void NetworkGame::RequestGetServerTime() {
  auto command = MakeRequest<R_GetServerTime>(&ResponseGetServerTime);
  // The server reads its clock after this, however long the command waits to leave.
  command->cAskedAtMilSec = GameTime::GetMilSecTime_();
  Queue(command);
}

void NetworkGame::ResponseGetServerTime(TorvRequest& request) {
  auto& reply = As<R_GetServerTime>(request);
  // Both are read before either is set: a reply with a figure that is not a decimal number is malformed
  // and changes neither clock.
  const replyfields::ServerClock clock = replyfields::ReadServerClock(reply);
  // A command that was never stamped with its ask has only the reply's arrival to go by.
  if (reply.cAskedAtMilSec > 0) {
    GameTime::SetServerTime(clock.Now, reply.cAskedAtMilSec);
  } else {
    GameTime::SetServerTime(clock.Now);
  }
  GameTime::SetServerDayStartTime(clock.DayStart);
}

void NetworkGame::RequestGetUserInfo() {
  auto command = MakeRequest<R_GetUserInfo>(&ResponseGetUserInfo);
  command->cNickName = AccountManager::instance().AccountInfo().mNickName();
  command->cLn = "EN";
  command->cOsType = "2";
  command->cPlatformId = "2";
  command->cDeviceId = Utils::GetUniqueIdentifier();
  command->cTimeZone = GameTime::TimeZone();
  Queue(command);
}

void NetworkGame::ResponseGetUserInfo(TorvRequest& request) {
  auto& info = As<R_GetUserInfo>(request);
  // Read before any of the reply is applied.
  const replyfields::ProfileStats stats = replyfields::ReadProfileStats(info);
  CityStatsManager::getInst()->InitStats(stats.Exp, stats.Reputation, stats.Population);
  TutorialManager* tutorial = TutorialManager::Instance();
  tutorial->ParseDataFromServer(info.sGuideStep);
  ::AccountInfo& account = AccountManager::instance().AccountInfo();
  account.SetNickName(info.sNickName);
  account.mAvatar = std::to_string(info.sAvatar);
  account.SetCityName(info.sCHName);
  tutorial->FinishPvpIntro = info.sIsFirstPvpSearch == 1;
}

void NetworkGame::RequestSetPlayerName(const std::string& name) {
  auto command = MakeRequest<R_SetUserName>(&ResponseSetPlayerName);
  command->cNickName = name;
  Queue(command);
}

void NetworkGame::ResponseSetPlayerName(TorvRequest& request) {
  if (As<R_SetUserName>(request).sStatus != 1) DebugUtils::Error("Set user name error!!!");
}

void NetworkGame::RequestGetPlayerLevUpRewards() {
  Queue(MakeRequest<R_GetUpgradeRewards>(&ResponseGetPlayerLevUpRewards));
}

void NetworkGame::ResponseGetPlayerLevUpRewards(TorvRequest& request) {
  auto& reply = As<R_GetUpgradeRewards>(request);
  if (reply.sRes) SetResources(*reply.sRes);
  const std::optional<ResData>& gained = reply.sAddSource;
  PlayerLevelUpUI* popup = nullptr;
  if (gained && (gained->Diamond > 0 || gained->Faith > 0 || gained->Gold > 0 || gained->Medals > 0))
    popup = MenuManagerTorv::Instance()->CreateMenu<PlayerLevelUpUI>(true);
  if (popup) {
    popup->ShowScreen();
    popup->RefreshUI(reply);
  }
  for (const GeneralCardData& card : reply.sCards.value_or(std::vector<GeneralCardData>{}))
    CardManager::Instance().AddCards(card);
  if (!popup) {
    // Without a popup to confirm, what the level-up interrupted goes on at once.
    CityStatsManager* stats = CityStatsManager::getInst();
    stats->IsPlayLevUp = false;
    stats->BuildingComplete = false;
    PlayerLevelUpUI::ContinueAfterLevelUp();
  }
}

void NetworkGame::RequestGetBasicResources() {
  Queue(MakeRequest<R_GetBasicResources>(&ResponseGetBasicResources));
}

void NetworkGame::ResponseGetBasicResources(TorvRequest& request) {
  auto& reply = As<R_GetBasicResources>(request);
  // The limits first, quietly, so that the totals are clamped by them.
  CurrencyManager* currencies = CurrencyManager::Instance();
  currencies->GoldLimit = reply.sGoldLimit;
  currencies->SuppliesLimit = reply.sSuppliesLimit;
  currencies->FaithLimit = reply.sFaithLimit;
  if (reply.sRes) SetResources(*reply.sRes);
}

void NetworkGame::RequestResourcesChange(int32_t gold, int32_t faith, int exchangeKind) {
  NetworkGameManager::getInst()->M_REQUEST_RES_EXCHANGE =
      NetworkGameManager::REQUEST_RES_EXCHANGE(exchangeKind);
  auto command = MakeRequest<R_ResourcesChange>(&ResponseResourcesChange);
  command->cGold = gold;
  command->cFaith = faith;
  Queue(command);
}

void NetworkGame::ResponseResourcesChange(TorvRequest& request) {
  auto& reply = As<R_ResourcesChange>(request);
  if (reply.sRes) SetResources(*reply.sRes);
  if (NetworkGameManager::getInst()->M_REQUEST_RES_EXCHANGE ==
      NetworkGameManager::REQUEST_RES_EXCHANGE::PVE) {
    PVEManager::getInst()->FinishResExchange();
  }
}

void NetworkGame::RequestCheckAnnouncement() {
  Queue(MakeRequest<R_CheckHasAnnouncement>(&ResponseCheckAnnouncement));
}

void NetworkGame::ResponseCheckAnnouncement(TorvRequest& request) {
  bool show = As<R_CheckHasAnnouncement>(request).sStatus == 1 && !TutorialManager::Instance()->AllFinished();
  CityStatsManager::getInst()->SetNeedShowAnnouncement(show);
}
