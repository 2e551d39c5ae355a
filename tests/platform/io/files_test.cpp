/*
 * Files is run against a real temporary folder, and the results are checked on disk as well as
 * through its return values. WriteAllText puts the text in a temporary file next to the target and
 * then renames it over the target; a hook called at each stage lets tests stop it part way.
 * Failures come back as false or nullopt and are logged with a FILEIO tag, which the fixture
 * collects and counts. The hook, the data folder and the log listener belong to the whole process,
 * so they are undone after each test.
 */
#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "testkit/data_folder.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, and the FILEIO lines the code under test logs.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The listener captures this, so TearDown must remove it before the fixture object is
    // destroyed.
    _listener = Log::AddListener([this](const LogMessage& m) { _lines.push_back(m.message); });
  }
  void TearDown() override {
    Files::SetWriteHookForTesting(nullptr);
    // An empty folder name puts back the default, which the XDG test depends on.
    Files::SetDataFolder({});
    Log::RemoveListener(_listener);
    Log::SetEcho(true);
  }
  std::string Path(const std::string& name) const { return _dir + "/" + name; }
  int FileioLines() const {
    int n = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 0 or 1.
    for (const auto& l : _lines) n += l.rfind("FILEIO: [", 0) == 0;
    return n;
  }

  // Must stay above _dir: members are initialised in the order they are declared, and _dir reads
  // the path from this one.
  test::TempFolder _folder{"ka_files"};
  const std::string _dir = _folder.path();
  std::vector<std::string> _lines;
  std::uint64_t _listener = 0;
};

TEST_F(FilesTest, WriteReplacesWholeFileAndReadsBack) {
  const std::string p = Path("GameData.dat");
  ASSERT_TRUE(Files::WriteAllText(p, "a much longer first text\n"));
  // The second text is shorter on purpose, so any rest of the first would show.
  ASSERT_TRUE(Files::WriteAllText(p, "short"));
  EXPECT_EQ(Files::ReadAllText(p), "short");
  EXPECT_FALSE(fs::exists(Files::TempPathFor(p)));
  ASSERT_TRUE(Files::WriteAllText(p, ""));
  // An existing empty file reads as empty text, not as the nullopt of a failed read.
  EXPECT_EQ(Files::ReadAllText(p), "");
  EXPECT_EQ(FileioLines(), 0);
}

TEST_F(FilesTest, ReadAllLinesSplitsEveryBreakKind) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A break ends a line and does not start another, so "one\n" is one line and "one\n\n" is two,
  // the second empty. "\r\n" counts as one break, and a UTF-8 byte order mark at the start is
  // dropped.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\n\n", {"one", ""}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\xEF\xBB\xBFwith bom\n", {"with bom"}},
  };
  const std::string p = Path("lines.txt");
  for (const Case& c : cases) {
    ASSERT_TRUE(Files::WriteAllText(p, c.text));
    EXPECT_EQ(Files::ReadAllLines(p), c.lines) << "text: " << c.text;
  }
}

TEST_F(FilesTest, CreateAndAppend) {
  const std::string p = Path("Debug.dat");
  EXPECT_FALSE(Files::Exists(p));
  ASSERT_TRUE(Files::Create(p));
  EXPECT_TRUE(Files::Exists(p));
  EXPECT_EQ(Files::ReadAllText(p), "");
  ASSERT_TRUE(Files::AppendAllText(p, "first\n"));
  ASSERT_TRUE(Files::AppendAllText(p, "second\n"));
  EXPECT_EQ(Files::ReadAllText(p), "first\nsecond\n");
  // Appending creates a missing file, as the log needs.
  ASSERT_TRUE(Files::AppendAllText(Path("new.txt"), "x"));
  EXPECT_EQ(Files::ReadAllText(Path("new.txt")), "x");
  // A folder is not a file.
  EXPECT_FALSE(Files::Exists(_dir));
}

TEST_F(FilesTest, UnreadablePathsGiveNothingAndOneTaggedLineEach) {
  fs::create_directory(Path("folder"));
  for (const std::string& p : {Path("missing.dat"), Path("folder")}) {
    // Cleared for each path, so the two failed reads must account for exactly two lines.
    _lines.clear();
    EXPECT_EQ(Files::ReadAllText(p), std::nullopt) << p;
    EXPECT_EQ(Files::ReadAllLines(p), std::nullopt) << p;
    EXPECT_EQ(FileioLines(), 2) << p;
  }
}

TEST_F(FilesTest, UnwritableFolderFailsEveryWriterAndIsReportedOnce) {
  // Root ignores permission bits, so use a "folder" that is a regular file.
  ASSERT_TRUE(Files::WriteAllText(Path("plain"), "x"));
  const std::string p = Path("plain/GameData.dat");
  // Nine failed calls in the same folder, but one log line: further failures stay quiet until a
  // write there succeeds.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Files::WriteAllText(p, "x"));
    EXPECT_FALSE(Files::Create(p));
    EXPECT_FALSE(Files::AppendAllText(p, "x"));
  }
  EXPECT_FALSE(Files::Exists(p));
  EXPECT_EQ(FileioLines(), 1);
  for (const auto& l : _lines) EXPECT_EQ(l.find("stale"), std::string::npos) << "there is no temporary file: " << l;
  EXPECT_EQ(Files::ReadAllText(Path("plain")), "x");

  // Once a write there succeeds, the next failure is news again.
  fs::remove(Path("plain"));
  fs::create_directory(Path("plain"));
  ASSERT_TRUE(Files::WriteAllText(p, "x"));
  fs::remove_all(Path("plain"));
  // Making "plain" a file again breaks the path once more. The write before it succeeded, so this
  // failure is logged and the total becomes 2.
  ASSERT_TRUE(Files::WriteAllText(Path("plain"), "x"));
  EXPECT_FALSE(Files::WriteAllText(p, "y"));
  EXPECT_EQ(FileioLines(), 2);
}

TEST_F(FilesTest, NothingIsWrittenThroughASymbolicLink) {
  const std::string target = Path("elsewhere.txt");
  const std::string link = Path("Debug.dat");
  // Sets up the link afresh, since the whole-file writers replace it with a file. The old entry
  // has to go first because create_symlink fails on a name that exists. A failed ASSERT_TRUE in
  // here leaves the lambda only, not the test.
  const auto plant = [&] {
    fs::remove(link);
    ASSERT_TRUE(Files::WriteAllText(target, "not ours\n"));
    fs::create_symlink(target, link);
  };
  plant();
  // Create and AppendAllText work on the path itself and would write through the link, so they
  // have to refuse it.
  EXPECT_FALSE(Files::Create(link));
  EXPECT_FALSE(Files::AppendAllText(link, "entry\n"));
  EXPECT_EQ(Files::ReadAllText(target), "not ours\n");
  EXPECT_EQ(Files::KindOf(link), Files::Kind::Link);

  // The whole-file writers replace the link itself.
  ASSERT_TRUE(Files::WriteAllText(link, "mine"));
  EXPECT_EQ(Files::KindOf(link), Files::Kind::File);
  EXPECT_EQ(Files::ReadAllText(link), "mine");
  EXPECT_EQ(Files::ReadAllText(target), "not ours\n");
  plant();
  ASSERT_TRUE(Files::WriteAllText(Path("source"), "copied"));
  ASSERT_TRUE(Files::Copy(Path("source"), link));
  EXPECT_EQ(Files::KindOf(link), Files::Kind::File);
  EXPECT_EQ(Files::ReadAllText(target), "not ours\n");

  // A dangling link creates nothing where it points.
  fs::remove(link);
  fs::create_symlink(Path("nowhere.txt"), link);
  EXPECT_FALSE(Files::Create(link));
  EXPECT_FALSE(Files::AppendAllText(link, "entry\n"));
  EXPECT_FALSE(fs::exists(Path("nowhere.txt")));
}

TEST_F(FilesTest, KindOfTellsWhatStandsAtAPath) {
  ASSERT_TRUE(Files::WriteAllText(Path("file"), "x"));
  fs::create_directory(Path("folder"));
  fs::create_symlink(Path("folder"), Path("link"));
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  EXPECT_EQ(Files::KindOf(Path("missing")), Files::Kind::Missing);
  // Nothing can exist below a regular file, so this counts as missing and not as an error.
  EXPECT_EQ(Files::KindOf(Path("file/below")), Files::Kind::Missing);
  EXPECT_EQ(Files::KindOf(Path("file")), Files::Kind::File);
  EXPECT_EQ(Files::KindOf(Path("folder")), Files::Kind::Folder);
  // The link is reported as itself although it points to a folder.
  EXPECT_EQ(Files::KindOf(Path("link")), Files::Kind::Link);
  EXPECT_EQ(Files::KindOf(Path("pipe")), Files::Kind::Other);
}

TEST_F(FilesTest, CopyKeepsEveryByteAndReplacesTheCopy) {
  // The explicit length of 17 keeps the NUL and what follows: 3 bytes of byte order mark, 8 of
  // JSON, a newline, the NUL and "tail".
  const std::string bytes = std::string("\xEF\xBB\xBF{\"a\": 1}\n\0tail", 17);
  ASSERT_TRUE(Files::WriteAllText(Path("from"), bytes));
  ASSERT_TRUE(Files::WriteAllText(Path("to"), "an older, longer copy"));
  ASSERT_TRUE(Files::Copy(Path("from"), Path("to")));
  std::string read;
  {
    std::ifstream in(Path("to"), std::ios::binary);
    // Read with a plain binary stream, so that no text handling in Files can hide a changed byte.
    read.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(Files::Copy(Path("missing"), Path("to2")));
  // A failed copy must not leave an empty file behind.
  EXPECT_FALSE(fs::exists(Path("to2")));
}

TEST_F(FilesTest, CrashBeforeRenameLeavesOldFileWhole) {
  const std::string p = Path("GameData.dat");
  const std::string old = "{\n    \"Coin\": 120\n}";
  ASSERT_TRUE(Files::WriteAllText(p, old));
  // The child really dies between writing the temp file and the rename.
  EXPECT_EXIT(
      {
        Files::SetWriteHookForTesting([](Files::WriteStage stage, const std::string&) {
          if (stage == Files::WriteStage::TempWritten) std::_Exit(3);
          return true;
        });
        Files::WriteAllText(p, "{\n    \"Coin\": 999999\n}");
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(Files::ReadAllText(p), old);
  // The orphaned temp is whole but harmless: the next save replaces it and leaves none behind.
  EXPECT_EQ(Files::ReadAllText(Files::TempPathFor(p)), "{\n    \"Coin\": 999999\n}");
  ASSERT_TRUE(Files::WriteAllText(p, "new"));
  EXPECT_EQ(Files::ReadAllText(p), "new");
  EXPECT_FALSE(fs::exists(Files::TempPathFor(p)));
}

TEST_F(FilesTest, AbandonedWriteAfterRenameHasTheNewText) {
  const std::string p = Path("GameData.dat");
  ASSERT_TRUE(Files::WriteAllText(p, "old"));
  Files::SetWriteHookForTesting([](Files::WriteStage stage, const std::string&) {
    // Returning false makes WriteAllText give up at that stage. After the rename the new text is
    // already in place, so a false result does not prove that the old file is still there.
    return stage != Files::WriteStage::Renamed;
  });
  EXPECT_FALSE(Files::WriteAllText(p, "new"));
  EXPECT_EQ(Files::ReadAllText(p), "new");
  EXPECT_FALSE(fs::exists(Files::TempPathFor(p)));
}

TEST_F(FilesTest, DataFolderIsCreatedOnDemand) {
  Files::SetDataFolder(Path("a/b/kickarena/"));
  // The slash at the end is dropped, so callers can add "/name" themselves; missing parent folders
  // are made as well.
  EXPECT_EQ(Files::DataFolder(), Path("a/b/kickarena"));
  EXPECT_TRUE(fs::is_directory(Path("a/b/kickarena")));
  ASSERT_TRUE(Files::WriteAllText(Files::DataFolder() + "/GameData.dat", "x"));
  std::string kept = "a longer path that was here before";
  // Replaces all of the string it is given, even when that was longer than the folder's path.
  Files::DataFolderInto(kept);
  EXPECT_EQ(kept, Path("a/b/kickarena"));
}

TEST_F(FilesTest, DefaultDataFolderFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied at once, because setenv may invalidate the pointers getenv returned.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", Path("xdg").c_str(), 1);
  setenv("HOME", Path("home").c_str(), 1);
  // No folder has been set, so the default is worked out again on each call and follows the
  // changed environment.
  EXPECT_EQ(Files::DataFolder(), Path("xdg/kickarena"));
  EXPECT_TRUE(fs::is_directory(Path("xdg/kickarena")));
  // A relative path is treated as if the variable were not set, so HOME decides.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Files::DataFolder(), Path("home/.local/share/kickarena"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Files::DataFolder(), Path("home/.local/share/kickarena"));

  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(FilesTest, DataFolderThatCannotBeMadeIsReported) {
  ASSERT_TRUE(Files::WriteAllText(Path("plain"), "x"));
  Files::SetDataFolder(Path("plain/kickarena"));
  // The path is returned even though the folder cannot be made; the log line and the failing
  // Create below are what show the trouble.
  EXPECT_EQ(Files::DataFolder(), Path("plain/kickarena"));
  EXPECT_GE(FileioLines(), 1);
  EXPECT_FALSE(Files::Create(Files::DataFolder() + "/Debug.dat"));
}

}  // namespace
}  // namespace ka
