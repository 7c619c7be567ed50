// Any bytes in one of the texts the server describes a city's objects with are read or refused with
// std::invalid_argument or as none. The first byte picks the text's kind (a building string, a construction
// entry, a road tile's uid), the rest is the text. What was read, written again as such a text, reads the
// same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "city/economy/CityStrings.h"
#include "fuzz/FuzzCheck.h"

namespace {

void BuildingString(const std::string& text) {
  CityObjData read;
  try {
    read = citystrings::BuildingString(text);
  } catch (const std::invalid_argument&) {
    return;
  }
  const bool road = read.BId == static_cast<int32_t>(eBuildingID::Road);
  const std::string again =
      std::to_string(read.UId) + "|" + std::to_string(read.BId) + "|" + std::to_string(read.Level) + "|" +
      std::to_string(read.Pos.x) + "|" + std::to_string(read.Pos.y) + "|" +
      std::to_string(static_cast<int32_t>(read.Ori)) + "|" + (road ? "0|" : "") + read.Var;
  const CityObjData back = citystrings::BuildingString(again);
  Check(back.UId == read.UId && back.BId == read.BId && back.Level == read.Level && back.Pos == read.Pos &&
        back.Ori == read.Ori && back.Var == read.Var && back.CurState == eBuildingState::Normal);
}

void ConstructionEntry(const std::string& text) {
  citystrings::ConstructionEntry read;
  try {
    read = citystrings::ReadConstructionEntry(text);
  } catch (const std::invalid_argument&) {
    return;
  }
  std::string again = std::to_string(read.uid);
  if (read.startMs) {
    Check(*read.startMs % 1000 == 0);
    again += "|" + std::to_string(*read.startMs / 1000);
  }
  const citystrings::ConstructionEntry back = citystrings::ReadConstructionEntry(again);
  Check(back.uid == read.uid && back.startMs == read.startMs);
}

void RoadUId(const std::string& text) {
  const std::optional<citystrings::RoadUId> read = citystrings::ReadRoadUId(text);
  if (!read) return;
  Check(read->uid >= 1);
  const auto back = citystrings::ReadRoadUId(std::to_string(read->x) + "|" + std::to_string(read->y) + "|" +
                                             std::to_string(read->uid));
  Check(back && back->x == read->x && back->y == read->y && back->uid == read->uid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      BuildingString(text);
      break;
    case 1:
      ConstructionEntry(text);
      break;
    case 2:
      RoadUId(text);
      break;
  }
  return 0;
}
