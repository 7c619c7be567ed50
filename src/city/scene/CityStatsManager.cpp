/*
 * Works out, limits and stores the shared counters and tells screens, analytics and achievements
 * about changes. Where a setter raises an event it does so before storing, so a listener that asks
 * the getter still sees the old value. Experience leads to a level through the level table, and a
 * rise in level leads to rewards. The builder maximum bounds the idle number, and the shield's end
 * time gives its remaining seconds. InitStats leaves the level alone, so SetPlayerExp has to run
 * before PlayerLevel fits the experience.
 */
#include "city/scene/CityStatsManager.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "net/facade/NetworkGame.h"
#include "shop/rewards/AchievementManager.h"
#include "ui/MenuManager.h"

#include <algorithm>
#include <limits>

#include "app/AnalyticsManager.h"
#include "app/modes/Bootstrap.h"
#include "city/scene/CityObjManager.h"
#include "collection/unlock/TrainerUnlockUI.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/GameTime.h"
#include "ui/boxes/MsgBox.h"

namespace {

bool InMode(eGameMode mode) {
  return Bootstrap::sCurrentMode == mode;
}

}  // namespace

CityStatsManager* CityStatsManager::getInst() {
  static CityStatsManager* made = DataManagerBase::Make<CityStatsManager>();  // lives for the whole run
  return made;
}

// Assigns the fields directly, so no change event is raised and listeners hear of the new values
// only at the next setter call. PlayerLevelUp is dropped as well and has to be installed again.
void CityStatsManager::Reset() {
  m_PlayerExp = kExpAtCreation;
  m_PlayerLevel = 0;
  m_Reputation = 0;
  m_Happiness = 0;
  m_Population = 0;
  m_ConstructionMax = 0;
  m_ConstructionIdle = 0;
  m_ShieldTime = 0;
  m_ShieldTimer = 0;
  m_ShieldCDTime = 0;
  // A negative value means the level is not known yet, and CheckMaxPopLv does nothing until
  // SetMaxPopLv has run.
  m_MaxPopLv = -1;
  m_RequestAboutAllianceNum = 0;
  m_HasSystemMessage = false;
  m_SystemMessage.clear();
  m_bNeedShowAnnouncement = false;
  m_NewsFeedDatas.clear();
  ShowNewsFeed = false;
  SkipAutoNews = false;
  BuildingComplete = false;
  IsPlayLevUp = false;
  IsCityHallUpComplete = false;
  IsResidenceUpComplete = false;
  lastPopulation = 0;
  curPopulation = 0;
  CurUpBuilding = 0;
  PlayerLevelUp = nullptr;
}

// --- experience and level -------------------------------------------------------------------------------

void CityStatsManager::SetPlayerExp(int32_t exp) {
  m_PlayerExp = exp;
  const int32_t oldLevel = m_PlayerLevel;
  m_PlayerLevel = GetLevelByExp(exp);
  if (m_PlayerLevel != oldLevel) {
    AnalyticsManager::Instance().SetValue("Player_Level", m_PlayerLevel);
    // Level 0 is the state before the first derivation, so going from 0 to 12 at login earns no
    // reward, while 12 to 13 does. A drop in level is only reported to analytics.
    if (oldLevel != 0 && oldLevel < m_PlayerLevel) {
      IsPlayLevUp = true;
      if (InMode(eGameMode::Battle)) {
        if (PlayerLevelUp) PlayerLevelUp();
      } else {
        NetworkGame::RequestGetPlayerLevUpRewards();
      }
      AchievementManager::Instance()->UpdateAchievement(eAchId::PlayerRank, m_PlayerLevel);
    }
  }
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->SetPlayerLevelExp(m_PlayerLevel, GetExpProgress(exp));
}

// TotalExp is the experience at which a level begins. The search runs from the top down and takes
// the first level already begun: with totals of 50, 150 and 400, an experience of 200 gives level
// 2 and 30 gives 0.
int32_t CityStatsManager::GetLevelByExp(int32_t exp) const {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const int32_t top = tables.GetPlayerMaxLevel();
  if (top <= 1) return 1;
  if (exp >= tables.GetPlayerLevelData(top).TotalExp) return top;
  for (int32_t level = top - 1; level >= 1; --level) {
    if (tables.GetPlayerLevelData(level).TotalExp <= exp) return level;
  }
  return 0;
}

float CityStatsManager::GetExpProgress(int32_t exp) const {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const int32_t top = tables.GetPlayerMaxLevel();
  const int32_t level = GetLevelByExp(exp);
  if (level >= top) return 1.0f;
  // Level 0 has no row to read, so its progress counts from zero.
  const int32_t begins = level >= 1 ? tables.GetPlayerLevelData(level).TotalExp : 0;
  // The next level's row holds the experience needed to get there. If level 2 begins at 150 and
  // level 3's row asks for 250, an experience of 200 gives 50 / 250, or 0.2.
  const int32_t span = tables.GetPlayerLevelData(level + 1).Exp;
  if (span <= 0) return 1.0f;  // a table row without experience to the next level counts as reached
  return static_cast<float>(exp - begins) / static_cast<float>(span);
}

// The battle result screen's bar. It was worked out from the experience per level rather than the level's
// start, which could give far more than 1; it now reads the same as the main screen's bar.
float CityStatsManager::GetPlayerExpPercent() const {
  return GetExpProgress(m_PlayerExp);
}

// --- counters stored by mode ------------------------------------------------------------------------------

void CityStatsManager::SetReputation(int32_t value) {
  // Listeners get the value in every mode, even if it is unchanged; only the storing depends on
  // the mode.
  OnReputationChanged.Raise(value, m_Reputation, 0);
  if (InMode(eGameMode::Building) || InMode(eGameMode::Battle)) m_Reputation = value;
}

void CityStatsManager::SetHappiness(int32_t value) {
  OnHappinessChanged.Raise(value, m_Happiness, 0);
  // Past this point the city is the player's own. In other modes the listeners have been told, but
  // neither analytics nor the stored value changes.
  if (!InMode(eGameMode::Building)) return;
  if (value != m_Happiness) AnalyticsManager::Instance().SetValue("City_Happiness", value);
  m_Happiness = value;
}

void CityStatsManager::SetPopulation(int32_t value) {
  OnPopulationChanged.Raise(value, m_Population, 0);
  if (InMode(eGameMode::Building)) m_Population = value;
}

// --- builders ---------------------------------------------------------------------------------------------

void CityStatsManager::SetConstructionMax(int32_t value) {
  // The lower limit leaves a city without a finished construction company one builder.
  const int32_t clamped = std::clamp(value, 1, kMaxBuilders);
  if (clamped != m_ConstructionMax) AnalyticsManager::Instance().SetValue("Construction", clamped);
  m_ConstructionMax = clamped;
  // Has to follow the new maximum, because it limits the idle number by it: lowering 3 builders to
  // 2 with 3 idle leaves 2 idle. It also sends the new maximum to the listeners.
  SetConstructionIdle(m_ConstructionIdle);
}

void CityStatsManager::SetConstructionIdle(int32_t value) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp is undefined when its
  // bounds are reversed.
  const int32_t clamped = std::clamp(value, 0, std::max(0, m_ConstructionMax));
  OnConstructionChanged.Raise(clamped, m_ConstructionIdle, m_ConstructionMax);
  m_ConstructionIdle = clamped;
}

int32_t CityStatsManager::GetConstructionPrice() const {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const int32_t hallLevel = BuildingHandlerManager::instance().GetCityHallLevel();
  int32_t cap = 1;
  if (const ConfigLib::BuildingCommonData* row =
          tables.GetTableBuildingsData(static_cast<int>(eBuildingID::ConstructionCompany))) {
    // Level 1 reads slot 0, and so does level 0. A level past the end of the list leaves the cap
    // at 1.
    const size_t slot = static_cast<size_t>(std::max(0, hallLevel - 1));
    if (slot < row->UnlockNum.size()) cap = std::max<int32_t>(1, row->UnlockNum[slot]);
  }
  // The price goes by the next builder's number, held at what the hall level allows: with 2
  // builders and a cap of 2 it is still the price of number 2. The cap is at least 1, so the
  // bounds stay in order.
  const int32_t order = std::clamp(m_ConstructionMax + 1, 1, cap);
  return tables.GetConstructionCompayPrice(order);
}

// --- shield
// -------------------------------------------------------------------------------------------------

void CityStatsManager::SetShieldTimer(int32_t value) {
  OnShieldTimerChanged.Raise(value, m_ShieldTimer, 0);
  m_ShieldTimer = value;
}

void CityStatsManager::SetShieldTime(int32_t endTime) {
  m_ShieldTime = endTime;
  // Takes an end time on the clock and derives the seconds left: an end of 1000 gives 60 at 940
  // and 0 at 1100. The 64-bit subtraction cannot overflow before the result is clamped.
  const int64_t remaining = std::clamp<int64_t>(static_cast<int64_t>(endTime) - GameTime::GetSecTime(), 0,
                                                std::numeric_limits<int32_t>::max());
  OnShieldTimerChanged.Raise(static_cast<int32_t>(remaining), m_ShieldTimer, 0);
  m_ShieldTimer = static_cast<int32_t>(remaining);
}

void CityStatsManager::AddShieldTime(int32_t seconds) {
  const int64_t now = GameTime::GetSecTime();
  // A running shield is extended from its end, a lapsed one starts from now. At 1000, adding 300
  // turns an end of 1200 into 1500 and an end of 900 into 1300.
  const int64_t end = m_ShieldTime < now ? now + seconds : static_cast<int64_t>(m_ShieldTime) + seconds;
  SetShieldTime(static_cast<int32_t>(std::clamp<int64_t>(end, 0, std::numeric_limits<int32_t>::max())));
}

// --- trainer unlocks
// ------------------------------------------------------------------------------------------

void CityStatsManager::CheckMaxPopLv(int32_t newPopulation, int32_t currentPopulation, bool wait) {
  if (currentPopulation >= newPopulation || currentPopulation < 1 || m_MaxPopLv < 0) return;
  std::vector<const ConfigLib::TrainerUnlockInfo*> reached;
  int32_t popLevel = 1;
  for (const ConfigLib::TrainerUnlockInfo& rule :
       ConfigLib::ConfigLibInterface::Instance().GetAllTrainerUnlockInfo()) {
    // Collects the rules whose threshold this growth crosses: 90 to 120 takes one with a PopMin of
    // 100, but not one at 90, which was reached before.
    if (currentPopulation < rule.PopMin && newPopulation >= rule.PopMin) reached.push_back(&rule);
    if (rule.PopMin <= newPopulation && newPopulation <= rule.PopMax) popLevel = rule.PopLv;
  }
  // Stops a population that falls and grows back from announcing the same unlocks twice. The new
  // level is stored even if no screen can be opened.
  if (m_MaxPopLv >= popLevel) return;
  m_MaxPopLv = popLevel;
  if (reached.empty()) return;
  MenuManagerTorv& menus = *MenuManagerTorv::Instance();
  TrainerUnlockUI* screen = menus.FindMenu<TrainerUnlockUI>();
  // A screen that is already open is reused and only gets new contents.
  if (!screen) {
    screen = menus.CreateMenu<TrainerUnlockUI>(true);
    if (screen) screen->ShowScreen();
  }
  if (!screen) return;
  std::vector<ConfigLib::TrainerUnlockInfo> rules;
  for (const ConfigLib::TrainerUnlockInfo* rule : reached)
    rules.push_back(*rule);
  screen->RefreshUI(std::move(rules), currentPopulation, newPopulation, wait);
}

void CityStatsManager::InitStats(int32_t exp, int32_t reputation, int32_t population) {
  m_PlayerExp = exp;
  m_Reputation = reputation;
  m_Population = population;
}

// --- news feed and messages -------------------------------------------------------------------------------

void CityStatsManager::ParseNewsFeed(int32_t show,
                                     const std::vector<TorvProtocol::NewsFeedDataNet>& entries) {
  ShowNewsFeed = show == 1;
  // When the feed is off, the entries from an earlier reply stay as they are.
  if (ShowNewsFeed) m_NewsFeedDatas = entries;
}

void CityStatsManager::SetSystemMessage(const std::string& text) {
  m_SystemMessage = text;
  m_HasSystemMessage = true;
}

void CityStatsManager::ShowSystemMessage() {
  MsgBox::Instance().OpenRollingText(m_SystemMessage);
  // Only the flag is cleared; the text stays readable through SystemMessage until the next message
  // or a reset.
  m_HasSystemMessage = false;
}
