#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singletons.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace ConfigLib {
struct MissionData;
}
namespace TorvProtocol {
struct R_GetMissionList;
struct R_GetMissionReward;
struct R_MissionSetConds;
}  // namespace TorvProtocol
namespace engine {
class Label;
}
class MissionsUI;

// The player's missions as the server last sent them, one list a category, and everything the client does
// about them: it reports game events that may advance them, claims a finished mission's reward (whose reply
// brings the follow-ups), marks them read and offers a shortcut to where each kind of task is done. The
// server keeps the progress; the client never computes it. The records are shared with the rows of the
// missions screen, which set the read mark in place.
class MissionsManager : public ManagerBase<MissionsManager> {
 public:
  enum class CATEGORY_TYPE { NORMAL = 1, DAILY = 2, EVENT = 3 };
  enum class STATUS { NOT_BEGIN = 0, DOING = 1, FINISHED = 2, PICEKD = 3 };
  enum class MISSION_TYPE {
    BUILD_ROAD = 1,
    UPGRADE_ROAD = 2,
    DEMOLISH_ROAD = 3,
    AMOUNT_OF_BUILDING = 4,
    UPGRADE_BUILDING = 5,
    AMOUNT_OF_AREA = 6,
    REACH_PVE_LEVEL = 101,
    NUMBER_OF_PVE_BATTLES = 102,
    NUMBER_OF_PVP_BATTLES = 103,
    COLLECT_STAR_PVE = 104,
    UPGRADE_GUARDIAN_TO_LEVEL = 201,
    AWAKEN_GUARDIAN_TO_TIER = 202,
    EVOLVE_GUARDIAN_TO_TIER = 203,
    UPGRADE_TRAINER_TO_LEVEL = 301,
    GET_AMOUNT_OF_RESOURCE = 401,
    COLLECT_AMOUNT_OF_RESOURCE = 402,
    LOOT_AMOUNT_OF_RESOURCE = 403,
    POPULATION_REACH = 404,
    FACEBOOK_LINK = 405,
    FACEBOOK_SHARE = 406,
    BUY_TRAINER = 407,
  };

  using MissionRecord = std::shared_ptr<TorvProtocol::MissionsServerData>;
  using MissionList = std::vector<MissionRecord>;
  using HistoryList = std::vector<TorvProtocol::MissionsHistroyData>;

  MissionsManager();

  // Forgets the lists, the table rows fetched so far, the pending request and the last shortcut, as in a
  // manager made new; the next list request fills them again.
  void Clear() override;

  // The table rows of a category, fetched on first use; empty for a category without a table.
  const std::vector<ConfigLib::MissionData>& NormalAllMissionsDic();
  const std::vector<ConfigLib::MissionData>& DailyAllMissionsDic();
  const std::vector<ConfigLib::MissionData>& AllMissionsOf(int category);

  // --- loading and look-ups ---
  // Asks for the normal and then the daily list unless a request is pending; openScreen opens or refreshes
  // the missions screen when they arrive.
  void GetSeverMissions(bool openScreen);
  void OpenMissionsUI() { GetSeverMissions(true); }
  // The server says a mission changed (heartbeat notice 7).
  void NotifyMissionFinished() { GetSeverMissions(false); }
  // A launch forgets a request that a reboot cut off, so that the lists are asked for again.
  void ForgetPendingRequest() { bRequestData = false; }
  void ServerResponse(int category, TorvProtocol::R_GetMissionList& reply);

  const ConfigLib::MissionData* GetMissionDataByIdAndLevel(int id, int level, int category);
  MissionRecord GetServerMissionDataByIdAndLevel(int id, int level, int category) const;
  // True once no current record of the category has that id and level: rewarded and replaced.
  bool IsMissionFinished(int id, int level, int category) const;
  // The current records, normal and then daily, whose table row has the type.
  MissionList getMissionDataByType(int type);
  // A mission reward text: [{"id": "62", "num": "500"}, ...] in array order.
  static std::vector<TorvProtocol::GeneralCardData> GetReward(const std::string& rewards);
  // The gold, faith, diamonds and medals that a mission's reward adds to the totals, gold and faith no
  // further than their storage has room; nothing for a mission without a table row.
  TorvProtocol::ResData RewardResources(int id, int level, int category);
  // The current list of a category; null before its first reply and for other categories.
  const MissionList* CurrentList(int category) const;
  const HistoryList* HistoryOf(int category) const;

  // --- progress, rewards and marks ---
  void OnUpgradeTrainer(int level);
  void OnPurchaseTrainer();
  void OnFacebookLogin();
  void OnFacebookShare();
  void OnPveResult();
  // The city statistics' population-changed event: (new, old, unused).
  void OnPopulationValueChanged(int32_t neoValue, int32_t oldValue, int32_t third);
  void SetCondsCallBack(TorvProtocol::R_MissionSetConds& reply);
  void GetRewardAndNewMissions(TorvProtocol::R_GetMissionReward& reply);
  void RemoveMissions(int id, int level, int category);
  void AddMissions(const TorvProtocol::MissionsServerData& record, int category);
  // Opens the details of a mission: an unread one is marked read here and on the server.
  void MarkRead(const MissionRecord& record, int category);
  void RefreshMissionStatus();

  // --- marks of the main screen ---
  // Some mission is finished and waits for its reward.
  bool HasFinishedMission() const;
  // Some mission is unread and none is finished.
  bool HasNewMission() const;

  // --- the daily countdown ---
  // Seconds from the device's local time now to the next 05:00 local; the category is not read.
  static int64_t GetLeftTimeTS(int category);
  // Writes the time left into the label when it changed since lastSeconds (kept by the caller).
  static void SetLeftTime(int category, engine::Label& text, double& lastSeconds);
  // The countdown text of a span of seconds.
  static std::string LeftTimeText(int64_t seconds);

  // --- do-it shortcuts ---
  void DoItConifrmCallBack(const ConfigLib::MissionData* row);
  void OpenUnlockRegion();
  void GoToPveUI(const std::string& levelId = {});
  void GoToBuildingList(int buildingId);
  void GoToCityHall();
  void GoToTrainerShop();
  void HandlePopulationOperationd();

  // The missions screen while it is up, else null.
  static MissionsUI* OpenScreen();
  // What a shortcut does to the missions screen on its way: makes it invisible, or closes it.
  static void HideScreen();
  static void CloseScreen();

  bool bRefreshUI = false;
  bool bRequestData = false;
  // The table row of the mission whose shortcut ran last.
  const ConfigLib::MissionData* CurMissionSlot = nullptr;

 private:
  std::optional<MissionList>* ListOf(int category);
  const std::optional<MissionList>* ListOf(int category) const;
  void Report(MISSION_TYPE type, int cond, const std::string& value);
  // The social link and share reports go out only while such a mission is in progress.
  void ReportWhileDoing(MISSION_TYPE type);
  void ApplyProgress(const std::optional<std::vector<TorvProtocol::MissionsServerData>>& records,
                     int category);
  void CreditItems(const std::vector<TorvProtocol::GeneralCardData>& rewards);

  const std::vector<ConfigLib::MissionData>* m_NormalAllMissionsDic = nullptr;
  const std::vector<ConfigLib::MissionData>* m_DailyAllMissionsDic = nullptr;
  std::optional<MissionList> m_NormalMissionsServerDataList;
  std::optional<HistoryList> m_NormalMissionsHistroyDataList;
  std::optional<MissionList> m_DailyMissionsServerDataList;
  std::optional<HistoryList> m_DailyMissionsHistroyDataList;
};
