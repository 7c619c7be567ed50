/*
 * Keeps one flat 50 by 50 grid for each buff type, whose cells list the uids of the generators
 * covering them, and turns it into byte flags for drawing. AddGenerator and RemoveGenerator edit
 * those lists; GetGlobalAoeFlags and GeneratorsAt read them. GetAoeFlags uses none of that state:
 * it works from the rectangle it is given and asks the simulation which buildings lie inside.
 */
#include "city/scene/AoeBuffManager.h"

#include <algorithm>
#include <cmath>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandler.h"
#include "simulation/facade/SovoAILibInterface.h"

AoeBuffManager& AoeBuffManager::Instance() {
  static AoeBuffManager made;
  return made;
}

// The end clamp is 49, not 50: the last row and column of the city are never covered by an area.
void AoeBuffManager::AddGenerator(int32_t uid, eBuildingAoeType type, engine::Vec3 centre, Dimension2D area) {
  // The low corner is the centre less half the size, cut to a whole cell: centre 10.5 with size 3
  // gives 9, so cells 9, 10 and 11 are covered.
  const int32_t x0 = static_cast<int32_t>(centre.x - area.x / 2.0f);
  const int32_t z0 = static_cast<int32_t>(centre.z - area.y / 2.0f);
  const int32_t xFrom = std::clamp(x0, 0, kCells - 1), xTo = std::clamp(x0 + area.x, 1, kCells - 1);
  const int32_t zFrom = std::clamp(z0, 0, kCells - 1), zTo = std::clamp(z0 + area.y, 1, kCells - 1);
  CellLists& cells = m_AoeMaps[static_cast<int32_t>(type)];
  if (cells.empty()) cells.resize(static_cast<size_t>(kCells * kCells));
  for (int32_t x = xFrom; x < xTo; ++x) {
    for (int32_t z = zFrom; z < zTo; ++z) {
      std::vector<int32_t>& list = cells[CellIndex(x, z)];
      // A uid is listed once in a cell, so registering the same area again changes nothing.
      if (std::find(list.begin(), list.end(), uid) == list.end()) list.push_back(uid);
    }
  }
}

void AoeBuffManager::RemoveGenerator(int32_t uid, eBuildingAoeType type) {
  auto found = m_AoeMaps.find(static_cast<int32_t>(type));
  if (found == m_AoeMaps.end()) return;
  // The area is not stored, so the whole grid is swept for the uid. An emptied grid stays in the
  // map, and GetGlobalAoeFlags then returns all zeros instead of null.
  for (std::vector<int32_t>& list : found->second)
    list.erase(std::remove(list.begin(), list.end(), uid), list.end());
}

std::unique_ptr<AoeBuffManager::FlagGrid> AoeBuffManager::GetGlobalAoeFlags(eBuildingAoeType type,
                                                                            int32_t exceptUid) const {
  auto found = m_AoeMaps.find(static_cast<int32_t>(type));
  if (found == m_AoeMaps.end()) return nullptr;
  auto flags = std::make_unique<FlagGrid>(static_cast<size_t>(kCells * kCells), 0);
  for (size_t i = 0; i < found->second.size(); ++i) {
    const std::vector<int32_t>& list = found->second[i];
    if (list.empty()) continue;
    if (list.size() == 1 && list.front() == exceptUid) continue;  // the moved building's own old area
    (*flags)[i] = 1;
  }
  return flags;
}

int32_t AoeBuffManager::ToAoeCoord(int32_t cell) {
  return std::clamp(cell + BORDER_SIZE, 0, kBordered - 1);
}

AoeBuffManager::AreaFlags AoeBuffManager::GetAoeFlags(int32_t x, int32_t y, int32_t w, int32_t h,
                                                      int32_t affectedBid) const {
  AreaFlags result;
  result.flags.assign(static_cast<size_t>(kBordered * kBordered), 0);
  // The border lets an area hang over the low edge of the city: x = -3 with w = 5 marks bordered
  // rows 7 to 11.
  for (int32_t i = ToAoeCoord(x); i < ToAoeCoord(x + w); ++i) {
    for (int32_t j = ToAoeCoord(y); j < ToAoeCoord(y + h); ++j)
      result.flags[BorderedIndex(i, j)] = 1;
  }
  // The simulation is asked about city cells only, so x = -3 with w = 5 becomes a query from 0
  // with width 2.
  const int32_t xFrom = std::clamp(x, 0, kCells - 1), xTo = std::clamp(x + w, 1, kCells - 1);
  const int32_t yFrom = std::clamp(y, 0, kCells - 1), yTo = std::clamp(y + h, 1, kCells - 1);
  if (xTo <= xFrom || yTo <= yFrom) return result;
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  if (!host.Platform()) return result;
  AILib::SovoAILibInterface& sim = AILib::SovoAILibInterface::Instance();
  AILib::SovoContextObject* context = host.ContextObj();
  AILib::SovoAILibInterface::Param param;
  for (int32_t id :
       sim.GetResBuildingIdsInArea(context, xFrom, yFrom, xTo - xFrom, yTo - yFrom, affectedBid)) {
    if (!sim.GetParam(context, id, param)) continue;
    SovoAILibOstraAgent* agent = SovoAILibOstraAgent::FromHandle(param.m_Info.m_AgentObject);
    BuildingHandler* building = agent ? agent->Object().GetComponent<BuildingHandler>() : nullptr;
    if (!building) continue;
    // The simulation answers with its own ids; callers get the uid of the handler found through
    // the agent, and ids without a handler are left out.
    result.affected.push_back(building->UId());
    const Dimension2D corner = building->Pos();
    const Dimension2D size = building->CurSize();
    for (int32_t i = ToAoeCoord(corner.x); i < ToAoeCoord(corner.x + size.x); ++i) {
      for (int32_t j = ToAoeCoord(corner.y); j < ToAoeCoord(corner.y + size.y); ++j)
        result.flags[BorderedIndex(i, j)] = 1;
    }
  }
  return result;
}

std::vector<int32_t> AoeBuffManager::GeneratorsAt(eBuildingAoeType type, int32_t x, int32_t z) const {
  auto found = m_AoeMaps.find(static_cast<int32_t>(type));
  if (found == m_AoeMaps.end()) return {};
  // Both coordinates must be 0 to 49. The bounds check sees only the flat index, so x = 0 with z =
  // 50 would read cell (1, 0).
  return found->second.at(CellIndex(x, z));
}
