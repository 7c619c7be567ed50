/*
 * Keeps the limit held by CurrencyManager in step with the building's level. Loading a level row
 * only fills m_StorageLimit; going to normal and removal are what report a change, as a pair of
 * old and new room. Both take the old room from m_StorageLimit, so that field has to hold the
 * amount last reported when they run.
 */
#include "city/buildings/kinds/StorageHandler.h"

#include <algorithm>

#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"

namespace {

constexpr int32_t kBank = 5;
constexpr int32_t kSupplyDepot = 6;
constexpr int32_t kMonument = 7;

}  // namespace

void StorageHandler::OnInit() {
  BuildingHandler::OnInit();
  // An upgrade waiting to be unveiled still holds its previous level's room.
  UpdateLevelData(BuildingState() == eBuildingState::ReadyToNormal ? Level() - 1 : Level());
}

void StorageHandler::GoToNormal() {
  BuildingHandler::GoToNormal();
  // A new building added nothing yet; an upgraded one held its old level's room until now.
  const int32_t oldCapacity = Level() == 1 ? 0 : m_StorageLimit;
  // Overwrites m_StorageLimit, so the old room has to be read first: an upgrade from 100 to 250
  // reports (100, 250).
  UpdateLevelData(Level());
  CurrencyManager::Instance()->ChangeStorageLimit(m_ResType, oldCapacity, m_StorageLimit);
}

void StorageHandler::RemoveBuilding() {
  BuildingHandler::RemoveBuilding();
  // At level 0 the field already holds the level 1 row, though GoToNormal has not added it.
  CurrencyManager::Instance()->ChangeStorageLimit(m_ResType, Level() < 1 ? 0 : m_StorageLimit, 0);
}

void StorageHandler::UpdateLevelData(int32_t level) {
  const auto* row = dynamic_cast<const ConfigLib::StorageLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), std::max(1, level)));
  // With no row, or a row of another type, the cast gives null and the former limit stays.
  if (row) m_StorageLimit = row->Storage;
  if (BId() == kBank) m_ResType = eResourceType::Gold;
  if (BId() == kSupplyDepot) m_ResType = eResourceType::Supplies;
  if (BId() == kMonument) m_ResType = eResourceType::Faith;
}

void StorageHandler::OnUpdate() {
  BuildingHandler::OnUpdate();
  if (++m_FrameCounter < kRefreshFrames) return;
  m_FrameCounter = 0;
  if (InFunction()) m_CurStorage = CurrencyManager::Instance()->GetCurrentStorageEvenly(UId(), m_ResType);
}

TORV_COMPONENT(StorageHandler);
