/*
 * Loads a level in a fixed order and keeps what the loaders register: spawn points for both sides,
 * trigger areas, monsters, walls and wall groups, looked up by record id or group number.
 * LoadLevel runs one loader per record kind, and these call back into the Add methods and getters
 * here. Brains are created through SovoUtility and held as plain pointers that this code does not
 * delete. The shared trigger brains for wall destruction, time and death are made on first
 * request.
 */
#include "simulation/level/LELoaderManager.h"

#include <stdexcept>
#include <utility>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/level/LELoader.h"

namespace AILib {

namespace {

// The default spots, relative to the map's centre: the one for a lone monster, then the pair's.
constexpr float kDefaultSpotX = 20.0f;
constexpr float kDefaultSpotsZ[] = {0.0f, -25.0f, 25.0f};

// An absent id and an id registered without a brain both give null, so callers can't tell the two
// apart by the result.
SovoAIBrain* Find(const std::map<int32_t, SovoAIBrain*>& table, int32_t id) {
  const auto entry = table.find(id);
  return entry == table.end() ? nullptr : entry->second;
}

void AddArea(std::map<int32_t, SovoAIBrain*>& table, int32_t pveId, SovoAIBrain& area, const char* kind) {
  // emplace leaves an existing entry alone, so a duplicate id is reported instead of silently
  // replacing the first area.
  if (!table.emplace(pveId, &area).second)
    throw std::invalid_argument(std::string("two ") + kind + " areas with the id " + std::to_string(pveId));
}

// Unlike Find, a missing entry is an error: a record has named an area that is not registered.
SovoAIBrain& GetArea(const std::map<int32_t, SovoAIBrain*>& table, int32_t pveId, const char* kind) {
  const auto entry = table.find(pveId);
  if (entry == table.end())
    throw std::out_of_range(std::string("no ") + kind + " area with the id " + std::to_string(pveId));
  return *entry->second;
}

}  // namespace

void LELoaderManager::LoadLevel(const LELevelData* levelData, const std::string& levelId,
                                bool switchDefAtkPosition) {
  m_LevelId = levelId;
  // Without level data no units are made; both sides just get the default spots.
  if (!levelData) {
    InitSpawnPoint(switchDefAtkPosition);
    return;
  }
  // Areas come before the monsters and walls that name them, monsters before the walls whose fall they cause.
  LELoader_SpawnPoint().Load(m_Context, *this, *levelData);
  // Must follow the spawn point loader. Defaults go only into empty lists, so running this earlier
  // would mix them with the level's points, and a switch of sides would happen before those points
  // arrive.
  InitSpawnPoint(switchDefAtkPosition);
  LELoader_Building().Load(m_Context, *this, *levelData);
  LELoader_AreaTriggerWakeUp().Load(m_Context, *this, *levelData);
  LELoader_AreaTriggerSpawn().Load(m_Context, *this, *levelData);
  LELoader_AreaTriggerEndGame().Load(m_Context, *this, *levelData);
  LELoader_Monster().Load(m_Context, *this, *levelData);
  LELoader_Wall().Load(m_Context, *this, *levelData);
}

void LELoaderManager::AddPveMonster(int32_t pveId, SovoAIBrain* monster) {
  // A dynamic_cast of a null pointer gives null, so a monster still waiting for its trigger passes
  // through and only its id is entered.
  if (auto* battleMonster = dynamic_cast<SovoAIBrain_ATB_Monster*>(monster))
    battleMonster->SetPveMonsterId(pveId);
  // Assignment, not emplace: a later call for the same id replaces the entry, including a null
  // one.
  m_MonsterSpawnedByPve[pveId] = monster;
}

SovoAIBrain* LELoaderManager::GetPveMonster(int32_t pveId) const {
  return Find(m_MonsterSpawnedByPve, pveId);
}

// With a null wall only the id is entered; HP and group are set when the call brings a real wall.
void LELoaderManager::AddPveWall(int32_t pveId, int32_t wallHpInEditor, SovoAIBrain_Wall* wall) {
  if (wall) wall->SetPveWallId(pveId);
  m_WallSpawnedByPve[pveId] = wall;
  if (!wall) return;
  SetWallHp(*wall, wallHpInEditor);
  AddWallGroup(wall->WallGroupId(), wall);
}

SovoAIBrain_Wall* LELoaderManager::GetPveWall(int32_t pveId) const {
  const auto entry = m_WallSpawnedByPve.find(pveId);
  return entry == m_WallSpawnedByPve.end() ? nullptr : entry->second;
}

// A group brain is made only once a second wall needs it. For three standing walls with group 5,
// the first is entered itself, the second causes a group to be created holding both, and the third
// joins that group.
void LELoaderManager::AddWallGroup(int32_t groupId, SovoAIBrain_Wall* wall) {
  if (groupId < 1 || !wall || wall->Destroyed()) return;
  // operator[] inserts a null entry for a new group number, which the next test treats like a
  // destroyed one.
  SovoAIBrain*& entry = m_WallGroupTable[groupId];
  // A destroyed wall or group gives up its place, and the new wall starts the group number afresh.
  if (!entry || entry->Destroyed()) {
    entry = wall;
    return;
  }
  if (auto* group = dynamic_cast<SovoAIBrain_WallGroup*>(entry);
      group && entry->AIType() == eSovoAIType::WallGroup) {
    group->AddWall(*wall);
    return;
  }
  auto* first = dynamic_cast<SovoAIBrain_Wall*>(entry);
  SovoDebug::Assert(first != nullptr && entry->AIType() == eSovoAIType::Wall, "");
  SpawningInfo info;
  info.m_TypeAI = eSovoAIType::WallGroup;
  info.m_BrainId = -1;
  info.m_IsMine = true;
  info.m_IsDefense = true;
  auto* group = dynamic_cast<SovoAIBrain_WallGroup*>(
      &SovoUtility::CreateAI(m_Context, std::make_shared<CSpawningInfo>(info)));
  SovoDebug::Assert(group != nullptr, "a wall group made no wall group");
  // The first wall had only been the table's entry, so it has to be added along with the new one
  // before the group takes its place.
  group->AddWall(*first);
  group->AddWall(*wall);
  m_WallGroupTable[groupId] = group;
}

// Returns 0 both when no table is set and when the id is not in it; SetWallHp takes that as no
// value.
int32_t LELoaderManager::GetWallHpFromTable(int32_t id) const {
  if (!m_WallHpTable) return 0;
  const auto entry = m_WallHpTable->find(id);
  return entry == m_WallHpTable->end() ? 0 : entry->second;
}

void LELoaderManager::SetWallHp(SovoAIBrain& brain, int32_t hpInEditor) const {
  const auto apply = [&brain](int32_t hp) {
    const SovoFloat value(static_cast<float>(hp));
    brain.SetMaxHP(value);
    brain.SetHP(value);
  };
  // The editor's value is applied last and so wins: 500 from the table and 800 from the editor
  // give 800, while an editor value of 0 leaves 500. If neither is at least 1, the brain keeps the
  // HP it was created with.
  const int32_t fromTable = GetWallHpFromTable(brain.IdAI());
  if (fromTable >= 1) apply(fromTable);
  if (hpInEditor >= 1) apply(hpInEditor);
}

int32_t LELoaderManager::GetSpawnPointCount(bool defense) const {
  return static_cast<int32_t>(SpawnPoints(defense).size());
}

const LELoaderManager::SpawnPointData& LELoaderManager::GetSpawnPoint(bool defense, int32_t index) const {
  // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
  // throws as well.
  return SpawnPoints(defense).at(static_cast<size_t>(index));
}

// Picks a free point meant for the number of monsters and falls back to the other sort. With the
// default spots, repeated calls with count 2 take the spots at -25, 25 and then 0; with count 1
// the order is 0, -25, 25.
LELoaderManager::SpawnSpot LELoaderManager::PopUnusedSpawnPoint(bool defense, int32_t count) {
  std::vector<SpawnPointData>& list = SpawnPoints(defense);
  // Returns a pointer into the list, not a copy, so that setting m_Used below marks the stored
  // point.
  const auto firstUnused = [&list](std::optional<LESpawnPointForCount> forCount) -> SpawnPointData* {
    for (SpawnPointData& point : list) {
      if (!point.m_Used && (!forCount || point.m_ForCount == *forCount)) return &point;
    }
    return nullptr;
  };
  SpawnPointData* point = nullptr;
  if (count == 2) {
    point = firstUnused(LESpawnPointForCount::_2);
    if (!point) point = firstUnused(LESpawnPointForCount::_1);
  } else if (count == 1) {
    point = firstUnused(LESpawnPointForCount::_1);
    if (!point) point = firstUnused(LESpawnPointForCount::_2);
  } else {
    point = firstUnused(std::nullopt);
  }
  // With every point taken, the caller still gets a result: a default-constructed position and a
  // facing of (0, 1).
  if (!point) return {SovoVector2(), SovoVector2(0.0f, 1.0f)};
  point->m_Used = true;
  return {point->m_Position, point->m_Direction};
}

void LELoaderManager::SwitchDefenderAttackerDefaultPosition() {
  // The whole lists change sides, so points from the level move to the defenders along with their
  // m_Used marks.
  std::swap(m_AttackerSpawnPointList, m_DefenderSpawnPointList);
}

void LELoaderManager::AddAttackerSpawnPoint(const SpawnPointData& point) {
  // Inserting at the front reverses the order: records A, B, C are held as C, B, A, so the last
  // one in the file is handed out first among equals.
  m_AttackerSpawnPointList.insert(m_AttackerSpawnPointList.begin(), point);
}

void LELoaderManager::InitSpawnPoint(bool switchDefAtkPosition) {
  // Half the map's X size serves as the centre on both axes. With a size of 200 the attackers'
  // defaults are (120, 100), (120, 75) and (120, 125), and the defenders' have x 80.
  const SovoFloat centre(static_cast<float>(m_Context.ATB_MAP_SIZE_X()) * 0.5f);
  const auto fill = [centre](std::vector<SpawnPointData>& list, float dx, SovoVector2 direction) {
    // Points loaded from the level suppress the defaults for that side altogether.
    if (!list.empty()) return;
    for (const float dz : kDefaultSpotsZ) {
      SpawnPointData point;
      point.m_Position = {centre + SovoFloat(dx), centre + SovoFloat(dz)};
      point.m_Direction = direction;
      // Evaluated before push_back, so the first spot is marked for a lone monster and the other
      // two for a pair.
      point.m_ForCount = list.empty() ? LESpawnPointForCount::_1 : LESpawnPointForCount::_2;
      list.push_back(point);
    }
  };
  fill(m_AttackerSpawnPointList, kDefaultSpotX, SovoVector2(-1.0f, 0.0f));
  fill(m_DefenderSpawnPointList, -kDefaultSpotX, SovoVector2(1.0f, 0.0f));
  // Comes last, so that loaded and default points alike change sides.
  if (switchDefAtkPosition) SwitchDefenderAttackerDefaultPosition();
}

// Spawn and wake-up areas have separate tables, so one of each may share an id.
void LELoaderManager::AddTriggerAreaSpawn(int32_t pveId, SovoAIBrain& area) {
  AddArea(m_TriggerAreaSpawnTable, pveId, area, "spawn");
}
void LELoaderManager::AddTriggerAreaWakeUp(int32_t pveId, SovoAIBrain& area) {
  AddArea(m_TriggerAreaWakeUpTable, pveId, area, "wake-up");
}
SovoAIBrain& LELoaderManager::GetTriggerAreaSpawn(int32_t pveId) const {
  return GetArea(m_TriggerAreaSpawnTable, pveId, "spawn");
}
SovoAIBrain& LELoaderManager::GetTriggerAreaWakeUp(int32_t pveId) const {
  return GetArea(m_TriggerAreaWakeUpTable, pveId, "wake-up");
}

// The pointer is taken by reference so that the new brain is stored in the caller's member; later
// calls return that same brain, and all trigger data of one sort gathers in it.
SovoAIBrain& LELoaderManager::TriggerBrain(SovoAIBrain*& brain, eSovoAIType type) {
  if (brain) return *brain;
  SpawningInfo info;
  info.m_TypeAI = type;
  info.m_Level = 1;
  info.m_BrainId = -1;
  info.m_IsMine = true;
  info.m_IsDefense = true;
  info.m_Stars = 1;
  info.m_SkillOneLvl = 1;
  info.m_SkillTwoLvl = 1;
  info.m_PassiveSkillLvl = 1;
  info.m_DropID = -1;
  brain = &SovoUtility::CreateAI(m_Context, std::make_shared<CSpawningInfo>(info));
  return *brain;
}

// Asking for the brain creates it, so a level without such triggers gets none; callers should ask
// only when they have data to add.
SovoAIBrain& LELoaderManager::WallDestroyBrain() {
  return TriggerBrain(m_WallDestroyBrain, eSovoAIType::ATBTriggerWallDestroy);
}
SovoAIBrain& LELoaderManager::TimeTriggerBrain() {
  return TriggerBrain(m_TimeTriggerBrain, eSovoAIType::ATBTriggerTimeSpawn);
}
SovoAIBrain& LELoaderManager::DeathTriggerBrain() {
  return TriggerBrain(m_DeathTriggerBrain, eSovoAIType::ATBTriggerDeathSpawn);
}

}  // namespace AILib
