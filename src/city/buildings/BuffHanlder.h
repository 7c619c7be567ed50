#pragma once

#include <cstdint>
#include <vector>

#include "city/buildings/BuildingHandler.h"
#include "city/scene/AoeBuffManager.h"
#include "city/scene/BuffEffectManager.h"
#include "engine/scene/Ref.h"

class BuildingPathEffect;

// A building that lifts its neighbourhood: an area buff (police, fire, health, shops) or a supply line along
// the roads (power, water).
class BuffHanlder : public BuildingHandler {
 public:
  static constexpr float PointMoveFreq = 5;  // seconds between restarts of the supply lines' running dots

  void OnInit() override;
  void GoToNormal() override;
  void OnSelect() override;
  void OnUnSelect() override;
  void OnUpdate() override;

  // The area buff: its type (the table's area type without the two path bits), its size in cells before
  // rotation and its value, from the level row.
  eBuildingAoeType AoeType() const { return m_AoeType; }
  Dimension2D AoeSize() const { return m_AoeSize; }
  int32_t AoeValue() const { return m_AoeValue; }
  int32_t AoeReceiverBId() const { return m_AoeReceiverBId; }
  // The area turned by the building's current rotation.
  Dimension2D CurAoeSize() const;
  // The area turned by `q`: an odd number of quarter turns of yaw swaps its sides.
  Dimension2D RotAoeSize(engine::Quat q) const;
  // Reads the area and the supply capacity of a level; a level below 1 changes nothing.
  void UpdateLevelData(int32_t level);

  // Water, power or both, from the building table's area type.
  eBuildingPathType PathType() const;
  // The houses this generator supplies, recomputed from the city's buff table at its recorded place.
  const std::vector<int32_t>& PathReceiverUIds();
  // The drawn supply lines whose running dots this generator restarts.
  std::vector<engine::Ref<BuildingPathEffect>> CurPathMovePoints;
  void ClearPointMove();
  bool IsShowPathEffect = false;
  // How many houses a water or power building can supply, from the level row.
  int32_t PathCapacity = 0;

 private:
  eBuildingAoeType m_AoeType = eBuildingAoeType::None;
  Dimension2D m_AoeSize{0, 0};
  int32_t m_AoeValue = 0;
  int32_t m_AoeReceiverBId = 2;
  std::vector<int32_t> m_PathReceiverUIds;
  float pointMoveTimer = 0;
};
