#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/Singletons.h"
#include "protocol/records/ProgressRecords.h"

// The player's and the city's counters that screens and buildings share: experience and level, reputation,
// happiness, population, builders, the raid shield, the trainer-unlock population level, the news feed and
// a pending system message. A setter raises its change event with (new value, stored value, extra) before
// it stores, and some counters are stored only in some game modes, so that showing a visited city's numbers
// never overwrites the player's own.
//
// The counters belong to the logged-in account: the reset list puts them back to their values at creation
// when the account changes, while the events keep their subscribers (the screens that listen live on).
class CityStatsManager : public DataManagerBase {
 public:
  static CityStatsManager* getInst();

  void Reset() override;

  // --- experience and level ---
  int32_t PlayerExp() const { return m_PlayerExp; }
  void SetPlayerExp(int32_t exp);
  int32_t PlayerLevel() const { return m_PlayerLevel; }
  // The level that an amount of experience reaches on the player level table; 0 below level 1.
  int32_t GetLevelByExp(int32_t exp) const;
  // How far the experience is through its level, 0 to 1; 1 at the highest level.
  float GetExpProgress(int32_t exp) const;
  float GetPlayerExpPercent() const;

  // --- counters stored by mode ---
  int32_t Reputation() const { return m_Reputation; }
  void SetReputation(int32_t value);
  int32_t Happiness() const { return m_Happiness; }
  void SetHappiness(int32_t value);
  int32_t Population() const { return m_Population; }
  void SetPopulation(int32_t value);

  // --- builders ---
  static constexpr int32_t kMaxBuilders = 1000;
  int32_t ConstructionMax() const { return m_ConstructionMax; }
  void SetConstructionMax(int32_t value);
  int32_t ConstructionIdle() const { return m_ConstructionIdle; }
  void SetConstructionIdle(int32_t value);
  bool IsEnoughConstruction() const { return m_ConstructionIdle > 0; }
  // The diamonds the next builder costs.
  int32_t GetConstructionPrice() const;

  // --- shield ---
  int32_t ShieldTimer() const { return m_ShieldTimer; }
  void SetShieldTimer(int32_t value);
  int32_t ShieldTime() const { return m_ShieldTime; }
  void SetShieldTime(int32_t endTime);
  int32_t ShieldCDTime() const { return m_ShieldCDTime; }
  void SetShieldCDTime(int32_t value) { m_ShieldCDTime = value; }
  void AddShieldTime(int32_t seconds);

  // --- trainer unlocks by population ---
  int32_t MaxPopLv() const { return m_MaxPopLv; }
  void SetMaxPopLv(int32_t value) { m_MaxPopLv = value; }
  void CheckMaxPopLv(int32_t newPopulation, int32_t currentPopulation, bool wait);

  // The user-info reply's numbers, stored as they are: no events, no level derivation.
  void InitStats(int32_t exp, int32_t reputation, int32_t population);

  // --- news feed and messages ---
  void ParseNewsFeed(int32_t show, const std::vector<TorvProtocol::NewsFeedDataNet>& entries);
  const std::vector<TorvProtocol::NewsFeedDataNet>& GetNewsFeedDatas() const { return m_NewsFeedDatas; }
  bool NeedShowAnnouncement() const { return m_bNeedShowAnnouncement; }
  void SetNeedShowAnnouncement(bool value) { m_bNeedShowAnnouncement = value; }
  void SetSystemMessage(const std::string& text);
  bool HasSystemMessage() const { return m_HasSystemMessage; }
  const std::string& SystemMessage() const { return m_SystemMessage; }
  void ShowSystemMessage();

  int32_t RequestAboutAllianceNum() const { return m_RequestAboutAllianceNum; }
  void SetRequestAboutAllianceNum(int32_t value) { m_RequestAboutAllianceNum = value; }

  bool ShowNewsFeed = false;
  bool SkipAutoNews = false;

  // One-shot flags between the buildings and the level-up and unlock screens.
  bool BuildingComplete = false;
  bool IsPlayLevUp = false;
  bool IsCityHallUpComplete = false;
  bool IsResidenceUpComplete = false;
  int32_t lastPopulation = 0;
  int32_t curPopulation = 0;
  int32_t CurUpBuilding = 0;  // the uid of the building whose upgrade finished

  // Runs instead of the level-up reward request while a battle is on; empty unless installed.
  std::function<void()> PlayerLevelUp;

  base::Event<int32_t, int32_t, int32_t> OnReputationChanged;
  base::Event<int32_t, int32_t, int32_t> OnHappinessChanged;
  base::Event<int32_t, int32_t, int32_t> OnPopulationChanged;
  base::Event<int32_t, int32_t, int32_t> OnShieldTimerChanged;
  base::Event<int32_t, int32_t, int32_t> OnConstructionChanged;  // (new idle, old idle, builders)

 private:
  friend class DataManagerBase;
  CityStatsManager() = default;

  static constexpr int32_t kExpAtCreation = 50;

  int32_t m_PlayerExp = kExpAtCreation;
  int32_t m_PlayerLevel = 0;
  int32_t m_Reputation = 0;
  int32_t m_Happiness = 0;
  int32_t m_Population = 0;
  int32_t m_ConstructionMax = 0;
  int32_t m_ConstructionIdle = 0;
  int32_t m_ShieldTime = 0;
  int32_t m_ShieldTimer = 0;
  int32_t m_ShieldCDTime = 0;
  int32_t m_MaxPopLv = -1;
  int32_t m_RequestAboutAllianceNum = 0;
  bool m_HasSystemMessage = false;
  std::string m_SystemMessage;
  bool m_bNeedShowAnnouncement = false;
  std::vector<TorvProtocol::NewsFeedDataNet> m_NewsFeedDatas;
};
