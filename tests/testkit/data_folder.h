// Folders of a test's own: TempFolder for files the test writes, TempDataFolder for the game's data
// folder (in place before the code under test reads it); both removed afterwards. And whole-file
// reads and writes for what lands there.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/files.h"

namespace ka::test {

/// A fresh folder under /tmp (named after `tag`), removed with everything in it afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "ka-test") {
    std::string pattern = "/tmp/" + tag + "-XXXXXX";
    if (mkdtemp(pattern.data())) _path = pattern;
    EXPECT_FALSE(_path.empty()) << "no folder for " << tag;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return _path; }
  /// A path inside the folder.
  std::string operator/(const std::string& name) const { return _path + "/" + name; }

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

inline std::string ReadFile(const std::filesystem::path& path) {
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
