#pragma once

#include <algorithm>
#include <cstdint>

#include "sandbox/Handlers.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

// Stamina and keys in an account: {"UpTime", "Points", "DailyTimes"}. A counter regains a point each renew
// period up to its cap; "UpTime" is the start of the running period, in server seconds.
inline Json& PointsOf(Account& account, const char* key) {
  Json& counter = account.State[key];
  if (!counter.is_object()) counter = Json::object();
  return counter;
}

// Adds the points of the whole periods passed since "UpTime", as the client's counters do. A counter that
// never ran starts its first period now.
inline void RefillPoints(Json& counter, int32_t renew, int32_t cap, int64_t now) {
  int64_t up = IntOf(counter, "UpTime");
  if (up <= 0 || renew <= 0) {
    counter["UpTime"] = now;
    return;
  }
  if (now < up + renew) return;
  int64_t periods = (now - up) / renew;
  counter["UpTime"] = up + periods * renew;
  int64_t points = IntOf(counter, "Points");
  if (points < cap) counter["Points"] = std::min<int64_t>(points + periods, cap);
}

// Spends points, refilled first; a counter that was full starts its renew period now.
inline bool SpendPoints(Json& counter, int32_t points, int32_t renew, int32_t cap, int64_t now) {
  RefillPoints(counter, renew, cap, now);
  int32_t held = IntOf(counter, "Points");
  if (points < 1 || held < points) return false;
  if (held >= cap) counter["UpTime"] = now;
  counter["Points"] = held - points;
  return true;
}

// The refills bought today, "DailyTimes", start again at 0 on each new day of the server's calendar (UTC);
// "DailyDay" is the day they were counted on.
inline int32_t DailyTimesOf(Json& counter, int64_t now) {
  constexpr int64_t kDay = 86400;
  const int64_t today = now / kDay;
  auto day = counter.find("DailyDay");
  if (day == counter.end() || !day->is_number_integer() || day->get<int64_t>() != today) {
    counter["DailyDay"] = today;
    counter["DailyTimes"] = 0;
  }
  return IntOf(counter, "DailyTimes");
}

// Refills a counter to its cap for diamonds: the points missing times (refills bought today + 1) times the
// factor. A full counter, or a player short of the price, is refused, and nothing is charged.
inline void BuyPointsRefill(Account& player, Json& counter, int32_t renew, int32_t cap, int32_t factor,
                            int64_t now) {
  RefillPoints(counter, renew, cap, now);
  const int32_t times = DailyTimesOf(counter, now);
  const int64_t missing = int64_t(cap) - IntOf(counter, "Points");
  if (missing < 1) throw Refusal("the counter is full");
  const int64_t price = missing * (int64_t(times) + 1) * factor;
  Json& resources = player.State["Resources"];
  if (!resources.is_object() || IntOf(resources, "Diamond") < price) throw Refusal("not enough diamonds");
  resources["Diamond"] = IntOf(resources, "Diamond") - price;
  counter["Points"] = cap;
  counter["DailyTimes"] = times + 1;
}

}  // namespace sandbox
