#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// A player the PvP search offers to attack, with what a raid could loot and win. ASymbol is text here and
// a number in the alliance records.
struct OpponentData {
  int32_t Uid = 0;
  Text NickName;
  Text Avatar;
  int32_t Level = 0;
  Text AName;
  Text ASymbol;
  int32_t LootGold = 0;
  int32_t LootSupplies = 0;
  int32_t LootFaith = 0;
  int32_t WinRep = 0;
  int32_t LossRep = 0;
  int32_t Reputation = 0;
  int32_t RewardGold = 0;
  int32_t RewardFaith = 0;
  int32_t RewardDiamond = 0;
  int32_t RewardMedals = 0;
  std::optional<std::vector<GeneralCardData>> Cards;
  std::optional<std::vector<MonsterDataSimple>> Defense;
  int32_t Status = 0;

  void Fields(auto& field) {
    field("Uid", Uid);
    field("NickName", NickName);
    field("Avatar", Avatar);
    field("Level", Level);
    field("AName", AName);
    field("ASymbol", ASymbol);
    field("LootGold", LootGold);
    field("LootSupplies", LootSupplies);
    field("LootFaith", LootFaith);
    field("WinRep", WinRep);
    field("LossRep", LossRep);
    field("Reputation", Reputation);
    field("RewardGold", RewardGold);
    field("RewardFaith", RewardFaith);
    field("RewardDiamond", RewardDiamond);
    field("RewardMedals", RewardMedals);
    field("Cards", Cards);
    field("Defense", Defense);
    field("Status", Status);
  }
  bool operator==(const OpponentData&) const = default;
};

// One attack on the player's city, as the defence report lists it.
struct PVPDefenseInfo {
  int32_t UId = 0;
  Text NickName;
  int32_t Level = 0;
  int32_t GChange = 0;
  int32_t SChange = 0;
  int32_t FChange = 0;
  int32_t MChange = 0;
  int32_t RepChange = 0;
  int32_t Time = 0;

  void Fields(auto& field) {
    field("UId", UId);
    field("NickName", NickName);
    field("Level", Level);
    field("GChange", GChange);
    field("SChange", SChange);
    field("FChange", FChange);
    field("MChange", MChange);
    field("RepChange", RepChange);
    field("Time", Time);
  }
  bool operator==(const PVPDefenseInfo&) const = default;
};

// An attack of the battle log in the record set's older form; the battle-log command fills BattleLogData.
struct BattleLogAttackData {
  int32_t OUid = 0;
  Text Id;
  int32_t Star = 0;
  int32_t Time = 0;
  int32_t AddRep = 0;
  int32_t Gold = 0;
  int32_t Supplies = 0;
  int32_t Faith = 0;
  Text Name;
  int32_t Level = 0;
  int32_t TotalRep = 0;
  Text AName;
  Text AIcon;
  std::optional<std::vector<MonsterForLog>> AMon;
  std::optional<std::vector<MonsterForLog>> DMon;
  std::optional<std::vector<GeneralCardData>> Drops;

  void Fields(auto& field) {
    field("OUid", OUid);
    field("Id", Id);
    field("Star", Star);
    field("Time", Time);
    field("AddRep", AddRep);
    field("Gold", Gold);
    field("Supplies", Supplies);
    field("Faith", Faith);
    field("Name", Name);
    field("Level", Level);
    field("TotalRep", TotalRep);
    field("AName", AName);
    field("AIcon", AIcon);
    field("AMon", AMon);
    field("DMon", DMon);
    field("Drops", Drops);
  }
  bool operator==(const BattleLogAttackData&) const = default;
};

// One battle-log entry, a defence or an attack. Medal is shown on the entry but no reply fills it.
struct BattleLogData {
  int32_t OUid = 0;
  int32_t Win = 0;
  Text Id;
  Text Version;
  int32_t Star = 0;
  int32_t Time = 0;
  int32_t AddRep = 0;
  int32_t Gold = 0;
  int32_t Supplies = 0;
  int32_t Faith = 0;
  int32_t Medal = 0;
  Text Name;
  int32_t Level = 0;
  int32_t TotalRep = 0;
  Text AName;
  Text AIcon;
  int32_t revenged = 0;
  std::optional<std::vector<MonsterForLog>> AMon;
  std::optional<std::vector<MonsterForLog>> DMon;
  std::optional<std::vector<GeneralCardData>> Drops;

  void Fields(auto& field) {
    field("OUid", OUid);
    field("Win", Win);
    field("Id", Id);
    field("Version", Version);
    field("Star", Star);
    field("Time", Time);
    field("AddRep", AddRep);
    field("Gold", Gold);
    field("Supplies", Supplies);
    field("Faith", Faith);
    field("Name", Name);
    field("Level", Level);
    field("TotalRep", TotalRep);
    field("AName", AName);
    field("AIcon", AIcon);
    field("revenged", revenged);
    field("AMon", AMon);
    field("DMon", DMon);
    field("Drops", Drops);
  }
  bool operator==(const BattleLogData&) const = default;
};

// One PvE level the player has passed. Star holds three integers joined by "#"; empty means none.
struct PassLevelInfo {
  Text LId;
  int32_t Win = 0;
  Text Star;

  void Fields(auto& field) {
    field("LId", LId);
    field("Win", Win);
    field("Star", Star);
  }
  bool operator==(const PassLevelInfo&) const = default;
};

// One timed PvE event that is open. OpenTime "-1" means open all day; a negative LeftTimeSpan marks a
// time-limited event whose remaining time is its magnitude.
struct OpenEventData {
  int32_t EventId = 0;
  Text EventName;
  Text ButtonImage;
  Text OpenTime;
  int32_t LeftTimes = 0;
  int32_t AllTimes = 0;
  int32_t LeftTimeSpan = 0;
  int32_t SId = 0;
  std::optional<std::vector<PassLevelInfo>> Pass;

  void Fields(auto& field) {
    field("EventId", EventId);
    field("EventName", EventName);
    field("ButtonImage", ButtonImage);
    field("OpenTime", OpenTime);
    field("LeftTimes", LeftTimes);
    field("AllTimes", AllTimes);
    field("LeftTimeSpan", LeftTimeSpan);
    field("SId", SId);
    field("Pass", Pass);
  }
  bool operator==(const OpenEventData&) const = default;
};

}  // namespace TorvProtocol
