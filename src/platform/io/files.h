// Files: whole files in the app's data folder, read and written the simple way the game needs.
//
//   DataFolder          where saves and logs live (created on demand, no trailing separator)
//   Exists / KindOf     presence of a regular file, and what else may stand at a path
//   Create              an empty file
//   ReadAllText/Lines   the whole file, or nothing when it cannot be read
//   AppendAllText       add to the end (creates the file)
//   WriteAllText        replace the whole file atomically: temp file in the same folder, fsync,
//                       rename over the old one, fsync the folder
//   Copy                a file's bytes into another, written the same way
//   WriteAtomically     WriteAllText's file work alone, for a writer thread; Report then logs
//                       what it met on the thread that owns the log
//
// Paths are full paths (DataFolder() + "/GameData.dat"). Failures return false / nullopt and log
// one "FILEIO: [path] ..." line; nothing throws. A folder that refuses writes is reported once,
// until a write there succeeds again. Nothing is written through a symbolic link: Create and
// AppendAllText refuse one, WriteAllText and Copy replace it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

class Files {
 public:
  /// The data folder: the one set with SetDataFolder, else $XDG_DATA_HOME/kickarena, else
  /// $HOME/.local/share/kickarena. Created (with its parents) the first time it is asked for.
  static std::string DataFolder();
  /// DataFolder written into `out` (its storage reused): a path built for every save allocates
  /// nothing once `out` has grown to it.
  static void DataFolderInto(std::string& out);
  /// Overrides the data folder (--data-dir, tests). An empty path restores the default.
  static void SetDataFolder(std::string path);

  /// A regular file is at `path` (a symbolic link counts as what it points at).
  static bool Exists(const std::string& path);
  /// What stands at `path` itself (a symbolic link is not followed).
  enum class Kind { Missing, File, Folder, Link, Other };
  static Kind KindOf(const std::string& path);
  /// Creates an empty file; an existing one is emptied.
  static bool Create(const std::string& path);
  /// The file's text (a leading UTF-8 byte-order mark is dropped), or nullopt.
  static std::optional<std::string> ReadAllText(const std::string& path);
  /// The file's lines without their breaks ("\n", "\r\n" or "\r"); a final break adds no line.
  static std::optional<std::vector<std::string>> ReadAllLines(const std::string& path);
  static bool AppendAllText(const std::string& path, std::string_view text);
  /// Replaces the file whole; a crash at any moment leaves either the old or the new text.
  /// Allocates nothing (paths up to PATH_MAX, no write hook set, no failure to log).
  static bool WriteAllText(const std::string& path, std::string_view text);
  /// What one atomic write met.
  struct WriteResult {
    enum class At { Nothing, Temp, File, Folder };
    bool ok = false;        // what WriteAllText returns
    bool replaced = false;  // the new text is in place
    /// Where `failure` happened: the temporary file, the file itself, or the folder's flush
    /// after the rename (logged, but the text is in place).
    At failedAt = At::Nothing;
    const char* failure = nullptr;
    int err = 0;  // errno of the failure, 0 when none applies
  };
  /// WriteAllText without the log and without the folders' failure memory: it touches nothing
  /// shared, so a writer thread may run it. Allocates nothing (paths up to PATH_MAX, no hook).
  /// The test hook is read here: set it only while no write runs.
  static WriteResult WriteAtomically(const std::string& path, std::string_view text);
  /// Logs what a WriteAtomically for `path` met, as WriteAllText would have (a refusing folder
  /// once), and remembers whether the folder writes again; returns result.ok.
  static bool Report(const std::string& path, const WriteResult& result);
  /// Writes the bytes of `from` (all of them, a byte-order mark included) to `to` as
  /// WriteAllText does.
  static bool Copy(const std::string& from, const std::string& to);

  /// Files larger than this are refused by the readers (outside input must not exhaust memory).
  static constexpr std::size_t kMaxReadBytes = 64u << 20;

  /// Steps of WriteAllText that a test can stop at to play a crash.
  enum class WriteStage { TempWritten, Renamed };
  /// Called at each stage; returning false abandons the write right there, as a crash would
  /// (nothing is cleaned up). Tests only; pass nullptr to remove.
  using WriteHook = std::function<bool(WriteStage stage, const std::string& tempPath)>;
  static void SetWriteHookForTesting(WriteHook hook);

  /// The temporary file WriteAllText uses for `path`; a stale one is replaced by the next write.
  static std::string TempPathFor(const std::string& path);
};

}  // namespace ka
