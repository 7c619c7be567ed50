/*
 * Splits the server's pipe-separated texts and turns the fields into building, construction and
 * road records. The readers share no state and can be called in any order. They differ in how they
 * fail: BuildingString throws on any bad number, ReadConstructionEntry throws for the uid but
 * merely leaves out a bad time, and ReadRoadUId answers with an empty optional.
 */
#include "city/economy/CityStrings.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "base/Parse.h"
#include "base/Strings.h"

namespace citystrings {
namespace {

constexpr size_t kFieldUId = 0, kFieldBId = 1, kFieldLevel = 2, kFieldX = 3, kFieldY = 4, kFieldFacing = 5,
                 kFieldVariant = 6, kFieldRoadVariant = 7;

// The whole text is passed along only to be quoted in the error. Callers check the field count
// first, because at() would otherwise throw std::out_of_range instead.
int32_t Field(const std::vector<std::string>& fields, size_t index, const std::string& text) {
  std::optional<int32_t> value = base::ParseNumber<int32_t>(fields.at(index));
  if (!value)
    throw std::invalid_argument("Building string \"" + text + "\": field " + std::to_string(index) +
                                " is not a number");
  return *value;
}

}  // namespace

CityObjData BuildingString(const std::string& text) {
  std::vector<std::string> fields = base::Split(text, '|');
  // Index 6 must exist, so six fields fail and seven pass. This covers every fixed index read
  // below.
  if (fields.size() <= kFieldVariant)
    throw std::invalid_argument("Building string \"" + text + "\" has too few fields");
  CityObjData data;
  data.UId = Field(fields, kFieldUId, text);
  data.BId = Field(fields, kFieldBId, text);
  data.Level = Field(fields, kFieldLevel, text);
  data.Pos = Dimension2D(Field(fields, kFieldX, text), Field(fields, kFieldY, text));
  data.Ori = static_cast<eFacing>(Field(fields, kFieldFacing, text));
  // A road reads its variant from index 7 and ignores index 6, hence the second count check. The
  // variant stays text in both cases.
  if (data.BId == static_cast<int32_t>(eBuildingID::Road)) {
    if (fields.size() <= kFieldRoadVariant)
      throw std::invalid_argument("Road string \"" + text + "\" has no directions");
    data.Var = fields[kFieldRoadVariant];
  } else {
    data.Var = fields[kFieldVariant];
  }
  data.CurState = eBuildingState::Normal;
  return data;
}

ConstructionEntry ReadConstructionEntry(const std::string& text) {
  const std::vector<std::string> fields = base::Split(text, '|');
  const std::optional<int32_t> uid = base::ParseNumber<int32_t>(fields.at(0));
  if (!uid) throw std::invalid_argument("Construction entry \"" + text + "\": the uid is not a number");
  ConstructionEntry entry;
  entry.uid = *uid;
  const std::optional<int64_t> seconds =
      fields.size() > 1 ? base::ParseNumber<int64_t>(fields[1]) : std::optional<int64_t>();
  // Milliseconds of a time past about 292 million years would overflow.
  constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / 1000;
  // 9223372036854775 seconds still pass and give 9223372036854775000 ms; one second more would not
  // fit.
  if (seconds && *seconds >= -kMaxSeconds && *seconds <= kMaxSeconds) entry.startMs = *seconds * 1000;
  return entry;
}

std::optional<RoadUId> ReadRoadUId(const std::string& text) {
  const std::vector<std::string> parts = base::Split(text, '|');
  if (parts.size() < 3) return std::nullopt;
  const std::optional<int32_t> x = base::ParseNumber<int32_t>(parts[0]);
  const std::optional<int32_t> y = base::ParseNumber<int32_t>(parts[1]);
  const std::optional<int32_t> uid = base::ParseNumber<int32_t>(parts[2]);
  // Only the uid has a lower bound; negative coordinates pass. "5|7|0" gives nothing, "5|7|12"
  // gives uid 12 at cell 5, 7.
  if (!x || !y || !uid || *uid < 1) return std::nullopt;
  return RoadUId{*x, *y, *uid};
}

}  // namespace citystrings
