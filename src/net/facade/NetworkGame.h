#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "protocol/base/TorvRequest.h"
#include "protocol/records/ResourceRecords.h"

// Between the game's features and the server commands: for each command one request operation
// (RequestUpgradeBuilding) that builds it, fills it and queues it, and one response operation
// (ResponseUpgradeBuilding) that the command's callback runs when the reply has been read with result 0,
// applying it to the features' managers. Commands that spend or grant resources carry a snapshot of the
// client's totals taken as they are queued; their responses compare it with the server's totals and adopt
// the server's when they differ. The operations of each command module live in files of their own.
class NetworkGame {
 public:
  using ResData = TorvProtocol::ResData;
  using ResponseFunc = void (*)(TorvRequest&);
  // (success, message)
  using NetworkEventHandler = base::Event<bool, const std::string&>;

  static inline NetworkEventHandler OnResponseGetMonsterListData;
  static inline NetworkEventHandler OnResponseUpgradeMonster;
  static inline NetworkEventHandler OnResponseEvolveMonster;
  static inline NetworkEventHandler OnResponseAwakenMonster;
  static inline NetworkEventHandler OnResponseChangeTrainers;
  static inline NetworkEventHandler OnResponsePromoteTrainer;
  static inline NetworkEventHandler OnResponseUpgradeTrainer;
  static inline NetworkEventHandler OnResponsePveResult;
  static inline NetworkEventHandler OnResponseIsUnderAttack;

  // --- the start-up commands, in the order the launcher queues them ---
  static void RequestGetServerTime();
  static void ResponseGetServerTime(TorvRequest& request);
  static void RequestGetUserInfo();
  static void RequestGetBasicResources();
  static void RequestGetDefWinMedals();
  static void RequestGetNewsFeed();
  static void RequestGetAwardConfig();
  static void RequestGetEventData();
  static void RequestSignawardGetDays(int requestType);
  static void RequestGetStamina();
  static void RequestGetKeys();
  static void RequestGetMyBuildings();
  static void RequestBuildingUpgradeTime();
  static void RequestGetListData();
  static void RequestRegionsInfo(int32_t userId);
  static void RequestGetMyCards();
  static void ResponseGetMyCards(TorvRequest& request);
  static void RequestGetShopStatus();
  // Stores how far the player got in the tutorial.
  static void RequestSetTutorialStep(int32_t step);
  static void RequestSetPushToken(const std::string& token);
  static void ResponseSetPushToken(TorvRequest& request);
  static void ResponseSetTutorialStep(TorvRequest& request);
  static void RequestGetMedalShopStatus();
  static void RequestRefreshTCRecruit(int32_t diamonds);
  static void RequestGetSystemMails(const std::string& language, int32_t maxId);
  static void RequestGetPveProgress();
  static void RequestPvpBreakTime();
  static void RequestGetBattleLogs();
  // `response` applies the defence team; none leaves the reply unread by the collection.
  static void RequestGetMonsterDefense(ResponseFunc response);
  static void RequestCheckAnnouncement();
  static void RequestDailyWatchVideoTimes();
  static void RequestMyInvitationInfo();
  static void RequestGetGemFactoryDatas();
  static void RequestGetMyMonsters();
  static void ResponseGetMyMonsters(TorvRequest& request);
  static void RequestIsUnderAttack();
  static void ResponseIsUnderAttack(TorvRequest& request);

  // The callback bound to a response operation, made on first use and shared by every later command of
  // that kind.
  static const TorvRequest::CallbackFunc& CachedCallback(ResponseFunc response);

  // A request operation's first steps: the command, built with the cached callback of its response.
  template <class Command>
  static std::shared_ptr<Command> MakeRequest(ResponseFunc response) {
    return std::make_shared<Command>(CachedCallback(response));
  }
  // Queues a command for the next idle frame.
  static void Queue(std::shared_ptr<TorvRequest> request);
  // Queues a spending or granting command and stores the client's totals in its snapshot.
  template <class Command>
  static void QueueWithSnapshot(const std::shared_ptr<Command>& request) {
    Queue(request);
    SaveResources(request->cRes);
  }
  // A response operation's first step: the command as its own class; throws std::bad_cast on another.
  template <class Command>
  static Command& As(TorvRequest& request) {
    return dynamic_cast<Command&>(request);
  }

  // The server's totals become the client's: gold, faith, diamonds and medals, each through its own
  // setter. Supplies, stamina and keys stay.
  static void SetResources(const ResData& res);
  // The client's totals now.
  static void SaveResources(std::optional<ResData>& slot);
  // Logs a difference between the snapshot and the server's totals and then adopts the server's.
  static void CompareResources(int32_t cmdId, const ResData& snapshot, const ResData& server);
  // Reports each resource's change as an analytics gain or cost: diamonds, gold, faith, medals.
  static void AnalyRecordRes(const ResData& oldRes, const ResData& newRes, const std::string& type,
                             const std::string& sku);

  // What a response does with a reply's totals: nothing when the reply carries none (or the command no
  // snapshot); otherwise compare, and report under the type when one is given.
  static void ReconcileResources(int32_t cmdId, const std::optional<ResData>& snapshot,
                                 const std::optional<ResData>& server, const std::string& type = {},
                                 const std::string& sku = {});
};
