// Any bytes in one of the texts the server describes a city's objects with are read or refused with
// std::invalid_argument. The first byte picks the text's kind (a building string, a construction entry), the
// rest is the text. What was read, written again as such a text, reads the same.
#include <cstddef>
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    BuildingString(text);
  else
    ConstructionEntry(text);
  return 0;
}
