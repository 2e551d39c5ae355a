#include "progress/save_game_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/log/log.h"
#include "progress/save_game_controller.h"

namespace ka {
namespace {

// ---- Reading members: whatever has to change is said and counted ----------------------------

/// A 32- or 64-bit integer from a JSON number: a whole float counts as the number it is, one out
/// of range saturates (and `saturated` says so). nullopt for anything else.
template <class T>
std::optional<T> ReadInteger(const OrderedJson& v, bool& saturated) {
  constexpr T lo = std::numeric_limits<T>::min();
  constexpr T hi = std::numeric_limits<T>::max();
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(hi)) return static_cast<T>(u);
    saturated = true;
    return hi;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= lo && i <= hi) return static_cast<T>(i);
    saturated = true;
    return i < 0 ? lo : hi;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
    // lo and -lo (hi + 1, a power of two) are exact doubles.
    if (d < static_cast<double>(lo) || d >= -static_cast<double>(lo)) {
      saturated = true;
      return d < 0 ? lo : hi;
    }
    return static_cast<T>(d);
  }
  return std::nullopt;
}

/// Reads a record's members from its JSON object: whatever it has to change keeps the initial
/// value or the nearest one the record allows, is logged, and marks the record as repaired.
class RecordReader {
 public:
  explicit RecordReader(const OrderedJson& json) : _json(json) {}

  bool repaired() const { return _repaired; }

  void Repaired(std::string_view member, std::string_view what) {
    Log::Warning("SAVE: [" + std::string(member) + "] " + std::string(what));
    _repaired = true;
  }

  template <class T> void Member(std::string_view key, T& out) {
    const auto it = _json.find(key);
    if (it == _json.end()) return;
    bool saturated = false;
    if (const auto v = Value<T>(*it, saturated)) {
      out = *v;
      if (saturated) Repaired(key, "is out of range; " + Number(out) + " is used");
    } else {
      Repaired(key, "holds an unreadable value; the initial value is used");
    }
  }

  /// Text members; null reads as none.
  void Text(std::string_view key, std::string& out) {
    const auto it = _json.find(key);
    if (it == _json.end()) return;
    if (it->is_null()) {
      out.clear();
    } else if (it->is_string()) {
      out = it->get<std::string>();
    } else {
      Repaired(key, "is not a text; the initial value is used");
    }
  }

  /// Lists of integers, kept to `length` entries: the first ones or the last ones.
  enum class Keep { First, Last };
  void List(std::string_view key, std::vector<int>& out, std::size_t length, Keep keep) {
    const auto it = _json.find(key);
    if (it == _json.end() || it->is_null()) return;
    if (!it->is_array()) {
      Repaired(key, "is not a list; it is left empty");
      return;
    }
    const std::size_t size = it->size();
    const std::size_t from = keep == Keep::Last && size > length ? size - length : 0;
    const std::size_t to = keep == Keep::First && size > length ? length : size;
    if (size > length) {
      Repaired(key, "holds " + std::to_string(size) + " entries; the " + (keep == Keep::First ? "first " : "last ") +
                        std::to_string(length) + " are kept");
    }
    out.clear();
    out.reserve(to - from);
    bool dropped = false;
    bool saturated = false;
    for (std::size_t i = from; i < to; ++i) {
      if (const auto v = ReadInteger<int>((*it)[i], saturated)) out.push_back(*v);
      else dropped = true;
    }
    if (dropped) Repaired(key, "holds entries that are not 32-bit integers; they are dropped");
    if (saturated) Repaired(key, "holds entries out of range; the nearest 32-bit integers are used");
  }

  /// Fixed arrays: short ones are padded with the initial values, long ones cut, bad entries
  /// keep their initial value.
  template <class T, std::size_t N> void Array(std::string_view key, std::array<T, N>& out) {
    const auto it = _json.find(key);
    if (it == _json.end() || it->is_null()) return;
    if (!it->is_array()) {
      Repaired(key, "is not a list; the initial values are used");
      return;
    }
    if (it->size() != N) {
      Repaired(key, "holds " + std::to_string(it->size()) + " entries instead of " + std::to_string(N) +
                        "; it is " + (it->size() < N ? "padded with initial values" : "cut"));
    }
    bool bad = false;
    bool saturated = false;
    const std::size_t n = it->size() < N ? it->size() : N;
    for (std::size_t i = 0; i < n; ++i) {
      if (const auto v = Value<T>((*it)[i], saturated)) out[i] = *v;
      else bad = true;
    }
    if (bad) Repaired(key, "holds unreadable entries; they keep their initial values");
    if (saturated) Repaired(key, "holds entries out of range; the nearest 32-bit integers are used");
  }

  /// Brings a loaded value into [lo, hi].
  template <class T> void Bound(std::string_view key, T& value, T lo, T hi) {
    if (value >= lo && value <= hi) return;
    const T was = value;
    value = value < lo ? lo : hi;
    Repaired(key, Number(was) + " is out of its range; " + Number(value) + " is used");
  }
  /// Brings every entry of a list or an array into [lo, hi].
  template <class C, class T> void BoundEach(std::string_view key, C& values, T lo, T hi) {
    bool changed = false;
    for (T& v : values) {
      if (v >= lo && v <= hi) continue;
      v = v < lo ? lo : hi;
      changed = true;
    }
    if (changed) Repaired(key, "holds entries out of their range " + Number(lo) + "-" + Number(hi) + "; the nearest are used");
  }

 private:
  template <class T> static std::optional<T> Value(const OrderedJson& v, bool& saturated) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) return ReadInteger<T>(v, saturated);
    else return Json::Get<T>(v);
  }
  template <class T> static std::string Number(T v) {
    if constexpr (std::is_floating_point_v<T>) return Json::NumberText(static_cast<double>(v));
    else return std::to_string(v);
  }

  const OrderedJson& _json;
  bool _repaired = false;
};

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
  SaveGameController* store = SaveGameController::Instance;
  if (store && store->_links.resetAllMissionsAndStartAtFirstMission) store->_links.resetAllMissionsAndStartAtFirstMission();
  // AdsDelayCounter is kept.
  AdsTemporarilyDisabled = fresh.AdsTemporarilyDisabled;
  AdsTemporarilyDisabledTimeLeft = fresh.AdsTemporarilyDisabledTimeLeft;
  if (store && store->_links.equipShopItem) store->_links.equipShopItem();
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

std::optional<SaveGameData> SaveGameData::FromJson(const OrderedJson& json) { return FromJson(json, KeyRules{}); }

std::optional<SaveGameData> SaveGameData::FromJson(const OrderedJson& json, const KeyRules& rules, bool* repaired) {
  if (!json.is_object()) return std::nullopt;
  SaveGameData r;
  RecordReader in(json);
  using Keep = RecordReader::Keep;
  in.Text("Version", r.Version);
  in.Member("Score", r.Score);
  in.Member("HighScore", r.HighScore);
  in.Member("GamePlayCounter", r.GamePlayCounter);
  in.List("GameOverScoreList", r.GameOverScoreList, kGameOverScoreListLength, Keep::First);  // newest first
  in.Member("AlphaModifier", r.AlphaModifier);
  in.Member("BackgroundMusicEnabled", r.BackgroundMusicEnabled);
  in.Member("SoundEffectsEnabled", r.SoundEffectsEnabled);
  in.Member("BackgroundMusicVolume", r.BackgroundMusicVolume);
  in.Member("SoundEffectsVolume", r.SoundEffectsVolume);
  in.Member("VibrateEnabled", r.VibrateEnabled);
  in.Member("TutorialEnabled", r.TutorialEnabled);
  in.List("CrossPromotionUsedPidList", r.CrossPromotionUsedPidList, kCrossPromotionUsedPidListLength, Keep::Last);
  in.Member("AgeRangeType", r.AgeRangeType);
  in.Member("CCPAComplianceEnabled", r.CCPAComplianceEnabled);
  in.Member("UIRateGameEnabled", r.UIRateGameEnabled);
  in.Member("UIRateGameNextShowTime", r.UIRateGameNextShowTime);
  in.Member("Coin", r.Coin);
  in.Member("CurrentEquippedShopItem", r.CurrentEquippedShopItem);
  in.Array("OwnShopItemArray", r.OwnShopItemArray);
  in.Member("CurrentMissionType", r.CurrentMissionType);
  in.Array("MissionCounterArray", r.MissionCounterArray);
  in.Array("MissionClaimedCounterArray", r.MissionClaimedCounterArray);
  in.Member("AdsDelayCounter", r.AdsDelayCounter);
  in.Member("AdsTemporarilyDisabled", r.AdsTemporarilyDisabled);
  in.Text("AdsTemporarilyDisabledTimeLeft", r.AdsTemporarilyDisabledTimeLeft);
  in.Text("HashOfContents", r.HashOfContents);

  // Values the game indexes with or parses later must be safe now, not a crash later.
  const SaveGameData fresh;
  if (r.AgeRangeType < 0 || r.AgeRangeType > kLastAgeRangeType) {
    in.Repaired("AgeRangeType", std::to_string(r.AgeRangeType) + " is no age range; None is used");
    r.AgeRangeType = fresh.AgeRangeType;
  }
  // Past the last mission is fine: the chain is complete.
  const int mission = r.CurrentMissionType;
  if (!(InIndexRange(mission) && IsMissionKey(rules, mission)) && mission != MissionChainEnd(rules)) {
    in.Repaired("CurrentMissionType", std::to_string(r.CurrentMissionType) + " is no mission; Mission1 is used");
    r.CurrentMissionType = fresh.CurrentMissionType;
  }
  const bool shopKey = rules.isShopItemKey ? rules.isShopItemKey(r.CurrentEquippedShopItem)
                                           : InIndexRange(r.CurrentEquippedShopItem);
  if (!shopKey || !InIndexRange(r.CurrentEquippedShopItem)) {
    in.Repaired("CurrentEquippedShopItem",
                std::to_string(r.CurrentEquippedShopItem) + " is no ball skin; the first one is used");
    r.CurrentEquippedShopItem = fresh.CurrentEquippedShopItem;
  }

  // Values only the game changes stay within what it can make of them.
  constexpr int kMost = std::numeric_limits<int>::max();
  in.Bound("Score", r.Score, 0, kMost);
  in.Bound("HighScore", r.HighScore, 0, kMost);
  in.Bound("GamePlayCounter", r.GamePlayCounter, 0, kMost);
  in.BoundEach("GameOverScoreList", r.GameOverScoreList, 0, kMost);
  in.Bound("AlphaModifier", r.AlphaModifier, 0.0f, std::max(rules.maximumAlphaModifier, 0.0f));
  in.Bound("BackgroundMusicVolume", r.BackgroundMusicVolume, 0.0f, 1.0f);
  in.Bound("SoundEffectsVolume", r.SoundEffectsVolume, 0.0f, 1.0f);
  in.Bound("UIRateGameNextShowTime", r.UIRateGameNextShowTime, std::int64_t{0}, DateTime::kMaxTicks);
  in.Bound("Coin", r.Coin, 0, kMost);
  in.BoundEach("MissionCounterArray", r.MissionCounterArray, 0, kMost);
  in.BoundEach("MissionClaimedCounterArray", r.MissionClaimedCounterArray, 0, 1);
  // It starts at its highest and is only ever counted down.
  in.Bound("AdsDelayCounter", r.AdsDelayCounter, 0, fresh.AdsDelayCounter);

  // The moment the ad-free hour began: an unreadable one counts as long past, so the hour is over
  // rather than endless, and one still to come as now, so it lasts an hour at most.
  const std::optional<DateTime> began = DateFormat::Parse(r.AdsTemporarilyDisabledTimeLeft, kTimeLeftPattern);
  if (!began) {
    in.Repaired("AdsTemporarilyDisabledTimeLeft", "is no time; the ad-free hour counts as over");
    r.AdsTemporarilyDisabledTimeLeft = fresh.AdsTemporarilyDisabledTimeLeft;
  } else if (const DateTime now = Clock::Now(); began->Ticks() > now.Ticks()) {
    in.Repaired("AdsTemporarilyDisabledTimeLeft", r.AdsTemporarilyDisabledTimeLeft + " is still to come; now is used");
    r.AdsTemporarilyDisabledTimeLeft = DateFormat::Format(now, kTimeLeftPattern);
  }
  if (repaired) *repaired = in.repaired();
  return r;
}

}  // namespace ka
