/*
 * Derives scrypt keys from passwords for two uses that need opposite salts. A seal draws fresh
 * random salt, so sealing the same password twice gives different texts, and the text carries its
 * cost and salt so that a later check can repeat the derivation. The digest path takes its salt
 * from the caller instead, because its result must come out the same each time.
 */
#include "sandbox/Passwords.h"

#include <array>
#include <optional>

#include "base/Crypto.h"
#include "base/Parse.h"

namespace sandbox {

namespace {

constexpr std::string_view kScheme = "scrypt";
// By scrypt's memory formula of 128 * N * r, one derivation takes 128 * 16384 * 8 bytes, or 16
// MiB. Changing the cost leaves existing seals readable within the limits of ReadSeal, but changes
// what ParamsForDigest yields.
constexpr base::ScryptCost kCost{.CostLog2 = 14, .BlockSize = 8, .Parallel = 1};
constexpr size_t kSaltBytes = 16;
constexpr size_t kKeyBytes = 32;
constexpr std::array<const char*, 3> kPasswordFields = {"Password", "OldPassword", "NewPassword"};

struct Seal {
  base::ScryptCost Cost;
  std::string Salt;
  std::string Key;
};

// Fewer than six fields, another scheme name, or a number or Base64 text that does not parse gives
// nullopt.
std::optional<Seal> ReadSeal(std::string_view stored) {
  std::array<std::string_view, 6> parts;
  size_t count = 0;
  while (count < parts.size()) {
    size_t end = stored.find('$');
    parts[count++] = stored.substr(0, end);
    if (end == std::string_view::npos) break;
    stored.remove_prefix(end + 1);
  }
  if (count != parts.size() || stored.find('$') != std::string_view::npos || parts[0] != kScheme)
    return std::nullopt;
  auto costLog2 = base::ParseNumber<int>(parts[1]);
  auto blockSize = base::ParseNumber<int>(parts[2]);
  auto parallel = base::ParseNumber<int>(parts[3]);
  auto salt = base::Base64Decode(parts[4]);
  auto key = base::Base64Decode(parts[5]);
  // A seal past the sandbox's own cost is not one it wrote, and would only cost time and memory.
  if (!costLog2 || !blockSize || !parallel || !salt || !key || key->empty() || *costLog2 < 1 ||
      *costLog2 > 20 || *blockSize < 1 || *blockSize > 16 || *parallel < 1 || *parallel > 4)
    return std::nullopt;
  return Seal{{*costLog2, *blockSize, *parallel}, std::move(*salt), std::move(*key)};
}

}  // namespace

std::string SealPassword(std::string_view sent) {
  const std::string salt = base::RandomBytes(kSaltBytes);
  const std::string key = base::Scrypt(sent, salt, kCost, kKeyBytes);
  return std::string(kScheme) + "$" + std::to_string(kCost.CostLog2) + "$" + std::to_string(kCost.BlockSize) +
         "$" + std::to_string(kCost.Parallel) + "$" + base::Base64Encode(salt) + "$" +
         base::Base64Encode(key);
}

bool IsSealedPassword(std::string_view stored) {
  return ReadSeal(stored).has_value();
}

bool PasswordMatches(std::string_view stored, std::string_view sent) {
  std::optional<Seal> seal = ReadSeal(stored);
  if (!seal) return false;
  // Cost and key length come from the seal, not from the constants above, so seals made under
  // another cost still match.
  return base::ConstantTimeEquals(base::Scrypt(sent, seal->Salt, seal->Cost, seal->Key.size()), seal->Key);
}

base::Json ParamsForDigest(const base::Json& params, std::string_view salt) {
  base::Json digestible = params;
  if (!digestible.is_object()) return digestible;
  for (const char* field : kPasswordFields) {
    auto found = digestible.find(field);
    if (found == digestible.end() || !found->is_string()) continue;
    *found = base::HexLower(base::Scrypt(found->get_ref<const std::string&>(), salt, kCost, kKeyBytes));
  }
  return digestible;
}

}  // namespace sandbox
