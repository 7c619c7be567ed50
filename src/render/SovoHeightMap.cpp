/*
 * Keeps the bounds and step grid of the ground and interpolates heights between the grid's
 * corners. The bounds are set once and shared through the single instance; a later initialisation
 * returns early. Position look-ups turn a ground point into a cell, read its four corners through
 * the step look-up and blend them, and they give no value when the bounds or a corner is missing.
 */
#include "render/SovoHeightMap.h"

#include <cmath>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"

SovoHeightMap& SovoHeightMap::Instance() {
  static SovoHeightMap s_Instance;
  return s_Instance;
}

void SovoHeightMap::InitHeightMapInfo() {
  if (m_HeightMapInfo) return;
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  // The platform has to be in place before the context is read below, so a host without one is
  // reset first.
  if (!host.Platform())
    host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
  AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
  AILib::SovoContextObject* context = host.ContextObj();
  InitHeightMapInfo(facade.ATB_MAP_SIZE_X(context), facade.ATB_MAP_SIZE_Z(context),
                    AILib::SovoConstants::PROGRESSION_OFFSET());
}

// The y of both bounds holds the ground's z. A 40 by 80 map with a progression offset of 5 ends at
// (60, 90) and has 20 by 40 steps. From the start at -20, its cells measure 80 / 20 = 4 by 110 /
// 40 = 2.75. An odd size loses its half step.
void SovoHeightMap::InitHeightMapInfo(int32_t mapSizeX, int32_t mapSizeZ, int32_t progressionOffset) {
  if (m_HeightMapInfo) return;
  auto info = std::make_unique<HeightMapInfo>();
  info->m_Start = {kStart, kStart};
  info->m_End = {static_cast<float>(mapSizeX + 2 * progressionOffset + HEIGHTMAP_AREA_OFFSET_X),
                 static_cast<float>(mapSizeZ + HEIGHTMAP_AREA_OFFSET_Z)};
  info->m_HeightMapStepCount_x = mapSizeX / 2;
  info->m_HeightMapStepCount_z = mapSizeZ / 2;
  m_HeightMapInfo = std::move(info);
}

bool SovoHeightMap::LoadHeightMap(const std::string& heightMapName) {
  (void)heightMapName;
  return false;
}

void SovoHeightMap::ClearHeightMap() {
  m_Height.reset();
  m_HeightMapName.clear();
}

int32_t SovoHeightMap::GetStepsCountX() const {
  return m_HeightMapInfo ? m_HeightMapInfo->m_HeightMapStepCount_x : 0;
}

int32_t SovoHeightMap::GetStepsCountZ() const {
  return m_HeightMapInfo ? m_HeightMapInfo->m_HeightMapStepCount_z : 0;
}

// Steps are not checked against the grid, so one outside it gives a point outside the bounds. With
// cells 4 wide, step 5 lies at x = 0.
engine::Vec2 SovoHeightMap::GetPosition(int32_t stepX, int32_t stepZ) const {
  if (!m_HeightMapInfo) return {};
  const HeightMapInfo& m = *m_HeightMapInfo;
  float cellX = m.m_HeightMapStepCount_x > 0 ? (m.m_End.x - m.m_Start.x) / m.m_HeightMapStepCount_x : 0;
  float cellZ = m.m_HeightMapStepCount_z > 0 ? (m.m_End.y - m.m_Start.y) / m.m_HeightMapStepCount_z : 0;
  return {m.m_Start.x + stepX * cellX, m.m_Start.y + stepZ * cellZ};
}

std::optional<float> SovoHeightMap::GetHeight(int32_t stepX, int32_t stepZ) const {
  if (!m_Height || !m_HeightMapInfo) return std::nullopt;
  // The count itself is a valid step, because n cells have n + 1 corners. Negative steps must go
  // before the cast to size_t, which would turn them into huge indices.
  if (stepX < 0 || stepZ < 0 || stepX > m_HeightMapInfo->m_HeightMapStepCount_x ||
      stepZ > m_HeightMapInfo->m_HeightMapStepCount_z)
    return std::nullopt;
  auto x = static_cast<size_t>(stepX), z = static_cast<size_t>(stepZ);
  if (x >= m_Height->size() || z >= (*m_Height)[x].size()) return std::nullopt;
  return (*m_Height)[x][z];
}

std::optional<float> SovoHeightMap::GetHeight(float x, float z) const {
  if (!m_HeightMapInfo) return std::nullopt;
  const HeightMapInfo& m = *m_HeightMapInfo;
  if (m.m_HeightMapStepCount_x <= 0 || m.m_HeightMapStepCount_z <= 0) return std::nullopt;
  float cellX = (m.m_End.x - m.m_Start.x) / m.m_HeightMapStepCount_x;
  float cellZ = (m.m_End.y - m.m_Start.y) / m.m_HeightMapStepCount_z;
  // The negated comparisons also reject NaN, which a plain "<= 0" would let through.
  if (!(cellX > 0) || !(cellZ > 0)) return std::nullopt;
  float fx = (x - m.m_Start.x) / cellX, fz = (z - m.m_Start.y) / cellZ;
  // The far edge is excluded so that the corner at step + 1 still exists. Checking before the cast
  // also keeps the value within int32_t.
  if (!(fx >= 0) || !(fz >= 0) || fx >= m.m_HeightMapStepCount_x || fz >= m.m_HeightMapStepCount_z)
    return std::nullopt;
  auto stepX = static_cast<int32_t>(fx), stepZ = static_cast<int32_t>(fz);
  std::optional<float> h00 = GetHeight(stepX, stepZ), h10 = GetHeight(stepX + 1, stepZ);
  std::optional<float> h01 = GetHeight(stepX, stepZ + 1), h11 = GetHeight(stepX + 1, stepZ + 1);
  if (!h00 || !h10 || !h01 || !h11) return std::nullopt;
  // Bilinear inside the cell.
  float u = fx - static_cast<float>(stepX), v = fz - static_cast<float>(stepZ);
  // With corners 1 and 3 on the near side, 4 and 4 on the far side, u = 0.5 and v = 0.25, near is
  // 2, far is 4 and the result is 2.5.
  float near = *h00 + (*h10 - *h00) * u, far = *h01 + (*h11 - *h01) * u;
  return near + (far - near) * v;
}
