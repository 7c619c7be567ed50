#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// A wall-clock date and time without a zone, as the screens show it.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

// The client's one clock for everything the server also times. Readings are the device's UTC clock minus the
// offset measured when the server time last arrived; before that they are the plain device clock. The offset
// is kept in whole seconds.
class GameTime {
 public:
  static constexpr int32_t DaySeconds = 86400;

  // The unit texts of a duration, in the player's language.
  struct DurationUnits {
    std::string day, hour, minute, second;
  };

  // The server read its clock, in whole seconds, somewhere between the ask (the device's UTC milliseconds
  // when the client asked) and now. Of the whole-second offsets that fit that window the one nearest zero is
  // kept: a device clock that agrees with the server's gets no offset, so both sides count the same seconds
  // at the same instant, and one that is off is set right to within the server's second.
  static void SetServerTime(int32_t sec, int64_t askedAtMilSec);
  // The same with the window closed at now: the offset is the device's seconds less the server's.
  static void SetServerTime(int32_t sec);
  static void SetServerDayStartTime(int32_t sec);

  static int64_t GetSecTime();
  static int64_t GetMilSecTime();
  // The device's UTC milliseconds, without the server offset.
  static int64_t GetMilSecTime_();
  static int64_t GetLocalSecTime();
  static int64_t GetEscapedTime(int64_t oldTime_MilSec);
  static int32_t GetEscapedTimeSec(int64_t oldTime_MilSec);
  static int32_t GetServerDayStartTime();
  static int64_t GetServerDayStartTimeMilSec();
  static int32_t GetSecondsToNextDay();
  static int32_t GetTimeZone();
  static int64_t SecondToMilSec(int64_t sec) { return sec * 1000; }

  // The device's offset from UTC in whole hours, truncated toward zero.
  static int32_t TimeZone();
  static int32_t GetHour();
  static int32_t NowHour() { return GetHour(); }
  static int64_t NANOSECOND_GetTimeSinceStart();
  static int64_t NANOSECOND_GetEscapeTime(int64_t oldTime);

  // The device-local date and time of a Unix time.
  static DateTime ConvertIntDateTime(double seconds);
  static DateTime ConvertToDateTime(int64_t seconds);
  // The text holds whole seconds; throws std::invalid_argument when it is not a whole number.
  static DateTime StampToDateTime(std::string_view timeStamp);
  static double ConvertDateTimeInt(DateTime time);
  static double ConvertToUnixOfTime(DateTime date);
  static std::string SecondToDate(int64_t second, bool bLongDate);
  static std::string SecondToStringYMDLocal(int64_t second);

  // A countdown of at most the two largest units that are not zero, such as " 1h  2m".
  static std::string SecondToString(int32_t second);
  static std::string SecondToString(int32_t second, const DurationUnits& units);
  // A clock-style duration: "01:05", "01:02:05".
  static std::string SecondToString2(int32_t second);
  static std::string MilSecToString(int64_t milSec);

 private:
  static inline int64_t deltaSecFromServerTime = 0;
  static inline int64_t deltaMilSecFromServerTime = 0;
  static inline int32_t serverDayStartTime = 0;
  static inline int32_t serverNextDayStartTime = DaySeconds;
  static inline int32_t sTimeZone = 0;
};
