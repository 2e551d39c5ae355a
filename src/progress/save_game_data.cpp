#include "progress/save_game_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/clock/date_time.h"
#include "platform/log/log.h"
#include "progress/mission_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_shop.h"

namespace ka {
namespace {

// ---- Rules: what a load lets a member hold ---------------------------------------------------

using Keys = SaveGameData::KeyRules;

/// Any value of the member's type.
struct Any {
  template <class T> bool Holds(const T&, const Keys&) const { return true; }
};

/// Numbers from `lo` to `hi` (each entry of a list or an array); outside, the nearest is used.
/// For values only the game changes: they stay within what it can make of them. `hi` may be a
/// bound of the key rules, never below `lo`.
template <class T, class Hi = T> struct Within {
  T lo;
  Hi hi;
  T High(const Keys& keys) const {
    if constexpr (std::is_member_object_pointer_v<Hi>) return std::max(keys.*hi, lo);
    else return hi;
  }
  bool Holds(T v, const Keys& keys) const { return v >= lo && v <= High(keys); }
};
template <class T, class Hi> Within(T, Hi) -> Within<T, Hi>;  // clang 14 deduces no aggregates

/// Numbers the game indexes with: one that `is` not gets the initial value, `instead`, so it is
/// safe now rather than a crash later.
struct OneOf {
  bool (*is)(int, const Keys&);
  std::string_view what;     // "<value> is no <what>"
  std::string_view instead;  // "; <instead> is used"
  bool Holds(int v, const Keys& keys) const { return is(v, keys); }
};

/// The moment the ad-free hour began, in SaveGameData::kTimeLeftPattern and not after now: an
/// unreadable one counts as long past (the initial value), so the hour is over rather than
/// endless, and one still to come as now, so it lasts an hour at most.
struct TimeBegun {
  static std::optional<DateTime> Began(const std::string& text) {
    return DateFormat::Parse(text, SaveGameData::kTimeLeftPattern);
  }
  bool Holds(const std::string& text, const Keys&) const {
    const std::optional<DateTime> began = Began(text);
    return began && began->Ticks() <= Clock::NowTicks();
  }
};

bool InIndexRange(int v) { return v >= 0 && v < SaveGameData::kArrayLength; }

bool IsMissionKey(const Keys& keys, int v) { return keys.isMissionKey ? keys.isMissionKey(v) : InIndexRange(v); }

/// The first mission type that is no key: the chain's end, the place past its last mission.
int MissionChainEnd(const Keys& keys) {
  int end = 0;
  while (end < SaveGameData::kArrayLength && IsMissionKey(keys, end)) ++end;
  return end;
}

bool IsAgeRange(int v, const Keys&) { return v >= 0 && v <= SaveGameData::kLastAgeRangeType; }
/// Past the last mission is fine: the chain is complete.
bool IsMissionOrChainEnd(int v, const Keys& keys) {
  return (InIndexRange(v) && IsMissionKey(keys, v)) || v == MissionChainEnd(keys);
}
bool IsBallSkin(int v, const Keys& keys) {
  return (keys.isShopItemKey ? keys.isShopItemKey(v) : InIndexRange(v)) && InIndexRange(v);
}

// ---- The member table ---------------------------------------------------------------------

/// What ResetGame does with a member.
enum class Reset {
  Kept,           // left as it is
  Initial,        // a fresh record's value, before the mission chain restarts
  AfterMissions,  // the same once it has restarted: the chain's own save still holds the old value
};

/// How much of a long list a load keeps: the first entries (newest first) or the last ones.
struct Keep {
  enum Side { First, Last };
  std::size_t length = 0;
  Side side = First;
};

template <class T> constexpr bool kIsList = false;
template <class T> constexpr bool kIsList<std::vector<T>> = true;
template <class T> constexpr bool kIsArray = false;
template <class T, std::size_t N> constexpr bool kIsArray<std::array<T, N>> = true;

/// One line of the table: the member's name in the file, where it lives, what ResetGame does
/// with it, what a load lets it hold, and for a list how much of it a load keeps.
template <class T, class Rule = Any> struct Member {
  std::string_view name;
  T SaveGameData::*field;
  Reset reset;
  Rule rule{};
  Keep keep{};

  constexpr bool Bounded() const { return !kIsList<T> || keep.length > 0; }
};
template <class T> Member(std::string_view, T SaveGameData::*, Reset) -> Member<T>;
template <class T, class Rule> Member(std::string_view, T SaveGameData::*, Reset, Rule) -> Member<T, Rule>;
template <class T, class Rule> Member(std::string_view, T SaveGameData::*, Reset, Rule, Keep) -> Member<T, Rule>;

constexpr int kMost = std::numeric_limits<int>::max();
using R = SaveGameData;

/// Every member of the record once, in file order. Reading, writing, ToJson, ResetGame and
/// WithinRules walk this table, so a new member is one line here beside its declaration.
constexpr std::tuple kMembers{
    Member{"Version", &R::Version, Reset::Kept},
    Member{"Score", &R::Score, Reset::Initial, Within{0, kMost}},
    Member{"HighScore", &R::HighScore, Reset::Initial, Within{0, kMost}},
    Member{"GamePlayCounter", &R::GamePlayCounter, Reset::Initial, Within{0, kMost}},
    Member{"GameOverScoreList", &R::GameOverScoreList, Reset::Initial, Within{0, kMost},
           Keep{R::kGameOverScoreListLength, Keep::First}},
    Member{"AlphaModifier", &R::AlphaModifier, Reset::Initial, Within{0.0f, &Keys::maximumAlphaModifier}},
    Member{"BackgroundMusicEnabled", &R::BackgroundMusicEnabled, Reset::Initial},
    Member{"SoundEffectsEnabled", &R::SoundEffectsEnabled, Reset::Initial},
    Member{"BackgroundMusicVolume", &R::BackgroundMusicVolume, Reset::Initial, Within{0.0f, 1.0f}},
    Member{"SoundEffectsVolume", &R::SoundEffectsVolume, Reset::Initial, Within{0.0f, 1.0f}},
    Member{"VibrateEnabled", &R::VibrateEnabled, Reset::Initial},
    Member{"TutorialEnabled", &R::TutorialEnabled, Reset::Initial},
    Member{"CrossPromotionUsedPidList", &R::CrossPromotionUsedPidList, Reset::Initial, Any{},
           Keep{R::kCrossPromotionUsedPidListLength, Keep::Last}},
    Member{"AgeRangeType", &R::AgeRangeType, Reset::Initial, OneOf{IsAgeRange, "age range", "None"}},
    Member{"CCPAComplianceEnabled", &R::CCPAComplianceEnabled, Reset::Initial},
    Member{"UIRateGameEnabled", &R::UIRateGameEnabled, Reset::Kept},
    Member{"UIRateGameNextShowTime", &R::UIRateGameNextShowTime, Reset::Kept, Within{std::int64_t{0}, DateTime::kMaxTicks}},
    Member{"Coin", &R::Coin, Reset::Initial, Within{0, kMost}},
    Member{"CurrentEquippedShopItem", &R::CurrentEquippedShopItem, Reset::Initial, OneOf{IsBallSkin, "ball skin", "the first one"}},
    Member{"OwnShopItemArray", &R::OwnShopItemArray, Reset::Initial},
    Member{"CurrentMissionType", &R::CurrentMissionType, Reset::Initial, OneOf{IsMissionOrChainEnd, "mission", "Mission1"}},
    Member{"MissionCounterArray", &R::MissionCounterArray, Reset::Initial, Within{0, kMost}},
    Member{"MissionClaimedCounterArray", &R::MissionClaimedCounterArray, Reset::Initial, Within{0, 1}},
    // It starts at its highest and is only ever counted down.
    Member{"AdsDelayCounter", &R::AdsDelayCounter, Reset::Kept, Within{0, R::kInitialAdsDelayCounter}},
    Member{"AdsTemporarilyDisabled", &R::AdsTemporarilyDisabled, Reset::AfterMissions},
    Member{"AdsTemporarilyDisabledTimeLeft", &R::AdsTemporarilyDisabledTimeLeft, Reset::AfterMissions, TimeBegun{}},
    Member{"HashOfContents", &R::HashOfContents, Reset::Kept},
};

// Every list is bounded, and the hash is last: it covers the text up to its name.
static_assert(std::apply([](const auto&... m) { return (m.Bounded() && ...); }, kMembers));
static_assert(std::get<std::tuple_size_v<decltype(kMembers)> - 1>(kMembers).name == "HashOfContents");

template <class F> void ForEachMember(F&& f) {
  std::apply([&](const auto&... m) { (f(m), ...); }, kMembers);
}

// ---- Reading --------------------------------------------------------------------------------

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
  RecordReader(const OrderedJson& json, const Keys& keys) : _json(json), _keys(keys) {}

  bool repaired() const { return _repaired; }

  /// The member as the file holds it, then brought within its rule.
  template <class T, class Rule> void Read(const Member<T, Rule>& m, SaveGameData& record) {
    T& value = record.*m.field;
    if (const auto it = _json.find(m.name); it != _json.end()) {
      if constexpr (std::is_same_v<T, std::string>) Text(m.name, *it, value);
      else if constexpr (kIsList<T>) List(m.name, *it, value, m.keep);
      else if constexpr (kIsArray<T>) Array(m.name, *it, value);
      else Value(m.name, *it, value);
    }
    Mend(m.name, value, m.rule, _fresh.*m.field);
  }

 private:
  void Repaired(std::string_view member, std::string_view what) {
    Log::Warning("SAVE: [" + std::string(member) + "] " + std::string(what));
    _repaired = true;
  }

  template <class T> void Value(std::string_view key, const OrderedJson& v, T& out) {
    bool saturated = false;
    if (const auto read = Entry<T>(v, saturated)) {
      out = *read;
      if (saturated) Repaired(key, "is out of range; " + Number(out) + " is used");
    } else {
      Repaired(key, "holds an unreadable value; the initial value is used");
    }
  }

  /// Null reads as none.
  void Text(std::string_view key, const OrderedJson& v, std::string& out) {
    if (v.is_null()) {
      out.clear();
    } else if (v.is_string()) {
      out = v.get<std::string>();
    } else {
      Repaired(key, "is not a text; the initial value is used");
    }
  }

  /// Integers, kept to `keep.length` entries: the first ones or the last ones.
  void List(std::string_view key, const OrderedJson& v, std::vector<int>& out, const Keep& keep) {
    if (v.is_null()) return;
    if (!v.is_array()) {
      Repaired(key, "is not a list; it is left empty");
      return;
    }
    const std::size_t size = v.size();
    const std::size_t length = keep.length;
    const std::size_t from = keep.side == Keep::Last && size > length ? size - length : 0;
    const std::size_t to = keep.side == Keep::First && size > length ? length : size;
    if (size > length) {
      Repaired(key, "holds " + std::to_string(size) + " entries; the " + (keep.side == Keep::First ? "first " : "last ") +
                        std::to_string(length) + " are kept");
    }
    out.clear();
    out.reserve(to - from);
    bool dropped = false;
    bool saturated = false;
    for (std::size_t i = from; i < to; ++i) {
      if (const auto e = ReadInteger<int>(v[i], saturated)) out.push_back(*e);
      else dropped = true;
    }
    if (dropped) Repaired(key, "holds entries that are not 32-bit integers; they are dropped");
    if (saturated) Repaired(key, "holds entries out of range; the nearest 32-bit integers are used");
  }

  /// Fixed arrays: short ones are padded with the initial values, long ones cut, bad entries
  /// keep their initial value.
  template <class T, std::size_t N> void Array(std::string_view key, const OrderedJson& v, std::array<T, N>& out) {
    if (v.is_null()) return;
    if (!v.is_array()) {
      Repaired(key, "is not a list; the initial values are used");
      return;
    }
    if (v.size() != N) {
      Repaired(key, "holds " + std::to_string(v.size()) + " entries instead of " + std::to_string(N) + "; it is " +
                        (v.size() < N ? "padded with initial values" : "cut"));
    }
    bool bad = false;
    bool saturated = false;
    const std::size_t n = v.size() < N ? v.size() : N;
    for (std::size_t i = 0; i < n; ++i) {
      if (const auto e = Entry<T>(v[i], saturated)) out[i] = *e;
      else bad = true;
    }
    if (bad) Repaired(key, "holds unreadable entries; they keep their initial values");
    if (saturated) Repaired(key, "holds entries out of range; the nearest 32-bit integers are used");
  }

  template <class T> void Mend(std::string_view, T&, const Any&, const T&) {}

  template <class T, class V, class Hi> void Mend(std::string_view key, T& value, const Within<V, Hi>& within, const T&) {
    const auto hi = within.High(_keys);
    if constexpr (kIsList<T> || kIsArray<T>) {
      bool changed = false;
      for (auto& v : value) {
        if (within.Holds(v, _keys)) continue;
        v = v < within.lo ? within.lo : hi;
        changed = true;
      }
      if (changed) {
        Repaired(key, "holds entries out of their range " + Number(within.lo) + "-" + Number(hi) + "; the nearest are used");
      }
    } else if (!within.Holds(value, _keys)) {
      const T was = value;
      value = value < within.lo ? within.lo : hi;
      Repaired(key, Number(was) + " is out of its range; " + Number(value) + " is used");
    }
  }

  void Mend(std::string_view key, int& value, const OneOf& oneOf, const int& initial) {
    if (oneOf.Holds(value, _keys)) return;
    Repaired(key, std::to_string(value) + " is no " + std::string(oneOf.what) + "; " + std::string(oneOf.instead) +
                      " is used");
    value = initial;
  }

  void Mend(std::string_view key, std::string& text, const TimeBegun&, const std::string& initial) {
    const std::optional<DateTime> began = TimeBegun::Began(text);
    if (!began) {
      Repaired(key, "is no time; the ad-free hour counts as over");
      text = initial;
    } else if (const DateTime now = Clock::Now(); began->Ticks() > now.Ticks()) {
      Repaired(key, text + " is still to come; now is used");
      text = DateFormat::Format(now, SaveGameData::kTimeLeftPattern);
    }
  }

  template <class T> static std::optional<T> Entry(const OrderedJson& v, bool& saturated) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) return ReadInteger<T>(v, saturated);
    else return Json::Get<T>(v);
  }
  template <class T> static std::string Number(T v) {
    if constexpr (std::is_floating_point_v<T>) return Json::NumberText(static_cast<double>(v));
    else return std::to_string(v);
  }

  const OrderedJson& _json;
  const Keys& _keys;
  const SaveGameData _fresh;
  bool _repaired = false;
};

// ---- Writing --------------------------------------------------------------------------------

// The pieces are string_views: their lengths are known, so none is measured on every save.
using namespace std::string_view_literals;

/// Writes one object member by member exactly as Json::Dump(value, 4) lays it out.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : _out(out) { _out.push_back('{'); }
  void End() { _out += "\n}"sv; }

  template <class T> void Member(std::string_view name, const T& v) {
    Name(name);
    if constexpr (kIsList<T> || kIsArray<T>) List(v);
    else Element(v);
  }

 private:
  void Name(std::string_view name) {
    _out += _first ? "\n    "sv : ",\n    "sv;
    _first = false;
    Json::AppendString(_out, name);
    _out += ": "sv;
  }
  template <class C> void List(const C& list) {
    if (list.empty()) {
      _out += "[]"sv;
      return;
    }
    _out.push_back('[');
    bool first = true;
    for (const auto& e : list) {
      _out += first ? "\n        "sv : ",\n        "sv;
      first = false;
      Element(e);
    }
    _out += "\n    ]"sv;
  }
  void Element(const std::string& v) { Json::AppendString(_out, v); }
  void Element(bool v) { _out += v ? "true"sv : "false"sv; }
  void Element(int v) { Json::AppendInteger(_out, v); }
  void Element(std::int64_t v) { Json::AppendInteger(_out, v); }
  void Element(float v) { Json::AppendNumber(_out, static_cast<double>(v)); }

  std::string& _out;
  bool _first = true;
};

}  // namespace

// ---- Reset ---------------------------------------------------------------------------------

void SaveGameData::ResetGame() {
  const SaveGameData fresh;
  const auto reset = [&](Reset when) {
    ForEachMember([&](const auto& m) {
      if (m.reset == when) this->*m.field = fresh.*m.field;
    });
  };
  reset(Reset::Initial);
  if (MissionController::Instance) MissionController::Instance->ResetAllMissionsAndStartAtFirstMission();
  reset(Reset::AfterMissions);
  if (UIController::Instance && UIController::Instance->UIShop()) UIController::Instance->UIShop()->EquipShopItem();
}

// ---- File form -----------------------------------------------------------------------------

bool SaveGameData::IsMemberName(std::string_view name) {
  bool found = false;
  ForEachMember([&](const auto& m) { found = found || m.name == name; });
  return found;
}

OrderedJson SaveGameData::ToJson() const {
  OrderedJson j = OrderedJson::object();
  ForEachMember([&](const auto& m) { j[m.name] = this->*m.field; });
  return j;
}

std::string SaveGameData::ToJsonText() const {
  std::string out;
  out.reserve(1024);  // one allocation for a record-sized text
  WriteJsonText(out);
  return out;
}

void SaveGameData::WriteJsonText(std::string& out) const {
  RecordWriter w(out);
  ForEachMember([&](const auto& m) { w.Member(m.name, this->*m.field); });
  w.End();
}

std::optional<SaveGameData> SaveGameData::FromJson(const OrderedJson& json) { return FromJson(json, KeyRules{}); }

std::optional<SaveGameData> SaveGameData::FromJson(const OrderedJson& json, const KeyRules& rules, bool* repaired) {
  if (!json.is_object()) return std::nullopt;
  SaveGameData r;
  RecordReader in(json, rules);
  ForEachMember([&](const auto& m) { in.Read(m, r); });
  if (repaired) *repaired = in.repaired();
  return r;
}

bool SaveGameData::WithinRules(const KeyRules& rules) const {
  bool within = true;
  ForEachMember([&](const auto& m) {
    const auto& value = this->*m.field;
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (kIsList<T>) within = within && value.size() <= m.keep.length;
    if constexpr (kIsList<T> || kIsArray<T>) {
      for (const auto& v : value) within = within && m.rule.Holds(v, rules);
    } else {
      within = within && m.rule.Holds(value, rules);
    }
  });
  return within;
}

}  // namespace ka
