/*
 * Reads the local wall clock into a DateTime, unless a fixed value is set, which the other readers
 * then see too because they go through Now.
 */
#include "platform/clock/clock.h"

#include <ctime>

namespace ka {
namespace {

std::optional<DateTime>& Fixed() {
  static std::optional<DateTime> fixed;
  return fixed;
}

}  // namespace

DateTime Clock::Now() {
  if (Fixed()) return *Fixed();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  DateTime d;
  // tm counts years from 1900 and months from 0: 124 and 0 are January 2024.
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second stays in its minute
  d.millisecond = static_cast<int>(ts.tv_nsec / 1'000'000);
  return d;
}

std::int64_t Clock::NowTicks() { return Now().Ticks(); }

int Clock::CurrentYear() { return Now().year; }

void Clock::SetNowForTesting(std::optional<DateTime> now) { Fixed() = now; }

}  // namespace ka
