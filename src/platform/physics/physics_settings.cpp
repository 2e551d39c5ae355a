/*
 * Turns a JSON settings file into a PhysicsSettings, or into one error string naming the file, the
 * key and the reason. Load reads the text, Parse starts from Defaults and lets Read overwrite what
 * the document sets, and the caller's object is assigned only after everything has passed. Inside
 * Read the order matters: layer names are filled in first because the collision tables refer to
 * layers by name. The first problem found ends the reading.
 */
#include "platform/physics/physics_settings.h"

#include <cmath>
#include <optional>

#include "platform/io/files.h"
#include "platform/io/json.h"

namespace ka {
namespace {

// Adds quotes for error messages only; characters inside the text are not escaped.
std::string Quote(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q.append(1, '"').append(s).append(1, '"');
  return q;
}

// Reads the settings from a parsed document; returns "key: reason" or "".
std::string Read(const OrderedJson& root, PhysicsSettings& s) {
  if (!root.is_object()) return "(document): must be an object";
  for (const auto& [key, value] : root.items()) {
    (void)value;
    // Refusing unknown keys makes a misspelt optional setting an error, where it would otherwise
    // silently keep its default.
    if (key != "gravity" && key != "velocityIterations" && key != "positionIterations" &&
        key != "queriesHitTriggers" && key != "layers" && key != "collisions" && key != "touchOnly")
      return key + ": unknown setting";
  }

  if (auto it = root.find("gravity"); it != root.end()) {
    if (!it->is_array() || it->size() != 2) return "gravity: must be [x, y]";
    const auto x = Json::Get<float>((*it)[0]);
    const auto y = Json::Get<float>((*it)[1]);
    // The finite check catches values that pass as numbers but would spread infinity or NaN
    // through the simulation.
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return "gravity: must hold two finite numbers";
    s.gravity = {*x, *y};
  }
  for (const char* key : {"velocityIterations", "positionIterations"}) {
    auto it = root.find(key);
    if (it == root.end()) continue;
    // Both iteration counts share this range check; an absent key keeps the value s came in with.
    const auto n = Json::Get<int>(*it);
    if (!n || *n < 1 || *n > 100) return std::string(key) + ": must be an integer from 1 to 100";
    (std::string_view(key) == "velocityIterations" ? s.velocityIterations : s.positionIterations) = *n;
  }
  if (auto it = root.find("queriesHitTriggers"); it != root.end()) {
    const auto b = Json::Get<bool>(*it);
    if (!b) return "queriesHitTriggers: must be true or false";
    s.queriesHitTriggers = *b;
  }

  const auto layers = root.find("layers");
  if (layers == root.end()) return "layers: missing";
  if (!layers->is_array() || layers->empty()) return "layers: must be a non-empty list of names";
  // Checked before the loop, which writes names into a fixed number of slots by index.
  if (layers->size() > static_cast<std::size_t>(LayerMask::kMaxLayers))
    return "layers: at most " + std::to_string(LayerMask::kMaxLayers) + " layers";
  // Clears the default name too, so slot 0 has to be named by the document itself.
  s.layerNames = {};
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const std::string key = "layers[" + std::to_string(i) + "]";
    const auto name = Json::Get<std::string>((*layers)[i]);
    if (!name || name->empty()) return key + ": must be a non-empty name";
    // Names must be unique because lookups return the first match; a second layer of the same name
    // could never be reached.
    for (std::size_t j = 0; j < i; ++j)
      if (s.layerNames[j] == *name) return key + ": " + Quote(*name) + " is named twice";
    s.layerNames[i] = *name;
  }
  if (s.layerNames[0] != "Default") return "layers[0]: must be \"Default\" (objects start on layer 0)";

  auto layerOf = [&](const std::string& name) -> int {
    // Slots past the listed layers stay empty, so an empty name is refused here and cannot match
    // one of them.
    for (int i = 0; i < LayerMask::kMaxLayers; ++i)
      if (!name.empty() && s.layerNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
  };
  // Reads a table of layer pairs into `masks` (and into `also`, when given), both ways round.
  using Masks = std::array<std::uint32_t, LayerMask::kMaxLayers>;
  auto readPairs = [&](const char* table, Masks& masks, Masks* also) -> std::string {
    // The result is dereferenced without an end check, so callers make sure the table exists
    // first.
    const auto found = root.find(table);
    if (!found->is_object()) return std::string(table) + ": must map layer names to lists of layer names";
    for (const auto& [name, list] : found->items()) {
      const std::string key = std::string(table) + "." + name;
      const int a = layerOf(name);
      if (a < 0) return key + ": unknown layer " + Quote(name);
      if (!list.is_array()) return key + ": must be a list of layer names";
      for (std::size_t i = 0; i < list.size(); ++i) {
        // Errors point at the exact entry, such as collisions.Default[0].
        const std::string item = key + "[" + std::to_string(i) + "]";
        const auto other = Json::Get<std::string>(list[i]);
        if (!other) return item + ": must be a layer name";
        const int b = layerOf(*other);
        if (b < 0) return item + ": unknown layer " + Quote(*other);
        // Sets the pair both ways: a = 1 and b = 3 set bit 3 of mask 1 and bit 1 of mask 3. Since
        // bits are only added, listing a pair twice or from both sides is harmless.
        for (Masks* m : {&masks, also}) {
          if (!m) continue;
          (*m)[static_cast<std::size_t>(a)] |= 1u << b;
          (*m)[static_cast<std::size_t>(b)] |= 1u << a;
        }
      }
    }
    return {};
  };
  if (root.find("collisions") == root.end()) return "collisions: missing";
  // The defaults let everything collide; starting from zero means that only listed pairs do.
  s.collisionMasks = {};
  s.touchOnlyMasks = {};
  if (std::string error = readPairs("collisions", s.collisionMasks, nullptr); !error.empty()) return error;
  // Runs after the collisions table and adds to its masks, so the clearing above must not move
  // below this.
  if (root.find("touchOnly") != root.end()) {
    // A touch-only pair collides: it is listed once, in its own table.
    if (std::string error = readPairs("touchOnly", s.touchOnlyMasks, &s.collisionMasks); !error.empty())
      return error;
  }
  return {};
}

}  // namespace

PhysicsSettings PhysicsSettings::Defaults() {
  PhysicsSettings s;
  s.layerNames[0] = "Default";
  // Every bit set: each layer collides with all layers, itself included.
  s.collisionMasks.fill(0xFFFFFFFFu);
  return s;
}

std::string PhysicsSettings::Parse(std::string_view text, const std::string& file, PhysicsSettings& out) {
  std::string why;
  const auto doc = Json::Parse(text, &why);
  if (!doc) return file + ": (document): not valid JSON (" + why + ")";
  // Work happens on a copy, so an error halfway leaves `out` as it was, and omitted optional keys
  // keep their defaults.
  PhysicsSettings s = Defaults();
  if (std::string error = Read(*doc, s); !error.empty()) return file + ": " + error;
  out = std::move(s);
  return {};
}

std::string PhysicsSettings::Load(const std::string& path, PhysicsSettings& out) {
  const std::optional<std::string> text = Files::ReadAllText(path);
  // An empty file still counts as read and goes on to Parse; only a failed read ends here.
  if (!text) return path + ": (file): cannot be opened";
  return Parse(*text, path, out);
}

}  // namespace ka
