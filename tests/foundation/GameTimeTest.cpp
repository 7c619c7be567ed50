/*
 * Checks how game time is formatted as text, offset to the server's clock and converted between
 * zones. The server time and the day start are static in GameTime and outlast a test, so tests
 * that shift the server time set it back to the device's at the end. Readings of the real clock
 * are compared with a tolerance, while the last test drives the clock itself and can compare
 * exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"

namespace {

// Reads the system clock directly, so that GameTime's readings are compared with a source it does
// not adjust.
int64_t DeviceSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DeviceMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Runs the test body in a zone given as a POSIX rule, restoring the zone after.
class ZoneScope {
 public:
  explicit ZoneScope(const char* rule) {
    const char* old = std::getenv("TZ");
    m_Had = old != nullptr;
    // Copied before setenv, which may overwrite the storage that getenv's pointer refers to.
    if (m_Had) m_Old = old;
    setenv("TZ", rule, 1);
    // Makes the C library read the changed TZ.
    tzset();
  }
  ~ZoneScope() {
    // An unset TZ is removed again rather than set to empty, because the two can mean different
    // zones.
    if (m_Had)
      setenv("TZ", m_Old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool m_Had = false;
  std::string m_Old;
};

TEST(GameTimeTest, CountdownShowsTheTwoLargestUnitsWithBlankPadding) {
  const GameTime::DurationUnits units{"d", "h", "m", "s"};
  // For example, 125 is 2 minutes and 5 seconds, each number padded to two places. Days are not
  // padded, and 86400 + 3661 stops after the hour. In 2 * 86400 + 60 the second unit, hours, is
  // zero, so the lone minute is not shown either.
  struct Case {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "0s"},
      {5, " 5s"},
      {45, "45s"},
      {125, " 2m  5s"},
      {3600, " 1h"},
      {3725, " 1h  2m"},
      {86400, "1d"},
      {86400 + 3661, "1d  1h"},
      {2 * 86400 + 60, "2d"},
      {86400 + 36000, "1d 10h"},
      {600, "10m"},
      {-5, ""},
      {-3700, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameTime::SecondToString(c.seconds, units), c.text) << c.seconds;
}

TEST(GameTimeTest, ClockAndMillisecondTexts) {
  // The hour part appears from 3600 on and grows past two digits when needed: 360000 / 3600 = 100.
  struct Case {
    int32_t seconds;
    const char* text;
  } clocks[] = {{0, "00:00"},       {59, "00:59"},       {65, "01:05"},        {3600, "01:00:00"},
                {3725, "01:02:05"}, {40000, "11:06:40"}, {360000, "100:00:00"}};
  for (const Case& c : clocks)
    EXPECT_EQ(GameTime::SecondToString2(c.seconds), c.text) << c.seconds;

  EXPECT_EQ(GameTime::MilSecToString(1005), "  1.5s");
  EXPECT_EQ(GameTime::MilSecToString(60000), "1m");
  EXPECT_EQ(GameTime::MilSecToString(61250), "1m 1.250s");
  EXPECT_EQ(GameTime::MilSecToString(0), " ");
}

TEST(GameTimeTest, ServerOffsetAppliesToEveryReading) {
  GameTime::SetServerTime(static_cast<int32_t>(DeviceSeconds() - 100));
  EXPECT_NEAR(static_cast<double>(GameTime::GetSecTime()), static_cast<double>(DeviceSeconds() - 100), 1);
  EXPECT_NEAR(static_cast<double>(GameTime::GetMilSecTime()),
              static_cast<double>(DeviceMilliseconds() - 100000), 1000);
  // This reading stays on the device's clock, without the 100 s offset.
  EXPECT_NEAR(static_cast<double>(GameTime::GetMilSecTime_()), static_cast<double>(DeviceMilliseconds()),
              1000);

  int64_t now = GameTime::GetMilSecTime();
  EXPECT_EQ(GameTime::GetEscapedTimeSec(now - 1999), 1);
  EXPECT_EQ(GameTime::GetEscapedTimeSec(GameTime::GetMilSecTime() + 1), 0)
      << "a moment in the future truncates toward zero";

  // The day began an hour ago, so 82800 seconds of it remain, give or take a tick between the
  // calls.
  int32_t dayStart = static_cast<int32_t>(GameTime::GetSecTime() - 3600);
  GameTime::SetServerDayStartTime(dayStart);
  EXPECT_EQ(GameTime::GetServerDayStartTimeMilSec(), int64_t{dayStart} * 1000);
  EXPECT_NEAR(GameTime::GetSecondsToNextDay(), 86400 - 3600, 1);
  GameTime::SetServerTime(static_cast<int32_t>(DeviceSeconds()));
}

TEST(GameTimeTest, ZoneHoursAndLocalDates) {
  {
    // In a POSIX rule a negative offset lies east of Greenwich, so this zone is UTC+5:45, and the
    // whole hours are 5.
    ZoneScope zone("XST-5:45");
    EXPECT_EQ(GameTime::TimeZone(), 5);
    GameTime::SetServerDayStartTime(0);
    EXPECT_EQ(GameTime::GetTimeZone(), 5) << "the server day starting at 00:00 UTC is 05:45 here";
    EXPECT_EQ(GameTime::SecondToStringYMDLocal(0), "1970/01/01 05:45");
    EXPECT_DOUBLE_EQ(GameTime::ConvertDateTimeInt(GameTime::ConvertIntDateTime(1234.5)), 1234.5);
    EXPECT_EQ(GameTime::ConvertToDateTime(60), GameTime::StampToDateTime("60"));
  }
  {
    // This is UTC-3:30; the hours truncate toward zero to -3 rather than down to -4.
    ZoneScope zone("YST3:30");
    EXPECT_EQ(GameTime::TimeZone(), -3);
  }
  EXPECT_THROW(GameTime::StampToDateTime("12a"), std::invalid_argument);
  EXPECT_DOUBLE_EQ(GameTime::ConvertToUnixOfTime(DateTime(std::chrono::milliseconds(90500))), 90);
}

}  // namespace

// A driven calendar (the scripted player's) moves the server-adjusted time exactly.
TEST(GameTimeTest, ServerTimeFollowsTheDevicesCalendarClock) {
  int64_t deviceMs = 1803891600000;
  // The source refers to the local deviceMs, so raising that variable moves the clock, and the
  // source must be removed before the test returns.
  engine::WallClock::SetSource([&] { return deviceMs; });
  GameTime::SetServerTime(1803891500);  // the server is 100 s behind the device
  EXPECT_EQ(GameTime::GetSecTime(), 1803891500);
  deviceMs += 31000;
  EXPECT_EQ(GameTime::GetSecTime(), 1803891531);
  EXPECT_EQ(GameTime::GetMilSecTime(), 1803891631000 - 100000);
  // Removed before the server time is set again, so that the new offset is taken against the real
  // clock and not the driven one.
  engine::WallClock::SetSource({});
  GameTime::SetServerTime(static_cast<int32_t>(DeviceSeconds()));
}
