#pragma once

#include <cstdint>

#include "protocol/base/Text.h"

namespace TorvProtocol {
struct R_BuyShield;
struct R_GetServerTime;
struct R_GetUserInfo;
}  // namespace TorvProtocol

// The figures that replies carry as decimal texts, read before any of their reply is applied. A figure that
// must be there and is not a decimal integer makes the reply malformed: ProtocolError, which ends its batch
// in the unreadable-reply box.
namespace replyfields {

// The text as a 32-bit decimal integer; ProtocolError naming `key` when it is absent or anything else.
int32_t Decimal(const TorvProtocol::Text& text, const char* key);

// The server's clock and the start of its day, both Unix seconds.
struct ServerClock {
  int32_t Now = 0;
  int32_t DayStart = 0;
};
ServerClock ReadServerClock(const TorvProtocol::R_GetServerTime& reply);

// The player's experience, reputation and population from the start-up parameters.
struct ProfileStats {
  int32_t Exp = 0;
  int32_t Reputation = 0;
  int32_t Population = 0;
};
ProfileStats ReadProfileStats(const TorvProtocol::R_GetUserInfo& reply);

// When the shield just bought may be bought again, Unix seconds; 0 when the reply gives no number.
int64_t ShieldCooldownUntil(const TorvProtocol::R_BuyShield& reply);

}  // namespace replyfields
