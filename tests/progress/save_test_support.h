// Helpers for tests that need the save store: a fresh data folder per test, and a store built the
// way the scene builder builds it.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/file_writer.h"
#include "platform/io/files.h"
#include "platform/scene/scene.h"
#include "progress/save_game_controller.h"

namespace ka::test {

/// A data folder of its own, removed afterwards (once the save in flight has landed).
class TempDataFolder {
 public:
  TempDataFolder() {
    char pattern[] = "/tmp/ka-save-XXXXXX";
    _path = mkdtemp(pattern);
    Files::SetDataFolder(_path);
  }
  ~TempDataFolder() {
    FileWriter::FinishAll();
    Files::SetDataFolder("");
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  const std::string& path() const { return _path; }
  std::string save() const { return _path + "/GameData.dat"; }

 private:
  std::string _path;
};

/// The file's bytes; a save still with the writer thread lands first, so what a test reads is
/// what the game has saved so far.
inline std::string ReadFile(const std::string& path) {
  FileWriter::FinishAll();
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

/// A save store on its own object; it loads when it wakes, inside this call.
inline SaveGameController& MakeSaveStore(Scene& scene) {
  return scene.CreateObject("SaveGameController").AddComponent<SaveGameController>();
}

}  // namespace ka::test
