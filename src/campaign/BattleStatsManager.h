#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "datatables/CampaignTables.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/PvpRecords.h"
#include "simulation/math/SovoFloat.h"

// The kind of the coming or running battle; it picks the result command.
enum class eBattleMode { Pve = 0, Pvp = 1, Event = 2 };

// The one record of the coming or running battle: its kind, the PvE level it concerns, the searched PvP
// opponents and the chosen one, the free searches, the PvP break, both sides' laboratory buffs, the medals
// won by defending and the two flags that steer the return to the city. Made on first use and never reset:
// a new battle overwrites what it uses.
class BattleStatsManager {
 public:
  static BattleStatsManager& instance();

  // Forgets what belongs to the account held when another one logs in: the chosen level, the searched and
  // chosen opponents with the free searches, both sides' lab buffs, the defence medals and the return flags.
  // The first account of a run only takes ownership.
  void BindAccount(int32_t uid);

  // Monster class (1 Attack to 6 Raider) to the buff values of that class, in the server's order.
  using LabBuffTable = base::OrderedMap<int32_t, std::vector<AILib::SovoFloat>>;

  float m_BattleTimer = 0;
  // (new value, old value, maximum); the battle timer display reads m_BattleTimer itself.
  base::Event<int32_t, int32_t, int32_t> OnBattleTimerChanged;
  // The level row chosen for the battle, owned by the level table; null while nothing is chosen.
  const ConfigLib::LevelData* m_CurLevelData = nullptr;
  int32_t CurEventId = 0;
  std::vector<TorvProtocol::OpponentData> AllPvpOppDatas;
  int64_t PvpNextFreeSearchTimeStamp = 0;
  // Whether a search's answer has told the next free time: until then a time stamp of 0 says nothing.
  bool PvpNextFreeSearchKnown = false;
  int32_t PvpFreeSearchTimes = 0;
  int32_t LastShowSubLevl = -1;
  int32_t DefWinMedals = 0;

  eBattleMode BattleMode() const { return m_BattleMode; }
  void SetBattleMode(eBattleMode mode) { m_BattleMode = mode; }
  int32_t PveAreaId() const { return m_PveAreaId; }
  void SetPveAreaId(int32_t id) { m_PveAreaId = id; }
  const std::string& PveLevelId() const { return m_PveLevelId; }
  void SetPveLevelId(std::string id) { m_PveLevelId = std::move(id); }
  const TorvProtocol::OpponentData& PvpOppData() const { return m_PvpOppData; }
  void SetPvpOppData(TorvProtocol::OpponentData opponent) { m_PvpOppData = std::move(opponent); }
  bool BackFromPvp() const { return m_BackFromPvp; }
  void SetBackFromPvp(bool value) { m_BackFromPvp = value; }
  bool bNeedGoToMap() const { return m_bNeedGoToMap; }
  void SetbNeedGoToMap(bool value) { m_bNeedGoToMap = value; }
  float BattleTimer() const { return m_BattleTimer; }
  void SetBattleTimer(float seconds) { m_BattleTimer = seconds; }

  int64_t PvpBreakEndTime() const { return m_PvpBreakEndTime; }
  void SetPvpBreakTime(int64_t startT, int64_t endT);
  // Open before the break starts and after it ends; closed from its start to its end, both included.
  bool IsPvpOpen() const;

  void ParseOpponentsFromServer(std::vector<TorvProtocol::OpponentData> oppDatas, int64_t nextFreeT);
  void RefreshPvpFreeSearchTimes();
  void SetPvpOppStatus(int32_t uId);

  void ClearLabBuff();
  void SetLabBuff(int32_t uId, const std::vector<TorvProtocol::LabBuffData>& buffData);
  // Null when that side's table is empty or has nothing for the class.
  const std::vector<AILib::SovoFloat>* GetLabBuff(bool isMine, int32_t monClass) const;
  const LabBuffTable& MyLabBuff() const { return m_MyLabBuff; }
  const LabBuffTable& OppLabBuff() const { return m_OppLabBuff; }

  // The raid's defenders, one spawn record a monster of the opponent's defence team, with its trainer cards
  // and the opponent's lab buff of its class; they replace the battle driver's defender list.
  void SetPvpOppMonsters(const std::vector<TorvProtocol::MonsterForPvp>& monsters);

 private:
  BattleStatsManager() = default;

  eBattleMode m_BattleMode = eBattleMode::Pve;
  int32_t m_PveAreaId = 0;
  std::string m_PveLevelId;
  TorvProtocol::OpponentData m_PvpOppData;
  bool m_BackFromPvp = false;
  bool m_bNeedGoToMap = false;
  int64_t m_PvpBreakStartTime = 0;
  int64_t m_PvpBreakEndTime = 0;
  LabBuffTable m_MyLabBuff;
  LabBuffTable m_OppLabBuff;
  int32_t m_AccountUid = 0;
};
