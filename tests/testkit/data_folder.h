// Folders of a test's own: TempFolder for files the test writes, TempDataFolder for the game's data
// folder (in place before the code under test reads it); both removed afterwards. And whole-file
// reads and writes for what lands there.
#pragma once
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/io/file_writer.h"
#include "platform/io/files.h"

namespace ka::test {

/// A fresh folder under /tmp (named after `tag`), removed with everything in it afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "ka-test") {
    std::string pattern = "/tmp/" + tag + "-XXXXXX";
    // A test without its folder must not run on (it would write wherever an empty path points).
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern + ": " + std::strerror(errno));
    _path = pattern;
  }
  ~TempFolder() {
    FileWriter::FinishAll();  // a save may still be on its way into the folder
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

/// A temporary folder that is the game's data folder until it goes.
class TempDataFolder : public TempFolder {
 public:
  TempDataFolder() : TempFolder("ka-save") { Files::SetDataFolder(path()); }
  ~TempDataFolder() { Files::SetDataFolder(""); }

  std::string save() const { return path() + "/GameData.dat"; }
};

/// The file's bytes; a save still with the writer thread lands first, so what a test reads is what
/// the game has saved so far.
inline std::string ReadFile(const std::filesystem::path& path) {
  FileWriter::FinishAll();
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace ka::test
