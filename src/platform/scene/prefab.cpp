/*
 * Builds objects from registered functions and takes them apart again. Instantiate looks up a
 * name, creates the root between the engine's BeginBuild and EndBuild, and lets the builder fill
 * it; copying an object repeats this with the prefab name stored on its root. Destroy hands the
 * request to the engine, while DestroyImmediate raises the closing hooks and frees the tree within
 * the call.
 */
#include "platform/scene/prefab.h"

#include <map>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"

namespace ka {
namespace {

struct Entry {
  Prefabs::Builder build;
  Prefabs::TransformFactory makeTransform;
};

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> r;
  return r;
}

}  // namespace

void Prefabs::Register(const std::string& name, Builder builder, TransformFactory makeTransform) {
  // Registering a name again replaces its earlier entry.
  Registry()[name] = {std::move(builder), std::move(makeTransform)};
}

bool Prefabs::Has(const std::string& name) { return Registry().count(name) > 0; }
void Prefabs::Clear() { Registry().clear(); }

GameObject* Prefabs::Instantiate(const std::string& name, GameObject* parent) {
  auto it = Registry().find(name);
  Engine* e = Engine::Current();
  if (it == Registry().end() || !e) {
    Log::Error("PREFAB: [" + name + "] no prefab of this name");
    return nullptr;
  }
  Scene* scene = parent ? parent->scene() : e->scenes().GetActiveScene();
  if (!scene) {
    Log::Error("PREFAB: [" + name + "] no scene to build it in");
    return nullptr;
  }
  // Copy the entry: a builder may register prefabs while it runs.
  const Entry entry = it->second;
  std::unique_ptr<Transform> t = entry.makeTransform ? entry.makeTransform() : std::make_unique<Transform>();
  // Must precede the creation of the root: the GameObject constructor reads the build depth and
  // keeps new objects inactive while it is above zero.
  e->BeginBuild();
  GameObject& root = parent ? parent->AddChild(name, std::move(t)) : scene->AddRoot(name, std::move(t));
  root._prefab = name;
  try {
    entry.build(root);
  } catch (const std::exception& ex) {
    // Catching the exception here lets EndBuild still run, so each begin keeps its end. The caller
    // then gets the root with whatever the builder had added.
    Log::Error("PREFAB: [" + name + "] building failed: " + ex.what());
  }
  e->EndBuild(&root);
  return &root;
}

// Runs the builder anew instead of copying state. Of the original's later changes only the name is
// carried over.
GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  if (original.prefabName().empty()) {
    Log::Error("PREFAB: [" + original.name() + "] not made from a prefab, so it cannot be copied");
    return nullptr;
  }
  GameObject* copy = Prefabs::Instantiate(original.prefabName(), parent);
  if (copy) copy->SetName(original.name());
  return copy;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, GameObject* parent) {
  GameObject* copy = Instantiate(original, parent);
  // Applied once the build has ended, so it overrides any position the builder gave the root.
  if (copy) copy->transform().SetPosition(position);
  return copy;
}

void Destroy(GameObject* object) {
  if (Engine* e = Engine::Current(); e && object) e->RequestDestroy(object);
}

void Destroy(Component* component) {
  if (Engine* e = Engine::Current(); e && component) e->RequestDestroy(component);
}

void DestroyImmediate(GameObject* object) {
  if (!object || object->_destroyed) return;
  // Set before any hook runs, so a hook that calls DestroyImmediate on the same object returns at
  // once instead of freeing it twice.
  object->_destroyed = true;
  // Switch the tree off (OnDisable, routines stopped, physics told), then OnDestroy bottom-up.
  if (object->activeInHierarchy()) object->RefreshActive(false);
  struct Walk {
    static void OnDestroy(GameObject& g) {
      // Recursing before the object's own components gives children their OnDestroy first, while
      // their parents are still intact.
      for (int i = 0; i < g.childCount(); ++i) OnDestroy(g.GetChild(i));
      for (const auto& c : g.components()) {
        Component* comp = c.get();
        // Components that were never woken, such as those on an object that was never active, are
        // skipped.
        if (comp->awoken()) Engine::Guard(comp, "OnDestroy", [comp] { comp->OnDestroy(); });
      }
    }
  };
  Walk::OnDestroy(*object);
  if (GameObject* p = object->parent()) {
    auto& list = p->_children;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == object) {
        // Moving ownership out before the erase delays the destructor until the parent's list no
        // longer holds a slot for the object.
        auto owned = std::move(*it);
        list.erase(it);
        return;  // `owned` frees the object here
      }
  } else if (Scene* s = object->scene()) {
    // The detached root is freed when `owned` leaves this scope, after the scene has let go of it.
    auto owned = s->DetachRoot(object);
  }
}

}  // namespace ka
