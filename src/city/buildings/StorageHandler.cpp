/*
 * Gives a storage building its capacity, its resource type and a regularly refreshed share of what
 * the player owns. Capacity and type are read again on init and on each return to normal.
 */
#include "city/buildings/StorageHandler.h"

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
  UpdateLevelData(Level());
}

void StorageHandler::GoToNormal() {
  BuildingHandler::GoToNormal();
  UpdateLevelData(Level());
  // PENDING(buildings): CurrencyManager::ChangeStorageLimit(ResType, the old capacity, StorageLimit) once the
  // limits count the storage buildings
}

void StorageHandler::UpdateLevelData(int32_t level) {
  // Level 0 reads the row of level 1. A missing row, or one of another type, leaves the earlier
  // limit standing.
  const auto* row = dynamic_cast<const ConfigLib::StorageLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), std::max(1, level)));
  if (row) m_StorageLimit = row->Storage;
  if (BId() == kBank) m_ResType = eResourceType::Gold;
  if (BId() == kSupplyDepot) m_ResType = eResourceType::Supplies;
  if (BId() == kMonument) m_ResType = eResourceType::Faith;
}

void StorageHandler::OnUpdate() {
  BuildingHandler::OnUpdate();
  if (++m_FrameCounter < kRefreshFrames) return;
  m_FrameCounter = 0;
  // Outside its function the building keeps the last share it read.
  if (InFunction()) m_CurStorage = CurrencyManager::Instance()->GetCurrentStorageEvenly(UId(), m_ResType);
}

TORV_COMPONENT(StorageHandler);
