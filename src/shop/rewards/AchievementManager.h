#pragma once

#include <cstdint>
#include <vector>

#include "base/OrderedMap.h"
#include "foundation/Singletons.h"
#include "protocol/records/ProgressRecords.h"

// States of an achievement chain's current level.
enum class eAchStatus { Locked = 0, OnGoing = 1, Completed = 2, Rewarded = 3 };

// Game events passed on to the platform games service's own achievements.
enum class eAchId {
  UpgradeBuilding = 0,
  PlayerRank = 1000,
  CollectGold = 2000,
  CollectFaith = 2001,
  BattleCount = 2002,
  MonsterCount = 2003,
  MonsterEvo = 2004,
  MaxTrainers = 2005,
};

// One achievement chain as the client holds it: the current level, its progress and state.
struct AchData {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t CurValue = 0;
  int32_t Status = 0;
  bool operator==(const AchData&) const = default;
};

// The achievements in their two forms: the server's chains of levels from the achievement table, whose
// current level, progress and state the server keeps and whose rewards are claimed here; and eight kinds of
// game event forwarded to the platform games service, which keeps achievements of its own.
class AchievementManager : public DataManagerBase {
 public:
  static AchievementManager* Instance();

  void Reset() override;

  // The server's list: the chains at their current levels and the levels rewarded before.
  void ParseDataFromServer(const std::vector<TorvProtocol::AchDataNet>& current,
                           const std::vector<TorvProtocol::AchDataNetSimple>& rewarded);
  // Sends a progress value; its reply lands in UpdateDataFromServer.
  void ReportAchievement(int32_t id, int32_t value);
  void UpdateDataFromServer(int32_t success, int32_t id, int32_t currentValue, int32_t status);
  // The reply to a reward claim: a granted one moves the chain on, opens the chains that waited for it and
  // credits the reward; a refused one changes nothing.
  void GetRewardFromServer(int32_t success, int32_t id, int32_t level);

  // Completed chains first, in map order, then those in progress.
  std::vector<AchData> GetOnGoingAchList() const;
  const std::vector<AchData>& GetRewardedAchList() const { return m_RewardedAchDic; }
  bool HasCompletedAch() const;
  // Whether the entry's level may start: its prerequisite level has been rewarded.
  bool IsUnlocked(const AchData& entry) const;
  const base::OrderedMap<int32_t, AchData>& AllAchievements() const { return m_AllAchDic; }

  // Forwards a game event to the games service.
  void UpdateAchievement(eAchId kind, int32_t value1 = 0, int32_t value2 = 0);

 private:
  friend class DataManagerBase;
  AchievementManager() = default;

  void CreditReward(int32_t id, int32_t level);
  // The games-service action of each kind of event.
  void updateSocialAchievement(eAchId kind, int32_t value1, int32_t value2);

  base::OrderedMap<int32_t, AchData> m_AllAchDic;
  std::vector<AchData> m_RewardedAchDic;
};
