#pragma once

#include <cstdint>
#include <vector>

#include "city/buildings/BuildingHandler.h"
#include "city/scene/BuffEffectManager.h"
#include "engine/scene/Ref.h"

class BuildingPathEffect;

// A building that lifts its neighbourhood: an area buff (police, fire, health, shops) or a supply line along
// the roads (power, water).
class BuffHanlder : public BuildingHandler {
 public:
  static constexpr float PointMoveFreq = 5;  // seconds between restarts of the supply lines' running dots

  void OnSelect() override;
  void OnUnSelect() override;
  void OnUpdate() override;

  // Water, power or both, from the building table's area type.
  eBuildingPathType PathType() const;
  // The houses this generator supplies, recomputed from the city's buff table at its recorded place.
  const std::vector<int32_t>& PathReceiverUIds();
  // The drawn supply lines whose running dots this generator restarts.
  std::vector<engine::Ref<BuildingPathEffect>> CurPathMovePoints;
  void ClearPointMove();
  bool IsShowPathEffect = false;

 private:
  std::vector<int32_t> m_PathReceiverUIds;
  float pointMoveTimer = 0;
};
