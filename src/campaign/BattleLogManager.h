#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singletons.h"
#include "protocol/records/PvpRecords.h"

class TorvRequest;

// The player's PvP history: the defence logs (raids on the player's city) and the attack logs (the
// player's raids, the newest of this run first), and the entries the battle-log screen selected last. The
// replay, its result screen and battle preparation read them. Emptied with the account's data.
class BattleLogManager : public DataManagerBase {
 public:
  static constexpr int32_t kDefenceTab = 0;
  static constexpr int32_t kAttackTab = 1;

  static BattleLogManager* Instance();
  void Reset() override;

  void ParseDataFromServer(std::vector<TorvProtocol::BattleLogData> defLogs,
                           std::vector<TorvProtocol::BattleLogData> attLogs);
  void AddOneAttackLog(TorvProtocol::BattleLogData log);
  const std::vector<TorvProtocol::BattleLogData>& DefLogs() const { return m_DefLogs; }
  const std::vector<TorvProtocol::BattleLogData>& AttLogs() const { return m_AttLogs; }
  // Counts every change of the lists, so that a screen placing them sees when they are no longer the same.
  uint32_t Revision() const { return m_Revision; }
  // The entry whose options box opened last; none once the screen let it go.
  const std::optional<TorvProtocol::BattleLogData>& SelItem() const { return m_SelItem; }
  void SetSelItem(std::optional<TorvProtocol::BattleLogData> item) { m_SelItem = std::move(item); }
  bool IsDef() const { return m_SelTab == kDefenceTab; }
  // "0" for 0, else the number with "-" on the defence tab and "+" on the attack tab.
  std::string LootFormat(int32_t num) const;
  void GetLogUserAvatar();
  static void Response_GetUserInfoByID(TorvRequest& request);
  void SetCurLogRevenged();

  int32_t m_SelTab = kDefenceTab;
  std::string SelItemAvatar = "1";
  TorvProtocol::BattleLogData Curdata;

 private:
  friend class DataManagerBase;
  BattleLogManager() = default;

  std::optional<TorvProtocol::BattleLogData> m_SelItem;
  std::vector<TorvProtocol::BattleLogData> m_DefLogs;
  std::vector<TorvProtocol::BattleLogData> m_AttLogs;
  uint32_t m_Revision = 0;
};
