/*
 * Turns rewards into changes of an account's JSON state and experience into a player level. Reward
 * texts from the tables are parsed into id and number pairs, which callers pass to the grant one
 * at a time; it picks the record by id and changes the account in place, leaving any saving to the
 * caller.
 */
#include "sandbox/handlers/Grants.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

// Replaces a missing or non-object child with an empty object, so the returned reference can be
// written through at once.
Json& Object(Json& parent, const char* key) {
  Json& child = parent[key];
  if (!child.is_object()) child = Json::object();
  return child;
}

void Add(Json& object, const char* key, int64_t amount, int64_t cap) {
  // Summed in 64 bits so that two large counts cannot overflow before the clamp. A count already
  // above its cap drops to it: 900 held, 50 added, cap 800 stores 800.
  int64_t value = int64_t(IntOf(object, key)) + amount;
  object[key] = std::clamp<int64_t>(value, 0, cap);
}

}  // namespace

void Grant(Account& account, int32_t id, int32_t num) {
  Json& resources = Object(account.State, "Resources");
  constexpr int64_t kNoCap = 2147483647;
  switch (id) {
    case kDiamond:
      Add(resources, "Diamond", num, kNoCap);
      break;
    case kGold:
      Add(resources, "Gold", num, IntOf(resources, "GoldLimit"));
      break;
    case kFaith:
      Add(resources, "Faith", num, IntOf(resources, "FaithLimit"));
      break;
    case kSupplies:
      break;  // supplies are the client's own: collected and spent locally
    case kStamina:
      Add(Object(account.State, "Stamina"), "Points", num, kNoCap);
      break;
    case kMedal:
      Add(resources, "Medals", num, kNoCap);
      break;
    case kKey: {
      const ConfigLib::TableKeyData* keys = ConfigLib::ConfigLibInterface::Instance().GetKeyData();
      Add(Object(account.State, "Keys"), "Points", num, keys ? keys->MaxNum : kNoCap);
      break;
    }
    default: {
      Json& cards = Object(account.State, "Cards")["Cards"];
      if (!cards.is_array()) cards = Json::array();
      for (Json& stack : cards) {
        // The first stack of the id takes the whole amount; one brought down to 0 stays in the
        // list.
        if (stack.is_object() && IntOf(stack, "Id") == id) {
          Add(stack, "Num", num, kNoCap);
          return;
        }
      }
      // Nothing, or less, starts no stack.
      if (num > 0) cards.push_back(Json{{"Id", id}, {"Num", num}});
    }
  }
}

std::vector<TorvProtocol::GeneralCardData> RewardList(const std::string& text) {
  std::vector<TorvProtocol::GeneralCardData> list;
  std::optional<base::Json> rewards = base::TryParseJson(text);
  if (!rewards || !rewards->is_array()) return list;
  for (const base::Json& reward : *rewards) {
    if (!reward.is_object()) continue;
    // A missing key or a bare JSON number reads as 0, yet the entry is still listed.
    auto number = [&](const char* key) {
      auto found = reward.find(key);
      return found != reward.end() && found->is_string()
                 ? base::ParseNumberOr<int32_t>(found->get<std::string>(), 0)
                 : 0;
    };
    list.push_back({number("id"), number("num")});
  }
  return list;
}

int32_t PlayerLevelOf(const Account& account) {
  return PlayerLevelAt(IntOf(Section(account, "Profile"), "Exp"));
}

int32_t PlayerLevelAt(int32_t exp) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  int32_t level = 1;
  try {
    // With totals of 100 for level 2 and 250 for level 3, 249 gives 2 and 250 gives 3. A throwing
    // lookup leaves the level at the last one reached.
    while (tables.GetPlayerLevelData(level + 1).TotalExp <= exp)
      ++level;
  } catch (const std::exception&) {
    // past the table's last level, or no table
  }
  return level;
}

}  // namespace sandbox
