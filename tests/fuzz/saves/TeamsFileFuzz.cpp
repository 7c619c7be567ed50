// Any bytes in the saved teams' file give the whole fields they hold, at most the current index and 15
// ids; a file of 64 bytes or more is complete and its first 64 bytes are what writing it back gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "campaign/TeamsFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const teamsfile::Contents read = teamsfile::Read(bytes);
  Check(read.currentIdx.has_value() == (size >= 4));
  const size_t fields = std::min<size_t>(size / 4, 1 + teamsfile::kTeams * teamsfile::kSlots);
  Check(read.ids.size() == (fields > 0 ? fields - 1 : 0));
  Check(read.Complete() == (size >= teamsfile::kBytes));
  if (read.Complete()) {
    teamsfile::Teams teams{};
    for (size_t field = 0; field < read.ids.size(); ++field)
      teams.at(field / teamsfile::kSlots).at(field % teamsfile::kSlots) = read.ids.at(field);
    Check(teamsfile::Write(*read.currentIdx, teams) == bytes.substr(0, teamsfile::kBytes));
  }
  return 0;
}
