#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/PvpRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The PvP module: raids from the search to the result, revenge, the PvP break, the defence team, the
// defence notice, battle logs, replays and the medals won by defending. A raid's "Report" is a battle
// report (BattleReport.h); "revenge_id" is "0" for a raid found by search.

// Whether the player's own city is being attacked (any status but 1 and 3) or viewed (1).
struct R_IsUnderAttack : Command<R_IsUnderAttack, 210003, eNesting::Strict> {
  using Command::Command;
  int32_t sStatus = 0;
  int32_t sRemainSeconds = 0;

  void Reply(auto& field) {
    field("Status", sStatus);
    field("RemainSeconds", sRemainSeconds);
  }
};

// Searches opponents. SearchType: 0 the first search, 1 a refresh paid in diamonds, 2 the free refresh.
// "Ouid" asks for one particular opponent and is 0 in play.
struct R_PvpSearch : Command<R_PvpSearch, 210004, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cOuid = 0;
  int32_t cSearchType = 0;
  std::optional<std::vector<OpponentData>> sOpponents;
  int64_t sNextFreeSec = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Ouid", cOuid);
    field("SearchType", cSearchType);
  }
  void Reply(auto& field) {
    field("Opponents", sOpponents);
    field("NextFreeSec", sNextFreeSec);
    field("Res", sRes);
  }
};

// The city and defence team of the opponent about to be raided. Each building is one text,
// "uid|id|level|x|y|facing|variant" (id 100 has one more part before its variant).
struct R_GetPvpOppInfo : Command<R_GetPvpOppInfo, 210005, eNesting::Strict> {
  using Command::Command;
  int32_t cOUid = 0;
  std::optional<std::vector<Text>> sBuildings;
  std::optional<std::vector<MonsterForPvp>> sDefense;

  void Request(auto& field) { field("OUid", cOUid); }
  void Reply(auto& field) {
    field("Buildings", sBuildings);
    field("Defense", sDefense);
  }
};

// Reports a finished raid with the whole battle report. "Status" 2 means the server rejected the report;
// "Id" is the battle-log entry the server made for the raid.
struct R_GetPvpResult : Command<R_GetPvpResult, 210006, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cOUid = 0;
  Text cReport;
  Text crevenge_id;
  Text cReportParse;
  int32_t sStatus = 0;
  std::optional<std::vector<GeneralCardData>> sCards;
  std::optional<ResData> sAddRes;
  std::optional<ResData> sAddBonues;
  std::optional<ResData> sRes;
  int32_t sMyRep = 0;
  int32_t sOppRep = 0;
  Text sId;
  int32_t sAddStamina = 0;

  void Request(auto& field) {
    field("OUid", cOUid);
    field("Report", cReport);
    field("revenge_id", crevenge_id);
    field("ReportParse", cReportParse);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Cards", sCards);
    field("AddRes", sAddRes);
    field("AddBonues", sAddBonues);
    field("Res", sRes);
    field("MyRep", sMyRep);
    field("OppRep", sOppRep);
    field("Id", sId);
    field("AddStamina", sAddStamina);
  }
};

// Asks whether the attack of a defence entry may be revenged. Status 1 yes, with the opponent in "Info";
// 2 the opponent is online, 3 shielded, 4 already revenged, 5 without monsters.
struct R_CanRevenge : Command<R_CanRevenge, 210009, eNesting::Strict> {
  using Command::Command;
  int32_t cOUid = 0;
  Text cId;
  int32_t sStatus = 0;
  std::optional<OpponentData> sInfo;

  void Request(auto& field) {
    field("OUid", cOUid);
    field("Id", cId);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Info", sInfo);
  }
};

// Announces a raid; sent without a callback.
struct R_PvpStart : Command<R_PvpStart, 210011, eNesting::Strict> {
  using Command::Command;
  int32_t cOUid = 0;

  void Request(auto& field) { field("OUid", cOUid); }
};

// Uploads the report recorded so far while a raid runs.
struct R_PvpSaveCurrentReport : Command<R_PvpSaveCurrentReport, 210013, eNesting::Strict> {
  using Command::Command;
  int32_t cOUid = 0;
  Text cReport;
  Text crevenge_id;

  void Request(auto& field) {
    field("OUid", cOUid);
    field("Report", cReport);
    field("revenge_id", crevenge_id);
  }
};

// The period in which PvP is closed, both ends included.
struct R_GetPvpBreakPeriod : Command<R_GetPvpBreakPeriod, 210014, eNesting::Strict> {
  using Command::Command;
  int64_t sStartTime = 0;
  int64_t sEndTime = 0;

  void Reply(auto& field) {
    field("StartTime", sStartTime);
    field("EndTime", sEndTime);
  }
};

// The gold price of a search.
struct R_GetSearchPrice : Command<R_GetSearchPrice, 210017, eNesting::Strict> {
  using Command::Command;
  int32_t sCostGold = 0;

  void Reply(auto& field) { field("CostGold", sCostGold); }
};

// Saves the defence team: all three slots always travel, an empty one as null. "Status" 1 means saved.
struct R_PvpSetMonsterDefense : Command<R_PvpSetMonsterDefense, 210001, eNesting::Strict> {
  using Command::Command;
  std::optional<DefenseMonsterData> cP1;
  std::optional<DefenseMonsterData> cP2;
  std::optional<DefenseMonsterData> cP3;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("P1", cP1);
    field("P2", cP2);
    field("P3", cP3);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_PvpGetMonsterDefense : Command<R_PvpGetMonsterDefense, 210002, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<DefenseMonsterWithFlagData>> sDefenes;

  void Reply(auto& field) { field("Defenes", sDefenes); }
};

// The battle log: the battles in which the player defended, then those in which the player attacked.
struct R_GetBattleLogs : Command<R_GetBattleLogs, 210007, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<BattleLogData>> sDefense;
  std::optional<std::vector<BattleLogData>> sAttack;

  void Reply(auto& field) {
    field("Defense", sDefense);
    field("Attack", sAttack);
  }
};

// The stored battle report of one battle, by its battle-log id.
struct R_GetReplayData : Command<R_GetReplayData, 210008, eNesting::Strict> {
  using Command::Command;
  Text cId;
  Text sReplayData;

  void Request(auto& field) { field("Id", cId); }
  void Reply(auto& field) { field("ReplayData", sReplayData); }
};

// Shares a replay with the player's alliance. Status 1 shared, 2 too old, 3 no alliance.
struct R_ShareReplay : Command<R_ShareReplay, 210010, eNesting::Strict> {
  using Command::Command;
  Text cId;
  Text cMsg;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("Id", cId);
    field("Msg", cMsg);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

// The attacks on the player's city since the last notice.
struct R_PvpGetDefenseNotice : Command<R_PvpGetDefenseNotice, 210012, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<PVPDefenseInfo>> sDefenes;

  void Reply(auto& field) { field("Defenes", sDefenes); }
};

// Medals won by defending that wait to be collected.
struct R_GetDefWinMedals : Command<R_GetDefWinMedals, 210015, eNesting::Strict> {
  using Command::Command;
  int32_t sMedals = 0;

  void Reply(auto& field) { field("Medals", sMedals); }
};

struct R_CollectDefWinMedals : Command<R_CollectDefWinMedals, 210016, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  std::optional<ResData> sRes;

  void Reply(auto& field) { field("Res", sRes); }
};

}  // namespace TorvProtocol
