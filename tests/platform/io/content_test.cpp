/*
 * Small JSON files are written to a temporary data folder, read through ContentFile, and judged by
 * the values that arrive and by the error lists that Content collects. A bad value leaves the
 * caller's variable as it was and adds one error, in the order of the reads. Errors under an
 * essential key also go on a second list and get a longer log line. Content and the assets root
 * are shared by the whole process, so the fixture clears the one and puts back the other. The last
 * test is separate: it scans the real art folder for a kind of stroke that must not be used.
 */
#include "platform/io/content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/assets.h"
#include "platform/log/log.h"

namespace ka {
namespace {

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    _dir = std::filesystem::temp_directory_path() / ("ka_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_dir / "data");
    _oldRoot = Assets::Root();
    Assets::SetRoot(_dir.string());
    Content::Clear();
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(true);
    // The art test below finds its folder through the same root, so the temporary one must not
    // stay in place.
    Assets::SetRoot(_oldRoot);
    Content::Clear();
    std::filesystem::remove_all(_dir);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a ContentFile opens it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(_dir / "data" / name) << text; }

  std::filesystem::path _dir;
  std::string _oldRoot;
};

TEST_F(ContentTest, ReadsTypedValuesAndNamesFileKeyAndReasonForBadOnes) {
  Write("world.json", R"({"time": 2.5, "count": 3, "on": true, "name": "Kick", "at": [1, 2],
                          "tint": "#FF000080", "rate": -1, "kind": "Hard", "list": [{"v": 1}, {"v": "x"}]})");
  ContentFile f("world.json");
  // The odd starting values 7 and 42 show later that a failed read did not touch the variable.
  float time = 0, rate = 7;
  int count = 0, missing = 42;
  bool on = false;
  std::string name;
  Vector2 at;
  Color tint;
  f.Read("time", time);
  f.Read("count", count);
  f.Read("on", on);
  f.Read("name", name);
  f.Read("at", at);
  f.Read("tint", tint);
  EXPECT_TRUE(Content::Ok());
  EXPECT_FLOAT_EQ(time, 2.5f);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(on);
  EXPECT_EQ(name, "Kick");
  EXPECT_EQ(at, (Vector2{1, 2}));
  // The last two hex digits are alpha: 80 is 128, so about 0.502.
  EXPECT_NEAR(tint.a, 128 / 255.0f, 1e-6f);

  // The rule is checked after the type: -1 is a proper number but not above 0, so rate keeps its
  // 7.
  f.Read("rate", rate, ContentFile::Positive);
  f.Read("nothing", missing);
  f.Read("name", count);
  enum class Mode { Easy, Hard } mode = Mode::Easy;
  // The names stand in the order of the enumerators, so "Hard" at position 1 becomes Mode::Hard.
  f.ReadEnum("kind", mode, {"Easy", "Hard"});
  EXPECT_EQ(mode, Mode::Hard);
  int v = 0;
  auto list = f.List("list");
  ASSERT_EQ(list.size(), 2u);
  list[0].Read("v", v);
  list[1].Read("v", v);
  // Entry 0 set v to 1; the "x" in entry 1 was refused and left it alone.
  EXPECT_EQ(v, 1);
  EXPECT_FLOAT_EQ(rate, 7.0f);  // bad values leave the default
  EXPECT_EQ(missing, 42);
  // An error inside a list names the entry by its index, counted from 0, as part of the path
  // before the key.
  EXPECT_EQ(Content::Errors(), (std::vector<std::string>{
                                   "world.json: key 'rate': must be above 0",
                                   "world.json: key 'nothing': is missing",
                                   "world.json: key 'name': expected a whole number",
                                   "world.json/list[1]: key 'v': expected a whole number",
                               }));
}

TEST_F(ContentTest, AColourIsSixOrEightHexDigitsOrAList) {
  // The '#' may be left out, but the three-digit short form is refused, as are digits beyond F.
  Write("art.json", R"({"a": "00ff00", "b": "#F00", "c": "#GG0000", "d": [0, 0, 1]})");
  ContentFile f("art.json");
  Color a, b = Color::white(), c = Color::white(), d;
  // Only the first pair spells out its type; the braced ones after it take theirs from it.
  for (auto [key, out] : {std::pair{"a", &a}, {"b", &b}, {"c", &c}, {"d", &d}}) f.Read(key, *out);
  EXPECT_EQ(a, Color::green());
  EXPECT_EQ(b, Color::white());  // bad ones keep the default
  EXPECT_EQ(c, Color::white());
  EXPECT_EQ(d, Color::blue());
  EXPECT_EQ(Content::Errors(), (std::vector<std::string>{"art.json: key 'b': expected \"#RRGGBB\" or \"#RRGGBBAA\"",
                                                         "art.json: key 'c': expected \"#RRGGBB\" or \"#RRGGBBAA\""}));
}

// Both failures leave loaded() false and add one error each, as soon as the ContentFile is made.
TEST_F(ContentTest, MissingOrBrokenFileIsReported) {
  Write("broken.json", "{ not json");
  ContentFile a("absent.json");
  ContentFile b("broken.json");
  EXPECT_FALSE(a.loaded());
  EXPECT_FALSE(b.loaded());
  ASSERT_EQ(Content::Errors().size(), 2u);
  EXPECT_EQ(Content::Errors()[1], "broken.json: is not a JSON object");
}

TEST_F(ContentTest, ErrorsUnderAnEssentialKeyEndStartUpAndTheLogLineNamesFileKeyAndReason) {
  Write("pools.json", R"({"pools": [{"amount": 2}, {"amount": "x"}], "spare": {"amount": -1},
                          "particlePools": "none"})");
  std::vector<std::string> lines;
  // The listener holds a reference to lines, so it has to be removed before that vector goes out
  // of scope.
  const auto listener = Log::AddListener([&lines](const LogMessage& m) { lines.push_back(m.message); });
  ContentFile f("pools.json");
  f.SetEssential("pools");
  int amount = 0;
  for (ContentFile& entry : f.List("pools")) entry.Read("amount", amount);  // inherited by every entry
  // This object lies outside "pools", so its error is recorded but does not count as essential.
  ContentFile spare = f.Object("spare");
  spare.Read("amount", amount, ContentFile::NotNegative);
  f.List("particlePools");
  // The caller can report a fault of its own, and it is sorted by key just like a failed read.
  f.Error("pools", "has no entry for Star");
  Log::RemoveListener(listener);

  EXPECT_EQ(Content::Errors(), (std::vector<std::string>{
                                   "pools.json/pools[1]: key 'amount': expected a whole number",
                                   "pools.json/spare: key 'amount': must not be negative",
                                   "pools.json: key 'particlePools': expected a list",
                                   "pools.json: key 'pools': has no entry for Star",
                               }));
  EXPECT_EQ(Content::EssentialErrors(), (std::vector<std::string>{
                                            "pools.json/pools[1]: key 'amount': expected a whole number",
                                            "pools.json: key 'pools': has no entry for Star",
                                        }));
  // The log line splits the place differently from the error list: the file stands alone in
  // brackets and the path inside it moves into the key, so "pools.json/pools[1]" with key 'amount'
  // becomes [pools.json] with key 'pools[1]/amount'.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "CONTENT: [pools.json] key 'pools[1]/amount': expected a whole number "
                       "(the game cannot run without it)",
                       "CONTENT: [pools.json] key 'spare/amount': must not be negative",
                       "CONTENT: [pools.json] key 'particlePools': expected a list",
                       "CONTENT: [pools.json] key 'pools': has no entry for Star (the game cannot run without it)",
                   }));

  // A whole file can be essential; a missing one then fails at its first read.
  Content::Clear();
  ContentFile absent("absent.json");
  absent.SetEssential();
  EXPECT_TRUE(Content::EssentialErrors().empty());  // "cannot be read": nothing read from it yet
  absent.Read("amount", amount);
  ASSERT_EQ(Content::EssentialErrors().size(), 1u);
  EXPECT_EQ(Content::EssentialErrors()[0], "absent.json: key 'amount': is missing");
}

// SDL_image's rasteriser reads memory it never wrote when it dashes a closed outline, so such a
// picture comes out different from one run (or one build) to the next: the shipped art draws a
// dashed ring as separate arcs instead.
TEST(ShippedArtTest, NoDashedStrokeOnAClosedOutline) {
  const std::regex element(R"(<(circle|ellipse|rect|polygon|path)\b([^>]*)>)");
  // A path is closed when its d attribute contains z or Z. The word boundary keeps an id attribute
  // from being taken for d.
  const std::regex closedPath(R"(\bd\s*=\s*"[^"]*[zZ][^"]*")");
  std::vector<std::string> offenders;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Assets::Path("art"))) {
    if (entry.path().extension() != ".svg") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterators point into this string, so it needs a name and must outlive the loop.
    const std::string svg = text.str();
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), element); m != std::sregex_iterator(); ++m) {
      const std::string kind = (*m)[1], attributes = (*m)[2];
      if (attributes.find("stroke-dasharray") == std::string::npos) continue;
      // The other four shapes are closed by nature. A dashed path with d="M0 0L9 0Z" is reported,
      // while the same path without the Z passes.
      if (kind != "path" || std::regex_search(attributes, closedPath))
        offenders.push_back(entry.path().filename().string() + ": a dashed " + kind);
    }
  }
  // Without this check, a folder with no SVG files would pass without testing anything.
  EXPECT_GT(files, 0u) << "no art found under " << Assets::Path("art");
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace ka
