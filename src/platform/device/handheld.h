// Handheld: the phone's buzz. On the desktop it rumbles an attached game controller, and does
// nothing without one.
#pragma once
#include <functional>

namespace ka {

class Handheld {
 public:
  static void Vibrate();

  /// Replaces the vibrator (tests count calls); nullptr restores the controller rumble.
  static void SetVibratorForTesting(std::function<void()> vibrator);

  static constexpr unsigned kVibrateMilliseconds = 400;
};

}  // namespace ka
