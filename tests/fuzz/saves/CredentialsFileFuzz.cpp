// The profile's owner-only files: the credentials, read or refused with a JsonError that quotes nothing
// of them, and read back the same once written; and the device id, which is 32 hexadecimal digits or
// nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "fuzz/FuzzCheck.h"
#include "platform/ProfileFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<std::string> id = platform::profile::ReadDeviceIdText(text)) {
    Check(platform::profile::IsDeviceId(*id));
    Check(text.substr(0, id->size()) == *id);
  }
  try {
    const auto values = platform::profile::ReadCredentialsText(text);
    const auto again =
        platform::profile::ReadCredentialsText(platform::profile::WriteCredentialsText(values));
    Check(again.size() == values.size());
    auto at = again.begin();
    for (const auto& [key, value] : values) {
      Check(at->first == key && at->second == value);
      ++at;
    }
  } catch (const base::JsonError& error) {
    Check(std::string_view(error.what()) == "the credentials are no JSON object");
  }
  return 0;
}
