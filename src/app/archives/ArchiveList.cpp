/*
 * Turns the JSON archive list into records and finds the one for an archive's name.
 * ParseArchiveList reads each field through ReadField, which keeps the default for an absent or
 * null key, and one bad record rejects the whole list. Hashes are not checked during parsing: a
 * record with an unusable one stays in the list, and GetBundle passes over it.
 */
#include "app/archives/ArchiveList.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "base/Json.h"

namespace {

template <class T>
void ReadField(const base::Json& record, const char* key, T& field) {
  auto found = record.find(key);
  if (found == record.end() || found->is_null()) return;
  if constexpr (std::is_integral_v<T>) {
    // A size or check code is a whole number in the field's range; a fraction, or a number the field
    // cannot hold, would otherwise be converted without a word into some other value.
    const bool fits = found->is_number_unsigned()
                          ? found->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                      : found->is_number_integer()
                          ? found->get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                found->get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max())
                          : false;
    // For a uint32_t field, 4294967295 passes, while 4294967296, -1 and 1.0 throw. A string is
    // left to get below, which throws the JSON library's own type error.
    if (found->is_number() && !fits)
      throw std::invalid_argument(std::string("its ") + key + " is not a whole number it can hold");
  }
  field = found->get<T>();
}

}  // namespace

bool IsUsableArchiveHash(std::string_view hash) {
  if (hash.empty()) return false;
  for (char c : hash) {
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

// The pointer goes into BundleInfo and is good only while that vector is unchanged and alive.
const BundleInfo4Json* Info4Json::GetBundle(std::string_view name) const {
  for (const BundleInfo4Json& record : BundleInfo)
    if (record.N == name && IsUsableArchiveHash(record.H)) return &record;
  return nullptr;
}

Info4Json ParseArchiveList(std::string_view text) {
  base::Json json = base::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("the archive list is not a JSON object");
  Info4Json info;
  try {
    ReadField(json, "T", info.T);
    ReadField(json, "P", info.P);
    auto list = json.find("BundleInfo");
    if (list != json.end() && !list->is_null()) {
      if (!list->is_array()) throw std::invalid_argument("its BundleInfo is not an array");
      for (const base::Json& item : *list) {
        if (!item.is_object()) throw std::invalid_argument("a record is not an object");
        BundleInfo4Json record;
        ReadField(item, "N", record.N);
        ReadField(item, "H", record.H);
        ReadField(item, "S", record.S);
        ReadField(item, "C", record.C);
        ReadField(item, "U", record.U);
        if (record.C < 0 || record.U < 0) throw std::invalid_argument("a record has a negative size");
        info.BundleInfo.push_back(std::move(record));
      }
    }
  } catch (const nlohmann::json::exception& error) {
    // Only the JSON library's exceptions are reworded here; an invalid_argument thrown in the try
    // block passes through as it is.
    throw std::invalid_argument(std::string("the archive list has a value of the wrong kind: ") +
                                error.what());
  }
  return info;
}
