#pragma once

#include <cstdint>
#include <optional>

#include "protocol/base/Command.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// Stamina and keys are both point counters that regain a point per renew period up to a cap and can be
// refilled for diamonds; their modules share these three shapes. "UpTime" is the start of the current
// renew period in server seconds, a 32-bit number.

// The counter, with the refills bought since the server's day began.
template <class Derived, int32_t Id>
struct GetPointsCommand : Command<Derived, Id, eNesting::Strict> {
  using Command<Derived, Id, eNesting::Strict>::Command;
  std::optional<ResData> cRes;
  int32_t sUpTime = 0;
  int32_t sPoints = 0;
  int32_t sDailyTimes = 0;

  void Reply(auto& field) {
    field("UpTime", sUpTime);
    field("Points", sPoints);
    field("DailyTimes", sDailyTimes);
  }
};

// Spends points; "Status" 1 means they were spent.
template <class Derived, int32_t Id>
struct CostPointsCommand : Command<Derived, Id, eNesting::Strict> {
  using Command<Derived, Id, eNesting::Strict>::Command;
  std::optional<ResData> cRes;
  int32_t cPoint = 0;
  int32_t sUpTime = 0;
  int32_t sPoints = 0;
  int32_t sStatus = 0;

  void Request(auto& field) { field("Point", cPoint); }
  void Reply(auto& field) {
    field("UpTime", sUpTime);
    field("Points", sPoints);
    field("Status", sStatus);
  }
};

// Refills the counter to its cap for diamonds; the reply has only the totals after paying.
template <class Derived, int32_t Id>
struct BuyPointsCommand : Command<Derived, Id, eNesting::Strict> {
  using Command<Derived, Id, eNesting::Strict>::Command;
  std::optional<ResData> cRes;
  std::optional<ResData> sRes;

  void Reply(auto& field) { field("Res", sRes); }
};

}  // namespace TorvProtocol
