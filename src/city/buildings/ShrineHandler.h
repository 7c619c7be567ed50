#pragma once

#include "app/sound/SoundDefine.h"
#include "city/buildings/BuffHanlder.h"
#include "city/buildings/ResCollector.h"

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

  void UpdateRes() override;
  void CollectRes() override;
  eResourceType GetResType() override { return eResourceType::Faith; }
  bool ExceedLimit() override;

  void UpdateLevelData(int32_t level);
  int32_t StorageFaith() const { return m_StorageFaith; }
  float CollectableRes();
  // Faith per hour at the current time.
  int32_t ProductionRate() const;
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
};
