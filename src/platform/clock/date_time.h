// DateTime: a local calendar date and time of day (proleptic Gregorian, years 1-9999), and its
// count of 100-nanosecond ticks since midnight, 1 January of year 1 (the form saves keep).
#pragma once
#include <compare>
#include <cstdint>
#include <optional>

namespace ka {

struct DateTime {
  int year = 1;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
  /// The last tick of 31 December 9999.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  static bool IsLeapYear(int year);
  /// 28-31, or 0 for a month outside 1-12 or a year outside 1-9999.
  static int DaysInMonth(int year, int month);

  /// Every field within its range, the day within its month.
  bool IsValid() const;
  /// Ticks since 0001-01-01 00:00:00, or -1 for an invalid date.
  std::int64_t Ticks() const;
  /// The date of a tick count (sub-millisecond ticks are dropped); nullopt outside 0..kMaxTicks.
  static std::optional<DateTime> FromTicks(std::int64_t ticks);

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace ka
