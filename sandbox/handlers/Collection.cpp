/*
 * Turns requirement lists into id and count pairs, checks them against an account and takes the
 * payment out of its JSON state; it also looks up owned monsters, trainer cards and building
 * levels. A price goes from ItemsOf through CanPay to Pay, and both of these add up repeated ids
 * first, so they judge the same totals. Three ids are numbers under "Resources", the others stacks
 * in a list under "Cards".
 */
#include "sandbox/handlers/Collection.h"

#include <map>

#include "base/Json.h"
#include "base/Parse.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

const char* ResourceKey(int32_t id) {
  switch (id) {
    case kDiamond:
      return "Diamond";
    case kGold:
      return "Gold";
    case kFaith:
      return "Faith";
    default:
      return nullptr;
  }
}

// Creates what is missing on the way and replaces a value of the wrong type with an empty one, so
// even a lookup through it can change the state. HeldOf takes a const account and therefore reads
// without it.
Json& ListIn(Json& parent, const char* section, const char* key) {
  Json& object = parent[section];
  if (!object.is_object()) object = Json::object();
  Json& list = object[key];
  if (!list.is_array()) list = Json::array();
  return list;
}

// What a price asks of each id, its entries of one id added up: in 64 bits, so that a list whose entries of
// one id add up beyond what a count can hold asks more than any account holds.
std::map<int32_t, int64_t> Summed(const Items& items) {
  std::map<int32_t, int64_t> summed;
  // Two entries of 2000000000 for one id give 4000000000 here, past the 2147483647 an int32_t can
  // hold.
  for (const auto& [id, num] : items)
    summed[id] += num;
  return summed;
}

}  // namespace

int32_t NumberOf(const Json& value) {
  if (value.is_number_integer()) return value.get<int32_t>();
  if (value.is_string()) {
    if (auto number = base::ParseNumber<int32_t>(value.get<std::string>())) return *number;
  }
  throw std::runtime_error("a requirement entry holds " + value.dump());
}

Items ItemsOf(const Json& list) {
  if (!list.is_array()) throw std::runtime_error("a requirement is not a list: " + list.dump());
  Items items;
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.contains("id") || !entry.contains("num"))
      throw std::runtime_error("a requirement entry is " + entry.dump());
    items.emplace_back(NumberOf(entry["id"]), NumberOf(entry["num"]));
  }
  return items;
}

Items ItemsOf(const std::string& cell) {
  if (cell.empty()) return {};
  return ItemsOf(base::ParseJson(cell));
}

Json& MonsterOf(Account& account, int32_t id) {
  for (Json& monster : ListIn(account.State, "Monsters", "Monsters")) {
    if (monster.is_object() && IntOf(monster, "Id") == id) return monster;
  }
  throw Refusal("the player owns no monster " + std::to_string(id));
}

Json& TrainerCards(Account& account) {
  return ListIn(account.State, "Cards", "TrainerCards");
}

Json* TrainerCardOf(Account& account, int32_t uid) {
  for (Json& card : TrainerCards(account)) {
    if (card.is_object() && IntOf(card, "CardId") == uid) return &card;
  }
  return nullptr;
}

int32_t HeldOf(const Account& account, int32_t id) {
  if (const char* key = ResourceKey(id)) return IntOf(Section(account, "Resources"), key);
  auto cards = Section(account, "Cards").find("Cards");
  if (cards == Section(account, "Cards").end() || !cards->is_array()) return 0;
  for (const Json& stack : *cards) {
    if (stack.is_object() && IntOf(stack, "Id") == id) return IntOf(stack, "Num");
  }
  return 0;
}

bool CanPay(const Account& account, const Items& items) {
  for (const auto& [id, num] : Summed(items)) {
    // A negative total is refused because Pay subtracts it, which would add to the account.
    if (num < 0 || HeldOf(account, id) < num) return false;
  }
  return true;
}

void Pay(Account& account, const Items& items) {
  // Every id is checked before the first is charged, so a refusal leaves the account untouched.
  if (!CanPay(account, items)) throw Refusal("the player cannot pay for it");
  for (const auto& [id, num] : Summed(items)) {
    if (const char* key = ResourceKey(id)) {
      Json& resources = account.State["Resources"];
      resources[key] = IntOf(resources, key) - num;
      continue;
    }
    Json& stacks = ListIn(account.State, "Cards", "Cards");
    for (auto stack = stacks.begin(); stack != stacks.end(); ++stack) {
      // Charges the first stack of the id, the same one HeldOf counted.
      if (!stack->is_object() || IntOf(*stack, "Id") != id) continue;
      const int64_t left = IntOf(*stack, "Num") - num;
      // Holding 5 and paying 5 leaves 0, and the stack is removed rather than kept empty.
      if (left > 0)
        (*stack)["Num"] = left;
      else
        stacks.erase(stack);
      // Erasing invalidates the iterator, so the loop must end here.
      break;
    }
  }
}

int32_t HighestBuildingLevel(const Account& account, int32_t bid) {
  int32_t highest = 0;
  for (const auto& [uid, object] : CityOf(account)) {
    if (object->BId == bid && object->Level > highest) highest = object->Level;
  }
  return highest;
}

}  // namespace sandbox
