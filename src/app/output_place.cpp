/*
 * Tests a place by really using it and hands back the reason it fails as text, empty on success.
 * Plain file system questions come first so the message can name the exact cause; the trial open
 * or create comes last and reports the system's own error.
 */
#include "app/output_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ka {
namespace {

namespace fs = std::filesystem;

// A bare name such as "shot.png" has an empty parent, which cannot be looked up, so the working
// directory stands in for it.
std::string FolderOf(const fs::path& file) {
  const fs::path parent = file.parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace

std::string OutputPlace::FileProblem(const std::string& path) {
  std::error_code ec;
  const fs::path file(path);
  if (fs::is_directory(file, ec)) return "is a folder";
  const std::string folder = FolderOf(file);
  const fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status)) return "its folder " + folder + " does not exist";
  if (!fs::is_directory(status)) return folder + " is not a folder";

  // An existing file is opened as it stands (not emptied); a new one is made and removed again.
  const bool existed = fs::exists(file, ec);
  // O_EXCL fails if the file appeared since the exists check, so the unlink below only follows a
  // file made here.
  const int fd = existed ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC)
                         : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("cannot be written: ") + std::strerror(errno);
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return {};
}

std::string OutputPlace::FolderProblem(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot be created: " + ec.message();
  if (!fs::is_directory(folder, ec)) return "is not a folder";
  // mkstemp overwrites the X's in this buffer.
  std::string probe = (fs::path(folder) / ".kickarena-write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::string("takes no files: ") + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace ka
