/*
 * Does the JSON work behind the field walks: the templates pick an overload by a field's type, and
 * the functions here convert, check and store the value. Requests carry bare integers, while
 * replies carry numbers as text, so each direction has its own readers and writers. The readers
 * share a Path that scopes lengthen and shorten as the walk goes down and up, and a failure throws
 * with the path as it then stands. The writers each fill one object, which Take hands to the
 * caller or to the enclosing writer.
 */
#include "protocol/base/FieldWalks.h"

#include <utility>

namespace TorvProtocol::walk {

namespace {

// Takes "12" but refuses a bare 12 and null. The field is assigned only after the whole text has
// parsed, so a refused value leaves it as it was.
template <Number T>
void ReadTextNumber(const Json& value, T& field, Path& path) {
  if (!value.is_string()) path.Fail(std::string("expected a ") + NumberName<T>() + " as text");
  auto parsed = ParseDecimal<T>(value.get_ref<const std::string&>());
  if (!parsed) path.Fail(std::string("not a ") + NumberName<T>());
  field = *parsed;
}

// The walks' texts: null is no text, a string is one, anything else is refused with complaint.
void ReadText(const Json& value, Text& field, Path& path, std::string_view complaint) {
  if (value.is_null()) {
    field.reset();
  } else if (value.is_string()) {
    field = value.get<std::string>();
  } else {
    path.Fail(complaint);
  }
}

}  // namespace

// Remembers the length before the key is added, so scopes must end in reverse order. With
// "Monsters" open, an index scope for 2 stores 8 and makes "Monsters[2]"; its end cuts the text
// back to 8 characters.
Path::Scope::Scope(Path& path, std::string_view key) : m_Path(path), m_Size(path.m_Text.size()) {
  if (!m_Path.m_Text.empty()) m_Path.m_Text += '.';
  m_Path.m_Text += key;
}

Path::Scope::Scope(Path& path, size_t index) : m_Path(path), m_Size(path.m_Text.size()) {
  m_Path.m_Text += '[' + std::to_string(index) + ']';
}

Path::Scope::~Scope() {
  m_Path.m_Text.resize(m_Size);
}

// The message is put together before the throw, so the scopes that unwind afterwards cannot
// shorten the path it reports.
void Path::Fail(std::string_view what) const {
  throw ProtocolError((m_Text.empty() ? std::string("(top)") : m_Text) + ": " + std::string(what));
}

const Json* Find(const Json& object, const char* key) {
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

size_t SizeOf(const Json& array) {
  return array.size();
}

const Json& ElementOf(const Json& array, size_t index) {
  return array[index];
}

void ReadReplyValue(const Json& value, int32_t& field, Path& path) {
  ReadTextNumber(value, field, path);
}
void ReadReplyValue(const Json& value, int64_t& field, Path& path) {
  ReadTextNumber(value, field, path);
}
void ReadReplyValue(const Json& value, float& field, Path& path) {
  ReadTextNumber(value, field, path);
}
void ReadReplyValue(const Json& value, Text& field, Path& path) {
  ReadText(value, field, path, "expected text");
}

RequestWriter::RequestWriter() : m_Out(Json::object()) {}
RequestWriter::~RequestWriter() = default;

// Moves the object out, so it must come after the last field is written.
Json RequestWriter::Take() {
  return std::move(m_Out);
}

void RequestWriter::Write(const char* key, int32_t& value) {
  m_Out[key] = value;
}
void RequestWriter::Write(const char* key, Text& value) {
  // An absent text still writes its key, because RequestReader refuses a request in which a listed
  // key is missing.
  m_Out[key] = value ? Json(*value) : Json(nullptr);
}
void RequestWriter::Write(const char* key, std::vector<int32_t>& values) {
  m_Out[key] = Json(values);
}
void RequestWriter::Write(const char* key, std::vector<std::string>& values) {
  m_Out[key] = Json(values);
}
void RequestWriter::WriteNull(const char* key) {
  m_Out[key] = nullptr;
}
void RequestWriter::Adopt(const char* key, RequestWriter& inner) {
  m_Out[key] = inner.Take();
}

// Compares the count of keys read with the object's size, which relies on a list naming each key
// once. If the list names one key and the object holds two, 1 differs from 2 and the request is
// refused.
void RequestReader::CheckNothingElse() const {
  if (m_Read != m_Object.size()) m_Path.Fail("unexpected keys");
}

void RequestReader::Read(const Json& value, int32_t& field) {
  if (!value.is_number_integer()) m_Path.Fail("expected a JSON integer");
  // Unsigned values are compared as uint64_t first: 18446744073709551615 converted to int64_t
  // would typically become -1 and pass the range check.
  if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                 : value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                       value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
    m_Path.Fail("out of the 32-bit range");
  }
  field = int32_t(value.get<int64_t>());
}

void RequestReader::Read(const Json& value, Text& field) {
  ReadText(value, field, m_Path, "expected text or null");
}

void RequestReader::Read(const Json& value, std::vector<int32_t>& field) {
  if (!value.is_array()) m_Path.Fail("expected an array");
  // Replaces what the field held. A bad element throws with the earlier ones already stored, so
  // the field is not to be used after a failure.
  field.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    Path::Scope scope(m_Path, i);
    int32_t element = 0;
    Read(value[i], element);
    field.push_back(element);
  }
}

void RequestReader::Read(const Json& value, std::vector<std::string>& field) {
  if (!value.is_array()) m_Path.Fail("expected an array");
  field.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    Path::Scope scope(m_Path, i);
    if (!value[i].is_string()) m_Path.Fail("expected text");
    field.push_back(value[i].get<std::string>());
  }
}

ReplyWriter::ReplyWriter() : m_Out(Json::object()) {}
ReplyWriter::~ReplyWriter() = default;

Json ReplyWriter::Take() {
  return std::move(m_Out);
}

// Numbers go out as strings, the form ReadTextNumber demands on the client side.
void ReplyWriter::WriteNumber(const char* key, int32_t value) {
  m_Out[key] = FormatDecimal(value);
}
void ReplyWriter::WriteNumber(const char* key, int64_t value) {
  m_Out[key] = FormatDecimal(value);
}
void ReplyWriter::WriteNumber(const char* key, float value) {
  m_Out[key] = FormatDecimal(value);
}
void ReplyWriter::Write(const char* key, const Text& value) {
  // An absent text leaves its key out, and the client's field then keeps its default.
  if (value) m_Out[key] = *value;
}

void ReplyWriter::Adopt(const char* key, ReplyWriter& inner) {
  m_Out[key] = inner.Take();
}

// The reference points into m_Out, where adding another key may move the values, so a list must be
// filled before the next field is written.
Json& ReplyWriter::StartList(const char* key) {
  Json& list = m_Out[key];
  list = Json::array();
  return list;
}

void ReplyWriter::Append(Json& list, ReplyWriter& inner) {
  list.push_back(inner.Take());
}
void ReplyWriter::Append(Json& list, int32_t value) {
  list.push_back(FormatDecimal(value));
}
void ReplyWriter::Append(Json& list, int64_t value) {
  list.push_back(FormatDecimal(value));
}
void ReplyWriter::Append(Json& list, float value) {
  list.push_back(FormatDecimal(value));
}
void ReplyWriter::Append(Json& list, const Text& value) {
  // An absent element is written as null, since skipping it would shift the later ones to wrong
  // positions.
  list.push_back(value ? Json(*value) : Json(nullptr));
}

}  // namespace TorvProtocol::walk
