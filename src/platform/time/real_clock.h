// RealClock: the machine's monotonic clock, for what is measured in wall time (the window's frame
// deltas, frame intervals, start-up time). The frame itself reads only the engine's clock.
#pragma once

namespace ka {

class RealClock {
 public:
  /// Seconds since the program was loaded; never goes back.
  static double Now();
};

}  // namespace ka
