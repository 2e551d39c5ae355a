/*
 * Converts between calendar fields and a tick count, with whole days as the middle step. Ticks
 * adds up the days before the date, then the time of day; FromTicks peels 400-, 100-, 4- and
 * 1-year blocks off the day number, then splits the rest. Invalid input leaves before any
 * arithmetic.
 */
#include "platform/clock/date_time.h"

namespace ka {
namespace {

// Row 0 is a common year, row 1 a leap year. Entry m holds the days before month m + 1, so entry
// 12 is the year's length.
constexpr int kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;

}  // namespace

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  return kDaysBefore[leap][month] - kDaysBefore[leap][month - 1];
}

bool DateTime::IsValid() const {
  return day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

std::int64_t DateTime::Ticks() const {
  if (!IsValid()) return -1;
  const std::int64_t y = year - 1;
  // y is the number of full years before this one: 1 January 2001 gives 730000 + 500 - 20 + 5 =
  // 730485 days.
  const std::int64_t days =
      y * 365 + y / 4 - y / 100 + y / 400 + kDaysBefore[IsLeapYear(year) ? 1 : 0][month - 1] + (day - 1);
  return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
         millisecond * kTicksPerMillisecond;
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  std::int64_t n = ticks / kTicksPerDay;
  const std::int64_t y400 = n / kDaysPer400Years;
  n %= kDaysPer400Years;
  std::int64_t y100 = n / kDaysPer100Years;
  // 146097 is 4 * 36524 + 1, so day 146096 divides to 4 though it belongs to the fourth century.
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const std::int64_t y4 = n / kDaysPer4Years;
  n %= kDaysPer4Years;
  std::int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;

  DateTime d;
  d.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const int* before = kDaysBefore[IsLeapYear(d.year) ? 1 : 0];
  // n is below entry 12, so the search stops at month 12 at the latest.
  int m = 1;
  while (n >= before[m]) ++m;
  d.month = m;
  d.day = static_cast<int>(n - before[m - 1]) + 1;
  std::int64_t rest = ticks % kTicksPerDay;
  d.hour = static_cast<int>(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  d.minute = static_cast<int>(rest / kTicksPerMinute);
  rest %= kTicksPerMinute;
  d.second = static_cast<int>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  d.millisecond = static_cast<int>(rest / kTicksPerMillisecond);
  return d;
}

}  // namespace ka
