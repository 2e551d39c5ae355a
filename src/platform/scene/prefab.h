// Prefabs: named builder functions. An object built from a prefab remembers its name, and
// Instantiate builds a fresh copy with the same builder (no deep cloning).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"

namespace ka {

class Prefabs {
 public:
  /// Fills a fresh, empty root object with components and children.
  using Builder = std::function<void(GameObject& root)>;

  using TransformFactory = std::function<std::unique_ptr<Transform>()>;
  /// `makeTransform` gives the root its transform (a RectTransform for UI prefabs).
  static void Register(const std::string& name, Builder builder, TransformFactory makeTransform = {});
  static bool Has(const std::string& name);
  static void Clear();

  /// Builds prefab `name` under `parent` (nullptr: a root of the active scene). The copy's
  /// on-creation hooks run inside this call once the whole copy is built.
  static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
};

/// A fresh copy of `original`, built by the prefab it was made from; nullptr (and a log line)
/// when it was not made from a prefab.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, GameObject* parent = nullptr);

/// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Destroys at once; for tests and tools, never inside a hook that walks the tree.
void DestroyImmediate(GameObject* object);

}  // namespace ka
