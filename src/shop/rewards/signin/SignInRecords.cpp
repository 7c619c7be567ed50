/*
 * Turns the server's text records into states and due days. Day and accumulative records both end
 * in StateOf, so they accept the same digits, and DueDays, FirstDueDay and AnyDue all judge a day
 * through DayState.
 */
#include "shop/rewards/signin/SignInRecords.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/Parse.h"

namespace signinrecords {

namespace {

int StateOf(std::string_view text) {
  const std::optional<int> state = base::ParseNumber<int>(text);
  // Text that does not parse leaves state empty, which equals neither constant, so it is never
  // dereferenced.
  return state == kCanPick || state == kPicked ? *state : kCannotPick;
}

}  // namespace

int DayState(const TorvProtocol::Text& record) {
  return record ? StateOf(*record) : kCannotPick;
}

std::vector<int32_t> DueDays(const Records& records) {
  std::vector<int32_t> days;
  for (size_t i = 0; i < records.size(); ++i)
    if (DayState(records[i]) == kCanPick) days.push_back(static_cast<int32_t>(i + 1));
  return days;
}

int32_t FirstDueDay(const Records& records) {
  for (size_t i = 0; i < records.size(); ++i)
    if (DayState(records[i]) == kCanPick) return static_cast<int32_t>(i + 1);
  return 0;
}

bool AnyDue(const Records& records) {
  return FirstDueDay(records) != 0;
}

int TotalAwardState(const Records& totals, int32_t total) {
  const std::string wanted = std::to_string(total);
  for (const TorvProtocol::Text& entry : totals) {
    if (!entry) continue;
    const std::string_view text = *entry;
    const size_t underscore = text.find('_');
    // The whole prefix must match: a total of 7 takes "7_0" as kCanPick and passes over "17_0" and
    // "70".
    if (underscore == std::string_view::npos || text.substr(0, underscore) != wanted) continue;
    // One state digit follows the underscore.
    return StateOf(text.substr(underscore + 1, 1));
  }
  return kCannotPick;
}

bool MarkClaimed(Records& records, int32_t day) {
  if (day < 1 || static_cast<size_t>(day) > records.size()) return false;
  records[static_cast<size_t>(day - 1)] = "1";
  return true;
}

}  // namespace signinrecords
