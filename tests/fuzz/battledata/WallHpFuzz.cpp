// Any bytes in a level row's wall cell are read as wall ids and their hit points, or as none. What was read,
// written again as the cell's JSON, reads the same.
// Runs in CI: 50000
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Json.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string cell(reinterpret_cast<const char*>(data), size);
  const std::map<int32_t, int32_t> read = SovoOstraLibInterface::LoadWallHp(cell);
  base::Json list = base::Json::array();
  for (const auto& [id, hp] : read)
    list.push_back({{"Id", id}, {"Hp", hp}});
  Check(SovoOstraLibInterface::LoadWallHp(base::Json{{"list", list}}.dump()) == read);
  return 0;
}
