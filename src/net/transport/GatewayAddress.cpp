/*
 * Builds the gateway address from a configured value, accepting either a base address or one that
 * already ends in the gateway path.
 */
#include "net/transport/GatewayAddress.h"

#include "engine/services/Config.h"
#include "engine/services/Services.h"

namespace GatewayAddress {

namespace {
constexpr std::string_view kPath = "/gateway.php";
}

std::string FromBase(std::string_view address) {
  std::string url(address);
  if (url.ends_with(kPath)) return url;
  // Trailing slashes go first, so "base//" becomes "base/gateway.php".
  while (url.ends_with('/'))
    url.pop_back();
  return url + std::string(kPath);
}

std::string FromSetting(std::string_view key) {
  const engine::Config* config = engine::Services::Installed().config;
  std::string address = config ? config->GetString(key, kDefault) : std::string(kDefault);
  // A key that is set but empty also means the default.
  if (address.empty()) address = kDefault;
  return FromBase(address);
}

}  // namespace GatewayAddress
