/*
 * Reads, appends to and atomically replaces files, and works out the folder that holds the game's
 * data. Failures are logged as warnings and returned to the caller rather than thrown. A
 * replacement has two halves: WriteAtomically does the disk work and only records what happened,
 * and Report turns that record into log lines, so the first half can run on another thread. One
 * State, which has no lock, holds the chosen folder, the last folder known to exist, the last
 * folder that refused a write and the test hook.
 */
#include "platform/io/files.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log/log.h"

namespace ka {
namespace {

// Shared without a lock. WriteAtomically reads only the hook from it, so the hook must not be
// changed while a write runs on another thread; the other fields belong to the callers' thread.
struct State {
  std::string folder;  // empty: the default
  std::string ensured;  // the folder last known to exist
  std::string refused;  // the folder whose failed write was reported last
  Files::WriteHook hook;
};

State& S() {
  static State s;
  return s;
}

// An err of 0 means no system call failed, so no error text is added.
void Fail(std::string_view path, const char* what, int err) {
  std::string line = "FILEIO: [" + std::string(path) + "] " + what;
  if (err != 0) line += std::string(": ") + std::strerror(err);
  Log::Warning(line);
}

// "save.json" gives ".", "/save.json" gives "/" and "/data/save.json" gives "/data". The result
// has no trailing slash, which the comparisons with State::refused rely on.
std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A folder that refuses writes (read-only, full, not a folder) would otherwise log a line for
// every coin saved: its first failure is reported, the rest wait for a write there to succeed.
void FailWriting(std::string_view folder, std::string_view path, const char* what, int err) {
  State& s = S();
  // Only one folder is remembered: a failure in a second folder is logged and takes the place of
  // the first, whose next failure is then logged again.
  if (!s.refused.empty() && s.refused == folder) return;
  s.refused.assign(folder);
  Fail(path, what, err);
}
void FailWriting(std::string_view path, const char* what, int err) { FailWriting(FolderOf(path), path, what, err); }

// Ends the silence for a folder once a write there succeeds, so a later failure is logged again.
void Written(std::string_view path) {
  State& s = S();
  if (!s.refused.empty() && s.refused == FolderOf(path)) s.refused.clear();
}

// Create and AppendAllText write into the file they open, so a link would send the text elsewhere.
const char* OpenFailure(int err, const char* what) {
  return err == ELOOP ? "Refused to write through a symbolic link" : what;
}

// Falls back to the user database when HOME is unset or empty, and to the current folder when that
// has no entry either.
const char* HomeFolder() {
  if (const char* h = std::getenv("HOME"); h && h[0] != '\0') return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

void DefaultFolderInto(std::string& out) {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    out.assign(xdg);
    out += "/kickarena";
    return;
  }
  out.assign(HomeFolder());
  out += "/.local/share/kickarena";
}

/// A NUL-terminated path built on the stack (on the heap only past PATH_MAX), so the atomic
/// write of a save builds no strings.
class PathText {
 public:
  explicit PathText(std::string_view head, std::string_view tail = {}) : _size(head.size() + tail.size()) {
    // Strictly less, to leave room for the NUL: a text of PATH_MAX - 1 bytes still fits the
    // buffer, and one of PATH_MAX goes to the heap.
    if (_size < sizeof _buf) {
      if (!head.empty()) std::memcpy(_buf, head.data(), head.size());
      if (!tail.empty()) std::memcpy(_buf + head.size(), tail.data(), tail.size());
      _buf[_size] = '\0';
      _text = _buf;
    } else {
      _long.assign(head).append(tail);
      _text = _long.c_str();
    }
  }
  // _text may point into this object's own buffer, so a copied pointer would still refer to the
  // source.
  PathText(const PathText&) = delete;
  PathText& operator=(const PathText&) = delete;

  const char* c_str() const { return _text; }
  std::string_view view() const { return {_text, _size}; }

 private:
  char _buf[PATH_MAX];
  std::string _long;
  const char* _text = nullptr;
  std::size_t _size;
};

constexpr std::string_view kTempSuffix = ".tmp";

// "/data//" becomes "/data", while "/" stays as it is.
std::string StripTrailingSeparators(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Creates each level in turn: "/a/b" tries "/a", then "/a/b". Searching from pos + 1 skips the
// leading slash, and when no slash is left the whole path is the last part.
bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::size_t pos = 0;
  while (true) {
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    // A level that already exists is fine, whatever it is; the stat after the loop catches a plain
    // file standing at the end of the path.
    if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      // The failure is remembered under the whole data folder, not the part that failed, so that
      // it matches FolderOf for the files later written there.
      FailWriting(path, part, "Failed to create folder", errno);
      return false;
    }
    if (pos == std::string::npos) break;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    FailWriting(path, path, "Data folder is not a folder", 0);
    return false;
  }
  return true;
}

// One write may take only part of the text: if 4096 of 10000 bytes go out, the loop continues with
// the remaining 5904. On false, errno is still that of the failed write, so callers must save it
// before they call close.
bool WriteFully(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written; the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// False tells the writer to stop at this stage. The path string is built only when a hook is set,
// so normal saves skip the allocation.
bool RunHook(Files::WriteStage stage, const PathText& tmp) {
  const Files::WriteHook& hook = S().hook;
  return !hook || hook(stage, std::string(tmp.view()));
}

}  // namespace

std::string Files::DataFolder() {
  std::string folder;
  DataFolderInto(folder);
  return folder;
}

// Fills `out` even when the folder cannot be made; the failure shows up in the log and in later
// writes.
void Files::DataFolderInto(std::string& out) {
  State& s = S();
  if (s.folder.empty()) DefaultFolderInto(out);
  else out.assign(s.folder);
  // Once a folder is known to exist, further calls skip the disk. A failed attempt is not
  // remembered as ensured, so the next call tries again.
  if (s.ensured != out && MakeFolders(out)) s.ensured = out;
}

// An empty path goes back to the default folder. Clearing `ensured` makes the next lookup check
// and create the folder.
void Files::SetDataFolder(std::string path) {
  S().folder = StripTrailingSeparators(std::move(path));
  S().ensured.clear();
}

// Follows links, so a link to a regular file counts, while a folder does not.
bool Files::Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Uses lstat, so a link is reported as a link even when its target is gone. Any lstat failure,
// such as a folder that may not be searched, reads as Missing.
Files::Kind Files::KindOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return Kind::Missing;
  if (S_ISREG(st.st_mode)) return Kind::File;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  if (S_ISLNK(st.st_mode)) return Kind::Link;
  return Kind::Other;
}

// An existing file is emptied, not refused.
bool Files::Create(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Saved at once, because later calls may change errno before it is logged.
    const int err = errno;
    FailWriting(path, OpenFailure(err, "Failed to create file"), err);
    return false;
  }
  close(fd);
  Written(path);
  return true;
}

namespace {

/// The file's bytes as they are, or nullopt (logged).
std::optional<std::string> ReadBytes(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the regular-file
  // test below then turns the pipe away.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    Fail(path, "Failed to open file", errno);
    return std::nullopt;
  }
  struct stat st {};
  // Asks the open descriptor, not the path, so the file that was checked is the one that is read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    Fail(path, "Not a regular file", 0);
    return std::nullopt;
  }
  if (static_cast<std::size_t>(st.st_size) > Files::kMaxReadBytes) {
    close(fd);
    Fail(path, "File too large", 0);
    return std::nullopt;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  while (true) {
    // Reads until end of file instead of trusting st_size, which is only a hint for the
    // reservation: the file may change size meanwhile.
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      close(fd);
      Fail(path, "Failed to read file", err);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > Files::kMaxReadBytes) {  // grew while we read it
      close(fd);
      Fail(path, "File too large", 0);
      return std::nullopt;
    }
  }
  close(fd);
  return text;
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  std::optional<std::string> text = ReadBytes(path);
  // Drops a UTF-8 byte order mark, so parsers see the first real character; the size test comes
  // first because shorter texts cannot hold one.
  if (text && text->size() >= 3 && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
  return text;
}

// Accepts \n, \r\n and a lone \r as line ends. "a\r\n\r\nb\n" gives "a", "" and "b": empty lines
// inside are kept, but a final line end adds none. An empty file gives an empty list, not nullopt.
std::optional<std::vector<std::string>> Files::ReadAllLines(const std::string& path) {
  std::optional<std::string> text = ReadAllText(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::string& t = *text;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\n' && t[i] != '\r') continue;
    lines.emplace_back(t, start, i - start);
    // Steps over the \n of a \r\n pair, which would otherwise count as a second, empty line.
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < t.size()) lines.emplace_back(t, start, std::string::npos);
  return lines;
}

// Writes straight into the file, without a temporary or an fsync, so a failure partway can leave
// part of the text behind.
bool Files::AppendAllText(const std::string& path, std::string_view text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    FailWriting(path, OpenFailure(err, "Failed to open file for appending"), err);
    return false;
  }
  const bool ok = WriteFully(fd, text);
  const int err = errno;
  close(fd);
  if (!ok) FailWriting(path, "Failed to append to file", err);
  else Written(path);
  return ok;
}

std::string Files::TempPathFor(const std::string& path) { return path + std::string(kTempSuffix); }

bool Files::WriteAllText(const std::string& path, std::string_view text) {
  return Report(path, WriteAtomically(path, text));
}

// Writes the text to path + ".tmp", flushes it, then renames it over `path`, so a reader sees the
// old text or the new one, never a mix. It logs nothing; pass the result to Report. The
// temporary's name is fixed for each path, so two writes to one path must not overlap.
Files::WriteResult Files::WriteAtomically(const std::string& path, std::string_view text) {
  using At = WriteResult::At;
  WriteResult r;
  // Fills in `r` through the reference and also returns a copy, so a caller may return at once or
  // carry on with `r`.
  const auto failed = [&r](At at, const char* what, int err) {
    r.failedAt = at;
    r.failure = what;
    r.err = err;
    return r;
  };
  const PathText tmp(path, kTempSuffix);
  // A stale temp from an interrupted write is simply replaced (only when there is one: a
  // read-only folder refuses to remove even what is not there); O_EXCL then refuses anything
  // that races us or a link planted in its place.
  struct stat st {};
  // ENOENT is accepted because the stale file may vanish between the two calls, which is the
  // wanted state anyway.
  if (lstat(tmp.c_str(), &st) == 0 && unlink(tmp.c_str()) != 0 && errno != ENOENT)
    return failed(At::Temp, "Failed to remove stale temporary file", errno);
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return failed(At::Temp, "Failed to create temporary file", errno);
  if (!WriteFully(fd, text)) {
    const int err = errno;
    close(fd);
    unlink(tmp.c_str());
    return failed(At::Temp, "Failed to write temporary file", err);
  }
  // Without this fsync ext4 may put the rename on disk before the data: a zero-length save.
  if (fsync(fd) != 0) {
    // errno is kept before close and unlink, either of which may overwrite it.
    const int err = errno;
    close(fd);
    unlink(tmp.c_str());
    return failed(At::Temp, "Failed to flush temporary file", err);
  }
  // Checked because some file systems report a failed write only at close; the old file is still
  // untouched at this point.
  if (close(fd) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    return failed(At::Temp, "Failed to close temporary file", err);
  }
  // A hook that stops here leaves the temporary on disk and the old file in place, as an
  // interrupted write would; the next write removes the leftover.
  if (!RunHook(WriteStage::TempWritten, tmp)) return r;
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    return failed(At::File, "Failed to replace file", err);
  }
  // Kept apart from `ok`: a hook stopping after the rename gives replaced true and ok false.
  r.replaced = true;
  if (!RunHook(WriteStage::Renamed, tmp)) return r;
  // Set before the folder is flushed, so a failure from here on is recorded but the write still
  // counts as done.
  r.ok = true;
  // The new text is in place; the folder's fsync makes the rename itself durable.
  const PathText folder(FolderOf(path));
  const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return failed(At::Folder, "Failed to open folder for flushing", errno);
  // EINVAL means the file system cannot fsync a folder, which is no failure of this write. The
  // lambda's return value is not needed, as it has already updated `r`.
  if (fsync(dfd) != 0 && errno != EINVAL) failed(At::Folder, "Failed to flush folder", errno);
  close(dfd);
  return r;
}

// Belongs on the thread that owns State, since it changes the memory of refusing folders.
bool Files::Report(const std::string& path, const WriteResult& result) {
  using At = WriteResult::At;
  // Comes before the switch, so a replaced file clears its folder's refusal even when the folder
  // flush failed.
  if (result.replaced) Written(path);
  switch (result.failedAt) {
    case At::Nothing:
      break;
    case At::Temp: {
      const PathText tmp(path, kTempSuffix);
      // Names the temporary in the log; it lies in the same folder as `path`, so the refusal is
      // remembered under that folder.
      FailWriting(tmp.view(), result.failure, result.err);
      break;
    }
    case At::File:
      FailWriting(path, result.failure, result.err);
      break;
    case At::Folder:
      // Uses Fail, not FailWriting: the text did reach the file, so the folder must not be marked
      // as refusing writes.
      Fail(FolderOf(path), result.failure, result.err);
      break;
  }
  return result.ok;
}

// Takes the raw bytes, so a byte order mark is copied too. The source is read whole before the
// target is touched, and the read size limit applies to it.
bool Files::Copy(const std::string& from, const std::string& to) {
  const std::optional<std::string> bytes = ReadBytes(from);
  return bytes && WriteAllText(to, *bytes);
}

void Files::SetWriteHookForTesting(WriteHook hook) { S().hook = std::move(hook); }

}  // namespace ka
