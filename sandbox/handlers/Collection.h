#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datatables/ConfigLibInterface.h"
#include "protocol/records/MonsterRecords.h"
#include "sandbox/Store.h"

namespace sandbox {

// The player's collection in an account's state: monsters under "Monsters", item stacks and trainer cards
// under "Cards", as the start-up lists answer them. What the progression commands charge comes from the
// same tables as the client's prices.

// "Status" of the commands that answer a refusal the player can meet themselves.
inline constexpr int32_t kAccepted = 1;
inline constexpr int32_t kRefused = 0;

inline ConfigLib::ConfigLibInterface& Tables() {
  return ConfigLib::ConfigLibInterface::Instance();
}

// (item id, count) pairs; ids 61 to 63 are diamonds, gold and faith, any other a card stack.
using Items = std::vector<std::pair<int32_t, int32_t>>;

// A requirement cell: [{"id":"63","num":"1000"}, ...], numbers as digit strings or JSON numbers. An empty
// cell is no requirement; any other shape throws.
Items ItemsOf(const std::string& cell);
// A number of a requirement: a digit string or a JSON number; anything else throws.
int32_t NumberOf(const Json& value);
Items ItemsOf(const Json& list);

// The owned monster of that id; refuses one the player does not own.
Json& MonsterOf(Account& account, int32_t id);
// The trainer card of that uid, or null.
Json* TrainerCardOf(Account& account, int32_t uid);
Json& TrainerCards(Account& account);

int32_t HeldOf(const Account& account, int32_t id);
// Whether the account holds every entry (repeated ids summed).
bool CanPay(const Account& account, const Items& items);
// Takes the items away; refuses, changing nothing, when one is short.
void Pay(Account& account, const Items& items);

// One entry a monster class whose laboratory the account holds exactly once: the pairs (stat kind, bonus)
// of the lab's level, each bonus between its value without inhabitants and its full value by the share of
// the population the lab needs that lives under its area, as the client computes its own.
std::vector<TorvProtocol::LabBuffData> LabBuffsOf(const Account& account);

// The highest level of a building kind in the player's city; 0 without one.
int32_t HighestBuildingLevel(const Account& account, int32_t bid);

}  // namespace sandbox
