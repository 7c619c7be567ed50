#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "city/economy/CityObjData.h"

// The texts the server describes a city's objects with, read into records. Any bytes read: a text that
// cannot be read throws std::invalid_argument, quoting it.
namespace citystrings {

// "uid|bid|level|x|y|facing|variant", a road with its four direction levels as an eighth field: the object
// in its normal state. Every number must be a whole 32-bit number.
CityObjData BuildingString(const std::string& text);

// "uid|seconds": an object under construction since that Unix time on the server's clock. The time is
// absent when the second field is missing, is no whole number or is too far off to count in milliseconds,
// so that a caller that knows no such object may skip the entry. A uid that is no number throws.
struct ConstructionEntry {
  int32_t uid = 0;
  std::optional<int64_t> startMs;
};
ConstructionEntry ReadConstructionEntry(const std::string& text);

// "x|y|uid" (more fields are ignored): the uid the server gives the new road tile at that grid cell. Absent
// when there are fewer fields, one of them is no whole 32-bit number, or the uid is below 1.
struct RoadUId {
  int32_t x = 0;
  int32_t y = 0;
  int32_t uid = 0;
};
std::optional<RoadUId> ReadRoadUId(const std::string& text);

}  // namespace citystrings
