// Any bytes saved as a list's sort choice are read, or refused with what is wrong; what was read writes back
// to a text that reads the same.
// Runs in CI: 50000
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "collection/model/SortSettings.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto read = SortSettings::Parse(text, error);
  Check(read.has_value() == error.empty());
  if (!read) return 0;
  Check(read->m_SortShowHide.has_value());
  const std::string written = read->ToJson();
  const auto again = SortSettings::Parse(written, error);
  Check(again && again->m_SortShowHide == read->m_SortShowHide && again->m_SrotBy == read->m_SrotBy &&
        again->m_SrotWay == read->m_SrotWay && again->ToJson() == written);
  return 0;
}
