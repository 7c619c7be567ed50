// Any bytes in the settings file are read or refused with JsonError; what was read is written and read
// back to the same values, with nothing left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Json.h"
#include "fuzz/FuzzCheck.h"
#include "platform/ProfileFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::profile::SettingsText read;
  try {
    read = platform::profile::ReadSettingsText(text);
  } catch (const base::JsonError&) {
    return 0;
  }
  const platform::profile::SettingsText again =
      platform::profile::ReadSettingsText(platform::profile::WriteSettingsText(read.values));
  Check(again.skipped.empty());
  Check(again.values.size() == read.values.size());
  auto at = again.values.begin();
  for (const auto& [key, value] : read.values) {
    Check(at->first == key && at->second == value);
    ++at;
  }
  return 0;
}
