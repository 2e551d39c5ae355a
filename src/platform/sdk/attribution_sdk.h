// AttributionSdk: the install-attribution service's settings and its set-up. This version of the
// game starts no attribution: Setup keeps the settings and says so in the log, and nothing is
// tracked or sent.
#pragma once
#include <string>

namespace ka {

class AttributionSdk {
 public:
  struct Settings {
    bool enabled = true;
    std::string appGuid;
  };

  /// Takes the settings; starts nothing.
  static void Setup(const Settings& settings);
  /// Whether Setup was called in this run.
  static bool configured();
  static const Settings& settings();
  /// Attribution running: always false in this version.
  static bool started() { return false; }
  /// Back to the start-up state (tests).
  static void Reset();
};

}  // namespace ka
