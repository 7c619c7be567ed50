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

  // How long a dragged water or power building rests on one spot before its supply lines are redrawn.
  static constexpr float SHOW_PATH_BUFF_CD = 0.5f;

  void OnInit() override;
  void CancelBuilding() override;
  void RemoveBuilding() override;
  void GoToNormal() override;
  void MoveTo(engine::Vec3 objOriPos, engine::Vec3 hitPos, engine::Vec3 deltaHitPos) override;
  void EndMove() override;
  void OnSelect() override;
  void OnUnSelect() override;
  void OnUpdate() override;
  void OnSetNewTransform() override;

  // The area preview: the outline over the area, a tint on every other building by whether it gains or
  // loses the buff, and the flat grey ground. A draw that is not forced happens only when the building has
  // moved or turned since the last one.
  virtual void ShowAoeEffect(bool forceToShow);
  void HideAoeEffect();
  // Whether the preview of an area type tints houses by the need it meets (or, for pollution, the harm it
  // does) rather than by whether they receive it.
  static bool TintsHousesByNeed(eBuildingAoeType type);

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
  bool IsFull() const { return static_cast<int32_t>(m_PathReceiverUIds.size()) >= PathCapacity; }
  void AddPathBuffReceiver(const BuildingHandler& house);
  void RemovePathBuffReceiver(int32_t uId);
  void AddAoeBuffReceiver(int32_t uId);
  void RemoveAoeBuffReceiver(int32_t uId);
  const std::vector<int32_t>& AoeReceiverUIds() const { return m_AoeReceiverUIds; }
  // Leaves the area-buff grid and, facing a road, enters it again where the building now stands.
  void RefreshAoeBuffGenerator();
  void RefreshPathBuffGenerator();
  bool IsShowPathEffect = false;
  // How many houses a water or power building can supply, from the level row.
  int32_t PathCapacity = 0;

 private:
  // The tint of another building in the preview of an area that a house needs (or, for pollution, fears).
  struct Tint {
    bool normal;
    engine::Color color;
  };
  Tint NeedTint(const BuildingHandler& other, const std::vector<int32_t>& receivers) const;
  void AddAoeGenerator();
  void CheckPathWhileDragging();
  void HidePathLines();
  void ShowPathLines();

  static constexpr engine::Vec3 kNoPos{-100, 0, -100};
  engine::Vec3 m_LastCenterPos = kNoPos;
  engine::Vec3 m_LastCenterPosForPath = kNoPos;
  int32_t m_LastFacing = 0;
  std::vector<int32_t> m_AoeReceiverUIds;
  std::vector<int32_t> m_LastAoeReceiverUIds;
  float m_PathBuffTimer = 0;
  eBuildingAoeType m_AoeType = eBuildingAoeType::None;
  Dimension2D m_AoeSize{0, 0};
  int32_t m_AoeValue = 0;
  int32_t m_AoeReceiverBId = 2;
  std::vector<int32_t> m_PathReceiverUIds;
  float pointMoveTimer = 0;
};
