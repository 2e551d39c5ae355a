// Any bytes in the save file end in a loaded record or a fresh one — never a crash, a hang or
// undefined behaviour — and whatever was loaded is safe to use and writes back as a record that
// reads the same.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/clock/date_format.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/log/log.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "progress/save_game_controller.h"

namespace {

struct World {
  ka::Engine engine;
  ka::Scene* scene = nullptr;
  std::string folder;

  World() {
    ka::Log::SetEcho(false);
    // tmpfs when there is one: every load may write the file, fsync included.
    const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    folder = base + "/ka-fuzz-save-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    ka::Files::SetDataFolder(folder);
    scene = &engine.scenes().CreateScene("Fuzz");
  }
};

World& W() {
  static World w;
  return w;
}

#define Check(ok) CheckAt((ok), __LINE__)
void CheckAt(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_save_load: check failed at line %d\n", line);
  std::abort();
}

void CheckSafe(const ka::SaveGameData& r) {
  Check(r.AgeRangeType >= 0 && r.AgeRangeType <= ka::SaveGameData::kLastAgeRangeType);
  Check(r.CurrentMissionType >= 0 && r.CurrentMissionType <= ka::SaveGameData::kArrayLength);
  Check(r.CurrentEquippedShopItem >= 0 && r.CurrentEquippedShopItem < ka::SaveGameData::kArrayLength);
  Check(std::isfinite(r.AlphaModifier) && std::isfinite(r.BackgroundMusicVolume) && std::isfinite(r.SoundEffectsVolume));
  Check(ka::DateFormat::Parse(r.AdsTemporarilyDisabledTimeLeft, ka::SaveGameData::kTimeLeftPattern).has_value());
}

ka::SaveGameController& Launch() {
  ka::GameObject& object = W().scene->CreateObject("SaveGameController");
  return object.AddComponent<ka::SaveGameController>();  // loads as it wakes
}

void Close(ka::SaveGameController& store) { ka::DestroyImmediate(&store.gameObject()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = W();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(w.folder, ec)) std::filesystem::remove(e.path(), ec);
  const std::string path = w.folder + "/GameData.dat";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }

  ka::SaveGameController& store = Launch();
  const ka::SaveGameData loaded = store.SaveGameData();
  const bool hacked = store.Hacked();
  CheckSafe(loaded);

  // The record in memory always serialises to JSON that reads back as the same record.
  const auto json = ka::Json::Parse(loaded.ToJsonText());
  Check(json.has_value());
  const auto reread = ka::SaveGameData::FromJson(*json);
  Check(reread.has_value() && *reread == loaded);

  if (!hacked) {
    // An untampered record saves, and the next launch reads it back untampered and unchanged.
    store.SaveGame();
    Check(store.LastSaveWritten());
    const ka::SaveGameData saved = store.SaveGameData();
    Close(store);
    ka::SaveGameController& next = Launch();
    Check(!next.Hacked());
    Check(next.SaveGameData() == saved);
    Close(next);
  } else {
    // A tampered file is never touched, whatever the game does with the record.
    store.SaveGame();
    Check(!store.LastSaveWritten());
    Close(store);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    Check(f != nullptr);
    std::string disk(size + 1, '\0');
    const std::size_t n = std::fread(disk.data(), 1, disk.size(), f);
    std::fclose(f);
    Check(n == size && (size == 0 || std::memcmp(disk.data(), data, size) == 0));
  }
  return 0;
}
