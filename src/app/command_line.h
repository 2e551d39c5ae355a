// CommandLine: what `kickarena` is asked to do, parsed and checked before anything starts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/screen.h"

namespace ka {

struct CommandLineOptions {
  bool headless = false;
  std::optional<double> seconds;     // run this long, then quit
  std::optional<std::int64_t> frames;  // or this many frames
  double dt = 1.0 / 60.0;            // the fixed frame delta of a headless run
  std::string screenshot;            // PNG written at the end of the run
  double screenshotEvery = 0.0;      // seconds between periodic screenshots (0: none)
  std::string screenshotDir;
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  int windowWidth = 1280;
  int windowHeight = 720;
  SafeAreaInsets safeArea;           // a phone's cut-outs to emulate (--safe-area L,T,R,B)
  std::string platform = "android";
  bool offline = false;
  std::string script;                // QA script to play (--script)
  std::string audioOut;              // WAV file recording what the player hears (--audio-out)
  bool demo = false;                 // the demo player plays rounds by itself (--demo)
  bool monkey = false;               // the monkey mashes the whole game and checks it (--monkey)
  std::string buildType;             // "debug", "qa" or "publish"; empty: as assets/data says
  bool adsFill = true;               // test ads load (--ads fill) or never fill (--ads nofill)
  std::string adService;             // the ad service's address, over the setting (--ad-service)
  std::optional<double> logoSeconds;  // shortest time the logo stays up (--logo-seconds; default 4.1)
  bool exitAtGameScene = false;      // quit after the game scene's first frame, saying when (--exit-at-game-scene)
  std::string frameTimes;            // CSV of every frame's interval (--frame-times)
  bool version = false;
  bool help = false;
};

class CommandLine {
 public:
  /// Parses the arguments after the program name. On a wrong argument returns nullopt and says
  /// why in `error`.
  static std::optional<CommandLineOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace ka
