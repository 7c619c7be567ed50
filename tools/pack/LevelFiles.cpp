/*
 * Turns the text of a level source into its packed string and a list of records. ReadLevelFile
 * first goes over the lines, checking a record's header, JSON and fields before keeping it; then
 * it settles ids, then checks references, and joins the text last. The order matters: a reference
 * may point to a later line or to an id that was not written down, so it can be checked only once
 * every id is known. The field checks are driven by the record types' own field lists. A fault
 * throws, so no partly checked LevelFile is returned.
 */
#include "pack/LevelFiles.h"

#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "base/Json.h"
#include "base/Strings.h"
#include "pack/Pack.h"
#include "simulation/level/LEData.h"

namespace pack {

namespace {

using base::Json;

// Checks one object's keys and value kinds against the fields a record kind lists.
class FieldCheck {
 public:
  // Keeps a reference to the object, which must outlive the check; where ends the message about an
  // unknown key.
  FieldCheck(const Json& object, std::string where) : m_Object(object), m_Where(std::move(where)) {}

  // Called once per field by a record's field list. The name is noted even when the key is absent,
  // as a field may be left out. The field's type picks the Check overload; no value is stored in
  // it.
  template <class T>
  void operator()(const char* name, T& field) {
    m_Known.insert(name);
    auto it = m_Object.find(name);
    if (it == m_Object.end()) return;
    Check(name, *it, field);
  }

  // Fails on a key that no field has: in hand-written content it is a misspelling.
  void RefuseUnknown() const {
    // Compares against the names noted so far, so the field list must have been run first;
    // otherwise every key would count as unknown.
    for (const auto& [key, value] : m_Object.items()) {
      if (!m_Known.contains(key)) throw Fault("\"" + key + "\" is no field of " + m_Where);
    }
  }

 private:
  PackError Fault(const std::string& what) const { return PackError(what); }

  void Check(const char* name, const Json& value, int32_t&) const {
    if (!value.is_number_integer()) throw Fault(std::string(name) + " is a whole number");
  }
  void Check(const char* name, const Json& value, bool&) const {
    if (!value.is_boolean()) throw Fault(std::string(name) + " is true or false");
  }
  void Check(const char* name, const Json& value, float&) const {
    if (!value.is_number()) throw Fault(std::string(name) + " is a number");
  }
  template <class E>
  requires std::is_enum_v<E>
  void Check(const char* name, const Json& value, E&) const {
    // The integer test comes first because get<int64_t>() on a text would throw the JSON library's
    // own error instead of a PackError.
    if (!value.is_number_integer() ||
        !base::IsEnumMember<E>(static_cast<std::underlying_type_t<E>>(value.get<int64_t>())))
      throw Fault(std::string(name) + " is not one of its kind's numbers");
  }
  // A JSON null fails here too: an optional text is left unset by leaving out its key.
  void Check(const char* name, const Json& value, std::optional<std::string>&) const {
    if (!value.is_string()) throw Fault(std::string(name) + " is a text");
  }
  void Check(const char* name, const Json& value, std::string&) const {
    if (!value.is_string()) throw Fault(std::string(name) + " is a text");
  }
  void Check(const char* name, const Json& value, std::vector<int32_t>&) const {
    if (!value.is_array()) throw Fault(std::string(name) + " is a list of whole numbers");
    for (const Json& item : value)
      if (!item.is_number_integer()) throw Fault(std::string(name) + " is a list of whole numbers");
  }
  void Check(const char* name, const Json& value, AILib::TCSpawningInfo::StatInfo& stat) const {
    if (!value.is_object()) throw Fault(std::string(name) + " is an object");
    // A separate check with its own set of known names, so a nested key is not accepted just
    // because the outer record has a field of that name.
    FieldCheck inner(value, name);
    AILib::LEStatFields(stat, inner);
    inner.RefuseUnknown();
  }
  void Check(const char* name, const Json& value,
             std::optional<std::vector<AILib::TCSpawningInfo::TCInfo>>&) const {
    if (!value.is_array()) throw Fault(std::string(name) + " is a list of cards");
    for (const Json& item : value) {
      if (!item.is_object()) throw Fault(std::string(name) + " is a list of card objects");
      // Serves only to give LECardFields fields to visit; it is dropped after the check.
      AILib::TCSpawningInfo::TCInfo card;
      FieldCheck inner(item, "a card");
      AILib::LECardFields(card, inner);
      inner.RefuseUnknown();
    }
  }

  const Json& m_Object;
  std::string m_Where;
  std::set<std::string> m_Known;
};

// The level header record of the client's reader: the battle city's ground and unlocked regions.
struct LevelHeaderFields {
  template <class Visitor>
  void Fields(Visitor& field) {
    field("m_GroundPrefab", m_GroundPrefab);
    field("m_UnlockRegionData", m_UnlockRegionData);
  }
  std::string m_GroundPrefab;
  std::vector<int32_t> m_UnlockRegionData;
};

// Builds a throwaway record whose field list is run over the object. Nothing is read into it, so
// the result is either silence or a PackError without file or line, which ReadLevelFile adds.
template <class Record>
void CheckFields(const Json& object, const std::string& header) {
  Record record;
  FieldCheck check(object, "a \"" + header + "\" record");
  record.Fields(check);
  check.RefuseUnknown();
}

// Longest first, so "te:" is never read as "t:".
constexpr std::string_view kHeaders[] = {"te:", "l:", "b:", "s:", "m:", "t:", "u:", "w:"};

// Whatever matches no branch is checked as a wall, so a header added to kHeaders needs a branch of
// its own here.
void CheckKind(const std::string& header, const Json& object) {
  if (header == "l:") return CheckFields<LevelHeaderFields>(object, header);
  if (header == "b:") return CheckFields<AILib::LEData_Building>(object, header);
  if (header == "s:") return CheckFields<AILib::LEData_SpawnPoint>(object, header);
  if (header == "m:") return CheckFields<AILib::LEData_Monster>(object, header);
  if (header == "t:") return CheckFields<AILib::LEData_AreaTriggerSpawn>(object, header);
  if (header == "u:") return CheckFields<AILib::LEData_AreaTriggerWakeUp>(object, header);
  if (header == "te:") return CheckFields<AILib::LEData_AreaTriggerEndGame>(object, header);
  CheckFields<AILib::LEData_Wall>(object, header);
}

// The bar separates records in the packed string, so one inside a text would look like the end of
// its record. Looks through nested lists and objects; iterating over an object gives its values,
// not its keys.
bool HoldsBar(const Json& value) {
  if (value.is_string()) return value.get<std::string>().find('|') != std::string::npos;
  if (value.is_structured()) {
    for (const Json& item : value)
      if (HoldsBar(item)) return true;
  }
  return false;
}

}  // namespace

// The pointers lead into records and hold only until that vector is changed or destroyed.
std::vector<const LevelRecord*> LevelFile::Of(std::string_view header) const {
  std::vector<const LevelRecord*> found;
  for (const LevelRecord& record : records)
    if (record.header == header) found.push_back(&record);
  return found;
}

LevelFile ReadLevelFile(std::string_view text, const std::string& source) {
  LevelFile file;
  std::vector<std::string> packed;
  int lineNumber = 0;
  for (const std::string& raw : base::Split(text, '\n')) {
    // Counted before blank lines and '#' lines are skipped, so the number matches the line in the
    // source.
    ++lineNumber;
    std::string_view line = base::Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    std::string header;
    for (std::string_view h : kHeaders) {
      if (line.starts_with(h)) {
        header = h;
        break;
      }
    }
    if (header.empty()) throw PackError(source, lineNumber, "the record has no known header");
    Json object;
    try {
      object = base::ParseJson(line.substr(header.size()));
    } catch (const base::JsonError& e) {
      throw PackError(source, lineNumber, e.what());
    }
    if (!object.is_object()) throw PackError(source, lineNumber, "a record is a JSON object");
    if (HoldsBar(object)) throw PackError(source, lineNumber, "no text of a record may hold \"|\"");
    try {
      CheckKind(header, object);
    } catch (const PackError& e) {
      // The field checks know neither file nor line, so their message is wrapped here: "m_X is a
      // number" becomes "<source>:12: m_X is a number".
      throw PackError(source, lineNumber, e.what());
    }
    LevelRecord record{header, lineNumber, 0, {}, {}};
    for (const auto& [key, value] : object.items()) {
      // True, false, fractional numbers, lists and objects go into neither map; Int and Text treat
      // such a key as absent.
      if (value.is_number_integer()) record.ints[key] = value.get<int>();
      if (value.is_string()) record.texts[key] = value.get<std::string>();
    }
    record.id = record.Int("m_IdForPveLevel");
    // Packs the object as written: an id assigned further down is stored in record.id but not
    // added to this text.
    packed.push_back(header + object.dump());
    file.records.push_back(std::move(record));
  }

  // Ids as the reader gives them: a record without one takes the smallest positive id its kind has free.
  for (std::string_view header : kHeaders) {
    // Given ids are gathered before any is handed out, so a record without one cannot take an id
    // that a later line states. With ids 0, 2, 0, 1 in one kind, used starts as {1, 2} and the two
    // zeros become 3 and 4. The set is new for each header, so different kinds may share an id.
    std::set<int> used;
    for (LevelRecord& record : file.records) {
      if (record.header != header || record.id == 0) continue;
      if (!used.insert(record.id).second)
        throw PackError(source, record.line, "id " + std::to_string(record.id) + " is taken in its kind");
    }
    for (LevelRecord& record : file.records) {
      if (record.header != header || record.id != 0) continue;
      int id = 1;
      while (used.contains(id))
        ++id;
      record.id = id;
      used.insert(id);
    }
  }

  auto ids = [&](std::string_view header) {
    std::set<int> found;
    for (const LevelRecord* record : file.Of(header))
      found.insert(record->id);
    return found;
  };
  const std::set<int> spawnAreas = ids("t:"), wakeAreas = ids("u:"), monsters = ids("m:");
  auto refer = [&](const LevelRecord& record, const char* key, const std::set<int>& kind, const char* what) {
    // Zero, a negative number or a missing key means no reference and passes.
    int id = record.Int(key);
    if (id > 0 && !kind.contains(id))
      throw PackError(source, record.line,
                      std::string(key) + ": there is no " + what + " " + std::to_string(id));
  };
  for (const LevelRecord& record : file.records) {
    if (record.header == "m:") {
      refer(record, "m_TriggerSpawnId", spawnAreas, "spawn area");
      refer(record, "m_TriggerWakeUpId", wakeAreas, "wake-up area");
      for (const char* key : {"m_TriggerMonster1", "m_TriggerMonster2", "m_TriggerMonster3"})
        refer(record, key, monsters, "monster");
    } else if (record.header == "w:") {
      refer(record, "m_TriggerSpawnId", spawnAreas, "spawn area");
      for (const char* key : {"m_DestroyTriggerMonsterPveId1", "m_DestroyTriggerMonsterPveId2",
                              "m_DestroyTriggerMonsterPveId3"})
        refer(record, key, monsters, "monster");
    }
  }

  for (const std::string& piece : packed) {
    // The bar goes between pieces only, with none at either end; a source without records packs to
    // an empty string.
    if (!file.packed.empty()) file.packed += "|";
    file.packed += piece;
  }
  return file;
}

}  // namespace pack
