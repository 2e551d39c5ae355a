/*
 * Checks the calendar arithmetic of DateTime against fixed values and a separate day-by-day walk,
 * then the Clock that gives the current time. Ticks are 100-nanosecond steps from 1 January of
 * year 1. The clock tests change process-wide state, the TZ variable and the fixed time, and undo
 * it before they end.
 */
#include "platform/clock/date_time.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/clock/clock.h"

namespace ka {
namespace {

DateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) { return {y, mo, d, h, mi, s, ms}; }

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
  struct Case {
    int year, month, days;
  };
  // Century years are leap years only when 400 divides them, so 1900 gives 28 and 2000 gives 29. A
  // month or year out of range gives 0 days.
  const Case cases[] = {
      {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {1600, 2, 29},
      {2023, 1, 31}, {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0}, {0, 1, 0}, {10000, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(DateTimeTest, TicksMatchKnownDates) {
  struct Case {
    DateTime date;
    std::int64_t ticks;
  };
  // 1970 begins 719162 days after the start, at 864000000000 ticks a day. The last millisecond
  // begins 9999 ticks before kMaxTicks, since a millisecond holds 10000.
  const Case cases[] = {
      {Make(1, 1, 1), 0},
      {Make(1970, 1, 1), 621355968000000000},
      {Make(2001, 3, 27, 16, 13, 10), 631213063900000000},
      {Make(2000, 2, 29, 23, 59, 59, 999), 630874655999990000},
      {Make(9999, 12, 31, 23, 59, 59, 999), DateTime::kMaxTicks - 9999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date.Ticks(), c.ticks);
    EXPECT_EQ(DateTime::FromTicks(c.ticks), c.date) << c.ticks;
  }
  EXPECT_EQ(Make(2001, 2, 29).Ticks(), -1);
  EXPECT_EQ(Make(2001, 1, 1, 24).Ticks(), -1);
  EXPECT_EQ(DateTime::FromTicks(-1), std::nullopt);
  EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks + 1), std::nullopt);
  // Sub-millisecond ticks are dropped, not rounded into the next millisecond.
  EXPECT_EQ(DateTime::FromTicks(9'999)->millisecond, 0);
}

TEST(DateTimeTest, EveryDayOfTheCalendarRoundTrips) {
  // Walk the calendar day by day, independently of the tick arithmetic.
  DateTime d = Make(1, 1, 1, 13, 14, 15, 16);
  // The first date is day 0, so these ticks are the time of day alone: 47655.016 seconds, or
  // 476550160000 ticks.
  const std::int64_t timeOfDay = d.Ticks();
  for (std::int64_t day = 0;; ++day) {
    const std::int64_t ticks = day * DateTime::kTicksPerDay + timeOfDay;
    // Asserting stops at the first mismatch instead of reporting millions of days.
    ASSERT_EQ(d.Ticks(), ticks) << d.year << "-" << d.month << "-" << d.day;
    ASSERT_EQ(DateTime::FromTicks(ticks), d) << ticks;
    if (++d.day > DateTime::DaysInMonth(d.year, d.month)) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        if (++d.year > 9999) break;
      }
    }
  }
}

TEST(ClockTest, NowIsTheLocalSystemTime) {
  const char* oldTz = std::getenv("TZ");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = oldTz ? oldTz : "";
  for (const char* tz : {"UTC0", "EST5"}) {
    setenv("TZ", tz, 1);
    tzset();
    // POSIX TZ counts hours west of UTC as positive, so EST5 is five hours behind.
    const std::int64_t offsetHours = tz[0] == 'E' ? -5 : 0;
    const std::int64_t expected = 621355968000000000 + static_cast<std::int64_t>(time(nullptr)) * 10'000'000 +
                                  offsetHours * DateTime::kTicksPerHour;
    // The two clocks are read at different moments and time() gives whole seconds, so a gap of two
    // seconds is allowed.
    EXPECT_NEAR(static_cast<double>(Clock::NowTicks()), static_cast<double>(expected), 2.0 * 10'000'000) << tz;
    EXPECT_TRUE(Clock::Now().IsValid());
  }
  if (oldTz) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(ClockTest, FixedNowForTests) {
  Clock::SetNowForTesting(Make(2031, 12, 31, 23, 59, 59));
  EXPECT_EQ(Clock::Now(), Make(2031, 12, 31, 23, 59, 59));
  EXPECT_EQ(Clock::CurrentYear(), 2031);
  Clock::SetNowForTesting(std::nullopt);
  EXPECT_GE(Clock::CurrentYear(), 2024);
}

}  // namespace
}  // namespace ka
