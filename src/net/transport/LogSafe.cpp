/*
 * Prepares JSON for the log: Text parses a raw string and hands it to Json, which blanks the
 * listed keys through BlankSecrets and writes the result out.
 */
#include "net/transport/LogSafe.h"

#include <array>
#include <optional>

#include "base/Json.h"

namespace logsafe {

namespace {

// Keys whose values log a player in or prove a purchase: never written to the log, at any depth.
constexpr std::array<std::string_view, 14> kSecretKeys = {
    "s",         "SessionId",   "Password",  "OldPassword",     "NewPassword", "PurchaseToken",
    "Signature", "DeviceToken", "Device_id", "Device_id_renew", "DeviceId",    "SId",
    "Receipt",   "PurchaseData"};

// The match is exact and case-sensitive, so "Password" is listed but "password" would need its own
// entry.
bool IsSecretKey(std::string_view key) {
  for (std::string_view secret : kSecretKeys) {
    if (key == secret) return true;
  }
  return false;
}

}  // namespace

void BlankSecrets(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (IsSecretKey(key)) {
        // The whole value is replaced, even when it is an object or array.
        member = "";
      } else {
        BlankSecrets(member);
      }
    }
  } else if (value.is_array()) {
    for (nlohmann::ordered_json& element : value)
      BlankSecrets(element);
  }
}

std::string Text(std::string_view text) {
  std::optional<nlohmann::ordered_json> value = base::TryParseJson(text);
  if (!value) return "(" + std::to_string(text.size()) + " bytes that are not JSON)";
  return Json(std::move(*value));
}

// Taken by value so that blanking works on a copy: ParseResponse logs the reply first and applies
// the same object afterwards.
std::string Json(nlohmann::ordered_json value) {
  BlankSecrets(value);
  return value.dump();
}

}  // namespace logsafe
