#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/OrderedMap.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/kinds/ServedHouses.h"
#include "city/scene/AoeBuffManager.h"
#include "engine/scene/Math.h"

// A lab of a monster class. Its bonus to each attribute of that class runs from a base to a full value as
// the houses in its area fill up to the population its level asks for; the monster library reads the level
// values and the ratio. While the lab is selected or dragged in the player's own city, its area is drawn
// on a grey ground and the houses it reaches turn green.
class ClassHandler : public BuildingHandler {
 public:
  using Buffs = base::OrderedMap<int, std::array<float, 2>>;

  void OnInit() override;
  void CancelBuilding() override;
  void RemoveBuilding() override;
  void GoToNormal() override;
  void MoveTo(engine::Vec3 objOriPos, engine::Vec3 hitPos, engine::Vec3 deltaHitPos) override;
  void EndMove() override;
  void OnSelect() override;
  void OnUnSelect() override;
  void OnUpdate() override {}

  void UpdateLevelData(int32_t level);
  void CalcPopInAoe();
  Dimension2D RotAoeSize(engine::Quat q) const;
  void ShowAoeEffect(bool forceToShow);
  void HideAoeEffect();
  // The bonus of one attribute at the current ratio: base + (full - base) x ratio; 0 for a key the level
  // does not raise.
  float BuffValue(int key) const;

  const Buffs& ClassBuff() const { return m_ClassBuff ? *m_ClassBuff : s_NoBuffs; }
  Dimension2D AoeSize() const { return m_AoeSize; }
  int32_t PopReq() const { return m_PopReq; }
  int32_t PopInAoe() const { return m_PopInAoe; }
  float BuffRatio() const { return m_BuffRatio; }
  const std::vector<int32_t>& LastAoeReceiverUIds() const { return m_Preview.served; }

 private:
  static inline const Buffs s_NoBuffs{};

  const Buffs* m_ClassBuff = nullptr;  // the level row's own map
  Dimension2D m_AoeSize{0, 0};
  int32_t m_PopReq = 0;
  int32_t m_PopInAoe = 0;
  float m_BuffRatio = 1;
  int32_t m_AoeReceiverBId = 2;
  eBuildingAoeType m_AoeType = eBuildingAoeType::Lab;
  ServedHousesPreview m_Preview;
};
