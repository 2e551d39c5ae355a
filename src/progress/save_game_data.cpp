#include "progress/save_game_data.h"

#include <string_view>

#include "platform/clock/date_format.h"
#include "platform/log/log.h"
#include "progress/mission_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_shop.h"

namespace ka {
namespace {

// ---- Reading members: anything unexpected keeps the initial value and says so ---------------

void Repaired(std::string_view member, std::string_view what) {
  Log::Warning("SAVE: [" + std::string(member) + "] " + std::string(what));
}

template <class T>
void ReadMember(const OrderedJson& json, std::string_view key, T& out) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  if (const auto v = Json::Get<T>(*it)) {
    out = *v;
  } else {
    Repaired(key, "holds an unreadable value; the initial value is used");
  }
}

/// Text members; null reads as none.
void ReadText(const OrderedJson& json, std::string_view key, std::string& out) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  if (it->is_null()) {
    out.clear();
  } else if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    Repaired(key, "is not a text; the initial value is used");
  }
}

void ReadList(const OrderedJson& json, std::string_view key, std::vector<int>& out) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  if (!it->is_array()) {
    Repaired(key, "is not a list; it is left empty");
    return;
  }
  out.clear();
  out.reserve(it->size());
  bool dropped = false;
  for (const auto& e : *it) {
    if (const auto v = Json::Get<int>(e)) out.push_back(*v);
    else dropped = true;
  }
  if (dropped) Repaired(key, "holds entries that are not 32-bit integers; they are dropped");
}

/// Fixed arrays: short ones are padded with the initial values, long ones cut, bad entries
/// keep their initial value.
template <class T, std::size_t N>
void ReadArray(const OrderedJson& json, std::string_view key, std::array<T, N>& out) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  if (!it->is_array()) {
    Repaired(key, "is not a list; the initial values are used");
    return;
  }
  if (it->size() != N) {
    Repaired(key, "holds " + std::to_string(it->size()) + " entries instead of " + std::to_string(N) +
                      "; it is " + (it->size() < N ? "padded with initial values" : "cut"));
  }
  bool bad = false;
  const std::size_t n = it->size() < N ? it->size() : N;
  for (std::size_t i = 0; i < n; ++i) {
    if (const auto v = Json::Get<T>((*it)[i])) out[i] = *v;
    else bad = true;
  }
  if (bad) Repaired(key, "holds unreadable entries; they keep their initial values");
}

bool InIndexRange(int v) { return v >= 0 && v < SaveGameData::kArrayLength; }

bool IsMissionKey(const SaveGameData::KeyRules& rules, int v) {
  return rules.isMissionKey ? rules.isMissionKey(v) : InIndexRange(v);
}

/// The first mission type that is no key: the chain's end, the place past its last mission.
int MissionChainEnd(const SaveGameData::KeyRules& rules) {
  int end = 0;
  while (end < SaveGameData::kArrayLength && IsMissionKey(rules, end)) ++end;
  return end;
}

}  // namespace

// ---- Reset ---------------------------------------------------------------------------------

void SaveGameData::ResetGame() {
  const SaveGameData fresh;
  Score = fresh.Score;
  HighScore = fresh.HighScore;
  GamePlayCounter = fresh.GamePlayCounter;
  GameOverScoreList.clear();
  AlphaModifier = fresh.AlphaModifier;
  BackgroundMusicEnabled = fresh.BackgroundMusicEnabled;
  SoundEffectsEnabled = fresh.SoundEffectsEnabled;
  BackgroundMusicVolume = fresh.BackgroundMusicVolume;
  SoundEffectsVolume = fresh.SoundEffectsVolume;
  VibrateEnabled = fresh.VibrateEnabled;
  TutorialEnabled = fresh.TutorialEnabled;
  CrossPromotionUsedPidList.clear();
  AgeRangeType = fresh.AgeRangeType;
  CCPAComplianceEnabled = fresh.CCPAComplianceEnabled;
  // UIRateGameEnabled and UIRateGameNextShowTime are kept.
  Coin = fresh.Coin;
  CurrentEquippedShopItem = fresh.CurrentEquippedShopItem;
  OwnShopItemArray = fresh.OwnShopItemArray;
  CurrentMissionType = fresh.CurrentMissionType;
  MissionCounterArray = fresh.MissionCounterArray;
  MissionClaimedCounterArray = fresh.MissionClaimedCounterArray;
  if (MissionController::Instance) MissionController::Instance->ResetAllMissionsAndStartAtFirstMission();
  // AdsDelayCounter is kept.
  AdsTemporarilyDisabled = fresh.AdsTemporarilyDisabled;
  AdsTemporarilyDisabledTimeLeft = fresh.AdsTemporarilyDisabledTimeLeft;
  if (UIController::Instance && UIController::Instance->UIShop()) UIController::Instance->UIShop()->EquipShopItem();
}

// ---- File form -----------------------------------------------------------------------------

OrderedJson SaveGameData::ToJson() const {
  OrderedJson j = OrderedJson::object();
  j["Version"] = Version;
  j["Score"] = Score;
  j["HighScore"] = HighScore;
  j["GamePlayCounter"] = GamePlayCounter;
  j["GameOverScoreList"] = GameOverScoreList;
  j["AlphaModifier"] = static_cast<double>(AlphaModifier);
  j["BackgroundMusicEnabled"] = BackgroundMusicEnabled;
  j["SoundEffectsEnabled"] = SoundEffectsEnabled;
  j["BackgroundMusicVolume"] = static_cast<double>(BackgroundMusicVolume);
  j["SoundEffectsVolume"] = static_cast<double>(SoundEffectsVolume);
  j["VibrateEnabled"] = VibrateEnabled;
  j["TutorialEnabled"] = TutorialEnabled;
  j["CrossPromotionUsedPidList"] = CrossPromotionUsedPidList;
  j["AgeRangeType"] = AgeRangeType;
  j["CCPAComplianceEnabled"] = CCPAComplianceEnabled;
  j["UIRateGameEnabled"] = UIRateGameEnabled;
  j["UIRateGameNextShowTime"] = UIRateGameNextShowTime;
  j["Coin"] = Coin;
  j["CurrentEquippedShopItem"] = CurrentEquippedShopItem;
  j["OwnShopItemArray"] = OwnShopItemArray;
  j["CurrentMissionType"] = CurrentMissionType;
  j["MissionCounterArray"] = MissionCounterArray;
  j["MissionClaimedCounterArray"] = MissionClaimedCounterArray;
  j["AdsDelayCounter"] = AdsDelayCounter;
  j["AdsTemporarilyDisabled"] = AdsTemporarilyDisabled;
  j["AdsTemporarilyDisabledTimeLeft"] = AdsTemporarilyDisabledTimeLeft;
  j["HashOfContents"] = HashOfContents;  // last: the hash covers the text up to this name
  return j;
}

namespace {

/// Writes one object member by member exactly as Json::Dump(value, 4) lays it out.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : _out(out) { _out.push_back('{'); }
  void End() { _out += "\n}"; }

  template <class T> void Member(std::string_view name, const T& v) {
    Name(name);
    Element(v);
  }
  template <class C> void List(std::string_view name, const C& list) {
    Name(name);
    if (list.empty()) {
      _out += "[]";
      return;
    }
    _out.push_back('[');
    bool first = true;
    for (const auto& e : list) {
      _out += first ? "\n        " : ",\n        ";
      first = false;
      Element(e);
    }
    _out += "\n    ]";
  }

 private:
  void Name(std::string_view name) {
    _out += _first ? "\n    " : ",\n    ";
    _first = false;
    Json::AppendString(_out, name);
    _out += ": ";
  }
  void Element(const std::string& v) { Json::AppendString(_out, v); }
  void Element(bool v) { _out += v ? "true" : "false"; }
  void Element(int v) { Json::AppendInteger(_out, v); }
  void Element(std::int64_t v) { Json::AppendInteger(_out, v); }
  void Element(float v) { Json::AppendNumber(_out, static_cast<double>(v)); }

  std::string& _out;
  bool _first = true;
};

}  // namespace

std::string SaveGameData::ToJsonText() const {
  std::string out;
  out.reserve(1024);  // one allocation for a record-sized text
  WriteJsonText(out);
  return out;
}

void SaveGameData::WriteJsonText(std::string& out) const {
  // Same members, same order as ToJson.
  RecordWriter w(out);
  w.Member("Version", Version);
  w.Member("Score", Score);
  w.Member("HighScore", HighScore);
  w.Member("GamePlayCounter", GamePlayCounter);
  w.List("GameOverScoreList", GameOverScoreList);
  w.Member("AlphaModifier", AlphaModifier);
  w.Member("BackgroundMusicEnabled", BackgroundMusicEnabled);
  w.Member("SoundEffectsEnabled", SoundEffectsEnabled);
  w.Member("BackgroundMusicVolume", BackgroundMusicVolume);
  w.Member("SoundEffectsVolume", SoundEffectsVolume);
  w.Member("VibrateEnabled", VibrateEnabled);
  w.Member("TutorialEnabled", TutorialEnabled);
  w.List("CrossPromotionUsedPidList", CrossPromotionUsedPidList);
  w.Member("AgeRangeType", AgeRangeType);
  w.Member("CCPAComplianceEnabled", CCPAComplianceEnabled);
  w.Member("UIRateGameEnabled", UIRateGameEnabled);
  w.Member("UIRateGameNextShowTime", UIRateGameNextShowTime);
  w.Member("Coin", Coin);
  w.Member("CurrentEquippedShopItem", CurrentEquippedShopItem);
  w.List("OwnShopItemArray", OwnShopItemArray);
  w.Member("CurrentMissionType", CurrentMissionType);
  w.List("MissionCounterArray", MissionCounterArray);
  w.List("MissionClaimedCounterArray", MissionClaimedCounterArray);
  w.Member("AdsDelayCounter", AdsDelayCounter);
  w.Member("AdsTemporarilyDisabled", AdsTemporarilyDisabled);
  w.Member("AdsTemporarilyDisabledTimeLeft", AdsTemporarilyDisabledTimeLeft);
  w.Member("HashOfContents", HashOfContents);  // last: the hash covers the text up to this name
  w.End();
}

std::optional<SaveGameData> SaveGameData::FromJson(const OrderedJson& json, const KeyRules& rules) {
  if (!json.is_object()) return std::nullopt;
  SaveGameData r;
  ReadText(json, "Version", r.Version);
  ReadMember(json, "Score", r.Score);
  ReadMember(json, "HighScore", r.HighScore);
  ReadMember(json, "GamePlayCounter", r.GamePlayCounter);
  ReadList(json, "GameOverScoreList", r.GameOverScoreList);
  ReadMember(json, "AlphaModifier", r.AlphaModifier);
  ReadMember(json, "BackgroundMusicEnabled", r.BackgroundMusicEnabled);
  ReadMember(json, "SoundEffectsEnabled", r.SoundEffectsEnabled);
  ReadMember(json, "BackgroundMusicVolume", r.BackgroundMusicVolume);
  ReadMember(json, "SoundEffectsVolume", r.SoundEffectsVolume);
  ReadMember(json, "VibrateEnabled", r.VibrateEnabled);
  ReadMember(json, "TutorialEnabled", r.TutorialEnabled);
  ReadList(json, "CrossPromotionUsedPidList", r.CrossPromotionUsedPidList);
  ReadMember(json, "AgeRangeType", r.AgeRangeType);
  ReadMember(json, "CCPAComplianceEnabled", r.CCPAComplianceEnabled);
  ReadMember(json, "UIRateGameEnabled", r.UIRateGameEnabled);
  ReadMember(json, "UIRateGameNextShowTime", r.UIRateGameNextShowTime);
  ReadMember(json, "Coin", r.Coin);
  ReadMember(json, "CurrentEquippedShopItem", r.CurrentEquippedShopItem);
  ReadArray(json, "OwnShopItemArray", r.OwnShopItemArray);
  ReadMember(json, "CurrentMissionType", r.CurrentMissionType);
  ReadArray(json, "MissionCounterArray", r.MissionCounterArray);
  ReadArray(json, "MissionClaimedCounterArray", r.MissionClaimedCounterArray);
  ReadMember(json, "AdsDelayCounter", r.AdsDelayCounter);
  ReadMember(json, "AdsTemporarilyDisabled", r.AdsTemporarilyDisabled);
  ReadText(json, "AdsTemporarilyDisabledTimeLeft", r.AdsTemporarilyDisabledTimeLeft);
  ReadText(json, "HashOfContents", r.HashOfContents);

  // Values the game indexes with or parses later must be safe now, not a crash later.
  const SaveGameData fresh;
  if (r.AgeRangeType < 0 || r.AgeRangeType > kLastAgeRangeType) {
    Repaired("AgeRangeType", std::to_string(r.AgeRangeType) + " is no age range; None is used");
    r.AgeRangeType = fresh.AgeRangeType;
  }
  // Past the last mission is fine: the chain is complete.
  const int mission = r.CurrentMissionType;
  if (!(InIndexRange(mission) && IsMissionKey(rules, mission)) && mission != MissionChainEnd(rules)) {
    Repaired("CurrentMissionType", std::to_string(r.CurrentMissionType) + " is no mission; Mission1 is used");
    r.CurrentMissionType = fresh.CurrentMissionType;
  }
  const bool shopKey = rules.isShopItemKey ? rules.isShopItemKey(r.CurrentEquippedShopItem)
                                           : InIndexRange(r.CurrentEquippedShopItem);
  if (!shopKey || !InIndexRange(r.CurrentEquippedShopItem)) {
    Repaired("CurrentEquippedShopItem",
             std::to_string(r.CurrentEquippedShopItem) + " is no ball skin; the first one is used");
    r.CurrentEquippedShopItem = fresh.CurrentEquippedShopItem;
  }
  // An unreadable time counts as long past, so the ad-free hour is over rather than endless.
  if (!DateFormat::Parse(r.AdsTemporarilyDisabledTimeLeft, kTimeLeftPattern)) {
    Repaired("AdsTemporarilyDisabledTimeLeft", "is no time; the ad-free hour counts as over");
    r.AdsTemporarilyDisabledTimeLeft = fresh.AdsTemporarilyDisabledTimeLeft;
  }
  return r;
}

}  // namespace ka
