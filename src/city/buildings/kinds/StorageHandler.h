#pragma once

#include <cstdint>

#include "city/buildings/BuildingHandler.h"
#include "shop/currency/CurrencyManager.h"

// A storage building (bank, supply depot, monument): it raises the city's limit of one resource and shows
// its share of the player's total as held in it.
class StorageHandler : public BuildingHandler {
 public:
  // Frames between two refreshes of the share held here.
  static constexpr int32_t kRefreshFrames = 11;

  void OnInit() override;
  void GoToNormal() override;
  void RemoveBuilding() override;
  void OnUpdate() override;

  eResourceType ResType() const { return m_ResType; }
  int32_t CurStorage() const { return m_CurStorage; }
  // What this building adds to the player's limit: the level row's storage.
  int32_t StorageLimit() const { return m_StorageLimit; }
  // Reads the row of a level (level 1 below 1) and which resource the building keeps.
  void UpdateLevelData(int32_t level);

 private:
  eResourceType m_ResType = eResourceType::Gold;
  int32_t m_CurStorage = 0;
  int32_t m_StorageLimit = 0;
  int32_t m_FrameCounter = 0;
};
