#pragma once

#include <algorithm>
#include <cstdint>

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

}  // namespace sandbox
