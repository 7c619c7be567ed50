#pragma once

#include <string>
#include <string_view>

#include "base/Json.h"

namespace sandbox {

// The store keeps no password hash as the client sends it: whoever reads the store could log in with that.
// It keeps a seal instead: the scrypt of the sent hash under a random salt of the account's own, written
// "scrypt$<log2 N>$<r>$<p>$<salt>$<key>" with salt and key in Base64.

std::string SealPassword(std::string_view sent);
bool IsSealedPassword(std::string_view stored);
// Whether `sent` is the password the seal was made from; false for an empty or unreadable seal.
bool PasswordMatches(std::string_view stored, std::string_view sent);

// A command's parameters with the password fields put through scrypt under `salt`, for the digest that
// pairs a retried request with its kept reply: the same request digests the same, and the digest offers
// no cheap way back to the password.
base::Json ParamsForDigest(const base::Json& params, std::string_view salt);

}  // namespace sandbox
