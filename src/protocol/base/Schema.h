#pragma once

#include <string>
#include <vector>

namespace TorvProtocol {

// What a field list says of one key, for tools that handle commands without knowing their classes (the
// sandbox's request check, the round-trip tests, the catalogue's listing).
enum class eFieldKind {
  Int,
  Long,
  Float,
  Text,
  Record,      // Fields holds the record's keys
  RecordList,  // Fields holds each element's keys
  IntList,
  LongList,
  FloatList,
  TextList,
  BuiltIntList,  // a request list that the caller builds
  BuiltTextList,
};

struct SchemaField {
  std::string Key;
  eFieldKind Kind = eFieldKind::Int;
  std::vector<SchemaField> Fields;
};

using Schema = std::vector<SchemaField>;

}  // namespace TorvProtocol
