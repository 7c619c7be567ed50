#pragma once

#include "app/sound/SoundDefine.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/ResCollector.h"
#include "city/buildings/kinds/ServedHouses.h"

// A shrine: it gathers faith from the houses it serves for the player to collect, and shows the collect
// bubble once enough has gathered.
class ShrineHandler : public BuffHanlder, public IResCollector {
 public:
  // The least time after the start or an emptying collection before the bubble can be due again.
  static constexpr float SHOW_COLLECT_ICON_INTERVAL = 1.0f;

  void OnDestroy() override;
  void OnInit() override;
  void GoToNormal() override;
  bool IsCollectable() override { return m_Collectable; }
  void OnUpdate() override;
  // The shrine's own preview: the houses the library's buff table says it serves at this spot turn green,
  // those it served at the last preview and no longer does turn grey.
  void ShowAoeEffect(bool forceToShow) override;
  // The houses served at the last preview; they stay until the next one.
  const std::vector<int32_t>& LastAoeReceiverUIds() const { return m_Preview.served; }

  void UpdateRes() override;
  void CollectRes() override;
  eResourceType GetResType() override { return eResourceType::Faith; }
  bool ExceedLimit() override;

  void UpdateLevelData(int32_t level);
  int32_t StorageFaith() const { return m_StorageFaith; }
  float CollectableRes();
  // Faith per hour at the current time.
  int32_t ProductionRate() const;
  // A diagnostic: writes the shrine record's five packed lists to the error log. The game never calls it.
  void OutputData(int32_t timeSec) const;
  bool BanCollect() const { return m_Cycle.Banned(); }
  const ResCollecting::Bubble& CollectBubble() const { return m_Cycle.CollectBubble(); }

 private:
  int32_t m_StorageFaith = 0;
  float m_CollectableRes = 0;
  bool m_Collectable = false;
  float m_ShowCollectIconTimer = 0;
  int32_t MIN_COLLECTABLE_VALUE = 100;
  ResCollecting::Cycle m_Cycle;
  SoundDefine Sound_Faith = SoundDefine::general_shop_faith;
  // The preview's own state, apart from the generator base's.
  int32_t m_AoeReceiverBId = 2;
  eBuildingAoeType m_AoeType = eBuildingAoeType::Shrine;
  ServedHousesPreview m_Preview;
};
