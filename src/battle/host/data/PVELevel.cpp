/*
 * Turns the text of a level file into typed records and answers lookups on them. The text is cut
 * at '|', a piece's header picks the record type, and the JSON after it is copied into the
 * record's fields by a JsonFields visitor. Editor records then go through AddRecord into lists by
 * kind, while level records are kept apart and the first supplies m_LevelData. Errors are
 * exceptions, and a record is filed only after it has parsed completely.
 */
#include "battle/host/data/PVELevel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "base/Json.h"
#include "battle/host/data/HostAssets.h"
#include "simulation/battle/SovoConstants.h"

using AILib::LEData;

namespace {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Fills a record's fields from a JSON object by their names; a value of the wrong type is an error naming
// its key.
class JsonFields {
 public:
  explicit JsonFields(const base::Json& object) : m_Object(object) {}

  // A record's Fields calls this for each field. A missing key leaves a plain field at its default
  // but gives an optional one an empty value, while an explicit null leaves the optional without a
  // value.
  template <class T>
  void operator()(const char* key, T& value) {
    auto found = m_Object.find(key);
    if (found != m_Object.end()) {
      Read(*found, value, key);
    } else if constexpr (IsOptional<T>::value) {
      value.emplace();  // a missing text or list is an empty one, as the editor writes it
    }
  }

 private:
  [[noreturn]] static void Fail(const char* key, const char* what) {
    throw std::runtime_error(std::string("level record key ") + key + ": not " + what);
  }

  static void Read(const base::Json& j, int32_t& value, const char* key) {
    if (!j.is_number_integer()) Fail(key, "an integer");
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // Parsed non-negative numbers are stored unsigned and compared as such: 18446744073709551615
    // read as int64_t would become -1 and pass the range test.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(kMax)
                               : j.get<int64_t>() < kMin || j.get<int64_t>() > kMax)
      Fail(key, "a 32-bit integer");
    value = static_cast<int32_t>(j.get<int64_t>());
  }
  static void Read(const base::Json& j, float& value, const char* key) {
    if (!j.is_number()) Fail(key, "a number");
    const double v = j.get<double>();
    // Tested while still a double, because converting a value beyond float's range, such as 1e39,
    // is undefined.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) Fail(key, "a single-precision number");
    value = static_cast<float>(v);
  }
  static void Read(const base::Json& j, bool& value, const char* key) {
    if (!j.is_boolean()) Fail(key, "true or false");
    value = j.get<bool>();
  }
  static void Read(const base::Json& j, std::string& value, const char* key) {
    if (!j.is_string()) Fail(key, "a text");
    value = j.get<std::string>();
  }
  static void Read(const base::Json& j, std::vector<int32_t>& value, const char* key) {
    if (!j.is_array()) Fail(key, "a list");
    value.clear();
    for (const auto& element : j)
      Read(element, value.emplace_back(), key);
  }
  static void Read(const base::Json& j, std::vector<AILib::TCSpawningInfo::TCInfo>& value, const char* key) {
    if (!j.is_array()) Fail(key, "a list");
    value.clear();
    for (const auto& element : j) {
      if (!element.is_object()) Fail(key, "a list of cards");
      JsonFields fields(element);
      AILib::LECardFields(value.emplace_back(), fields);
    }
  }
  static void Read(const base::Json& j, AILib::TCSpawningInfo::StatInfo& value, const char* key) {
    if (!j.is_object()) Fail(key, "a stat entry");
    JsonFields fields(j);
    AILib::LEStatFields(value, fields);
  }
  // Enums are written as numbers and share the int32_t reader, so a string or a fraction fails
  // here too.
  template <class E>
  requires std::is_enum_v<E>
  static void Read(const base::Json& j, E& value, const char* key) {
    int32_t raw = 0;
    Read(j, raw, key);
    value = static_cast<E>(raw);
  }
  template <class T>
  static void Read(const base::Json& j, std::optional<T>& value, const char* key) {
    if (j.is_null()) {
      value.reset();
      return;
    }
    Read(j, value.emplace(), key);
  }

  const base::Json& m_Object;
};

base::Json ParseObject(std::string_view json) {
  base::Json object = base::ParseJson(json);
  if (!object.is_object()) throw std::runtime_error("level record is not a JSON object");
  return object;
}

// The cast is unchecked: T must be the record's real type, which FillRecord picks from DataType().
template <class T>
void FillAs(LEData& record, const base::Json& object) {
  JsonFields fields(object);
  static_cast<T&>(record).Fields(fields);
}

// The views point into text, which must outlive them. For "l:{}||b:{}" the cuts at 4 and 5 give
// "l:{}", an empty piece that is dropped, and "b:{}"; start then becomes 11, past the size of 10,
// and the loop ends.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('|', start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

void PVELevel::FillRecord(LEData& record, std::string_view json) {
  const base::Json object = ParseObject(json);
  using namespace AILib;
  switch (record.DataType()) {
    case eLEDataType::SpawnPoint:
      return FillAs<LEData_SpawnPoint>(record, object);
    case eLEDataType::Building:
      return FillAs<LEData_Building>(record, object);
    case eLEDataType::AreaTriggerWakeUp:
      return FillAs<LEData_AreaTriggerWakeUp>(record, object);
    case eLEDataType::AreaTriggerSpawn:
      return FillAs<LEData_AreaTriggerSpawn>(record, object);
    case eLEDataType::AreaTriggerEndGame:
      return FillAs<LEData_AreaTriggerEndGame>(record, object);
    case eLEDataType::Monster:
      return FillAs<LEData_Monster>(record, object);
    case eLEDataType::Wall:
      return FillAs<LEData_Wall>(record, object);
  }
  // Reached only by a kind without a case above, so a new kind needs its own case.
  throw std::logic_error("level record of no kind");
}

void PVELevel::FillLevel(PVELevelData& record, std::string_view json) {
  const base::Json object = ParseObject(json);
  JsonFields fields(object);
  record.Fields(fields);
}

// False means only that the header is another one, and the caller tries the next kind.
bool PVELevel::AddLevelRecord(std::string_view piece) {
  if (!piece.starts_with(LEVEL_HEAD)) return false;
  PVELevelData record;
  FillLevel(record, piece.substr(LEVEL_HEAD.size()));
  m_LevelRecords.push_back(std::move(record));
  return true;
}

void PVELevel::LoadLevelDataFromJson(const std::string& filename) {
  const std::optional<std::string> text = HostAssets::LoadTxt(eHostArchive::PveXml, filename);
  if (text) LoadLevelDataFromText(*text);
}

void PVELevel::LoadLevelDataFromJson_MonsterOnly(const std::string& filename) {
  const std::optional<std::string> text = HostAssets::LoadTxt(eHostArchive::PveXml, filename);
  if (text) LoadLevelDataFromText_MonsterOnly(*text);
}

void PVELevel::LoadLevelDataFromText(std::string_view text) {
  using namespace AILib;
  for (std::string_view piece : Pieces(text)) {
    // The chain stops at the first matching header. The colon belongs to the header, so "te:" does
    // not begin with "t:" and the order of the tests is free.
    const bool added = AddLevelRecord(piece) || AddLEData<LEData_Building>(piece, BUILDING_HEAD) ||
                       AddLEData<LEData_SpawnPoint>(piece, SPAWNPOINT_HEAD) ||
                       AddLEData<LEData_Monster>(piece, MONSTER_HEAD) ||
                       AddLEData<LEData_AreaTriggerSpawn>(piece, TRIGGERSPAWN_HEAD) ||
                       AddLEData<LEData_AreaTriggerWakeUp>(piece, TRIGGERWAKEUP_HEAD) ||
                       AddLEData<LEData_AreaTriggerEndGame>(piece, TRIGGER_ENDGAME_HEAD) ||
                       AddLEData<LEData_Wall>(piece, WALL_HEAD);
    if (!added) throw std::runtime_error("unknown header");
  }
  // The first level record wins and replaces values set earlier through the setters; without one,
  // m_LevelData stays as it was.
  if (!m_LevelRecords.empty()) m_LevelData = m_LevelRecords.front();
}

void PVELevel::LoadLevelDataFromText_MonsterOnly(std::string_view text) {
  // The result is ignored: a piece with another header is skipped before its JSON is parsed, but a
  // malformed monster record still throws.
  for (std::string_view piece : Pieces(text))
    AddLEData<AILib::LEData_Monster>(piece, MONSTER_HEAD);
}

void PVELevel::AddRecord(AILib::eLEDataType kind, std::shared_ptr<LEData> record) {
  std::vector<std::shared_ptr<LEData>>& list = m_LEDataTable[static_cast<int32_t>(kind)];
  // A non-zero id is kept even if another record of the kind has it; FindLEData then returns the
  // first of them.
  if (record->IDForPVELevel() == 0) record->SetIDForPVELevel(FindEmptyId(list));
  list.push_back(std::move(record));
}

void PVELevel::RemoveRecords(AILib::eLEDataType kind, int32_t id) {
  auto found = m_LEDataTable.find(static_cast<int32_t>(kind));
  if (found == m_LEDataTable.end()) return;
  // An emptied list stays in the table, so GetLEDataList then gives an empty list and not nullptr.
  std::erase_if(found->second, [id](const auto& record) { return record->IDForPVELevel() == id; });
}

std::shared_ptr<LEData> PVELevel::FindLEData(int32_t idForPVELevel,
                                             const std::vector<std::shared_ptr<LEData>>& compList) {
  for (const auto& record : compList)
    if (record->IDForPVELevel() == idForPVELevel) return record;
  return nullptr;
}

int32_t PVELevel::FindEmptyId(const std::vector<std::shared_ptr<LEData>>& dataList) {
  int32_t candidate = 1;
  // Raising the candidate can make it equal to an id already passed, so the scan repeats until a
  // whole pass finds no match. Ids {2, 1} raise it to 2 in the first pass and to 3 in the second;
  // the third confirms 3. An empty list gives 1.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& record : dataList) {
      if (record->IDForPVELevel() == candidate) {
        ++candidate;
        taken = true;
      }
    }
  }
  return candidate;
}

// The index is a position in the list, not a record id.
std::optional<PVELevel::SpawnPlace> PVELevel::GetSpawnPoint(int index) const {
  const auto* list = GetLEDataList<AILib::LEData_SpawnPoint>();
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return std::nullopt;
  const auto& point = static_cast<const AILib::LEData_SpawnPoint&>(*(*list)[static_cast<size_t>(index)]);
  return SpawnPlace{AILib::SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(
                        AILib::SovoVector2(point.m_PosX, point.m_PosZ)),
                    AILib::SovoVector2(point.m_DirX, point.m_DirZ)};
}
