#include "progress/save_game_controller.h"

#include <charconv>
#include <cmath>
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
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/shop_item_asset.h"
#include "ui/ui_shop.h"

namespace ka {

namespace {

/// The text with every number too large for a double (1e999) written as null, which the record
/// reads as the member's initial value; the JSON reader refuses such numbers outright.
std::string WithoutOverflowingNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out.push_back(c);
      if (c == '\\' && i + 1 < text.size()) out.push_back(text[++i]);
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c != '-' && (c < '0' || c > '9')) {
      out.push_back(c);
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) ++end;
    const std::string_view number = text.substr(i, end - i);
    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    const bool overflows = res.ec == std::errc::result_out_of_range && res.ptr == number.data() + number.size() &&
                           std::abs(std::strtod(std::string(number).c_str(), nullptr)) == HUGE_VAL;
    out += overflows ? std::string_view("null") : number;
    i = end - 1;
  }
  return out;
}

/// The keys of the mission chain and of the shop's skins, so a loaded record cannot point outside
/// them. Without a table (no asset controller yet) every key passes.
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
  return rules;
}

/// The file's JSON, forgiving numbers out of range.
std::optional<OrderedJson> ParseRecordText(const std::string& text, std::string* reason) {
  if (auto json = Json::Parse(text, reason)) return json;
  const std::string tamed = WithoutOverflowingNumbers(text);
  if (tamed == text) return std::nullopt;
  return Json::Parse(tamed, reason);
}

}  // namespace

SaveGameController* SaveGameController::Instance = nullptr;

SaveGameController::~SaveGameController() { ReleaseInstance(this, Instance); }

void SaveGameController::Awake() {
  if (!ClaimInstance(this, Instance)) return;  // a second store loads nothing
  LoadGame();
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
  if (!Files::WriteAllText(_savePath, _saveText)) {
    Log::Error("SAVE: [" + _savePath + "] Failed to write the record; the game goes on with it in memory");
    return;
  }
  _lastSaveWritten = true;
}

void SaveGameController::LoadGame() {
  const std::string path = FilePath();
  if (!Files::Exists(path)) {
    if (_erasing) {
      // The erase could not write the file (the folder is not writable): erasing again would loop.
      Log::Error("SAVE: [" + path + "] No file after writing a new record; the game runs on the record in memory");
      return;
    }
    EraseGame();
    return;
  }

  _saveGameData = ka::SaveGameData{};
  const std::optional<std::string> text = Files::ReadAllText(path);
  std::string reason = "it cannot be read";
  std::optional<ka::SaveGameData> record;
  if (text) {
    if (const auto json = ParseRecordText(*text, &reason)) {
      record = ka::SaveGameData::FromJson(*json, TableKeys());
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
    KeepUnreadableFile(path);
    EraseGame();
    return;
  }

  const std::string hash = ContentHash(*text);
  _saveGameData = std::move(*record);
  if (hash != _saveGameData.HashOfContents) {
    if (!_hacked) Log::Warning("SAVE: [" + path + "] The content hash does not match; nothing is saved in this run");
    _hacked = true;
  }
  // After an app update the rating prompt may ask again; the next save writes the new version.
  if (_saveGameData.Version != Application::version()) _saveGameData.UIRateGameEnabled = true;
}

void SaveGameController::EraseGame() {
  const bool outermost = !_erasing;
  _erasing = true;
  _saveGameData = ka::SaveGameData{};
  SaveGame();
  LoadGame();
  if (outermost) _erasing = false;
}

void SaveGameController::KeepUnreadableFile(const std::string& path) {
  const std::string stamp = DateFormat::Format(Clock::Now(), "yyyyMMdd-HHmmss");
  std::string kept = path + ".unreadable-" + stamp;
  for (int n = 2; Files::Exists(kept); ++n) kept = path + ".unreadable-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, kept, ec);
  if (ec) {
    Log::Error("SAVE: [" + path + "] Failed to keep the unreadable file aside: " + ec.message());
    return;
  }
  Log::Warning("SAVE: [" + path + "] Kept as " + kept + "; a new record replaces it");
}

}  // namespace ka
