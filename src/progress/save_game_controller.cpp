#include "progress/save_game_controller.h"

#include <filesystem>
#include <system_error>
#include <tuple>

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/device/application.h"
#include "platform/io/files.h"
#include "platform/io/sha256.h"
#include "platform/log/log.h"
#include "platform/scene/singleton.h"
#include "core/fairness_controller.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/shop_item_asset.h"
#include "ui/ui_shop.h"

namespace ka {

namespace {

/// What reading the file's JSON saw beyond the value.
struct RecordShape {
  bool membersAfterHash = false;  // a repeated name too: the reader keeps its last value, unhashed
  bool dropped = false;           // more than a record holds was left out
};

/// The keys of the mission chain and of the shop's skins, so a loaded record cannot point outside
/// them, and the largest fairness modifier the game makes. Without a table (no asset controller)
/// every key passes.
SaveGameData::KeyRules TableKeys() {
  SaveGameData::KeyRules rules;
  rules.isMissionKey = [](int key) {
    const MissionAsset* chain = MissionController::Asset();
    return !chain || chain->Find(static_cast<MissionController::MissionType>(key)) != nullptr;
  };
  rules.isShopItemKey = [](int key) {
    const ShopItemAsset* skins = UIShop::Asset();
    return !skins || skins->Find(key) != nullptr;
  };
  if (FairnessController::Instance) rules.maximumAlphaModifier = FairnessController::Instance->_maximumFairnessModifier;
  return rules;
}

/// Entries kept of each list of the record: its lists hold at most a few hundred, so a file with
/// millions costs no more memory than that.
constexpr std::size_t kMaxEntries = 1 << 16;

/// The file's JSON, forgiving numbers out of range, read in the record's shape only: the members
/// of one object, each a value or a list of values. Anything nested deeper and any entry past
/// kMaxEntries is dropped as it is read.
std::optional<OrderedJson> ParseRecordText(const std::string& text, std::string* reason, RecordShape& shape) {
  struct Reading {
    bool hashSeen = false;
    bool inObject = false;  // the text is an object
    bool inList = false;    // the member being read is a list
    std::size_t entries = 0;
  } r;
  const auto callback = [&](int depth, OrderedJson::parse_event_t event, OrderedJson& parsed) {
    using Event = OrderedJson::parse_event_t;
    const bool starts = event == Event::object_start || event == Event::array_start;
    if (depth == 0) {
      if (starts) r.inObject = event == Event::object_start;
      return true;
    }
    if (!r.inObject) {
      // Not a record at all; nothing of it needs keeping.
    } else if (depth == 1 && event == Event::key) {
      if (r.hashSeen) shape.membersAfterHash = true;
      const std::string& name = parsed.get_ref<const std::string&>();
      if (name == "HashOfContents") r.hashSeen = true;
      // A name the record does not have is read past, not kept: it would be ignored anyway, and
      // the ordered object finds each new name by a walk over those before it, so a file of
      // millions of them would take minutes to read.
      return SaveGameData::IsMemberName(name);
    } else if (depth == 1) {
      if (starts) {
        r.inList = event == Event::array_start;
        r.entries = 0;
      }
      return true;
    } else if (depth == 2 && r.inList) {
      if (starts || ++r.entries <= kMaxEntries) return true;  // an entry is counted once, when complete
    }
    shape.dropped = true;
    return false;
  };
  if (auto json = Json::Parse(text, reason, callback)) return json;
  // A number too large for a double reads as the largest one, which the record saturates as it
  // does any number out of its range.
  const std::string tamed = Json::WithoutOverflowingNumbers(text);
  if (tamed == text) return std::nullopt;
  shape = {};
  r = {};  // the second reading counts from the start again
  return Json::Parse(tamed, reason, callback);
}

}  // namespace

SaveGameController* SaveGameController::Instance = nullptr;

SaveGameController::~SaveGameController() {
  FlushSave();  // the process may be exiting: the newest record reaches the disk first
  ReleaseInstance(this, Instance);
}

void SaveGameController::Awake() {
  if (!ClaimInstance(this, Instance)) return;  // a second store loads nothing
  LoadGame();
}

void SaveGameController::Update() { CollectWrite(); }

void SaveGameController::OnApplicationPause(bool paused) {
  if (paused) FlushSave();
}

void SaveGameController::FlushSave() {
  _writer.Finish();
  CollectWrite();
}

void SaveGameController::CollectWrite() {
  Files::WriteResult result;
  if (!_writer.TakeResult(_writtenPath, result)) return;
  _lastSaveWritten = Files::Report(_writtenPath, result);
  if (!_lastSaveWritten) {
    // Said once: a folder that refuses one save refuses the next one too.
    if (!_writeFailureReported)
      Log::Error("SAVE: [" + _writtenPath + "] Failed to write the record; the game goes on with it in memory");
    _writeFailureReported = true;
    return;
  }
  _writeFailureReported = false;
}

ka::SaveGameData* SaveGameController::Record() { return Instance ? &Instance->_saveGameData : nullptr; }

std::string SaveGameController::FilePath() { return Application::persistentDataPath() + kFileName; }

std::string SaveGameController::ContentHash(std::string_view text) {
  std::string hash;
  ContentHashInto(text, hash);
  return hash;
}

void SaveGameController::ContentHashInto(std::string_view text, std::string& out) {
  constexpr std::string_view kName = "HashOfContents";
  const std::size_t p = text.rfind(kName);
  const std::string_view hashed = (p == std::string_view::npos || p == 0) ? text : text.substr(0, p + kName.size());
  static constexpr char kDigits[] = "0123456789abcdef";
  const Sha256::Digest d = Sha256::Hash(hashed);
  char hex[2 * std::tuple_size_v<Sha256::Digest>];
  for (std::size_t i = 0; i < d.size(); ++i) {
    hex[2 * i] = kDigits[d[i] >> 4];
    hex[2 * i + 1] = kDigits[d[i] & 15];
  }
  out.assign(hex, sizeof hex);
}

void SaveGameController::SaveGame() {
  _lastSaveWritten = false;
  if (_hacked) return;
  _saveGameData.Version = Application::version();
  // The text and the path live in kept buffers, so a save in the middle of a round allocates
  // nothing. The hash stops at the member name, so the text hashed and the text written agree up
  // to it.
  _saveText.clear();
  _saveGameData.WriteJsonText(_saveText);
  ContentHashInto(_saveText, _saveGameData.HashOfContents);
  _saveText.clear();
  _saveGameData.WriteJsonText(_saveText);
  Files::DataFolderInto(_savePath);  // FilePath(), built in place
  _savePath += kFileName;
  // The file work leaves the frame; _saveText comes back holding a buffer the writer is done with.
  _writer.Write(_savePath, _saveText);
}

void SaveGameController::LoadGame() {
  FlushSave();  // the file read is the newest one handed to the writer
  const std::string path = FilePath();
  if (!Files::Exists(path)) {
    if (_erasing) {
      // The erase could not write the file (the folder is not writable): erasing again would loop.
      Log::Error("SAVE: [" + path + "] No file after writing a new record; the game runs on the record in memory");
      return;
    }
    if (Files::KindOf(path) != Files::Kind::Missing) {
      // A folder (or the like) in the record's place would refuse every save.
      Log::Warning("SAVE: [" + path + "] Not a file");
      KeepAside(path, "unreadable", Keep::Move);
    }
    EraseGame();
    return;
  }

  _saveGameData = ka::SaveGameData{};
  const std::optional<std::string> text = Files::ReadAllText(path);
  std::string reason = "it cannot be read";
  std::optional<ka::SaveGameData> record;
  RecordShape shape;
  bool repaired = false;
  if (text) {
    if (const auto json = ParseRecordText(*text, &reason, shape)) {
      record = ka::SaveGameData::FromJson(*json, TableKeys(), &repaired);
      if (!record) reason = "it holds no JSON object";
    }
  }
  if (!record) {
    if (_erasing) {
      Log::Error("SAVE: [" + path + "] The new record does not read back (" + reason +
                 "); the game runs on the record in memory");
      return;
    }
    Log::Warning("SAVE: [" + path + "] Not a readable record (" + reason + ")");
    KeepAside(path, "unreadable", Keep::Move);
    EraseGame();
    return;
  }

  const std::string hash = ContentHash(*text);
  _saveGameData = std::move(*record);
  if (shape.dropped) {
    Log::Warning("SAVE: [" + path + "] Holds more than a record: what lies deeper than its lists, and entries past " +
                 std::to_string(kMaxEntries) + " of one, are left out");
    repaired = true;
  }
  // Nothing may follow the hash: the hash does not cover it.
  if (hash != _saveGameData.HashOfContents || shape.membersAfterHash) {
    if (!_hacked) {
      Log::Warning("SAVE: [" + path + "] " +
                   (shape.membersAfterHash ? "Members follow the content hash" : "The content hash does not match") +
                   "; nothing is saved in this run");
    }
    _hacked = true;
  }
  // After an app update the rating prompt may ask again; the next save writes the new version.
  if (_saveGameData.Version != Application::version()) _saveGameData.UIRateGameEnabled = true;
  // The repaired record replaces the file at once, the file as it was kept beside it. A tampered
  // file is never touched, so it needs no copy.
  if (repaired && !_hacked && !_erasing && KeepAside(path, "repaired", Keep::Copy)) SaveGame();
}

void SaveGameController::EraseGame() {
  const bool outermost = !_erasing;
  _erasing = true;
  _saveGameData = ka::SaveGameData{};
  SaveGame();
  LoadGame();
  if (outermost) _erasing = false;
}

bool SaveGameController::KeepAside(const std::string& path, std::string_view kind, Keep how) {
  const std::string named = path + "." + std::string(kind) + "-" + DateFormat::Format(Clock::Now(), "yyyyMMdd-HHmmss");
  std::string kept = named;
  for (int n = 2; Files::KindOf(kept) != Files::Kind::Missing; ++n) kept = named + "-" + std::to_string(n);
  if (how == Keep::Copy) {
    if (!Files::Copy(path, kept)) {
      Log::Error("SAVE: [" + path + "] Failed to keep the " + std::string(kind) + " file aside; it is left as it is");
      return false;
    }
    Log::Warning("SAVE: [" + path + "] Kept as " + kept + "; the " + std::string(kind) + " record replaces it");
    return true;
  }
  std::error_code ec;
  std::filesystem::rename(path, kept, ec);
  if (ec) {
    Log::Error("SAVE: [" + path + "] Failed to keep the " + std::string(kind) + " file aside: " + ec.message());
    return false;
  }
  Log::Warning("SAVE: [" + path + "] Kept as " + kept + "; a new record replaces it");
  return true;
}

}  // namespace ka
