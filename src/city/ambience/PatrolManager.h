#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

class PatrolHandler;

// The defence monsters that walk round the edge of the city on screen: over the blocks of land next to the
// unlocked regions that are not unlocked themselves. The city's 5 x 5 regions sit inside a ring of blocks,
// so the block grid is 7 x 7 blocks of 10 x 10 world units; the ring's right column is never walked. In the
// own city the patrols are the defence team, and one of them carries the medals won by defending; in a
// visited city they are its owner's defenders, each with its level and stars.
class PatrolManager : public DataManagerBase {
 public:
  static constexpr int32_t BLOCK_SIZE_X = 10;
  static constexpr int32_t BLOCK_SIZE_Z = 10;
  static constexpr int32_t BLOCK_NUM_X = 7;
  static constexpr int32_t BLOCK_NUM_Z = 7;
  static constexpr int32_t REGION_NUM_X = 5;
  static constexpr int32_t REGION_NUM_Z = 5;
  // The eight neighbours as (column offset, row offset), clockwise from above.
  static constexpr std::array<std::array<int32_t, 2>, 8> SurroundArray{
      {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
  // A preview unit starts with a random readiness up to this, so the patrols do not move in step.
  static constexpr float kMaxReadiness = 75;

  static PatrolManager* Instance();
  void Reset() override;

  // The block a region lies in.
  static int32_t ConvertRegionIdx2BlockIdx(int32_t regionIdx);
  static bool InGrid(int32_t column, int32_t row) {
    return column >= 0 && column < BLOCK_NUM_X && row >= 0 && row < BLOCK_NUM_Z;
  }
  // The patrol blocks round these unlocked regions, in the order found.
  static std::vector<int32_t> EmptyBlocksOf(const std::vector<int32_t>& unlockedRegions);

  // Removes every patrol and, when enabled, builds them anew; nothing at all happens before the tutorial
  // is over.
  void Enable(bool enable);
  void DestroyPatrol();
  void CalcEmptyBlocks();
  // A visited city's defenders as triples of monster id, level and stars.
  void ParseDataForOtherCity(const std::vector<int32_t>& list);

  const std::vector<int32_t>& EmptyBlocks() const { return m_EmptyBlocks; }
  const std::vector<engine::Ref<PatrolHandler>>& PatrolMonsters() const { return m_PatrolMonsters; }
  const std::vector<int32_t>& MonsterIds() const { return m_MonsterIds; }
  const std::vector<int32_t>& MonsterDataForVisit() const { return m_MonsterDataForVisist; }

 private:
  friend class DataManagerBase;
  PatrolManager() = default;

  std::vector<int32_t> m_EmptyBlocks;
  std::vector<engine::Ref<PatrolHandler>> m_PatrolMonsters;
  std::vector<int32_t> m_MonsterIds;
  std::vector<int32_t> m_MonsterDataForVisist;
};
