#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Singletons.h"
#include "protocol/records/PvpRecords.h"

class MonsterInfo;

// The raid state that outlives the PvP screens: the revenge opponent, how the PvP screen was opened and the
// gold price of one opponent search as the server last sent it.
class PVPManager : public ManagerBase<PVPManager> {
 public:
  enum class PVP_OPEN_TYPE { NORMAL = 0, REVENGE_ENTER = 1, REVENGE_IN_GLOBAL = 2 };

  std::vector<TorvProtocol::OpponentData> oppdata;
  PVP_OPEN_TYPE m_PVPOpenType = PVP_OPEN_TYPE::NORMAL;
  int32_t CurrentSearchCost = 0;

  void UpdateSearchCost();
  bool CheckPVPCost() const;
  // 0 when the player can pay a search, else the shortfall against the city hall's price (negative).
  int32_t GetPVPNeedGold() const;
  static bool CheckIsLentMonsters(const MonsterInfo& monster);
  static bool CheckIsSelected(const MonsterInfo& monster);
  static bool CheckIsInUse() { return false; }
  // Forgets the revenge opponent, the open type and the search price, as in a manager made new.
  void Clear() override;
};
