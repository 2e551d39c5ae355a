// Any bytes in the save file end in a loaded record or a fresh one — never a crash, a hang or
// undefined behaviour — and whatever was loaded is safe to use, within the ranges the game gives
// it, and writes back as a record that reads the same. A repaired file is kept aside byte for
// byte. The first byte picks the file: the bytes themselves, a signed record with the bytes as
// members after its hash (always tampered), or a signed record whose lists are the bytes (cut to
// their lengths).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/fairness_controller.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/log/log.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "progress/save_game_controller.h"

namespace {

constexpr float kMaximumAlphaModifier = 0.2f;  // world.json's fairness bound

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
    // The store reads the fairness bound from the fairness controller, as in the game.
    ka::GameObject& fairness = scene->CreateObject("FairnessController");
    fairness.SetActive(false);
    fairness.AddComponent<ka::FairnessController>()._maximumFairnessModifier = kMaximumAlphaModifier;
    fairness.SetActive(true);
  }
  // A run that ends normally (fork mode's workers too) leaves no folder behind.
  ~World() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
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


/// The key rules the store reads with here: no tables, the fairness bound of world.json.
ka::SaveGameData::KeyRules Rules() {
  ka::SaveGameData::KeyRules rules;
  rules.maximumAlphaModifier = kMaximumAlphaModifier;
  return rules;
}

ka::SaveGameController& Launch() {
  ka::GameObject& object = W().scene->CreateObject("SaveGameController");
  object.SetActive(false);
  auto& store = object.AddComponent<ka::SaveGameController>();
  object.SetActive(true);  // loads as it wakes
  return store;
}

/// The files kept beside the record as "GameData.dat.<kind>-<time>".
std::vector<std::string> KeptAside(const std::string& kind) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(W().folder, ec))
    if (e.path().filename().string().rfind("GameData.dat." + kind + "-", 0) == 0) out.push_back(e.path().string());
  return out;
}

std::string ReadAll(const std::string& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

/// A record as the game signs it, with something earned in it.
std::string Signed(ka::SaveGameData r) {
  r.Coin = 4321;
  r.HighScore = 77;
  r.OwnShopItemArray[3] = true;
  ka::SaveGameController::ContentHashInto(r.ToJsonText(), r.HashOfContents);
  return r.ToJsonText();
}

enum class Shape { Bytes, MembersAfterHash, LongLists };

void Close(ka::SaveGameController& store) { ka::DestroyImmediate(&store.gameObject()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = W();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(w.folder, ec)) std::filesystem::remove_all(e.path(), ec);
  const std::string path = w.folder + "/GameData.dat";

  const Shape shape = size == 0 ? Shape::Bytes : static_cast<Shape>(data[0] % 3);
  const std::string_view rest(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
  std::string file;
  std::vector<int> list;
  switch (shape) {
    case Shape::Bytes:
      file.assign(reinterpret_cast<const char*>(data), size);
      break;
    case Shape::MembersAfterHash: {
      const std::string text = Signed(ka::SaveGameData{});
      file = text.substr(0, text.rfind('}')) + ",\n    " + std::string(rest) + "\n}";
      break;
    }
    case Shape::LongLists: {
      for (std::size_t i = 0; i + 4 <= rest.size(); i += 4) {
        std::int32_t v;
        std::memcpy(&v, rest.data() + i, 4);
        list.push_back(v);
      }
      ka::SaveGameData r;
      r.GameOverScoreList = list;
      r.CrossPromotionUsedPidList = list;
      file = Signed(r);
      break;
    }
  }
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }

  ka::SaveGameController& store = Launch();
  const ka::SaveGameData loaded = store.SaveGameData();
  const bool hacked = store.Hacked();
  Check(loaded.WithinRules(Rules()));
  const bool unreadable = !KeptAside("unreadable").empty();
  const std::vector<std::string> repaired = KeptAside("repaired");
  Check(repaired.size() <= 1 && !(unreadable && !repaired.empty()));
  if (!repaired.empty()) Check(!hacked && ReadAll(repaired[0]) == file);  // the player's bytes, whole
  if (shape == Shape::MembersAfterHash) Check(hacked || unreadable);
  if (shape == Shape::LongLists) {
    Check(!hacked && loaded.Coin == 4321 && loaded.HighScore == 77 && loaded.OwnShopItemArray[3]);
    // The newest scores (the first ones) and the newest ids (the last ones) are kept.
    const std::size_t scores = std::min(list.size(), ka::SaveGameData::kGameOverScoreListLength);
    Check(loaded.GameOverScoreList.size() == scores);
    for (std::size_t i = 0; i < scores; ++i) Check(loaded.GameOverScoreList[i] == std::max(list[i], 0));
    // Of a list past 65536 entries the store reads the first 65536 only.
    const std::size_t read = std::min(list.size(), std::size_t{1} << 16);
    const std::size_t pids = std::min(read, ka::SaveGameData::kCrossPromotionUsedPidListLength);
    Check(loaded.CrossPromotionUsedPidList.size() == pids);
    Check(std::equal(loaded.CrossPromotionUsedPidList.begin(), loaded.CrossPromotionUsedPidList.end(),
                     list.begin() + static_cast<std::ptrdiff_t>(read - pids)));
    const bool negative = std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(scores), [](int v) { return v < 0; });
    const bool needsRepair = negative || list.size() > ka::SaveGameData::kGameOverScoreListLength;
    Check(needsRepair == !repaired.empty());
  }

  // The record in memory always serialises to JSON that reads back as the same record.
  const auto json = ka::Json::Parse(loaded.ToJsonText());
  Check(json.has_value());
  const auto reread = ka::SaveGameData::FromJson(*json, Rules());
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
    Check(KeptAside("repaired").size() == repaired.size());  // nothing left to repair
    Close(next);
  } else {
    // A tampered file is never touched, whatever the game does with the record.
    store.SaveGame();
    Check(!store.LastSaveWritten());
    Close(store);
    Check(ReadAll(path) == file);
  }
  return 0;
}
