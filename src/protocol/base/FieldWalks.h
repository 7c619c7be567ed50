#pragma once

// The four walks over a command's field list, and the schema walk. Only the protocol's .cpp files (and the
// sandbox) include this header: it brings in the full JSON library.

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "protocol/base/Command.h"
#include "protocol/base/ProtocolError.h"
#include "protocol/base/Schema.h"

namespace TorvProtocol {

using Json = nlohmann::ordered_json;

namespace walk {

// Accepts any field: used to ask whether a type has a field list at all.
struct Probe {
  template <class T>
  void operator()(const char*, T&) {}
};

template <class T>
concept Number = std::same_as<T, int32_t> || std::same_as<T, int64_t> || std::same_as<T, float>;
template <class T>
concept Scalar = Number<T> || std::same_as<T, Text>;
template <class T>
concept Record = !Scalar<T> && requires(T & record, Probe& probe) {
  record.Fields(probe);
};
template <class T>
concept HasRequest = requires(T& command, Probe& probe) {
  command.Request(probe);
};
template <class T>
concept HasReply = requires(T& command, Probe& probe) {
  command.Reply(probe);
};

// The key path of the value being read, for error texts: "Monsters[2].TCS1".
class Path {
 public:
  class Scope {
   public:
    Scope(Path& path, std::string_view key) : m_Path(path), m_Size(path.m_Text.size()) {
      if (!m_Path.m_Text.empty()) m_Path.m_Text += '.';
      m_Path.m_Text += key;
    }
    Scope(Path& path, size_t index) : m_Path(path), m_Size(path.m_Text.size()) {
      m_Path.m_Text += '[' + std::to_string(index) + ']';
    }
    ~Scope() { m_Path.m_Text.resize(m_Size); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Path& m_Path;
    size_t m_Size;
  };

  [[noreturn]] void Fail(std::string_view what) const {
    throw ProtocolError((m_Text.empty() ? std::string("(top)") : m_Text) + ": " + std::string(what));
  }

 private:
  std::string m_Text;
};

template <Number T>
const char* NumberName() {
  if constexpr (std::same_as<T, int32_t>) return "32-bit integer";
  if constexpr (std::same_as<T, int64_t>) return "64-bit integer";
  return "decimal number";
}

// A whole decimal text of the number's kind: no white space, no "+", nothing after the digits, in range.
template <Number T>
std::optional<T> ParseDecimal(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  if constexpr (std::same_as<T, float>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

template <Number T>
std::string FormatDecimal(T value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

// Client side: reads a reply, where every scalar is JSON text.
template <eNesting N>
class ReplyReader {
 public:
  ReplyReader(const Json& object, Path& path, bool commandLevel)
      : m_Object(object), m_Path(path), m_CommandLevel(commandLevel) {}

  template <class T>
  void operator()(const char* key, T& field) {
    auto found = m_Object.find(key);
    if (found == m_Object.end()) return;  // Absent: the field keeps its default.
    Path::Scope scope(m_Path, key);
    Read(*found, field);
  }

 private:
  template <Number T>
  void Read(const Json& value, T& field) {
    if (!value.is_string()) m_Path.Fail(std::string("expected a ") + NumberName<T>() + " as text");
    auto parsed = ParseDecimal<T>(value.get_ref<const std::string&>());
    if (!parsed) m_Path.Fail(std::string("not a ") + NumberName<T>());
    field = *parsed;
  }
  // A number the reply may leave out: its presence is kept.
  template <Number T>
  void Read(const Json& value, std::optional<T>& field) {
    T number{};
    Read(value, number);
    field = number;
  }

  void Read(const Json& value, Text& field) {
    if (value.is_null()) {
      field.reset();
    } else if (value.is_string()) {
      field = value.get<std::string>();
    } else {
      m_Path.Fail("expected text");
    }
  }

  template <Record R>
  void Read(const Json& value, std::optional<R>& field) {
    if (m_CommandLevel || N == eNesting::Lenient) {
      // Totals that come as null or as no object are no totals: adopting them as zeros would wipe the
      // player's resources.
      if constexpr (requires { R::kAbsentUnlessObject; }) {
        if (!value.is_object()) {
          field.reset();
          return;
        }
      }
      // The key's presence makes the record; only an object fills it.
      field.emplace();
      if (value.is_object()) ReadRecord(value, *field);
      return;
    }
    if (!value.is_object()) m_Path.Fail("expected an object");
    R record;
    ReadRecord(value, record);
    field = std::move(record);
  }

  template <Record R>
  void Read(const Json& value, std::optional<std::vector<R>>& field) {
    field.emplace();
    if (!value.is_array()) return;
    for (size_t i = 0; i < value.size(); ++i) {
      Path::Scope scope(m_Path, i);
      if (!value[i].is_object()) m_Path.Fail("expected an object");
      R record;
      ReadRecord(value[i], record);
      field->push_back(std::move(record));
    }
  }

  template <Scalar S>
  void Read(const Json& value, std::optional<std::vector<S>>& field) {
    if (!value.is_array()) return;  // Only an array makes a list of scalars.
    field.emplace();
    for (size_t i = 0; i < value.size(); ++i) {
      Path::Scope scope(m_Path, i);
      S element{};
      Read(value[i], element);
      field->push_back(std::move(element));
    }
  }

  template <Record R>
  void ReadRecord(const Json& object, R& record) {
    ReplyReader inner(object, m_Path, false);
    record.Fields(inner);
  }

  const Json& m_Object;
  Path& m_Path;
  bool m_CommandLevel;
};

// Client side: writes a request, where numbers are bare, texts strings or null, records objects or null.
class RequestWriter {
 public:
  template <class T>
  void operator()(const char* key, T& field) {
    m_Out[key] = Write(field);
  }

  Json Take() { return std::move(m_Out); }

 private:
  // Taken by plain reference so that no other kind converts its way in: a request has no long, float or bool.
  static Json Write(int32_t& value) { return value; }
  static Json Write(Text& value) { return value ? Json(*value) : Json(nullptr); }
  static Json Write(std::vector<int32_t>& values) { return Json(values); }
  static Json Write(std::vector<std::string>& values) { return Json(values); }

  template <Record R>
  static Json Write(std::optional<R>& record) {
    if (!record) return nullptr;
    RequestWriter inner;
    record->Fields(inner);
    return inner.Take();
  }

  Json m_Out = Json::object();
};

// Sandbox side: reads a request. It wants exactly the keys the client writes, each of its kind.
class RequestReader {
 public:
  RequestReader(const Json& object, Path& path) : m_Object(object), m_Path(path) {}

  template <class T>
  void operator()(const char* key, T& field) {
    auto found = m_Object.find(key);
    Path::Scope scope(m_Path, key);
    if (found == m_Object.end()) m_Path.Fail("missing");
    Read(*found, field);
    ++m_Read;
  }

  // After the walk: a key that the list does not name means the request is of another shape.
  void CheckNothingElse() const {
    if (m_Read != m_Object.size()) m_Path.Fail("unexpected keys");
  }

 private:
  void Read(const Json& value, int32_t& field) {
    if (!value.is_number_integer()) m_Path.Fail("expected a JSON integer");
    if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                   : value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                         value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      m_Path.Fail("out of the 32-bit range");
    }
    field = int32_t(value.get<int64_t>());
  }

  void Read(const Json& value, Text& field) {
    if (value.is_null()) {
      field.reset();
    } else if (value.is_string()) {
      field = value.get<std::string>();
    } else {
      m_Path.Fail("expected text or null");
    }
  }

  void Read(const Json& value, std::vector<int32_t>& field) {
    if (!value.is_array()) m_Path.Fail("expected an array");
    field.clear();
    for (size_t i = 0; i < value.size(); ++i) {
      Path::Scope scope(m_Path, i);
      int32_t element = 0;
      Read(value[i], element);
      field.push_back(element);
    }
  }

  void Read(const Json& value, std::vector<std::string>& field) {
    if (!value.is_array()) m_Path.Fail("expected an array");
    field.clear();
    for (size_t i = 0; i < value.size(); ++i) {
      Path::Scope scope(m_Path, i);
      if (!value[i].is_string()) m_Path.Fail("expected text");
      field.push_back(value[i].get<std::string>());
    }
  }

  template <Record R>
  void Read(const Json& value, std::optional<R>& field) {
    if (value.is_null()) {
      field.reset();
      return;
    }
    if (!value.is_object()) m_Path.Fail("expected an object or null");
    R record;
    RequestReader inner(value, m_Path);
    record.Fields(inner);
    inner.CheckNothingElse();
    field = std::move(record);
  }

  const Json& m_Object;
  Path& m_Path;
  size_t m_Read = 0;
};

// Sandbox side: writes a reply, every scalar as JSON text. Absent fields are left out.
class ReplyWriter {
 public:
  template <class T>
  void operator()(const char* key, T& field) {
    if (auto value = Write(field)) m_Out[key] = std::move(*value);
  }

  Json Take() { return std::move(m_Out); }

 private:
  template <Number T>
  static std::optional<Json> Write(T value) {
    return Json(FormatDecimal(value));
  }
  template <Number T>
  static std::optional<Json> Write(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return Json(FormatDecimal(*value));
  }
  static std::optional<Json> Write(const Text& value) {
    if (!value) return std::nullopt;
    return Json(*value);
  }

  template <Record R>
  static std::optional<Json> Write(std::optional<R>& record) {
    if (!record) return std::nullopt;
    return WriteRecord(*record);
  }

  template <Record R>
  static std::optional<Json> Write(std::optional<std::vector<R>>& records) {
    if (!records) return std::nullopt;
    Json out = Json::array();
    for (R& record : *records)
      out.push_back(WriteRecord(record));
    return out;
  }

  template <Scalar S>
  static std::optional<Json> Write(std::optional<std::vector<S>>& values) {
    if (!values) return std::nullopt;
    Json out = Json::array();
    for (S& value : *values)
      out.push_back(Write(value).value_or(Json(nullptr)));
    return out;
  }

  template <Record R>
  static Json WriteRecord(R& record) {
    ReplyWriter inner;
    record.Fields(inner);
    return inner.Take();
  }

  Json m_Out = Json::object();
};

// Describes a field list.
class SchemaWriter {
 public:
  template <class T>
  void operator()(const char* key, T& field) {
    SchemaField entry{key, eFieldKind::Int, {}};
    Describe(field, entry);
    m_Out.push_back(std::move(entry));
  }

  Schema Take() { return std::move(m_Out); }

 private:
  static void Describe(int32_t&, SchemaField& entry) { entry.Kind = eFieldKind::Int; }
  static void Describe(int64_t&, SchemaField& entry) { entry.Kind = eFieldKind::Long; }
  static void Describe(float&, SchemaField& entry) { entry.Kind = eFieldKind::Float; }
  static void Describe(Text&, SchemaField& entry) { entry.Kind = eFieldKind::Text; }
  template <Number T>
  static void Describe(std::optional<T>&, SchemaField& entry) {
    T number{};
    Describe(number, entry);
  }
  static void Describe(std::vector<int32_t>&, SchemaField& entry) { entry.Kind = eFieldKind::BuiltIntList; }
  static void Describe(std::vector<std::string>&, SchemaField& entry) {
    entry.Kind = eFieldKind::BuiltTextList;
  }
  static void Describe(std::optional<std::vector<int32_t>>&, SchemaField& entry) {
    entry.Kind = eFieldKind::IntList;
  }
  static void Describe(std::optional<std::vector<int64_t>>&, SchemaField& entry) {
    entry.Kind = eFieldKind::LongList;
  }
  static void Describe(std::optional<std::vector<float>>&, SchemaField& entry) {
    entry.Kind = eFieldKind::FloatList;
  }
  static void Describe(std::optional<std::vector<Text>>&, SchemaField& entry) {
    entry.Kind = eFieldKind::TextList;
  }

  template <Record R>
  static void Describe(std::optional<R>&, SchemaField& entry) {
    entry.Kind = eFieldKind::Record;
    entry.Fields = Of<R>();
  }
  template <Record R>
  static void Describe(std::optional<std::vector<R>>&, SchemaField& entry) {
    entry.Kind = eFieldKind::RecordList;
    entry.Fields = Of<R>();
  }

  template <Record R>
  static Schema Of() {
    R record;
    SchemaWriter inner;
    record.Fields(inner);
    return inner.Take();
  }

  Schema m_Out;
};

}  // namespace walk

// The sandbox's walks, usable on a concrete command.

// Fills the request fields from "p"; throws ProtocolError unless "p" is an object with exactly the keys of
// the command's list, each of its kind.
template <class D>
void ReadRequest(D& command, const Json& params) {
  walk::Path path;
  if (!params.is_object()) path.Fail("request parameters are not an object");
  walk::RequestReader reader(params, path);
  if constexpr (walk::HasRequest<D>) command.Request(reader);
  reader.CheckNothingElse();
}

// The reply's "d" built from the reply fields.
template <class D>
Json WriteReply(D& command) {
  walk::ReplyWriter writer;
  if constexpr (walk::HasReply<D>) command.Reply(writer);
  return writer.Take();
}

template <class D>
Schema RequestSchema() {
  D command;
  walk::SchemaWriter writer;
  if constexpr (walk::HasRequest<D>) command.Request(writer);
  return writer.Take();
}

template <class D>
Schema ReplySchema() {
  D command;
  walk::SchemaWriter writer;
  if constexpr (walk::HasReply<D>) command.Reply(writer);
  return writer.Take();
}

// The client's walks, shared by every command.

template <class D, int32_t Id, eNesting N>
Json Command<D, Id, N>::MakeRequestParam() {
  walk::RequestWriter writer;
  if constexpr (walk::HasRequest<D>) static_cast<D&>(*this).Request(writer);
  return writer.Take();
}

template <class D, int32_t Id, eNesting N>
bool Command<D, Id, N>::ParseResponseData(const Json& data) {
  if constexpr (walk::HasReply<D>) {
    walk::Path path;
    if (!data.is_object()) path.Fail("reply data is not an object");
    walk::ReplyReader<N> reader(data, path, true);
    static_cast<D&>(*this).Reply(reader);
  }
  return true;
}

}  // namespace TorvProtocol
