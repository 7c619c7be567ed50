#pragma once

#include <cstdint>

#include "sandbox/Store.h"

namespace sandbox {

// Credits one reward to an account as the client counts it: gold and faith up to their storage limits,
// diamonds and medals, stamina points, keys up to the key limit, and any other id as a card stack.
void Grant(Account& account, int32_t id, int32_t num);

// The player level that the profile's experience reaches by the player-level table, as the client counts it.
int32_t PlayerLevelOf(const Account& account);

}  // namespace sandbox
