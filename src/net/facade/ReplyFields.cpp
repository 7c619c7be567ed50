/*
 * Turns the decimal texts of replies into integers under two policies. Required figures go through
 * Decimal, which throws, so a caller gets a complete struct or none; the shield's cooldown instead
 * falls back to 0.
 */
#include "net/facade/ReplyFields.h"

#include <optional>
#include <string>

#include "base/Parse.h"
#include "protocol/base/ProtocolError.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/SystemCommands.h"

namespace replyfields {

int32_t Decimal(const TorvProtocol::Text& text, const char* key) {
  // An absent text is parsed as an empty one and so ends in the same throw.
  const std::optional<int32_t> value = base::ParseNumber<int32_t>(text.value_or(""));
  if (!value) throw TorvProtocol::ProtocolError(std::string(key) + ": not a decimal integer");
  return *value;
}

ServerClock ReadServerClock(const TorvProtocol::R_GetServerTime& reply) {
  // Braces evaluate left to right, so the error names the first bad field.
  return {Decimal(reply.sSvrTime, "SvrTime"), Decimal(reply.sBeginTime, "BeginTime")};
}

ProfileStats ReadProfileStats(const TorvProtocol::R_GetUserInfo& reply) {
  return {Decimal(reply.sExp, "Exp"), Decimal(reply.sReputation, "Reputation"),
          Decimal(reply.sPopulation, "Population")};
}

int64_t ShieldCooldownUntil(const TorvProtocol::R_BuyShield& reply) {
  return base::ParseNumberOr<int64_t>(reply.sShiledCooldownUntil.value_or(""), 0);
}

}  // namespace replyfields
