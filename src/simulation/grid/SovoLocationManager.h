#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIBrain;

// Which building and wall brains cover each city cell, so that battle code can ask what stands on a cell.
// The table only grows: a brain stays recorded after its removal, and the context keeps it alive.
class SovoLocationManager {
 public:
  // Records the brain on every cell of its footprint: its whole-cell size centred on its position.
  void AddBuilding(SovoAIBrain* buildingBrain, SovoVector2 position, int32_t sizeX, int32_t sizeZ);
  // The same, recording only the cells from minCell to maxCell on each axis: a footprint from outside,
  // however large, then costs no more than the maps it can stand on.
  void AddBuilding(SovoAIBrain* buildingBrain, SovoVector2 position, int32_t sizeX, int32_t sizeZ,
                   int64_t minCell, int64_t maxCell);

  static int32_t GetKey(int32_t x, int32_t z);
  // The brains recorded on the cell, in the order they were added; none when nothing was recorded.
  const std::vector<SovoAIBrain*>* GetBuilding(int32_t cityGridX, int32_t cityGridZ) const;
  const std::vector<SovoAIBrain*>* GetBuilding(SovoVector2 cityGridPoint) const;
  // Whether no brain was ever recorded on any cell.
  bool Empty() const { return m_Table.empty(); }

 private:
  std::unordered_map<int32_t, std::vector<SovoAIBrain*>> m_Table;
};

}  // namespace AILib
