// Any bytes a batch or a reply may hold are logged either as their length or as JSON in which no secret's
// value survives at any depth; the logged text logs as itself.
// Runs in CI: 30000
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "fuzz/FuzzCheck.h"
#include "net/transport/LogSafe.h"

namespace {

bool IsSecretKey(std::string_view key) {
  for (std::string_view secret :
       {"s", "SessionId", "Password", "OldPassword", "NewPassword", "PurchaseToken", "Signature",
        "DeviceToken", "Device_id", "Device_id_renew", "DeviceId", "SId", "Receipt", "PurchaseData"})
    if (key == secret) return true;
  return false;
}

void CheckBlank(const nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (IsSecretKey(key))
        Check(member.is_string() && member.get<std::string>().empty());
      else
        CheckBlank(member);
    }
  } else if (value.is_array()) {
    for (const auto& element : value)
      CheckBlank(element);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string logged = logsafe::Text(text);
  if (!base::TryParseJson(text)) {
    Check(logged == "(" + std::to_string(size) + " bytes that are not JSON)");
    return 0;
  }
  const std::optional<nlohmann::ordered_json> again = base::TryParseJson(logged);
  Check(again.has_value());
  CheckBlank(*again);
  Check(logsafe::Text(logged) == logged);
  return 0;
}
