#pragma once

#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableErrors.h"

namespace ConfigLib {

// Base of every data table: it names its file and turns the file's grid into typed records once.
// Tables are made in two steps, construct then `Load`, since loading calls the derived parser; `Make`
// does both, and a load that throws leaves nothing behind.
//
// Every table declares its constructor and destructor and defines them in its .cpp, and its getters that
// look a key up live there too: an inline one would make each unit that reads the header (most of the
// client, through its precompiled header) instantiate the containers' code again.
class Table {
 public:
  virtual ~Table() = default;

  virtual std::string GetFileName() const = 0;
  virtual void ParseData() = 0;

  void Load();
  void ReadTable();

  template <class T, class... Args>
  static std::unique_ptr<T> Make(Args&&... args) {
    auto table = std::make_unique<T>(std::forward<Args>(args)...);
    table->Load();
    return table;
  }

 protected:
  // Inserts a record under its key; a key that is already there fails the load.
  template <class Map, class Key, class Value>
  void AddUnique(Map& map, const Key& key, Value&& value, int row) {
    if (!map.try_emplace(key, std::forward<Value>(value)).second) m_Raw->Fail(row, 0, "repeats its key");
  }
  int Rows() const { return m_Raw->_nRows; }

  std::unique_ptr<RawTable> m_Raw;
};

// A table whose file name comes from a row of another table (a buff's, a skill's, a monster's level file).
// It is made with an empty name, which loads nothing, then named and loaded.
class EntityTable : public Table {
 public:
  std::string GetFileName() const override { return m_TableName; }

  std::string m_TableName;
};

// A new, unloaded table of a declared layout; a table whose file is named elsewhere takes `fileName`.
// For tools that check whole files; the game goes through the facade.
std::unique_ptr<Table> NewTableOf(const TableSchema& schema, const std::string& fileName = {});

// The per-entity table cached under `key`, made, named and loaded on its first request. A load that
// fails caches nothing, so the next request tries again.
template <class T, class Key>
T& LoadEntity(base::OrderedMap<Key, std::unique_ptr<T>>& cache, const Key& key, const std::string& fileName) {
  auto it = cache.find(key);
  if (it != cache.end()) return *it->second;
  auto table = std::make_unique<T>();
  table->m_TableName = fileName;
  table->Load();
  return *cache.emplace(key, std::move(table)).first->second;
}

template <class T>
T& LoadEntity(base::OrderedMap<std::string, std::unique_ptr<T>>& cache, const std::string& fileName) {
  return LoadEntity(cache, fileName, fileName);
}

// Finds a key that must exist: a missing one is a KeyError naming what was looked for.
template <class Map, class Key>
const auto& MustFind(const Map& map, const Key& key, std::string_view what) {
  auto it = map.find(key);
  if (it == map.end()) {
    if constexpr (std::is_convertible_v<Key, std::string_view>) {
      throw KeyError(std::string(what) + " " + std::string(key) + " is not in the table.");
    } else {
      throw KeyError(std::string(what) + " " + std::to_string(key) + " is not in the table.");
    }
  }
  return it->second;
}

// A pointer to a keyed record, or null when the key is not there.
template <class Map, class Key>
auto FindOrNull(const Map& map, const Key& key) -> decltype(&map.begin()->second) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace ConfigLib
