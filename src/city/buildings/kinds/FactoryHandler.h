#pragma once

#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/IBuffReceiver.h"
#include "city/buildings/kinds/ResCollector.h"

// A factory: it makes supplies over time, raised by the production buffs around it, for the player to
// collect; the collect bubble shows once a tenth of its storage has gathered.
class FactoryHandler : public BuffHanlder, public IBuffReceiver, public IResCollector {
 public:
  static constexpr float kUpdateInterval = 10;
  static constexpr float SHOW_COLLECT_ICON_INTERVAL = 1.0f;
  // The factory's packed supply list: a five-int header, then these four.
  static constexpr int32_t DATA_HEAD_SIZE = 5, DATA_INFO_SIZE = 4;
  static constexpr int32_t LAST_CHECK_TIME = 0, LAST_CHECK_RES = 1, TOTAL_BUFF_VALUE = 2, PRODUCTION_RATE = 3;

  void OnDestroy() override;
  void OnInit() override;
  void GoToNormal() override;
  bool IsCollectable() override { return m_Collectable; }
  void OnUpdate() override;

  // The factory receives only the production buff for supplies; it has no supply lines.
  const AoeBuffDic& GetAoeBuffDic() const override { return m_AoeBuffDic; }
  void ClearBuff() override;
  void RefreshBuffReceiver() override {}
  void AddBuff(eBuildingAoeType type, int32_t uId, int32_t value) override;
  void AddBuff(int32_t, int32_t) override {}
  void RemoveBuff(eBuildingAoeType type, int32_t uId) override;
  void RemoveBuff(int32_t) override {}
  void ShowBuffIcon(eBuildingAoeType type, int32_t value) override;
  void HideBuffIcon() override;
  FloatUIHandlerBase* BuffIcon() const;

  void UpdateRes() override;
  void CollectRes() override;
  eResourceType GetResType() override { return eResourceType::Supplies; }
  bool ExceedLimit() override;

  void UpdateLevelData(int32_t level);
  int32_t ProductionRateBase() const { return m_ProductionRateBase; }
  int32_t StorageSupplies() const { return m_StorageSupplies; }
  // Supplies per hour with the buffs.
  int32_t ProductionRate() const;
  float CollectableRes();
  // An int of the supply list past its header: 0 for an empty list, -1 for a short one.
  int32_t GetSupplyData(int32_t index) const;
  int32_t MinCollectableValue() const { return MIN_COLLECTABLE_VALUE; }
  const ResCollecting::Bubble& CollectBubble() const { return m_ResCollectUIHandler; }

 private:
  int32_t m_ProductionRateBase = 0;
  int32_t m_StorageSupplies = 0;
  float m_CollectableRes = 0;
  AoeBuffDic m_AoeBuffDic;
  bool m_Collectable = false;
  float m_ShowCollectIconTimer = 0;
  int32_t MIN_COLLECTABLE_VALUE = 100;
  float m_IntervalTimer = 0;
  BuffIconHolder m_BuffIconUIHandler;
  ResCollecting::Bubble m_ResCollectUIHandler;
};
