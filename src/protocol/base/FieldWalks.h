#pragma once

// The four walks over a command's field list, and the schema walk. Only the protocol's .cpp files (and their
// tests) include this header: it brings in the full JSON library.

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
    Scope(Path& path, std::string_view key);
    Scope(Path& path, size_t index);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Path& m_Path;
    size_t m_Size;
  };

  [[noreturn]] void Fail(std::string_view what) const;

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

// The JSON work of the walks, compiled once in FieldWalks.cpp. The walk templates below only choose, by a
// field's type, which of these to call, so a module's unit instantiates no JSON library template of its own.

// The value under key in an object, or null when there is none.
const Json* Find(const Json& object, const char* key);
// An array's elements.
size_t SizeOf(const Json& array);
const Json& ElementOf(const Json& array, size_t index);

// Reply scalars: JSON text holding a whole decimal of the number's kind; text as a string or null.
void ReadReplyValue(const Json& value, int32_t& field, Path& path);
void ReadReplyValue(const Json& value, int64_t& field, Path& path);
void ReadReplyValue(const Json& value, float& field, Path& path);
void ReadReplyValue(const Json& value, Text& field, Path& path);

// Client side: reads a reply, where every scalar is JSON text.
template <eNesting N>
class ReplyReader {
 public:
  ReplyReader(const Json& object, Path& path, bool commandLevel)
      : m_Object(object), m_Path(path), m_CommandLevel(commandLevel) {}

  template <class T>
  void operator()(const char* key, T& field) {
    const Json* found = Find(m_Object, key);
    if (!found) return;  // Absent: the field keeps its default.
    Path::Scope scope(m_Path, key);
    Read(*found, field);
  }

 private:
  template <Scalar T>
  void Read(const Json& value, T& field) {
    ReadReplyValue(value, field, m_Path);
  }
  // A number the reply may leave out: its presence is kept.
  template <Number T>
  void Read(const Json& value, std::optional<T>& field) {
    T number{};
    ReadReplyValue(value, number, m_Path);
    field = number;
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
    const size_t count = SizeOf(value);
    for (size_t i = 0; i < count; ++i) {
      Path::Scope scope(m_Path, i);
      const Json& element = ElementOf(value, i);
      if (!element.is_object()) m_Path.Fail("expected an object");
      R record;
      ReadRecord(element, record);
      field->push_back(std::move(record));
    }
  }

  template <Scalar S>
  void Read(const Json& value, std::optional<std::vector<S>>& field) {
    if (!value.is_array()) return;  // Only an array makes a list of scalars.
    field.emplace();
    const size_t count = SizeOf(value);
    for (size_t i = 0; i < count; ++i) {
      Path::Scope scope(m_Path, i);
      S element{};
      ReadReplyValue(ElementOf(value, i), element, m_Path);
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
  RequestWriter();
  ~RequestWriter();
  RequestWriter(const RequestWriter&) = delete;
  RequestWriter& operator=(const RequestWriter&) = delete;

  template <class T>
  void operator()(const char* key, T& field) {
    Write(key, field);
  }

  Json Take();

 private:
  // Taken by plain reference so that no other kind converts its way in: a request has no long, float or bool.
  void Write(const char* key, int32_t& value);
  void Write(const char* key, Text& value);
  void Write(const char* key, std::vector<int32_t>& values);
  void Write(const char* key, std::vector<std::string>& values);

  template <Record R>
  void Write(const char* key, std::optional<R>& record) {
    if (!record) {
      WriteNull(key);
      return;
    }
    RequestWriter inner;
    record->Fields(inner);
    Adopt(key, inner);
  }

  void WriteNull(const char* key);
  // Moves what inner wrote under key.
  void Adopt(const char* key, RequestWriter& inner);

  Json m_Out;
};

// Sandbox side: reads a request. It wants exactly the keys the client writes, each of its kind.
class RequestReader {
 public:
  RequestReader(const Json& object, Path& path) : m_Object(object), m_Path(path) {}

  template <class T>
  void operator()(const char* key, T& field) {
    const Json* found = Find(m_Object, key);
    Path::Scope scope(m_Path, key);
    if (!found) m_Path.Fail("missing");
    Read(*found, field);
    ++m_Read;
  }

  // After the walk: a key that the list does not name means the request is of another shape.
  void CheckNothingElse() const;

 private:
  void Read(const Json& value, int32_t& field);
  void Read(const Json& value, Text& field);
  void Read(const Json& value, std::vector<int32_t>& field);
  void Read(const Json& value, std::vector<std::string>& field);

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
  ReplyWriter();
  ~ReplyWriter();
  ReplyWriter(const ReplyWriter&) = delete;
  ReplyWriter& operator=(const ReplyWriter&) = delete;

  template <class T>
  void operator()(const char* key, T& field) {
    Write(key, field);
  }

  Json Take();

 private:
  template <Number T>
  void Write(const char* key, T value) {
    WriteNumber(key, value);
  }
  template <Number T>
  void Write(const char* key, const std::optional<T>& value) {
    if (value) WriteNumber(key, *value);
  }
  void Write(const char* key, const Text& value);
  void WriteNumber(const char* key, int32_t value);
  void WriteNumber(const char* key, int64_t value);
  void WriteNumber(const char* key, float value);

  template <Record R>
  void Write(const char* key, std::optional<R>& record) {
    if (!record) return;
    ReplyWriter inner;
    record->Fields(inner);
    Adopt(key, inner);
  }

  template <Record R>
  void Write(const char* key, std::optional<std::vector<R>>& records) {
    if (!records) return;
    Json& list = StartList(key);
    for (R& record : *records) {
      ReplyWriter inner;
      record.Fields(inner);
      Append(list, inner);
    }
  }

  template <Scalar S>
  void Write(const char* key, std::optional<std::vector<S>>& values) {
    if (!values) return;
    Json& list = StartList(key);
    for (S& value : *values)
      Append(list, value);
  }

  // Moves what inner wrote under key.
  void Adopt(const char* key, ReplyWriter& inner);
  // An empty array under key, to append to. Absent texts in a list are nulls.
  Json& StartList(const char* key);
  static void Append(Json& list, ReplyWriter& inner);
  static void Append(Json& list, int32_t value);
  static void Append(Json& list, int64_t value);
  static void Append(Json& list, float value);
  static void Append(Json& list, const Text& value);

  Json m_Out;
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
