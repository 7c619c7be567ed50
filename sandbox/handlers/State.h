#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/records/ResourceRecords.h"
#include "sandbox/Store.h"

namespace sandbox {

// Reading an account's state, whose shape comes from the account files: a missing or mistyped value reads
// as the fallback, so an older store keeps working when a file gains a key.

inline const Json& Section(const Account& account, const char* key) {
  static const Json empty = Json::object();
  auto found = account.State.find(key);
  return found != account.State.end() && found->is_object() ? *found : empty;
}

inline int32_t IntOf(const Json& object, const char* key, int32_t fallback = 0);

// Gold, faith, diamonds and medals as a reply's totals.
inline TorvProtocol::ResData TotalsOf(const Account& account);

inline int32_t IntOf(const Json& object, const char* key, int32_t fallback) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return fallback;
  int64_t value = found->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return fallback;
  return int32_t(value);
}

inline std::string TextOf(const Json& object, const char* key, std::string fallback = "") {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

inline std::vector<TorvProtocol::Text> TextListOf(const Account& account, const char* key) {
  std::vector<TorvProtocol::Text> out;
  auto found = account.State.find(key);
  if (found == account.State.end() || !found->is_array()) return out;
  for (const Json& value : *found) {
    if (value.is_string()) out.emplace_back(value.get<std::string>());
  }
  return out;
}

inline std::vector<int32_t> IntListOf(const Account& account, const char* key) {
  std::vector<int32_t> out;
  auto found = account.State.find(key);
  if (found == account.State.end() || !found->is_array()) return out;
  for (const Json& value : *found) {
    if (value.is_number_integer()) out.push_back(value.get<int32_t>());
  }
  return out;
}

// Fills a protocol record from its form in an account file: the record's own keys, numbers as JSON numbers.
// A key that is missing or of another kind leaves the field at its default.
class StateReader {
 public:
  explicit StateReader(const Json& object) : m_Object(object) {}

  template <class T>
  void operator()(const char* key, T& field) {
    auto found = m_Object.find(key);
    if (found != m_Object.end()) Read(*found, field);
  }

  template <class R>
  static std::vector<R> List(const Json& array) {
    std::vector<R> out;
    if (!array.is_array()) return out;
    for (const Json& element : array) {
      if (!element.is_object()) continue;
      R record;
      StateReader reader(element);
      record.Fields(reader);
      out.push_back(std::move(record));
    }
    return out;
  }

 private:
  template <class N>
  requires std::is_arithmetic_v<N>
  static void Read(const Json& value, N& field) {
    if (value.is_number()) field = value.get<N>();
  }
  static void Read(const Json& value, TorvProtocol::Text& field) {
    if (value.is_string()) field = value.get<std::string>();
  }
  template <class E>
  static void Read(const Json& value, std::optional<std::vector<E>>& field) {
    if (!value.is_array()) return;
    field.emplace();
    for (const Json& element : value) {
      E item{};
      Read(element, item);
      field->push_back(std::move(item));
    }
  }
  template <class R>
  requires requires(R& record, StateReader& reader) { record.Fields(reader); }
  static void Read(const Json& value, R& field) {
    if (!value.is_object()) return;
    StateReader reader(value);
    field.Fields(reader);
  }
  template <class R>
  static void Read(const Json& value, std::optional<R>& field) {
    if (!value.is_object()) return;
    field.emplace();
    Read(value, *field);
  }

  const Json& m_Object;
};

// Answers a command that only reads: the object under key in the account's state holds the reply's keys.
template <class C>
void ReplyFromState(const Account& account, const char* key, C& command) {
  StateReader reader(Section(account, key));
  command.Reply(reader);
}

inline TorvProtocol::ResData TotalsOf(const Account& account) {
  const Json& resources = Section(account, "Resources");
  return TorvProtocol::ResData{IntOf(resources, "Gold"), IntOf(resources, "Faith"),
                               IntOf(resources, "Diamond"), IntOf(resources, "Medals")};
}

}  // namespace sandbox
