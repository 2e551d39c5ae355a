/*
 * Turns JSON into typed values and gathers everything wrong with it in two process-wide lists. A
 * Read looks its key up through Find, checks the type and any range, and only then assigns, so a
 * bad value leaves the caller's default alone. Problems go through ContentFile::Error, which
 * decides whether the key is essential, to Content::Report, which logs and stores them. Object and
 * List hand out readers that hold a copy of their part of the JSON, with a longer name and the
 * essential mark passed down.
 */
#include "platform/io/content.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/io/assets.h"
#include "platform/io/files.h"
#include "platform/log/log.h"

namespace ka {
namespace {

// Built on first use, so a report made during static initialisation still finds a list.
std::vector<std::string>& ErrorList() {
  static std::vector<std::string> errors;
  return errors;
}

std::vector<std::string>& EssentialErrorList() {
  static std::vector<std::string> errors;
  return errors;
}

// "#RRGGBB" or "#RRGGBBAA" (the "#" may be left out).
std::optional<Color> ContentHexColor(std::string_view s) {
  // "#FF8000" leaves six digits and "FF800080" has eight; other lengths are refused before the
  // digits are parsed.
  if (!s.empty() && s[0] == '#') s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  return Color::FromHex(s);
}

}  // namespace

const std::vector<std::string>& Content::Errors() { return ErrorList(); }
const std::vector<std::string>& Content::EssentialErrors() { return EssentialErrorList(); }

// For where "audio.json/soundEffects/KickBall" and key "volume", the stored text starts with that
// whole name, while the log line shows [audio.json] and the path "soundEffects/KickBall/volume".
void Content::Report(std::string_view where, std::string_view key, std::string_view reason, bool essential) {
  std::string error(where);
  error += ": ";
  if (!key.empty()) error += "key '" + std::string(key) + "': ";
  error += reason;

  // The log line names the file apart, with the key's whole path inside it.
  const std::string_view file = where.substr(0, where.find('/'));
  // The min keeps substr within the text when there is no slash: "world.json" has 10 characters,
  // so the start is 10, not 11, and the path is empty.
  std::string path(where.substr(std::min(where.size(), file.size() + 1)));
  if (!key.empty()) path += (path.empty() ? "" : "/") + std::string(key);
  std::string line = "CONTENT: [" + std::string(file) + "] ";
  if (!key.empty()) line += "key '" + path + "': ";
  else if (!path.empty()) line += path + ": ";
  line += reason;
  if (essential) line += " (the game cannot run without it)";
  Log::Error(line);

  // An essential problem goes into both lists, so Ok() is false for it too; the copy has to come
  // before the move below.
  if (essential) EssentialErrorList().push_back(error);
  ErrorList().push_back(std::move(error));
}

void Content::Clear() {
  ErrorList().clear();
  EssentialErrorList().clear();
}

// A failed load leaves an empty object and loaded() false. Keys can be marked essential only after
// this constructor, so its own report is not essential, but a later Read of a marked key finds it
// missing and records an essential error.
ContentFile::ContentFile(std::string name) : _name(std::move(name)) {
  const std::string path = Assets::Path("data/" + _name);
  const std::optional<std::string> text = Files::ReadAllText(path);
  if (!text) {
    Content::Report(_name, {}, "cannot be read (" + path + ")");
    _json = nlohmann::json::object();
    return;
  }
  // The arguments mean no callback, no exceptions and comments allowed, so broken text comes back
  // as a discarded value, tested next.
  _json = nlohmann::json::parse(*text, nullptr, false, true);
  if (_json.is_discarded() || !_json.is_object()) {
    Content::Report(_name, {}, "is not a JSON object");
    _json = nlohmann::json::object();
    return;
  }
  _loaded = true;
}

ContentFile::ContentFile(std::string name, nlohmann::json object)
    : ContentFile(std::move(name), std::move(object), false) {}

// Used for sub-objects and list entries. The parent's mark is set before the check, so a wrong
// type under an essential key is reported as essential.
ContentFile::ContentFile(std::string name, nlohmann::json object, bool essential)
    : _name(std::move(name)), _json(std::move(object)), _essential(essential) {
  _loaded = _json.is_object();
  if (!_loaded) {
    Content::Report(_name, {}, "is not an object", _essential);
    _json = nlohmann::json::object();
  }
}

// Call it before reading: the mark is looked up when an error occurs, and Object and List copy it
// when they make a reader.
void ContentFile::SetEssential(std::string_view key) {
  if (key.empty()) _essential = true;
  else _essentialKeys.emplace_back(key);
}

bool ContentFile::IsEssential(std::string_view key) const {
  return _essential || std::find(_essentialKeys.begin(), _essentialKeys.end(), key) != _essentialKeys.end();
}

// Reports nothing, so a caller can test an optional key here before a Read that would call it
// missing.
bool ContentFile::Has(std::string_view key) const { return _json.contains(key); }

void ContentFile::Error(std::string_view key, std::string_view reason) const {
  Content::Report(_name, key, reason, IsEssential(key));
}

// The pointer leads into _json and is good only while this reader lives. A key holding null counts
// as present and then fails the type check of the Read.
const nlohmann::json* ContentFile::Find(std::string_view key) {
  auto it = _json.find(key);
  if (it == _json.end()) {
    Error(key, "is missing");
    return nullptr;
  }
  return &*it;
}

void ContentFile::Read(std::string_view key, float& out, const Check& check) {
  const auto* j = Find(key);
  if (!j) return;
  if (!j->is_number()) return Error(key, "expected a number");
  const double v = j->get<double>();
  // The check sees the double as parsed, before it is narrowed to float.
  if (check)
    if (const char* why = check(v)) return Error(key, why);
  out = static_cast<float>(v);
}

void ContentFile::Read(std::string_view key, int& out, const Check& check) {
  const auto* j = Find(key);
  if (!j) return;
  // A number written 3.0 is stored as floating point, so it is refused here although its value is
  // whole.
  if (!j->is_number_integer()) return Error(key, "expected a whole number");
  // Read wide first, so that 3000000000 is reported as out of range instead of wrapping into a
  // wrong int.
  const auto v = j->get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) return Error(key, "is out of range");
  if (check)
    if (const char* why = check(static_cast<double>(v))) return Error(key, why);
  out = static_cast<int>(v);
}

void ContentFile::Read(std::string_view key, bool& out) {
  const auto* j = Find(key);
  if (!j) return;
  if (!j->is_boolean()) return Error(key, "expected true or false");
  out = j->get<bool>();
}

void ContentFile::Read(std::string_view key, std::string& out) {
  const auto* j = Find(key);
  if (!j) return;
  if (!j->is_string()) return Error(key, "expected a text");
  out = j->get<std::string>();
}

void ContentFile::Read(std::string_view key, Vector2& out) {
  const auto* j = Find(key);
  if (!j) return;
  // The order matters: the array and size tests come first, so the element lookups stay within the
  // list.
  if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number())
    return Error(key, "expected [x, y]");
  out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

void ContentFile::Read(std::string_view key, Vector3& out) {
  const auto* j = Find(key);
  if (!j) return;
  const bool ok = j->is_array() && (j->size() == 2 || j->size() == 3) &&
                  std::all_of(j->begin(), j->end(), [](const auto& v) { return v.is_number(); });
  if (!ok) return Error(key, "expected [x, y] or [x, y, z]");
  // [1, 2] gives (1, 2, 0): z may be left out.
  out = {(*j)[0].get<float>(), (*j)[1].get<float>(), j->size() == 3 ? (*j)[2].get<float>() : 0.0f};
}

void ContentFile::Read(std::string_view key, Color& out) {
  const auto* j = Find(key);
  if (!j) return;
  if (j->is_string()) {
    // The text form ends here whether it parsed or not; a bad one is reported and keeps the old
    // colour.
    if (const auto c = ContentHexColor(j->get<std::string>())) out = *c;
    else Error(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  const bool ok = j->is_array() && (j->size() == 3 || j->size() == 4) &&
                  std::all_of(j->begin(), j->end(), [](const auto& v) { return v.is_number(); });
  if (!ok) return Error(key, "expected a colour");
  // [1, 0.5, 0] gives an opaque colour, since a missing fourth number means alpha 1.
  out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), j->size() == 4 ? (*j)[3].get<float>() : 1.0f};
}

void ContentFile::Read(std::string_view key, std::vector<float>& out) {
  const auto* j = Find(key);
  if (!j) return;
  if (!j->is_array() || !std::all_of(j->begin(), j->end(), [](const auto& v) { return v.is_number(); }))
    return Error(key, "expected a list of numbers");
  // Cleared only once every element has passed, so one bad entry keeps the whole default. An empty
  // list is valid and empties `out`.
  out.clear();
  for (const auto& v : *j) out.push_back(v.get<float>());
}

void ContentFile::Read(std::string_view key, std::vector<int>& out) {
  const auto* j = Find(key);
  if (!j) return;
  if (!j->is_array() || !std::all_of(j->begin(), j->end(), [](const auto& v) { return v.is_number_integer(); }))
    return Error(key, "expected a list of whole numbers");
  out.clear();
  for (const auto& v : *j) out.push_back(v.get<int>());
}

void ContentFile::Read(std::string_view key, std::vector<std::string>& out) {
  const auto* j = Find(key);
  if (!j) return;
  if (!j->is_array() || !std::all_of(j->begin(), j->end(), [](const auto& v) { return v.is_string(); }))
    return Error(key, "expected a list of texts");
  out.clear();
  for (const auto& v : *j) out.push_back(v.get<std::string>());
}

// The result is the position in `names`, matched with case: "Hard" in {"Easy", "Hard"} gives 1.
// The enum template casts that index, so `names` must follow the enumerators' values from 0.
void ContentFile::ReadEnum(std::string_view key, int& out, const std::vector<std::string_view>& names) {
  const auto* j = Find(key);
  if (!j) return;
  if (!j->is_string()) return Error(key, "expected a name");
  const std::string v = j->get<std::string>();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == v) {
      out = static_cast<int>(i);
      return;
    }
  std::string all;
  for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
  Error(key, "'" + v + "' is not one of " + all);
}

// Callers get a usable reader in every case. After a missing or wrong object it is empty, so each
// required key read from it is reported as missing as well.
ContentFile ContentFile::Object(std::string_view key) {
  const auto* j = Find(key);
  const std::string sub = _name + "/" + std::string(key);
  if (!j) return ContentFile(sub, nlohmann::json::object(), IsEssential(key));
  if (!j->is_object()) {
    Error(key, "expected an object");
    return ContentFile(sub, nlohmann::json::object(), IsEssential(key));
  }
  return ContentFile(sub, *j, IsEssential(key));
}

std::vector<ContentFile> ContentFile::List(std::string_view key) {
  std::vector<ContentFile> out;
  const auto* j = Find(key);
  if (!j) return out;
  if (!j->is_array()) {
    Error(key, "expected a list");
    return out;
  }
  // An entry that is not an object is reported under its own name, such as
  // "world.json/spawnPoints[2]", and stays in the result as an empty reader with loaded() false,
  // so positions still match the JSON.
  for (std::size_t i = 0; i < j->size(); ++i)
    out.push_back(
        ContentFile(_name + "/" + std::string(key) + "[" + std::to_string(i) + "]", (*j)[i], IsEssential(key)));
  return out;
}

}  // namespace ka
