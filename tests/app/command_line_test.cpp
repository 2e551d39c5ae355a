/*
 * Feeds argument lists to the command-line parser and checks the options or the refusal that comes
 * back, without starting the game. The cases go through one local helper, which also holds the
 * parser to its contract: a result or an error text, never both and never neither. Accepted lists
 * are compared field by field, while refused ones only need to give some reason, so the wording of
 * messages can change freely. The tests share no state and can run in any order.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

// Takes the arguments without a program name in front. The caller gets the error text only when it
// passes `errorOut`.
std::optional<CommandLineOptions> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto o = CommandLine::Parse(args, error);
  if (errorOut) *errorOut = error;
  // Catches both a refusal without a reason and a success that leaves an error behind. It has to
  // be EXPECT, since gtest's ASSERT macros need a function returning void.
  EXPECT_EQ(o.has_value(), error.empty()) << error;
  return o;
}

TEST(CommandLine, DefaultsWithNoArguments) {
  const auto o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  // `seconds`, `frames` and `seed` are optional values, so this checks that they are unset, not
  // that they are zero.
  EXPECT_FALSE(o->seconds);
  EXPECT_FALSE(o->frames);
  EXPECT_DOUBLE_EQ(o->dt, 1.0 / 60.0);
  EXPECT_EQ(o->windowWidth, 1280);
  EXPECT_EQ(o->windowHeight, 720);
  EXPECT_EQ(o->platform, "android");
  EXPECT_FALSE(o->seed);
}

TEST(CommandLine, ReadsEveryOption) {
  // The upper-case extension is deliberate: `end.PNG` must pass the check that refuses `shot.jpg`.
  // `--screenshot-every` takes two values, the interval and then the folder.
  const auto o = Parse({"--headless", "--seconds", "20", "--dt", "0.02", "--screenshot", "end.PNG",
                        "--screenshot-every", "5", "shots", "--data-dir", "/tmp/d", "--seed", "18446744073709551615",
                        "--window", "800x600", "--platform", "editor", "--offline", "--audio-out", "run.wav"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(*o->seconds, 20.0);
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_EQ(o->screenshot, "end.PNG");
  EXPECT_DOUBLE_EQ(o->screenshotEvery, 5.0);
  EXPECT_EQ(o->screenshotDir, "shots");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  // This is 2^64 - 1, the largest 64-bit seed. Parsing through a signed integer or a double would
  // not keep it exactly, and one more is refused in the list of wrong arguments.
  EXPECT_EQ(*o->seed, 18446744073709551615ull);
  EXPECT_EQ(o->windowWidth, 800);
  EXPECT_EQ(o->windowHeight, 600);
  EXPECT_EQ(o->platform, "editor");
  EXPECT_TRUE(o->offline);
  EXPECT_EQ(o->audioOut, "run.wav");
  EXPECT_TRUE(o->adsFill);

  const auto ads = Parse({"--ads", "nofill", "--ad-service", "http://127.0.0.1:8080/"});
  ASSERT_TRUE(ads);
  EXPECT_FALSE(ads->adsFill);
  // The slash at the end is dropped from the stored address.
  EXPECT_EQ(ads->adService, "http://127.0.0.1:8080");

  const auto startup = Parse({"--logo-seconds", "0", "--exit-at-game-scene", "--frame-times", "run.csv"});
  ASSERT_TRUE(startup);
  // Zero is a valid length here, unlike for `--seconds`, and must stay distinct from the option
  // not being given.
  EXPECT_DOUBLE_EQ(*startup->logoSeconds, 0.0);
  EXPECT_TRUE(startup->exitAtGameScene);
  EXPECT_EQ(startup->frameTimes, "run.csv");
  EXPECT_FALSE(Parse({})->logoSeconds);  // the scene's own 4.1 s
  EXPECT_FALSE(Parse({})->exitAtGameScene);

  const auto cutOut = Parse({"--safe-area", "88,0,44,21"});
  ASSERT_TRUE(cutOut);
  EXPECT_EQ(cutOut->safeArea, (SafeAreaInsets{88, 0, 44, 21}));
  EXPECT_EQ(Parse({})->safeArea, SafeAreaInsets{});

  // `--version` and `--help` are plain flags: they neither stop the parsing nor discard the
  // options before them.
  const auto f = Parse({"--frames", "3", "--version", "--help"});
  ASSERT_TRUE(f);
  EXPECT_EQ(*f->frames, 3);
  EXPECT_TRUE(f->version);
  EXPECT_TRUE(f->help);
}

TEST(CommandLine, WrongArgumentsAreRefusedWithAReason) {
  // Each row is one whole command line. Some rows are well formed and fail on range or
  // combination: `10x10` parses as a size but is refused, and `--seconds 1 --frames 2` gives two
  // valid limits that exclude each other.
  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"},
      {"--audio-out"},
      {"--audio-out", "run.mp3"},
      {"headless"},
      {"--seconds"},
      {"--seconds", "0"},
      {"--seconds", "-1"},
      {"--seconds", "abc"},
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--seconds", "5s"},
      {"--frames", "1.5"},
      {"--frames", "0"},
      {"--frames", "+3"},
      {"--seconds", "1", "--frames", "2"},
      {"--dt", "0"},
      {"--dt", "2"},
      {"--screenshot", "shot.jpg"},
      {"--screenshot", ".png"},
      {"--screenshot-every", "5"},
      {"--screenshot-every", "0", "dir"},
      {"--screenshot-every", "5", ""},
      {"--data-dir", ""},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", "12x"},
      {"--window", "1280"},
      {"--window", "1280x"},
      {"--window", "x720"},
      {"--window", "10x10"},
      {"--window", "1280x720x3"},
      {"--window", "-1280x720"},
      {"--safe-area", "10,10,10"},
      {"--safe-area", "10,10,10,10,10"},
      {"--safe-area", "10,-1,10,10"},
      {"--safe-area", "10,,10,10"},
      {"--safe-area", "10,10,10,10,"},
      {"--platform", "windows"},
      {"--platform", "Android"},
      {"--ads", "sometimes"},
      {"--ad-service", "ftp://127.0.0.1:80"},
      {"--ad-service", "http://"},
      {"--ad-service", "http://127.0.0.1:80/ad?x=1"},
      {"--ad-service", "file:///etc/passwd"},
      {"--logo-seconds"},
      {"--logo-seconds", "-0.5"},
      {"--logo-seconds", "61"},
      {"--logo-seconds", "soon"},
      {"--frame-times", "times.txt"},
      {"--frame-times", ".csv"},
      {"--monkey", "--demo"},  // the monkey plays alone
      {"--script", "play.qa", "--monkey"},
  };
  for (const auto& args : wrong) {
    std::string error;
    std::string joined;
    // Joined so that a failure shows the whole row, since many rows begin with the same flag.
    for (const auto& a : args) joined += a + " ";
    EXPECT_FALSE(Parse(args, &error)) << joined;
    EXPECT_FALSE(error.empty()) << joined;
  }
}

TEST(CommandLine, ScriptAndBuildType) {
  const auto o = Parse({"--script", "play.qa", "--build-type", "qa"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->script, "play.qa");
  EXPECT_EQ(o->buildType, "qa");
  EXPECT_EQ(Parse({})->buildType, "");  // the game's own setting
  EXPECT_TRUE(Parse({"--demo"})->demo);
  EXPECT_FALSE(Parse({})->demo);
  EXPECT_TRUE(Parse({"--monkey"})->monkey);
  EXPECT_FALSE(Parse({})->monkey);
  // Build type names are case-sensitive: `qa` is accepted above, `QA` is refused here.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--script"}, {"--script", ""}, {"--build-type"}, {"--build-type", "release"}, {"--build-type", "QA"}})
    EXPECT_FALSE(Parse(args)) << args[0];
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  // The space after `--screenshot` matters: without it, `--screenshot-every` alone would satisfy
  // the search.
  for (const char* flag : {"--headless", "--seconds", "--frames", "--dt", "--screenshot ", "--screenshot-every",
                           "--data-dir", "--seed", "--window", "--platform", "--offline", "--audio-out", "--script", "--demo", "--monkey", "--build-type", "--logo-seconds",
                           "--exit-at-game-scene", "--frame-times", "--version", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace ka
