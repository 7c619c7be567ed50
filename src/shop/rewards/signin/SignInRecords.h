#pragma once

#include <cstdint>
#include <vector>

#include "protocol/base/Text.h"

// The server's sign-in records, read the same way by the calendar, the seven-day panel and the badges. A
// day's record is "0" while its award is due and "1" once it is claimed; an accumulative record is
// "DAY_STATE", the total of signed days and one state digit. Any other text is a day the player cannot
// pick, so that a malformed record neither shows an award as due nor claims one.
namespace signinrecords {

inline constexpr int kCannotPick = -1;
inline constexpr int kCanPick = 0;
inline constexpr int kPicked = 1;

using Records = std::vector<TorvProtocol::Text>;

// kCanPick, kPicked or kCannotPick.
int DayState(const TorvProtocol::Text& record);
// The days, from 1, whose awards are due, in order.
std::vector<int32_t> DueDays(const Records& records);
// The first due day, from 1; 0 when none is.
int32_t FirstDueDay(const Records& records);
bool AnyDue(const Records& records);
// The state of the accumulative award at `total` signed days; kCannotPick when no record names it.
int TotalAwardState(const Records& totals, int32_t total);
// Marks the day (from 1) claimed; false, and nothing changed, when the records hold no such day.
bool MarkClaimed(Records& records, int32_t day);

}  // namespace signinrecords
