#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

// The ground height under battle units. Its bounds follow the first battle map of the run; no height data
// is ever loaded, so every look-up reports that no height was found and gives 0, and units stay on the plane.
class SovoHeightMap {
 public:
  static constexpr int HEIGHTMAP_AREA_OFFSET_X = 10;
  static constexpr int HEIGHTMAP_AREA_OFFSET_Z = 10;
  static constexpr float kStart = -20;

  struct HeightMapInfo {
    engine::Vec2 m_Start;
    engine::Vec2 m_End;
    int32_t m_HeightMapStepCount_x = 0;
    int32_t m_HeightMapStepCount_z = 0;
  };

  static SovoHeightMap& Instance();

  // Sets the bounds once, from the battle map of the simulation's current driver.
  void InitHeightMapInfo();
  // Sets the bounds once, from a battle map's size and the battle's progression offset.
  void InitHeightMapInfo(int32_t mapSizeX, int32_t mapSizeZ, int32_t progressionOffset);
  // No height data exists: loads nothing.
  bool LoadHeightMap(const std::string& heightMapName);
  // Forgets the heights and the name; the bounds stay.
  void ClearHeightMap();

  const HeightMapInfo* HeightMap() const { return m_HeightMapInfo.get(); }
  int32_t GetStepsCountX() const;
  int32_t GetStepsCountZ() const;
  engine::Vec2 GetPosition(int32_t stepX, int32_t stepZ) const;

  // The height at a grid corner, or at a ground position (x, z); none when not found.
  std::optional<float> GetHeight(int32_t stepX, int32_t stepZ) const;
  std::optional<float> GetHeight(float x, float z) const;
  std::optional<float> GetHeight(engine::Vec2 position) const { return GetHeight(position.x, position.y); }
  std::optional<float> GetHeight(engine::Vec3 position) const { return GetHeight(position.x, position.z); }

  const std::string& HeightMapName() const { return m_HeightMapName; }

 private:
  std::unique_ptr<HeightMapInfo> m_HeightMapInfo;
  // Heights by [x step][z step]; never filled.
  std::optional<std::vector<std::vector<float>>> m_Height;
  std::string m_HeightMapName;
};
