#pragma once

#include <cstdint>

#include "sandbox/Store.h"

namespace sandbox {

// What one raid did to the defender's city, as the defence report sums it up.
struct RaidOnCity {
  int32_t Gold = 0;
  int32_t Supplies = 0;
  int32_t Faith = 0;
  int32_t Medals = 0;
  int32_t Reputation = 0;
  int64_t Time = 0;
};

// Keeps a raid on the defender's account until the defender's next defence notice, the latest 20 at most.
// The changes are the defender's: loot taken is negative.
void NoteRaid(Account& defender, const Account& attacker, const RaidOnCity& raid);

}  // namespace sandbox
