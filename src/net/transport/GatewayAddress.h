#pragma once

#include <string>
#include <string_view>

// Where the game server's gateway is. A deployment names the server in the configuration, as the server's
// base address ("http://127.0.0.1:8400") or as the full gateway address; the gateway's path is always
// "/gateway.php".
namespace GatewayAddress {

// The configuration's key for the live gateway.
inline constexpr std::string_view kSetting = "gateway";
// Used when the configuration names none: a server on this machine.
inline constexpr std::string_view kDefault = "http://127.0.0.1:8400";

// The full gateway address for a base or gateway address.
std::string FromBase(std::string_view address);
// The gateway address of a configuration key, or of the default when the key is unset or no
// configuration is installed.
std::string FromSetting(std::string_view key = kSetting);

}  // namespace GatewayAddress
