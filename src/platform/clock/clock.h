// Clock: the device's local date and time (the TZ the process runs in), with a fixed "now" for
// tests.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/clock/date_time.h"

namespace ka {

class Clock {
 public:
  /// The local date and time, to the millisecond.
  static DateTime Now();
  /// Now().Ticks().
  static std::int64_t NowTicks();
  /// The current calendar year.
  static int CurrentYear();

  /// Makes Now() return `now` until called again with nullopt. Tests only.
  static void SetNowForTesting(std::optional<DateTime> now);
};

}  // namespace ka
