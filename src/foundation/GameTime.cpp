/*
 * Turns the device's clocks into server-aligned time, and turns times and durations into dates and
 * text. SetServerTime stores one offset in seconds and in milliseconds; GetSecTime, GetMilSecTime
 * and GetLocalSecTime subtract it, while GetMilSecTime_, GetHour and TimeZone leave it out.
 * SetServerDayStartTime must run before the day-start, next-day and GetTimeZone readings carry the
 * server's values. The state is plain static data without a lock, so setters and readers belong on
 * one thread.
 */
#include "foundation/GameTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/core.h>

#include "datatables/texts/TextManager.h"
#include "engine/services/WallClock.h"
#include "textidx/Time.h"

namespace {

using namespace std::chrono;

int64_t DeviceUtcMilliseconds() {
  return engine::WallClock::NowMilliseconds();
}

int64_t DeviceUtcSeconds() {
  return engine::WallClock::NowSeconds();
}

// Whole seconds of a count of milliseconds, rounded down, also below zero.
int64_t FloorSeconds(int64_t milliseconds) {
  // Plain division would round -1 ms up to 0; here it gives -((1 + 999) / 1000) = -1.
  return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

std::tm LocalTm(std::time_t when) {
  std::tm out{};
  localtime_r(&when, &out);
  return out;
}

// Seconds east of UTC of the device's zone at a moment.
int64_t LocalOffsetAt(std::time_t when) {
  std::tm local = LocalTm(when);
  // timegm reads the local fields as if they were UTC, so the difference from the true moment is
  // the zone offset, daylight saving included.
  return static_cast<int64_t>(timegm(&local)) - static_cast<int64_t>(when);
}

// 1970-01-01 00:00 UTC on the device's wall clock, by the zone rules of that date.
DateTime LocalEpoch() {
  return DateTime(duration_cast<microseconds>(seconds(LocalOffsetAt(0))));
}

DateTime UnixDate(double seconds) {
  return DateTime(microseconds(static_cast<int64_t>(std::llround(seconds * 1e6))));
}

std::string Format(DateTime time, const char* pattern) {
  // The DateTime already carries its final wall-clock value, so it is split with gmtime_r;
  // localtime_r would shift it by the zone a second time.
  std::time_t asUtc = static_cast<std::time_t>(floor<std::chrono::seconds>(time.time_since_epoch()).count());
  std::tm parts{};
  gmtime_r(&asUtc, &parts);
  char text[128];
  // strftime returns 0 when the result does not fit the buffer, which makes the text empty.
  size_t n = std::strftime(text, sizeof text, pattern, &parts);
  return std::string(text, n);
}

const steady_clock::time_point g_start = steady_clock::now();

}  // namespace

void GameTime::SetServerTime(int32_t sec, int64_t askedAtMilSec) {
  // The server's reading covers [sec, sec + 1) of its clock and fell between the ask and now on the device's:
  // an offset of k whole seconds fits when k <= now - sec and k > asked - sec - 1, in seconds.
  const int64_t serverMs = SecondToMilSec(sec);
  const int64_t nowMs = DeviceUtcMilliseconds();
  // An ask time later than now is pulled back to now. This keeps earliest <= latest, which
  // std::clamp requires.
  const int64_t askedMs = std::min(askedAtMilSec, nowMs);
  const int64_t latest = FloorSeconds(nowMs - serverMs);
  const int64_t earliest = FloorSeconds(askedMs - serverMs);
  // Clamping 0 into the window picks the fitting offset nearest zero. For sec = 100, asked at
  // 100300 and now 100900, both bounds are 0 and no offset is kept; asked at 105300 and now
  // 106100, the window is 5 to 6 and 5 is kept.
  deltaSecFromServerTime = std::clamp<int64_t>(0, earliest, latest);
  deltaMilSecFromServerTime =
      SecondToMilSec(static_cast<int32_t>(static_cast<uint32_t>(deltaSecFromServerTime)));
}

void GameTime::SetServerTime(int32_t sec) {
  SetServerTime(sec, DeviceUtcMilliseconds());
}

void GameTime::SetServerDayStartTime(int32_t sec) {
  serverDayStartTime = sec;
  serverNextDayStartTime = sec + DaySeconds;
  DateTime local = ConvertIntDateTime(sec);
  auto day = floor<days>(local);
  // The local hour at which the server's day begins, 0 to 23, not a signed offset. For a day start
  // at 00:00 UTC, a device at UTC+8 gets 8 and one at UTC-5 gets 19.
  sTimeZone = static_cast<int32_t>(duration_cast<hours>(local - day).count());
}

int64_t GameTime::GetSecTime() {
  return DeviceUtcSeconds() - deltaSecFromServerTime;
}

int64_t GameTime::GetMilSecTime() {
  return DeviceUtcMilliseconds() - deltaMilSecFromServerTime;
}

int64_t GameTime::GetMilSecTime_() {
  return DeviceUtcMilliseconds();
}

int64_t GameTime::GetLocalSecTime() {
  int64_t utc = DeviceUtcSeconds();
  // The sum is a local wall-clock count, not a Unix time, so it must not be compared with
  // GetSecTime.
  return utc + LocalOffsetAt(static_cast<std::time_t>(utc)) - deltaSecFromServerTime;
}

int64_t GameTime::GetEscapedTime(int64_t oldTime_MilSec) {
  return GetMilSecTime() - oldTime_MilSec;
}

int32_t GameTime::GetEscapedTimeSec(int64_t oldTime_MilSec) {
  return static_cast<int32_t>(GetEscapedTime(oldTime_MilSec) / 1000);
}

int32_t GameTime::GetServerDayStartTime() {
  return serverDayStartTime;
}

int64_t GameTime::GetServerDayStartTimeMilSec() {
  return SecondToMilSec(serverDayStartTime);
}

int32_t GameTime::GetSecondsToNextDay() {
  // Not clamped: it turns negative once the next day has begun, until SetServerDayStartTime is
  // called again.
  return static_cast<int32_t>(serverNextDayStartTime - GetSecTime());
}

int32_t GameTime::GetTimeZone() {
  return sTimeZone;
}

int32_t GameTime::TimeZone() {
  return static_cast<int32_t>(LocalOffsetAt(static_cast<std::time_t>(DeviceUtcSeconds())) / 3600);
}

int32_t GameTime::GetHour() {
  return LocalTm(static_cast<std::time_t>(DeviceUtcSeconds())).tm_hour;
}

int64_t GameTime::NANOSECOND_GetTimeSinceStart() {
  // The steady clock ignores changes to the device's date and the server offset, so these readings
  // suit measuring spans only.
  float since = duration<float>(steady_clock::now() - g_start).count();
  return static_cast<int64_t>(since * 1e9f);
}

int64_t GameTime::NANOSECOND_GetEscapeTime(int64_t oldTime) {
  return NANOSECOND_GetTimeSinceStart() - oldTime;
}

DateTime GameTime::ConvertIntDateTime(double seconds) {
  // The epoch's own offset is added whatever the date; ConvertDateTimeInt subtracts the same one,
  // so the two undo each other.
  return LocalEpoch() + UnixDate(seconds).time_since_epoch();
}

DateTime GameTime::ConvertToDateTime(int64_t seconds) {
  return LocalEpoch() + std::chrono::seconds(seconds);
}

DateTime GameTime::StampToDateTime(std::string_view timeStamp) {
  // The stamp is read as ticks of 100 ns, so it must fit a 64-bit count once scaled.
  std::string ticksText = std::string(timeStamp) + "0000000";
  int64_t ticks = 0;
  // Both checks are needed: the error code catches overflow and text without a leading number, and
  // the end pointer catches a stray character further on, as in "12a".
  auto [end, error] = std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
  if (error != std::errc() || end != ticksText.data() + ticksText.size())
    throw std::invalid_argument(fmt::format("not a time stamp: \"{}\"", timeStamp));
  // Seven added zeros make ticks of 100 ns, and ten ticks make a microsecond: "5" becomes 50000000
  // ticks, then 5000000 microseconds.
  return LocalEpoch() + microseconds(ticks / 10);
}

double GameTime::ConvertDateTimeInt(DateTime time) {
  return duration<double>(time - LocalEpoch()).count();
}

double GameTime::ConvertToUnixOfTime(DateTime date) {
  // No zone shift here, unlike ConvertDateTimeInt: the date is taken as UTC already. Fractions
  // round down.
  return std::floor(duration<double>(date.time_since_epoch()).count());
}

std::string GameTime::SecondToDate(int64_t second, bool bLongDate) {
  return Format(DateTime(std::chrono::seconds(second)), bLongDate ? "%A, %d %B %Y" : "%x");
}

std::string GameTime::SecondToStringYMDLocal(int64_t second) {
  auto when = static_cast<std::time_t>(second);
  // Uses the zone offset in force at that moment, not the one of 1970.
  return Format(DateTime(std::chrono::seconds(second + LocalOffsetAt(when))), "%Y/%m/%d %H:%M");
}

std::string GameTime::SecondToString(int32_t second) {
  const TextManager& texts = TextManager::GetInstance();
  return SecondToString(
      second, {texts.GetText(TextIdx::BuildUI_Time_Day), texts.GetText(TextIdx::BuildUI_Time_Hour),
               texts.GetText(TextIdx::BuildUI_Time_Minute), texts.GetText(TextIdx::BuildUI_Time_Second)});
}

// Counts under 10 get a leading space, except days. With units d, h, m and s, 90000 gives "1d
// 1h". A negative duration passes none of the tests and gives empty text.
std::string GameTime::SecondToString(int32_t second, const DurationUnits& units) {
  if (second == 0) return "0" + units.second;
  int32_t days = second / 86400;
  int32_t hours = (second % 86400) / 3600;
  int32_t minutes = (second % 3600) / 60;
  int32_t secs = second % 60;
  std::string text;
  if (days > 0) {
    text += std::to_string(days) + units.day;
    if (hours > 0) text += ' ';
  }
  if (hours > 0) {
    text += (hours < 10 ? " " : "") + std::to_string(hours) + units.hour;
    if (days == 0 && minutes > 0) text += ' ';
  }
  // Minutes and seconds are dropped once there are days, even when the hours are zero: 86700 gives
  // just the day part.
  if (days != 0) return text;
  if (minutes > 0) {
    text += (minutes < 10 ? " " : "") + std::to_string(minutes) + units.minute;
    if (hours == 0 && secs > 0) text += ' ';
  }
  if (hours != 0 || secs <= 0) return text;
  text += (secs < 10 ? " " : "") + std::to_string(secs) + units.second;
  return text;
}

std::string GameTime::SecondToString2(int32_t second) {
  std::string text;
  // The hour part appears only from 3600 up, and must be written before second is reduced to the
  // rest of the hour.
  if (second / 3600 != 0) text += fmt::format("{}{}:", second < 36000 ? "0" : "", second / 3600);
  second %= 3600;
  text += fmt::format("{}{}:", second < 600 ? "0" : "", second / 60);
  int32_t secs = second % 60;
  text += fmt::format("{}{}", secs < 10 ? "0" : "", secs);
  return text;
}

std::string GameTime::MilSecToString(int64_t milSec) {
  int64_t s = milSec / 1000;
  int64_t r = milSec % 1000;
  std::string head = s < 60 ? " " : fmt::format("{}m", s / 60);
  // A whole number of minutes ends here: 120000 gives "2m", and 0 gives a single space.
  if (s % 60 == 0 && r == 0) return head;
  return fmt::format("{} {}.{}s", head, s % 60, r);
}
