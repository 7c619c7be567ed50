#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/records/ResourceRecords.h"
#include "sandbox/Store.h"

namespace sandbox {

// Credits one reward to an account as the client counts it: gold and faith up to their storage limits,
// diamonds and medals, stamina points, keys up to the key limit, and any other id as a card stack. No count
// goes below 0 or beyond what a 32-bit count holds, and a reward of no cards starts no stack.
void Grant(Account& account, int32_t id, int32_t num);

// A reward list of the tables, [{"id": "62", "num": "500"}, ...] with the numbers as texts, in its order; an
// entry that is no object is left out, a text that is no list gives none.
std::vector<TorvProtocol::GeneralCardData> RewardList(const std::string& text);

// The player level that the profile's experience reaches by the player-level table, as the client counts it.
int32_t PlayerLevelOf(const Account& account);
int32_t PlayerLevelAt(int32_t exp);
// The experience of the constructions whose time is over but whose end the client has not reported yet: the
// client counts it from its unveiling, which asks for the level-up rewards before it reports the end.
int32_t ExperienceOfFinishedConstructions(Account& player, int64_t nowSeconds);

}  // namespace sandbox
