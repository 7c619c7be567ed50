#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "simulation/level/LEData.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIBrain;
class SovoAIBrain_Wall;
class SovoContext;

// The level of the current battle: it creates the level's units from its records, in a fixed order because
// brain ids follow creation order and recorded inputs name brains by id, and then answers the rest of the
// battle: which brain a record's id names, where the next monster of a team stands, what HP a wall gets.
// A multi-level battle replaces it with a fresh one before each further level.
//
// The tables only point at brains; the context's brain database owns them.
class LELoaderManager {
 public:
  struct SpawnPointData {
    SovoVector2 m_Position;  // battle grid
    SovoVector2 m_Direction;
    LESpawnPointForCount m_ForCount = LESpawnPointForCount::_1;
    bool m_Used = false;
  };
  // A spot handed out: (0, 0) facing (0, 1) when none is left.
  struct SpawnSpot {
    SovoVector2 position;
    SovoVector2 direction;
  };

  explicit LELoaderManager(SovoContext& context) : m_Context(context) {}
  LELoaderManager(const LELoaderManager&) = delete;
  LELoaderManager& operator=(const LELoaderManager&) = delete;

  SovoContext& Context() const { return m_Context; }
  const std::optional<std::string>& LevelId() const { return m_LevelId; }

  // Runs the loaders over the records, or, with no records, only lays out the default spawn points. Errors
  // of the records (a missing or duplicate area id, a building's model variant that is no number) end the
  // load where they occur and leave the units made so far.
  void LoadLevel(const LELevelData* levelData, const std::string& levelId, bool switchDefAtkPosition);

  // The monster of a record's id, or none for an id never stored or a monster not yet in.
  void AddPveMonster(int32_t pveId, SovoAIBrain* monster);
  SovoAIBrain* GetPveMonster(int32_t pveId) const;
  const std::map<int32_t, SovoAIBrain*>& MonsterSpawnedByPve() const { return m_MonsterSpawnedByPve; }
  // Stores the wall of a record's id (or none while it waits for its trigger); a given wall gets its HP and
  // joins its group.
  void AddPveWall(int32_t pveId, int32_t wallHpInEditor, SovoAIBrain_Wall* wall);
  SovoAIBrain_Wall* GetPveWall(int32_t pveId) const;
  // The group's first wall is kept alone; the second turns the entry into a wall group brain holding both.
  void AddWallGroup(int32_t groupId, SovoAIBrain_Wall* wall);
  const std::map<int32_t, SovoAIBrain*>& WallGroupTable() const { return m_WallGroupTable; }

  // The level's own HP wins over the table's, and the table's over the brain's parameters.
  void SetWallHp(SovoAIBrain& brain, int32_t hpInEditor) const;
  // 0 without a table or an entry.
  int32_t GetWallHpFromTable(int32_t id) const;
  void SetWallHpTable(std::map<int32_t, int32_t> table) { m_WallHpTable = std::move(table); }
  bool HasWallHpTable() const { return m_WallHpTable.has_value(); }

  // Attackers' spots for defense false, defenders' for true; an index outside the list throws.
  int32_t GetSpawnPointCount(bool defense) const;
  const SpawnPointData& GetSpawnPoint(bool defense, int32_t index) const;
  // The side's first unused spot for a team of count: a pair prefers the spots for two, a lone monster the
  // spot for one, any other count takes the first unused spot.
  SpawnSpot PopUnusedSpawnPoint(bool defense, int32_t count);
  void SwitchDefenderAttackerDefaultPosition();

  // --- for the loaders ------------------------------------------------------------------------------------
  // A spawn point of the level goes to the front of the attackers' list.
  void AddAttackerSpawnPoint(const SpawnPointData& point);
  // Fills each empty list with the three default spots of its side, then swaps the lists if asked.
  void InitSpawnPoint(bool switchDefAtkPosition);
  // The area brains by their record id: a duplicate id and a missing id throw.
  void AddTriggerAreaSpawn(int32_t pveId, SovoAIBrain& area);
  void AddTriggerAreaWakeUp(int32_t pveId, SovoAIBrain& area);
  SovoAIBrain& GetTriggerAreaSpawn(int32_t pveId) const;
  SovoAIBrain& GetTriggerAreaWakeUp(int32_t pveId) const;
  // The level's shared trigger brains, each made the first time a record needs it.
  SovoAIBrain& WallDestroyBrain();
  SovoAIBrain& TimeTriggerBrain();
  SovoAIBrain& DeathTriggerBrain();
  // None until a record needs it.
  SovoAIBrain* DeathTriggerBrainIfAny() const { return m_DeathTriggerBrain; }

 private:
  std::vector<SpawnPointData>& SpawnPoints(bool defense) {
    return defense ? m_DefenderSpawnPointList : m_AttackerSpawnPointList;
  }
  const std::vector<SpawnPointData>& SpawnPoints(bool defense) const {
    return defense ? m_DefenderSpawnPointList : m_AttackerSpawnPointList;
  }
  SovoAIBrain& TriggerBrain(SovoAIBrain*& brain, eSovoAIType type);

  std::map<int32_t, SovoAIBrain*> m_MonsterSpawnedByPve;
  std::map<int32_t, SovoAIBrain_Wall*> m_WallSpawnedByPve;
  std::map<int32_t, SovoAIBrain*> m_WallGroupTable;
  std::map<int32_t, SovoAIBrain*> m_TriggerAreaSpawnTable;
  std::map<int32_t, SovoAIBrain*> m_TriggerAreaWakeUpTable;
  SovoAIBrain* m_WallDestroyBrain = nullptr;
  SovoAIBrain* m_TimeTriggerBrain = nullptr;
  SovoAIBrain* m_DeathTriggerBrain = nullptr;
  std::vector<SpawnPointData> m_AttackerSpawnPointList;
  std::vector<SpawnPointData> m_DefenderSpawnPointList;
  std::optional<std::map<int32_t, int32_t>> m_WallHpTable;
  std::optional<std::string> m_LevelId;
  SovoContext& m_Context;
};

}  // namespace AILib
