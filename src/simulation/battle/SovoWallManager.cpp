/*
 * Keeps a square grid in which walls are added as numbers and free regions carry labels. The first
 * wall creates the grid, and later changes only mark it as pending; the next connectivity question
 * runs the flood fill through Prepare and then compares labels. Wall stamps and labels share the
 * same cells, so every reader separates them by the wall value. Until a wall has been added, all
 * connectivity questions answer true.
 */
#include "simulation/battle/SovoWallManager.h"

#include <algorithm>
#include <utility>

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

namespace {

// The whole cells of a city-grid coordinate, toward zero, as the wall stamps count them. Coordinates from
// outside are bounded first so that no conversion overflows.
int64_t WholeCells(SovoFloat coordinate) {
  constexpr float kLimit = 1.0e9f;
  const float cells = std::clamp(static_cast<float>(coordinate.v) / 4000.0f, -kLimit, kLimit);
  return static_cast<int64_t>(cells);
}

}  // namespace

SovoWallManager::Span SovoWallManager::Footprint(SovoFloat center, int32_t size) {
  // The span includes both ends. A centre of 10.6 with size 2 counts as cell 10 and gives 16 to
  // 18, which is three cells with the margin added.
  const int64_t c = WholeCells(center);
  const int64_t half = size / 2;
  return {c - half + kMargin, c + size - half + kMargin};
}

void SovoWallManager::StampWall(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ, int16_t delta) {
  const Span xs = Footprint(centerCityGrid.x, sizeX);
  const Span zs = Footprint(centerCityGrid.z, sizeZ);
  // Parts beyond the grid are cut off. The grid keeps its size once created, so adding and lifting
  // the same wall cut the same parts.
  for (int64_t x = std::max<int64_t>(xs.first, 0); x <= std::min<int64_t>(xs.last, m_MapSize - 1); ++x) {
    for (int64_t z = std::max<int64_t>(zs.first, 0); z <= std::min<int64_t>(zs.last, m_MapSize - 1); ++z)
      Cell(x, z) = static_cast<int16_t>(Cell(x, z) + delta);
  }
}

void SovoWallManager::AddWall(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ) {
  SovoDebug::Assert(sizeX % 2 == 0 && sizeZ % 2 == 0, "add wall");
  // The grid must exist before the stamp, since the first wall finds none.
  InitMap();
  StampWall(centerCityGrid, sizeX, sizeZ, kWallValue);
  m_InnerState = eInnerState::InitedNotCaculated;
}

void SovoWallManager::RemoveWall(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ) {
  // With no wall ever added there is no grid and nothing to lift.
  if (m_InnerState == eInnerState::None) return;
  StampWall(centerCityGrid, sizeX, sizeZ, -kWallValue);
  // Clearing follows the lift: a cell at 103 comes out of the lift as label 3, and only then is it
  // low enough to be reset.
  ClearConnectivity();
  m_CurMapNodeValue = 1;
  // The defenders ask before the map is marked for labelling: after labelled queries they see every free
  // cell as one region and count as connected. Replays depend on this order.
  UpdateAllDefender();
  m_InnerState = eInnerState::InitedNotCaculated;
}

void SovoWallManager::InitMap() {
  if (m_InnerState != eInnerState::None) return;
  m_MapSize = std::max(m_Context.ATB_MAP_SIZE_X(), 0);
  m_ConnectivityMap.assign(static_cast<size_t>(m_MapSize) * static_cast<size_t>(m_MapSize), 0);
  m_CurMapNodeValue = 1;
  m_InnerState = eInnerState::InitedNotCaculated;
}

void SovoWallManager::ClearConnectivity() {
  for (int16_t& cell : m_ConnectivityMap) {
    if (cell < kWallValue) cell = 0;
  }
}

bool SovoWallManager::SetConnectivity(int32_t x, int32_t z, int16_t mapValue) {
  if (!InGrid(x, z) || Cell(x, z) != 0) return false;
  // An explicit stack: a region may be the whole map.
  std::vector<std::pair<int32_t, int32_t>> pending{{x, z}};
  // Cells are labelled when they are pushed, not when popped, so no cell enters the stack twice.
  Cell(x, z) = mapValue;
  while (!pending.empty()) {
    const auto [cx, cz] = pending.back();
    pending.pop_back();
    // Only the four side neighbours are followed, so a gap that is open only diagonally keeps two
    // regions apart.
    const std::pair<int32_t, int32_t> neighbours[] = {{cx - 1, cz}, {cx + 1, cz}, {cx, cz - 1}, {cx, cz + 1}};
    for (const auto& [nx, nz] : neighbours) {
      if (!InGrid(nx, nz) || Cell(nx, nz) != 0) continue;
      Cell(nx, nz) = mapValue;
      pending.emplace_back(nx, nz);
    }
  }
  return true;
}

void SovoWallManager::CalculateConnectivity() {
  for (int32_t x = 0; x < m_MapSize; ++x) {
    for (int32_t z = 0; z < m_MapSize; ++z) {
      if (!SetConnectivity(x, z, m_CurMapNodeValue)) continue;
      ++m_CurMapNodeValue;
      // The counter is the next label to give out and must stay below the wall value, or a region
      // would read as a wall. 98 regions leave it at 99; one more makes it 100 and fails.
      SovoDebug::Assert(m_CurMapNodeValue < kWallValue, "connectivity");
    }
  }
}

bool SovoWallManager::Prepare() {
  if (m_InnerState == eInnerState::None) return false;
  if (m_InnerState == eInnerState::InitedNotCaculated) {
    CalculateConnectivity();
    m_InnerState = eInnerState::Calculated;
  }
  return true;
}

SovoMapPoint SovoWallManager::GetMapIndex(SovoVector2 battleGridPos) const {
  const SovoVector2 city = SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(battleGridPos);
  // Positions are rounded while wall centres are cut toward zero: city coordinate 3.6 is cell 11
  // for a position, but a wall centred there is stamped around cell 10.
  return {SovoFloat::Round(city.x) + kMargin, SovoFloat::Round(city.z) + kMargin};
}

SovoMapPoint SovoWallManager::GetMapCorner(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ) const {
  const int64_t x = Footprint(centerCityGrid.x, sizeX).first;
  const int64_t z = Footprint(centerCityGrid.z, sizeZ).first;
  // The corner is bounded to the integer range only, so it can lie outside the grid.
  return {static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
          static_cast<int32_t>(std::clamp<int64_t>(z, INT32_MIN, INT32_MAX))};
}

SovoWallManager::MapValue SovoWallManager::GetConnectivityMapValue(int64_t x, int64_t z) const {
  // This read does not start the labelling, so a free cell may still show 0 while a change is
  // pending.
  if (!InGrid(x, z)) return {};
  const int16_t value = Cell(x, z);
  return {value, value < kWallValue};
}

bool SovoWallManager::IsConnected(int32_t x1, int32_t z1, int32_t x2, int32_t z2) {
  if (!Prepare()) return true;
  if (m_MapSize == 0) return false;
  const auto clampCell = [this](int32_t c) { return std::clamp(c, 0, m_MapSize - 1); };
  const int16_t a = Cell(clampCell(x1), clampCell(z1));
  const int16_t b = Cell(clampCell(x2), clampCell(z2));
  // A place on a wall cell is connected to nothing, not even to itself, because both cells must be
  // free.
  return a < kWallValue && b < kWallValue && a == b;
}

bool SovoWallManager::IsConnected(SovoVector2 battleGridPos1, SovoVector2 battleGridPos2) {
  if (!Prepare()) return true;
  const SovoMapPoint a = GetMapIndex(battleGridPos1);
  const SovoMapPoint b = GetMapIndex(battleGridPos2);
  return IsConnected(a.x, a.z, b.x, b.z);
}

bool SovoWallManager::IsConnected(SovoVector2 monsterBattleGridPos, const SovoAIBrain_Wall& wall) {
  return IsConnected(monsterBattleGridPos, wall.Position(), wall.SizeX(), wall.SizeZ());
}

bool SovoWallManager::IsConnected(SovoVector2 monsterBattleGridPos, SovoVector2 wallCityGridPos,
                                  int32_t wallSizeX, int32_t wallSizeZ) {
  if (!Prepare()) return true;
  const SovoMapPoint monster = GetMapIndex(monsterBattleGridPos);
  // After labelling, free cells hold at least 1, so a monster outside the grid, with 0, or on a
  // wall, with 100 or more, finds no match.
  const int16_t label = GetConnectivityMapValue(monster.x, monster.z).mapValue;
  // For a wall at cell 10 with size 2, stamped on 16 to 18, the window runs from 15 to 20.
  const int64_t x0 = WholeCells(wallCityGridPos.x) - wallSizeX / 2 + kMargin - 1;
  const int64_t z0 = WholeCells(wallCityGridPos.z) - wallSizeZ / 2 + kMargin - 1;
  // Only the part of the window inside the grid can match.
  const int64_t x1 = std::min<int64_t>(x0 + wallSizeX + 3, m_MapSize - 1);
  const int64_t z1 = std::min<int64_t>(z0 + wallSizeZ + 3, m_MapSize - 1);
  for (int64_t x = std::max<int64_t>(x0, 0); x <= x1; ++x) {
    for (int64_t z = std::max<int64_t>(z0, 0); z <= z1; ++z) {
      const MapValue cell = GetConnectivityMapValue(x, z);
      if (cell.free && cell.mapValue == label) return true;
    }
  }
  return false;
}

bool SovoWallManager::IsSpaceAllConnected() {
  if (!Prepare()) return true;
  // The counter is one past the last label: 2 means a single region and 3 means two.
  return m_CurMapNodeValue < 3;
}

void SovoWallManager::UpdateAllDefender() {
  m_Context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, true, [](SovoAIBrain& brain) {
        auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain);
        // Lifting a wall can join regions but not split them, so monsters already connected are
        // left alone.
        if (monster && monster->ConnectivityState() != SovoAIBrain_ATB_Monster::eConnectivityState::Connected)
          monster->UpdateConnectivity();
        return eBrainHandlerReturnValue::Continue;
      });
}

}  // namespace AILib
