/*
 * Exercises the file log and the static Debug wrapper against a real Debug.dat in a temporary data
 * folder. The fixture fixes the clock and the culture, so the tests can compare whole lines, time
 * stamp included. A test usually adds a DebugFile component to a scene object, logs through it or
 * through the wrapper, and reads the file back from disk. The last test runs outside the fixture,
 * because it needs a process with no current engine.
 */
#include "debug/debug_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "debug/debug_log.h"
#include "platform/clock/clock.h"
#include "platform/clock/culture.h"
#include "platform/io/files.h"
#include "platform/scene/prefab.h"
#include "testkit/data_folder.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

class DebugFileTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // Expected lines show this instant as "3/27/2001 4:13:10 PM": under en_US, hour 16 prints as 4
    // PM.
    Clock::SetNowForTesting(DateTime{2001, 3, 27, 16, 13, 10, 0});
    Culture::SetDeviceForTesting("en_US.UTF-8");
    Log::SetEcho(false);
  }
  // Echo, culture and clock are static settings that outlive a test, so they must be put back for
  // whatever runs next.
  void TearDown() override {
    Log::SetEcho(true);
    Culture::SetDeviceForTesting("");
    Clock::SetNowForTesting(std::nullopt);
  }
  DebugFile& AddFile() { return scene().CreateObject("Debug").AddComponent<DebugFile>(); }
  // A file that cannot be read gives an empty list, so tests that care whether it exists ask
  // Files::Exists instead.
  std::vector<std::string> Lines() const { return Files::ReadAllLines(_dir + "/Debug.dat").value_or(std::vector<std::string>{}); }

  test::TempDataFolder _data;
  // Must stay below _data: members are initialised in declaration order, and this one reads the
  // folder's path.
  const std::string _dir = _data.path();
};

TEST_F(DebugFileTest, EntriesAreTimeStampedLinesInTheDataFolder) {
  DebugFile& file = AddFile();
  EXPECT_EQ(DebugFile::FilePath(), _dir + "/Debug.dat");
  file.Log("one", DebugFile::LogType::Log);
  file.Log("two", DebugFile::LogType::LogWarning);
  file.Log("three", DebugFile::LogType::LogError);
  // Breaks inside a message become spaces, with "\r\n" counting as one, so an entry never takes
  // more than one line.
  file.Log("four\nat x()\r\n", DebugFile::LogType::LogException);
  const std::vector<std::string> expected = {
      "3/27/2001 4:13:10 PM - Log: one",
      "3/27/2001 4:13:10 PM - LogWarning: two",
      "3/27/2001 4:13:10 PM - LogError: three",
      "3/27/2001 4:13:10 PM - LogException: four at x() ",
  };
  EXPECT_EQ(Lines(), expected);
}

TEST_F(DebugFileTest, SixteenthEntryDropsTheOldest) {
  DebugFile& file = AddFile();
  for (int i = 1; i <= 16; ++i) file.Log("entry " + std::to_string(i), DebugFile::LogType::Log);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "3/27/2001 4:13:10 PM - Log: entry 2");
  EXPECT_EQ(lines.back(), "3/27/2001 4:13:10 PM - Log: entry 16");
  // The limit of 15 holds on every write: entry 17 pushes out entry 2, leaving 3 to 17.
  file.Log("entry 17", DebugFile::LogType::Log);
  lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "3/27/2001 4:13:10 PM - Log: entry 3");
}

TEST_F(DebugFileTest, OverlongFileFromElsewhereShrinksToTheLimit) {
  std::string text;
  // 40 old lines plus the new one make 41. The last 15 stay, which are old 27 to old 40 and the
  // new entry; old lines are kept as they were, without a stamp.
  for (int i = 1; i <= 40; ++i) text += "old " + std::to_string(i) + "\n";
  ASSERT_TRUE(Files::WriteAllText(_dir + "/Debug.dat", text));
  AddFile().Log("new", DebugFile::LogType::Log);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "old 27");
  EXPECT_EQ(lines.back(), "3/27/2001 4:13:10 PM - Log: new");
}

TEST_F(DebugFileTest, ALinkInTheLogsPlaceIsReplacedNotFollowed) {
  const std::string target = _dir + "/elsewhere.txt";
  struct Case {
    const char* what;
    bool targetExists;
  };
  for (const Case& c : {Case{"a link to a file", true}, Case{"a dangling link", false}}) {
    fs::remove(target);
    // Removing a path that is a link deletes the link, not its target. In the second round this
    // clears the regular file left by the first.
    fs::remove(DebugFile::FilePath());
    if (c.targetExists) {
      std::string text;
      // Twenty lines exceed the limit of 15, so trimming through the link would visibly change the
      // target.
      for (int i = 1; i <= 20; ++i) text += "not ours " + std::to_string(i) + "\n";
      ASSERT_TRUE(Files::WriteAllText(target, text));
    }
    fs::create_symlink(target, DebugFile::FilePath());
    // With the dangling link there is nothing to read, so the later comparison also shows that no
    // target was created.
    const std::optional<std::string> before = Files::ReadAllText(target);

    AddFile().Log("entry", DebugFile::LogType::Log);
    EXPECT_EQ(Files::KindOf(DebugFile::FilePath()), Files::Kind::File) << c.what;
    EXPECT_EQ(Lines(), std::vector<std::string>{"3/27/2001 4:13:10 PM - Log: entry"}) << c.what;
    EXPECT_EQ(Files::ReadAllText(target), before) << c.what << ": what the link pointed at is untouched";
    EXPECT_EQ(fs::exists(target), c.targetExists) << c.what;
  }
}

TEST_F(DebugFileTest, DisabledFileWritesNothing) {
  DebugFile& file = AddFile();
  // The call still goes straight to the component, so Log itself has to honour the enabled flag.
  file.SetEnabled(false);
  file.Log("hidden", DebugFile::LogType::Log);
  EXPECT_FALSE(Files::Exists(DebugFile::FilePath()));
}

TEST_F(DebugFileTest, UncreatableFileIsReportedOnEveryCallAndDropped) {
  ASSERT_TRUE(Files::WriteAllText(_dir + "/plain", "x"));
  Files::SetDataFolder(_dir + "/plain");  // a "folder" that is a file: nothing can be made in it
  DebugFile& file = AddFile();
  file.Log("first", DebugFile::LogType::Log);
  file.Log("second", DebugFile::LogType::LogError);
  int reports = 0;
  // A match adds 1, so the sum tells a report per call from a report made only once.
  for (const auto& m : Logged(LogType::Warning)) reports += m == "DebugFile - File does not exist!";
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(Files::ReadAllText(_dir + "/plain"), "x");
}

TEST_F(DebugFileTest, WrapperFindsALogFileCreatedLaterAndForgetsADestroyedOne) {
  std::vector<std::string> seen;
  // The listener holds a reference to the local vector, so it must be cleared before the test
  // returns.
  Debug::SetListenerForTesting([&](DebugFile::LogType, std::string_view m) { seen.emplace_back(m); });

  Debug::LogError("Ad Error - Must enable admob banner ad.");  // no log file yet: dropped
  EXPECT_FALSE(Files::Exists(DebugFile::FilePath()));

  GameObject& first = scene().CreateObject("Debug");
  first.AddComponent<DebugFile>();
  Debug::LogWarning("found", &first);
  EXPECT_EQ(Lines(), std::vector<std::string>{"3/27/2001 4:13:10 PM - LogWarning: found"});

  DestroyImmediate(&first);
  Debug::Log("gone");  // the cached handle is empty now; no file component in the scene
  EXPECT_EQ(Lines().size(), 1u);

  AddFile();
  Debug::Log("again");
  EXPECT_EQ(Lines().back(), "3/27/2001 4:13:10 PM - Log: again");
  // The listener hears all four messages, including the two that no file received.
  EXPECT_EQ(seen, (std::vector<std::string>{"Ad Error - Must enable admob banner ad.", "found", "gone", "again"}));
  Debug::SetListenerForTesting(nullptr);
}

TEST(DebugWithoutEngineTest, DoesNothing) {
  ASSERT_EQ(Engine::Current(), nullptr);
  Debug::Log("no engine");
  Debug::LogError("no engine", nullptr);
}

}  // namespace
}  // namespace ka
