#pragma once

#include "app/sound/SoundDefine.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/kinds/ResCollector.h"

// The city hall: it gathers the gold of the houses for the player to collect, shows the collect bubble
// once enough has gathered, and stores gold up to its level's storage.
class CityHallHanlder : public BuildingHandler, public IResCollector {
 public:
  // Seconds between recomputations, and after a collection that moved gold before the next is taken.

  void OnDestroy() override;
  void OnInit() override;
  void GoToNormal() override;
  bool IsCollectable() override { return m_Collectable; }
  void OnUpdate() override;

  void UpdateRes() override;
  void CollectRes() override;
  eResourceType GetResType() override { return eResourceType::Gold; }
  bool ExceedLimit() override;

  void UpdateLevelData(int32_t level);
  int32_t StorageGold() const { return m_StorageGold; }
  // Recomputes, then answers the collectable gold.
  float CollectableRes();
  float MinCollectableValue() const { return MIN_COLLECTABLE_VALUE; }
  bool BanCollect() const { return m_Cycle.Banned(); }
  const ResCollecting::Bubble& CollectBubble() const { return m_Cycle.CollectBubble(); }

 private:
  int32_t m_StorageGold = 0;
  float m_CollectableRes = 0;
  float MIN_COLLECTABLE_VALUE = 0;
  bool m_Collectable = false;
  ResCollecting::Cycle m_Cycle;
  SoundDefine Sound_Gold = SoundDefine::general_shop_gold;
};
