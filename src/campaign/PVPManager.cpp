/*
 * Compares the player's gold with the held search price and answers questions about a monster's
 * status. UpdateSearchCost only sends a request, so CheckPVPCost goes on using the held price
 * until CurrentSearchCost is changed.
 */
#include "campaign/PVPManager.h"

#include "city/buildings/BuildingHandlerManager.h"
#include "collection/model/MonsterInfo.h"
#include "datatables/ConfigLibInterface.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"

void PVPManager::UpdateSearchCost() {
  NetworkGame::RequestGetPvpSearchPrice();
}

bool PVPManager::CheckPVPCost() const {
  return CurrencyManager::Instance()->Gold() >= CurrentSearchCost;
}

// When the search cannot be paid, 300 gold against a city hall price of 500 gives -200.
int32_t PVPManager::GetPVPNeedGold() const {
  if (CheckPVPCost()) return 0;
  const int32_t price = ConfigLib::ConfigLibInterface::Instance().GetPvpCost(
      BuildingHandlerManager::instance().GetCityHallLevel());
  return CurrencyManager::Instance()->Gold() - price;
}

bool PVPManager::CheckIsLentMonsters(const MonsterInfo& monster) {
  return monster.Status() == MonsterInfo::eMonsterStatus::AllianceLoan;
}

bool PVPManager::CheckIsSelected(const MonsterInfo& monster) {
  return monster.Status() == MonsterInfo::eMonsterStatus::HomeDefense;
}

// With the price back at 0, CheckPVPCost passes for a player with no gold.
void PVPManager::Clear() {
  oppdata.clear();
  m_PVPOpenType = PVP_OPEN_TYPE::NORMAL;
  CurrentSearchCost = 0;
}
