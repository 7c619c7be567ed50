#pragma once

#include <array>
#include <cstdint>

#include "sandbox/Store.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

// A shield offer of the shop: it keeps raiders away for some days, and another can be bought only once its
// cool-down has passed. The shop screen's shield rows (content/layouts/ShopUI.xml) offer the same ids,
// prices, days and cool-downs; tests/sandbox/ShopPurchaseTest.cpp holds the two together.
struct ShieldOffer {
  int32_t Id = 0;
  int32_t Price = 0;  // diamonds
  int32_t Days = 0;
  int32_t CooldownDays = 0;
};

inline constexpr std::array<ShieldOffer, 3> kShieldOffers{{{1, 60, 1, 2}, {2, 150, 3, 5}, {3, 300, 7, 10}}};

// The account's shield, {"Until", "CooldownUntil"} in server seconds.
inline int64_t ShieldEnd(const Account& account) {
  const Json& shield = Section(account, "Shield");
  auto until = shield.find("Until");
  return until != shield.end() && until->is_number_integer() ? until->get<int64_t>() : 0;
}

// Whether the account's city is under a shield at server second now: raid searches pass it by.
inline bool Shielded(const Account& account, int64_t now) {
  return ShieldEnd(account) > now;
}

}  // namespace sandbox
