// Content: the editor values of every component, read once at start-up from assets/data/*.json.
//
//   ContentFile world("world.json");
//   world.Read("gameStartAnimationTime", controller._gameStartAnimationTime);
//   world.Read("spawnRate", controller._enemySpawnRate, ContentFile::Positive);
//     -> "world.json: key 'spawnRate': must be above 0", the default kept
//   world.SetEssential("spawnPoints");  // no enemies without them: an error here ends start-up
//
// Bad content is an error naming the file, the key and the reason; every problem of a run is
// collected, so one start shows them all. Most bad values fall back to their defaults (or drop
// their entry) and the game plays on; a key marked essential is something the game cannot run
// without, and an error under it ends start-up (Content::EssentialErrors).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ka {

class Content {
 public:
  /// Problems found so far (file: key: reason), in the order found.
  static const std::vector<std::string>& Errors();
  /// The problems under essential keys, in the same form: the game cannot start with any.
  static const std::vector<std::string>& EssentialErrors();
  static bool Ok() { return Errors().empty(); }
  /// Records "where: key 'key': reason" and logs "CONTENT: [file] key 'path/key': reason", where
  /// `where` is a file name with the path of a sub-object ("audio.json/soundEffects/KickBall").
  /// An empty key leaves out its part.
  static void Report(std::string_view where, std::string_view key, std::string_view reason, bool essential = false);
  static void Clear();
};

class ContentFile {
 public:
  using Check = std::function<const char*(double)>;  // nullptr when fine, else the reason
  static const char* Positive(double v) { return v > 0 ? nullptr : "must be above 0"; }
  static const char* NotNegative(double v) { return v >= 0 ? nullptr : "must not be negative"; }
  static const char* UnitInterval(double v) { return v >= 0 && v <= 1 ? nullptr : "must be between 0 and 1"; }

  /// Loads assets/data/<name>; a missing or broken file is reported and reads as empty.
  explicit ContentFile(std::string name);
  /// Wraps an object already read (a sub-object or a list entry), named for error lines.
  ContentFile(std::string name, nlohmann::json object);

  /// Marks `key` as something the game cannot run without: its errors, and those of everything
  /// read from under it, are essential. An empty key marks the whole file.
  void SetEssential(std::string_view key = {});
  bool IsEssential(std::string_view key) const;

  const std::string& name() const { return _name; }
  bool loaded() const { return _loaded; }
  const nlohmann::json& json() const { return _json; }
  bool Has(std::string_view key) const;

  // Required values: a missing key or a wrong type is reported and leaves `out` unchanged.
  void Read(std::string_view key, float& out, const Check& check = {});
  void Read(std::string_view key, int& out, const Check& check = {});
  void Read(std::string_view key, bool& out);
  void Read(std::string_view key, std::string& out);
  void Read(std::string_view key, Vector2& out);
  void Read(std::string_view key, Vector3& out);
  /// A colour as "#RRGGBB" / "#RRGGBBAA" text or an [r, g, b, a] list of 0..1 numbers.
  void Read(std::string_view key, Color& out);
  void Read(std::string_view key, std::vector<float>& out);
  void Read(std::string_view key, std::vector<int>& out);
  void Read(std::string_view key, std::vector<std::string>& out);
  /// One of `names` (an enum written by its name); `out` is its index.
  void ReadEnum(std::string_view key, int& out, const std::vector<std::string_view>& names);
  template <class E> void ReadEnum(std::string_view key, E& out, const std::vector<std::string_view>& names) {
    int v = static_cast<int>(out);
    ReadEnum(key, v, names);
    out = static_cast<E>(v);
  }
  /// A nested object or list entry as its own file-like reader.
  ContentFile Object(std::string_view key);
  std::vector<ContentFile> List(std::string_view key);

  void Error(std::string_view key, std::string_view reason) const;

 private:
  ContentFile(std::string name, nlohmann::json object, bool essential);
  const nlohmann::json* Find(std::string_view key);

  std::string _name;
  nlohmann::json _json;
  bool _loaded = false;
  bool _essential = false;
  std::vector<std::string> _essentialKeys;
};

}  // namespace ka
