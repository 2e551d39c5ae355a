// App: one run of `kickarena` — the engine and its systems, the window or the headless surface,
// the scene, and the frame loop with its pacing and screenshots.
#pragma once
#include "app/command_line.h"

namespace ka {

class App {
 public:
  /// Runs to the end (a length given on the command line, the window closed, or a quit request)
  /// and returns the process's exit status.
  static int Run(const CommandLineOptions& options);
};

}  // namespace ka
