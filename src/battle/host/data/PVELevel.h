#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/level/LEData.h"
#include "simulation/math/SovoVector2.h"

// A campaign level as its level file lays it out: the level's own record (the battle city's ground model
// and unlocked regions) and the editor records of the battle city, grouped by kind in file order, which the
// simulation's level loaders turn into units.
//
// A level file is a text of records separated by "|" (empty pieces skipped); each record is a header
// ("l:", "b:", "s:", "m:", "t:", "u:", "te:", "w:") followed at once by a JSON object whose keys are the
// record's field names. Missing keys keep their defaults, unknown keys are ignored.
class PVELevel {
 public:
  // The level's own record.
  struct PVELevelData {
    template <class Visitor>
    void Fields(Visitor& field) {
      field("m_IdForPveLevel", m_IdForPveLevel);
      field("m_GroundPrefab", m_GroundPrefab);
      field("m_UnlockRegionData", m_UnlockRegionData);
    }

    int32_t m_IdForPveLevel = 0;
    std::string m_GroundPrefab;  // empty: the city's default ground
    std::vector<int32_t> m_UnlockRegionData;
  };

  struct SpawnPlace {
    AILib::SovoVector2 position;   // battle grid
    AILib::SovoVector2 direction;  // as the record gives it
  };

  static constexpr std::string_view LEVEL_HEAD = "l:";
  static constexpr std::string_view BUILDING_HEAD = "b:";
  static constexpr std::string_view SPAWNPOINT_HEAD = "s:";
  static constexpr std::string_view MONSTER_HEAD = "m:";
  static constexpr std::string_view TRIGGERSPAWN_HEAD = "t:";
  static constexpr std::string_view TRIGGERWAKEUP_HEAD = "u:";
  static constexpr std::string_view TRIGGER_ENDGAME_HEAD = "te:";
  static constexpr std::string_view WALL_HEAD = "w:";

  PVELevel() = default;

  // Reads the level file of that name from the level archive. A missing file loads nothing. A record
  // without a known header throws std::runtime_error "unknown header" (the records before it stay); a record
  // whose JSON does not fit its kind throws the reader's error.
  void LoadLevelDataFromJson(const std::string& filename);
  // The same file, keeping only the monster records; other records never fail.
  void LoadLevelDataFromJson_MonsterOnly(const std::string& filename);
  // The same two, from the file's text.
  void LoadLevelDataFromText(std::string_view text);
  void LoadLevelDataFromText_MonsterOnly(std::string_view text);

  // The records by kind, as the simulation's loaders take them.
  const AILib::LELevelData& LEDataTable() const { return m_LEDataTable; }
  const PVELevelData& LevelData() const { return m_LevelData; }
  const std::string& GroundPrefab() const { return m_LevelData.m_GroundPrefab; }
  void SetGroundPrefab(std::string name) { m_LevelData.m_GroundPrefab = std::move(name); }
  const std::vector<int32_t>& UnlockRegionData() const { return m_LevelData.m_UnlockRegionData; }
  void SetUnlockRegionData(std::vector<int32_t> regions) {
    m_LevelData.m_UnlockRegionData = std::move(regions);
  }

  // Parses json as a record of kind T when it begins with header; false when it does not.
  template <class T>
  bool AddLEData(std::string_view json, std::string_view header);
  // Adds a record to its kind's list; a record without an id (0) gets the smallest free one of that kind.
  template <class T>
  void AddLEData(const std::shared_ptr<T>& leData) {
    AddRecord(T::kDataType, leData);
  }

  template <class T>
  const std::vector<std::shared_ptr<AILib::LEData>>* GetLEDataList() const {
    auto found = m_LEDataTable.find(static_cast<int32_t>(T::kDataType));
    return found == m_LEDataTable.end() ? nullptr : &found->second;
  }
  template <class T>
  int GetLEDataListCount() const {
    const auto* list = GetLEDataList<T>();
    return list ? static_cast<int>(list->size()) : 0;
  }
  static std::shared_ptr<AILib::LEData> FindLEData(
      int32_t idForPVELevel, const std::vector<std::shared_ptr<AILib::LEData>>& compList);
  template <class T>
  std::shared_ptr<T> FindLEData(int32_t idForPVELevel) const {
    const auto* list = GetLEDataList<T>();
    return list ? std::static_pointer_cast<T>(FindLEData(idForPVELevel, *list)) : nullptr;
  }
  // The smallest positive id no record of the list carries.
  static int32_t FindEmptyId(const std::vector<std::shared_ptr<AILib::LEData>>& dataList);
  // Removes every record of the kind with the record's id.
  template <class T>
  void RemoveLEData(const T& leData) {
    RemoveRecords(T::kDataType, leData.IDForPVELevel());
  }
  template <class T>
  void ClearLEDataList() {
    auto found = m_LEDataTable.find(static_cast<int32_t>(T::kDataType));
    if (found != m_LEDataTable.end()) found->second.clear();
  }
  void Reset() { m_LEDataTable.clear(); }

  // The spawn point at that index, or absent for an index outside the list.
  std::optional<SpawnPlace> GetSpawnPoint(int index) const;

 private:
  void AddRecord(AILib::eLEDataType kind, std::shared_ptr<AILib::LEData> record);
  void RemoveRecords(AILib::eLEDataType kind, int32_t id);
  // Fills a record of any kind from a JSON object text; throws base::JsonError or std::runtime_error.
  static void FillRecord(AILib::LEData& record, std::string_view json);
  static void FillLevel(PVELevelData& record, std::string_view json);
  bool AddLevelRecord(std::string_view piece);

  AILib::LELevelData m_LEDataTable;
  std::vector<PVELevelData> m_LevelRecords;
  PVELevelData m_LevelData;
};

template <class T>
bool PVELevel::AddLEData(std::string_view json, std::string_view header) {
  if (!json.starts_with(header)) return false;
  auto record = std::make_shared<T>();
  FillRecord(*record, json.substr(header.size()));
  AddLEData(record);
  return true;
}
