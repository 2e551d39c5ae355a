// CommandLine: strict parsing; a wrong argument is reported, never guessed at.
#include "app/command_line.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <string_view>

namespace ka {

namespace {

// Takes the whole text or nothing: from_chars stops at the first character it can't use, so "1.5s"
// leaves p short of the end and fails. Parsing doesn't depend on the locale, and leading blanks or
// a '+' are refused. out may already be written when this returns false, so a caller must not use
// it then.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // from_chars also reads "inf" and "nan" as valid numbers; isfinite keeps them out, so the range
  // checks in Parse only ever compare ordinary values.
  return ec == std::errc{} && p == end && std::isfinite(out);
}

// The type of out sets the range: a number too big for Int comes back as an error instead of
// wrapping, and an unsigned Int refuses a minus sign.
template <class Int> bool ParseInt(const std::string& text, Int& out) {
  // The empty test has to come first, because front() may not be called on an empty string.
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && p == end;
}

bool EndsWithPng(const std::string& s) {
  // Five characters is the shortest name with something before the extension, as in "a.png"; it
  // also keeps size() - 4 from wrapping below zero.
  if (s.size() < 5) return false;
  std::string ext = s.substr(s.size() - 4);
  // Setting bit 0x20 turns an ASCII capital into its small letter ('P' 0x50 becomes 'p' 0x70) and
  // leaves '.' (0x2E) as it is, so ".PNG" passes too.
  for (char& c : ext) c = static_cast<char>(c | 0x20);
  return ext == ".png";
}

// "http://host[:port]" or "https://…", nothing after the authority but slashes.
bool IsServiceAddress(const std::string& s) {
  // A view into s, so trimming the slashes below costs no copy and leaves the caller's string
  // untouched.
  std::string_view rest;
  if (s.rfind("http://", 0) == 0) rest = std::string_view(s).substr(7);
  else if (s.rfind("https://", 0) == 0) rest = std::string_view(s).substr(8);
  else return false;
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return false;
  // Brackets and colons let an IPv6 host and a port through. A slash left inside, '?', '#' or '@'
  // is refused, which rules out a path, a query and user info.
  for (char c : rest)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
      return false;
  return true;
}

}  // namespace

// The defaults and limits in this text are typed by hand, not taken from CommandLineOptions, so a
// changed default or a new branch in Parse needs its line changed here as well.
std::string CommandLine::Usage() {
  return "usage: kickarena [options]\n"
         "  --headless                 draw into memory instead of a window\n"
         "  --seconds S                run S seconds, then quit\n"
         "  --frames N                 run N frames, then quit\n"
         "  --dt D                     frame delta of a headless run (default 1/60)\n"
         "  --screenshot FILE.png      write a screenshot at the end of the run\n"
         "  --screenshot-every S DIR   write a screenshot into DIR every S seconds\n"
         "  --data-dir DIR             keep saves and logs in DIR\n"
         "  --seed N                   seed the game's random stream\n"
         "  --window WxH               window size (default 1280x720)\n"
         "  --safe-area L,T,R,B        emulate a phone's cut-outs: pixels kept clear at each edge\n"
         "  --platform android|ios|editor   the platform to emulate (default android)\n"
         "  --offline                  behave as if there were no internet: no request goes out\n"
         "  --script FILE              play a QA script (one JSON action per line)\n"
         "  --demo                     let the demo player play rounds by itself\n"
         "  --monkey                   mash the whole game by injected input; exit 1 on a screen with no way\n"
         "                             out, cards that disagree with the screen stack, a stuck round or an error\n"
         "  --audio-out FILE.wav       record what the player would hear into FILE.wav\n"
         "  --build-type debug|qa|publish   the build to behave as (default: the game's setting)\n"
         "  --ads fill|nofill          whether the test ads load (default fill)\n"
         "  --ad-service URL           the ad service to use (http or https, e.g. http://127.0.0.1:8080)\n"
         "  --logo-seconds S           shortest time the logo stays up (default 4.1; 0: as soon as loaded)\n"
         "  --exit-at-game-scene       quit after the game scene's first frame and print how long start-up took\n"
         "  --frame-times FILE.csv     write every frame's interval into FILE.csv; print p50/p99 at exit\n"
         "  --version                  print the version and exit\n"
         "  --help                     print this help and exit\n";
}

// Walks the arguments once and stops at the first wrong one; each nullopt comes with error set,
// and the half-filled options are dropped. On success error is left as it was. A flag given twice
// keeps the last value, and --help or --version doesn't end the walk, so a wrong argument after it
// still fails.
std::optional<CommandLineOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLineOptions o;
  std::size_t i = 0;
  // Moves the shared index i onto the value, so the loop's own ++i then lands on the next flag.
  // The next word is taken whatever it looks like, which is how "-1" reaches a range check and
  // gets that flag's own message.
  auto value = [&](const std::string& flag, std::string& out) {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  auto positive = [&](const std::string& flag, const std::string& text, double& out) {
    if (!ParseDouble(text, out) || out <= 0.0) {
      error = flag + " takes a positive number, not '" + text + "'";
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    // A reference into args, not args[i] read again: it still names the flag after value() has
    // moved i on.
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--monkey") {
      o.monkey = true;
    } else if (a == "--exit-at-game-scene") {
      o.exitAtGameScene = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(a, v) || !positive(a, v, s)) return std::nullopt;
      o.seconds = s;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(a, v)) return std::nullopt;
      if (!ParseInt(v, n) || n <= 0) {
        error = "--frames takes a positive whole number, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--dt") {
      if (!value(a, v) || !positive(a, v, o.dt)) return std::nullopt;
      if (o.dt > 1.0) {
        error = "--dt is at most 1 second, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--audio-out") {
      if (!value(a, o.audioOut)) return std::nullopt;
      // The length test guards the subtraction: for a shorter name size() - 4 would wrap to a huge
      // position and compare would throw std::out_of_range.
      if (o.audioOut.size() < 4 || o.audioOut.compare(o.audioOut.size() - 4, 4, ".wav") != 0) {
        error = "--audio-out writes a .wav file, not '" + o.audioOut + "'";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(a, v)) return std::nullopt;
      if (!EndsWithPng(v)) {
        error = "--screenshot writes a .png file, not '" + v + "'";
        return std::nullopt;
      }
      o.screenshot = v;
    } else if (a == "--screenshot-every") {
      // This flag takes two words, the interval and then the folder, so value() runs twice and i
      // moves on by two.
      if (!value(a, v) || !positive(a, v, o.screenshotEvery)) return std::nullopt;
      if (!value(a, o.screenshotDir)) return std::nullopt;
      if (o.screenshotDir.empty()) {
        error = "--screenshot-every needs a folder";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(a, o.dataDir)) return std::nullopt;
      if (o.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      std::uint64_t seed = 0;
      if (!value(a, v)) return std::nullopt;
      // 0 is a valid seed; the optional in the options tells it apart from no seed given.
      if (!ParseInt(v, seed)) {
        error = "--seed takes a whole number from 0 to 2^64-1, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--window") {
      if (!value(a, v)) return std::nullopt;
      const auto x = v.find('x');
      int w = 0, h = 0;
      // The npos test must stay first, since the substr calls rely on a real position. "1280x720"
      // splits into 1280 and 720; in "1280x720x2" the second part is "720x2", which ParseInt
      // refuses.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--window takes WIDTHxHEIGHT (64 to 16384 each), not '" + v + "'";
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--safe-area") {
      if (!value(a, v)) return std::nullopt;
      int edges[4] = {};
      std::size_t from = 0;
      bool ok = true;
      // This i counts edges and hides the argument index, which must not move here. For
      // "0,44,0,34" from goes 0, 2, 5, 7 and ends at 10, one past the length of 9. A fifth number
      // stays in the last piece, "34,5" for instance, and fails in ParseInt.
      for (int i = 0; i < 4 && ok; ++i) {
        const std::size_t comma = i < 3 ? v.find(',', from) : v.size();
        ok = comma != std::string::npos && ParseInt(v.substr(from, comma - from), edges[i]) && edges[i] >= 0 &&
             edges[i] <= 4096;
        from = comma + 1;
      }
      if (!ok || from != v.size() + 1) {
        error = "--safe-area takes LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), not '" + v + "'";
        return std::nullopt;
      }
      o.safeArea = {edges[0], edges[1], edges[2], edges[3]};
    } else if (a == "--platform") {
      if (!value(a, v)) return std::nullopt;
      if (v != "android" && v != "ios" && v != "editor") {
        error = "--platform is android, ios or editor, not '" + v + "'";
        return std::nullopt;
      }
      o.platform = v;
    } else if (a == "--script") {
      if (!value(a, o.script)) return std::nullopt;
      if (o.script.empty()) {
        error = "--script needs a file";
        return std::nullopt;
      }
    } else if (a == "--build-type") {
      if (!value(a, v)) return std::nullopt;
      if (v != "debug" && v != "qa" && v != "publish") {
        error = "--build-type is debug, qa or publish, not '" + v + "'";
        return std::nullopt;
      }
      o.buildType = v;
    } else if (a == "--ads") {
      if (!value(a, v)) return std::nullopt;
      if (v != "fill" && v != "nofill") {
        error = "--ads is fill or nofill, not '" + v + "'";
        return std::nullopt;
      }
      o.adsFill = v == "fill";
    } else if (a == "--ad-service") {
      if (!value(a, o.adService)) return std::nullopt;
      if (!IsServiceAddress(o.adService)) {
        error = "--ad-service takes an http or https address without a path, not '" + o.adService + "'";
        return std::nullopt;
      }
      while (!o.adService.empty() && o.adService.back() == '/') o.adService.pop_back();
    } else if (a == "--logo-seconds") {
      double s = 0;
      if (!value(a, v)) return std::nullopt;
      // Doesn't go through positive(), because 0 is allowed here.
      if (!ParseDouble(v, s) || s < 0.0 || s > 60.0) {
        error = "--logo-seconds takes a number from 0 to 60, not '" + v + "'";
        return std::nullopt;
      }
      o.logoSeconds = s;
    } else if (a == "--frame-times") {
      if (!value(a, o.frameTimes)) return std::nullopt;
      if (o.frameTimes.size() < 5 || o.frameTimes.compare(o.frameTimes.size() - 4, 4, ".csv") != 0) {
        error = "--frame-times writes a .csv file, not '" + o.frameTimes + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop, so the order in which the flags were given makes no difference.
  if (o.seconds && o.frames) {
    error = "--seconds and --frames cannot be combined";
    return std::nullopt;
  }
  // An empty script name was refused above, so a non-empty one means that --script was given.
  if (o.monkey && (o.demo || !o.script.empty())) {
    error = "--monkey plays alone: it cannot be combined with --demo or --script";
    return std::nullopt;
  }
  return o;
}

}  // namespace ka
