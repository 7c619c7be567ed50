#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "protocol/base/TorvRequest.h"
#include "protocol/records/ResourceRecords.h"

class BuildingHandler;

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

  // --- monsters: each caller has changed the monster locally; the replies confirm and bring totals ---
  static void RequestUpgradeMonster(int32_t monsterId, int32_t toLevel);
  static void ResponseUpgradeMonster(TorvRequest& request);
  static void RequestEvolveMonster(int32_t monsterId, const std::string& mType);
  static void ResponseEvolveMonster(TorvRequest& request);
  // mType 1 pays with the awaken items, 2 with their shards.
  static void RequestAwakenMonster(int32_t monsterId, int32_t mType);
  static void ResponseAwakenMonster(TorvRequest& request);
  // The four slots after the change: card uids, 0 for an empty slot.
  static void RequestChangeTrainers(int32_t monsterId, int32_t trainerId1, int32_t trainerId2,
                                    int32_t trainerId3, int32_t trainerId4);
  static void ResponseChangeTrainers(TorvRequest& request);
  static void RequestMonsterCostForBattle(const std::vector<int32_t>& monsterIds);
  static void ResponseMonsterCostForBattle(TorvRequest& request);
  static void RequestDiamonedUpgrade(int32_t id, int32_t MaxLevel);
  static void DiamonedUpgradeCallback(TorvRequest& request);
  static void RequestUnLockSkill(int32_t id);
  static void ResponseUnLockSkill(TorvRequest& request);
  static void RequestUpgradeSkill(int32_t id);
  static void ResponseUpgradeSkill(TorvRequest& request);
  // Sends nothing before the account has a user id.
  static void RequestRevive(const std::string& levelId);
  static void RespondRevive(TorvRequest& request);
  static void RequestGetLabBuff(int32_t oUId);
  static void ResponseGetLabBuff(TorvRequest& request);

  // --- cards and trainer cards: the callers change the card stock first ---
  static void RequestRedeemRCCards(int32_t cardId, int32_t count);
  static void RespondRedeemRCCards(TorvRequest& request);
  // type 1: count general cards of table id; type 2: the trainer card of uid id, count 1.
  static void RequestSellCards(int32_t id, int32_t type, int32_t count);
  static void RespondSellCards(TorvRequest& request);
  static void RequestPromoteTrainer(int32_t cardUid);
  static void ResponsePromoteTrainer(TorvRequest& request);
  // Pays the feeding's faith and sends it; false, sending nothing, while another is under way or without the
  // card.
  static bool RequestUpgradeTrainer(int32_t cardUid, const std::vector<int32_t>& fedUids);
  static bool IsUpgradeTrainerUnderWay();
  // Whether the card is a material of the feeding under way: the server takes it with that feeding, so it is
  // not to be locked or worn meanwhile.
  static bool IsTrainerBeingFed(int32_t cardUid);
  // A reload of the cards ends whatever feeding was under way.
  static void ForgetUpgradeTrainer();
  static void ResponseUpgradeTrainer(TorvRequest& request);
  // Flips the card's lock once the server has.
  static void RequestLockTrainer(int32_t cardUid);
  static void ResponseLockTrainer(TorvRequest& request);

  // --- the start-up commands, in the order the launcher queues them ---
  static void RequestGetServerTime();
  static void ResponseGetServerTime(TorvRequest& request);
  static void RequestGetUserInfo();
  static void ResponseGetUserInfo(TorvRequest& request);
  static void RequestGetBasicResources();
  static void ResponseGetBasicResources(TorvRequest& request);
  static void RequestGetDefWinMedals();
  static void RequestGetNewsFeed();
  static void ResponseGetNewsFeed(TorvRequest& request);
  static void RequestGetAwardConfig();
  static void ResponseGetAwardConfig(TorvRequest& request);
  static void RequestGetEventData();
  // requestType: SEVEN_SIGNIN_REQUEST_TYPE, 0 at log-in, 1 from the screen.
  static void RequestSignawardGetDays(int requestType);
  static void ResponseSignawardGetDays(TorvRequest& request);
  static void RequestGetStamina();
  static void ResponseGetStamina(TorvRequest& request);
  static void RequestGetKeys();
  static void ResponseGetKeys(TorvRequest& request);
  static void RequestRegionsInfo(int32_t userId);
  static void RequestGetMyCards();
  static void RespondGetMyCards(TorvRequest& request);
  // Stores how far the player got in the tutorial.
  static void RequestSetTutorialStep(int32_t step);
  static void RequestSetPushToken(const std::string& token);
  static void ResponseSetPushToken(TorvRequest& request);
  static void ResponseSetTutorialStep(TorvRequest& request);
  // --- campaign and timed events ---
  static void RequestGetPveProgress();
  static void ResponseGetPveProgress(TorvRequest& request);
  static void RequestPveReadStory(int32_t StoryID);
  static void ResponsePveReadStory(TorvRequest& request);
  static void RequestPveStartBattle(const std::string& levelId);
  static void ResponsePveStartBattle(TorvRequest& request);
  // report: the recorder's replay text as it is; reportParse: the local replay check's text.
  static void RequestPveResult(const std::string& levelId, const std::string& report,
                               const std::string& reportParse);
  static void ResponsePveResult(TorvRequest& request);
  static void ResponseGetEventData(TorvRequest& request);
  static void RequestUpdateEventList();
  static void ResponseUpdateEventList(TorvRequest& request);
  static void RequestEventResult(int32_t EventID, const std::string& LID, const std::string& Report,
                                 const std::string& ReportParse);
  static void ResponseEventResult(TorvRequest& request);
  // The box of a battle report the server refused: its OK reboots the game.
  static void OpenBattleReportErrorBox();
  static void RequestPvpBreakTime();
  static void RequestGetBattleLogs();
  // `response` applies the defence team; none leaves the reply unread by the collection.
  static void RequestGetMonsterDefense(ResponseFunc response);
  static void RequestCheckAnnouncement();
  static void ResponseCheckAnnouncement(TorvRequest& request);
  static void RequestDailyWatchVideoTimes();
  static void ResponseDailyWatchVidoTimes(TorvRequest& request);
  static void RequestMyInvitationInfo();
  static void ResponseMyInvitationInfo(TorvRequest& request);
  static void RequestGetGemFactoryDatas();
  static void RequestGetMyMonsters();
  static void RespondGetMyMonsters(TorvRequest& request);
  static void RequestIsUnderAttack();
  static void ResponseIsUnderAttack(TorvRequest& request);

  // --- raids, defence medals, battle logs and replays ---
  // A raid's report: the client version, ".", the data fingerprint, "$" and the replay as recorded. The
  // same prefix decides whether a downloaded replay may be played here.
  static std::string PvpReportPrefix();
  static std::string PvpReportText(const std::string& replay);
  static void ResponseGetDefWinMedals(TorvRequest& request);
  // The caller has added the waiting medals to the player's total and set them to 0.
  static void RequestCollectDefWinMedals();
  static void ResponseCollectDefWinMedals(TorvRequest& request);
  static void RequestGetPvpSearchPrice();
  static void ResponseGetPvpSearchPrice(TorvRequest& request);
  static void ResponsePvpBreakTime(TorvRequest& request);
  // searchType 0 the first search, 1 a refresh the caller has charged in diamonds, 2 a free search the
  // caller has counted down. oUId asks for one opponent, 0 for any.
  static void RequestSearchPvpOpponents(int32_t oUId, int32_t searchType);
  static void ResponseSearchPvpOpponents(TorvRequest& request);
  static void RequestGetPvpOppInfo(int32_t uId);
  static void ResponseGetPvpOppInfo(TorvRequest& request);
  // Announces a raid; nothing answers it.
  static void RequestPvpStart(int32_t oUId);
  // crevenge_id: "0", or the battle-log entry a revenge raid answers. The simulation is already paused.
  static void RequestPvpResult(int32_t uId, const std::string& replay, const std::string& crevenge_id,
                               const std::string& reportParse);
  static void ResponsePvpResult(TorvRequest& request);
  // The replay recorded so far of a raid that is still running.
  static void RequestSaveCurrentPvpResult(int32_t uId, const std::string& replay,
                                          const std::string& crevenge_id);
  static void ResponseSaveCurrentPvpResult(TorvRequest& request);
  static void ResponseGetBattleLogs(TorvRequest& request);
  static void RequestGetReplayData(const std::string& battleId);
  static void ResponseGetReplayData(TorvRequest& request);
  static void RequestCanRevenge(int32_t uId, const std::string& cid);
  static void ResponseCanRevenge(TorvRequest& request);
  static void RequestShareReplay(const std::string& battleId, const std::string& msg);
  static void ResponseShareReplay(TorvRequest& request);

  // --- city buildings ---
  // The own city at start-up, in this order: the buildings, then their construction times and packed
  // economy lists, which find the buildings' records by uid.
  static void RequestGetMyBuildings();
  static void ResponseGetMyBuildings(TorvRequest& request);
  static void RequestBuildingUpgradeTime();
  static void ResponseBuildingUpgradeTime(TorvRequest& request);
  static void RequestGetListData();
  static void ResponseGetListData(TorvRequest& request);
  // The caller has already changed the city: charged or refunded, started, moved or finished the building.
  static void RequestEstablishBuilding(BuildingHandler& handler);
  static void ResponseEstablishBuilding(TorvRequest& request);
  static void RequestUpgradeBuilding(BuildingHandler& handler);
  static void ResponseUpgradeBuilding(TorvRequest& request);
  static void RequestSpeedUpUpgradeBuilding(int32_t uid, int32_t cost);
  static void ResponseSpeedUpUpgradeBuilding(TorvRequest& request);
  static void RequestUpgradeBuildingInstantly(int32_t uid, int32_t cost);
  static void ResponseUpgradeBuildingInstantly(TorvRequest& request);
  static void RequestFinishBuilding(int32_t uid, int32_t var);
  static void ResponseFinishBuilding(TorvRequest& request);
  static void RequestCancelBuilding(int32_t uid);
  static void ResponseCancelBuilding(TorvRequest& request);
  // The collected amount reaches the totals through the caller; the reply's totals are not applied.
  // `computedAt` is the second of the client's clock at which the caller computed the amount.
  static void RequestHarvestRes(int32_t uid, int32_t computedAt);
  static void ResponseHarvestRes(TorvRequest& request);
  static void RequestMoveBuilding(BuildingHandler& handler);
  static void ResponseMoveBuilding(TorvRequest& request);
  static void RequestGetVisitData(int32_t uid);
  static void ResponseGetVisitData(TorvRequest& request);
  static void RequestSetCityName(const std::string& name);
  static void ResponseSetCityName(TorvRequest& request);

  // --- profile and resources ---
  static void RequestSetPlayerName(const std::string& name);
  static void ResponseSetPlayerName(TorvRequest& request);
  static void RequestGetPlayerLevUpRewards();
  static void ResponseGetPlayerLevUpRewards(TorvRequest& request);
  // exchangeKind: NetworkGameManager::REQUEST_RES_EXCHANGE.
  static void RequestResourcesChange(int32_t gold, int32_t faith, int exchangeKind);
  static void ResponseResourcesChange(TorvRequest& request);

  // --- shop and store purchases ---
  static void RequestGetShopStatus();
  static void ResponseGetShopStatus(TorvRequest& request);
  static void RequestGetMedalShopStatus();
  static void ResponseGetMedalShopStatus(TorvRequest& request);
  static void RequestOpenMonsterCrate(int32_t id);
  static void RespondOpenMonsterCrate(TorvRequest& request);
  static void RequestOpenCardCrate(int32_t id);
  static void RespondOpenCardCrate(TorvRequest& request);
  // position: the recruit slot from 1.
  static void RequestBuyTC(int32_t position);
  static void RespondBuyTC(TorvRequest& request);
  // resource: eResourceType of what is bought with diamonds.
  static void RequestResExchange(int32_t resource, int32_t amount);
  static void RespondResExchange(TorvRequest& request);
  // diamonds: the refresh price paid, 0 when only fetching the list.
  static void RequestRefreshTCRecruit(int32_t diamonds);
  static void ResponseRefreshTCRecruit(TorvRequest& request);
  static void RequestBuyShield(int32_t shieldId);
  static void ResponseBuyShield(TorvRequest& request);
  static void RequestMedalShopBuy(int32_t id);
  static void ResponseMedalShopBuy(TorvRequest& request);
  static void RequestIAPiOS(const std::string& uid, const std::string& receipt,
                            const std::string& transactionId);
  static void ResponseIAPiOS(TorvRequest& request);
  static void RequestIAPGoogle(const std::string& uid, const std::string& orderId,
                               const std::string& productId, const std::string& packageName,
                               const std::string& purchaseToken, const std::string& transactionId,
                               const std::string& signature, const std::string& purchaseData);
  static void ResponseIAPGoogle(TorvRequest& request);
  static void RequestSteamTxnInit(const std::string& uid, const std::string& steamId,
                                  const std::string& productId, const std::string& currency,
                                  const std::string& language, const std::string& description);
  static void ResponseSteamTxnInit(TorvRequest& request);
  static void RequestSteamTxnFinish(const std::string& uid, const std::string& orderId);
  static void ResponseSteamTxnFinish(TorvRequest& request);

  // --- mail ---
  static void RequestGetSystemMails(const std::string& language, int32_t maxId);
  static void ResponseSystemMails(TorvRequest& request);
  // Collects the rewards of one gift mail.
  static void RequestCollectSysRwd(int32_t id);
  static void ResponseCollectSysRwd(TorvRequest& request);
  static void RequestCollectAllSysRwd();
  static void ResponseCollectAllSysRwd(TorvRequest& request);

  // --- sign-in awards ---
  // type 1 a day of the month, 2 an accumulative award.
  static void RequestSignawardGetReward(int32_t type, int32_t day);
  static void ResponseSignawardGetReward(TorvRequest& request);
  static void RequestGetCarnivalRecords(int requestType);
  static void ResponseGetCarnivalRecords(TorvRequest& request);
  static void RequestGetCarnivalReward(int32_t day);
  static void ResponseGetCarnivalReward(TorvRequest& request);

  // --- achievements ---
  static void RequestGetAchievementDatas();
  static void ResponseGetAchievementDatas(TorvRequest& request);
  static void RequestUpdateAchievementData(int32_t id, int32_t value);
  static void ResponseUpdateAchievementData(TorvRequest& request);
  static void RequestGetAchievementReward(int32_t id, int32_t level);
  static void ResponseGetAchievementReward(TorvRequest& request);

  // --- news feed and house feedback ---
  // type 2 when the player comes back from a raid, else 1.
  static void RequestGetPvpFeedbacks(int32_t type);
  static void ResponseGetPvpFeedbacks(TorvRequest& request);
  static void RequestGetFeedbackReward(int32_t houseUid, bool raidFeedback);
  static void ResponseGetFeedbackReward(TorvRequest& request);

  // --- missions ---
  static void RequestGetMissionList(int32_t category);
  static void ResponseGetMissionList(TorvRequest& request);
  // One game event that may advance missions: the mission type, its condition and a value as text.
  static void RequestMissionSetConds(int32_t type, int32_t cond, const std::string& value);
  static void ResponseMissionSetConds(TorvRequest& request);
  // Claims a finished mission's reward; not again while a claim of the same mission is on its way, which the
  // server would refuse with totals that already hold the first claim's reward.
  static void RequestGetMissionReward(int32_t category, int32_t id, int32_t level);
  static bool MissionRewardOnItsWay(int32_t category, int32_t id, int32_t level);
  static void ResponseGetMissionReward(TorvRequest& request);
  static void RequestSetMissionRead(int32_t category, int32_t id, int32_t level);
  static void ResponseGetMissionRead(TorvRequest& request);

  // --- roads, regions and gem factories ---
  // The callers have already changed the roads and charged or refunded the gold.
  static void RequestCreateRoad(const std::vector<std::string>& newRoads,
                                const std::vector<std::string>& oldRoads);
  static void RespondCreateRoad(TorvRequest& request);
  static void RequestRemoveRoad(const std::vector<std::string>& roads);
  static void RespondRemoveRoad(TorvRequest& request);
  static void RequestUpgradeRoad(const std::vector<std::string>& roads);
  static void RespondUpgradeRoad(TorvRequest& request);
  static void RequestUnlockRegion(int32_t idx);
  static void RespondUnlockRegion(TorvRequest& request);
  static void RequestCreateGem(int32_t bUId, const std::vector<int32_t>& slots);
  static void ResponseCreateGem(TorvRequest& request);
  // The slot counts from 1.
  static void RequestCollectGem(int32_t bUId, int32_t slot);
  static void ResponseCollectGem(TorvRequest& request);
  static void RequestFinishGemInstantly(int32_t bUId, int32_t slot);
  static void ResponseFinishGemInstantly(TorvRequest& request);

  // --- stamina, keys, adverts and invitations ---
  // Stamina is spent by the battle commands themselves: this sends nothing.
  static void RequestCostStamina(int32_t points);
  static void RequestBuyStamina();
  static void ResponseBuyStamina(TorvRequest& request);
  static void RequestCostKeys();
  static void ResponseCostKeys(TorvRequest& request);
  static void RequestBuyKeys();
  static void ResponseBuyKeys(TorvRequest& request);
  static void RequestGetWatchVideoReward();
  static void ResponseGetWatchVideoReward(TorvRequest& request);
  static void RequestGetMyInvitationRwd(const std::string& code);
  static void ResponseGetMyInvitationRwd(TorvRequest& request);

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
  // setter. Supplies, stamina and keys stay. What is still flying to a counter (a harvest, a gift) the
  // server has already counted and its icon credits when it lands, so it is left out here.
  static void SetResources(const ResData& res);
  // The client's totals now, with what is still flying to the counters, as the server counts them.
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
  // A crate opening's totals: against the snapshot, or, when the shop gave back what a refused opening had
  // spent, against the client's totals as they now stand.
  static void ReconcileCrate(int32_t cmdId, const std::optional<ResData>& snapshot,
                             const std::optional<ResData>& server, bool gaveBack);
  // The same for a battle result, whose rewards the result screen has just credited, all but the star
  // rewards' resources (`pending`), which only the server's totals bring: the client's totals now and the
  // pending ones are compared with the server's, the server's are taken, and the change since the snapshot
  // is reported under `type` (nothing is reported without one).
  static void ReconcileRewardedResources(int32_t cmdId, const std::optional<ResData>& snapshot,
                                         const std::optional<ResData>& server, const ResData& pending,
                                         const std::string& type, const std::string& sku);
};
