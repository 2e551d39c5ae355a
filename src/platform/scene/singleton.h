// Singletons: a controller claims its class's `static T* Instance` on creation and gives it back
// when destroyed, so every test can build a fresh game.
//
//   void WorldController::Awake() {
//     if (!ClaimInstance(this, Instance)) return;  // a second one removed itself
//     ...
//   }
//   WorldController::~WorldController() { ReleaseInstance(this, Instance); }
#pragma once
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/engine.h"

namespace ka {

enum class SingletonRule {
  DestroyNewcomer,      // a second instance destroys its own scene object
  KeepFirst,            // a second instance merely does not replace the first
};

/// Sets `instance` to `self` when it is free. Otherwise follows `rule` and returns false. With
/// `survive`, the object's root moves to the scene that outlives scene changes.
template <class T>
bool ClaimInstance(T* self, T*& instance, bool survive = true, SingletonRule rule = SingletonRule::DestroyNewcomer) {
  if (instance && instance != self) {
    if (rule == SingletonRule::DestroyNewcomer) Destroy(&self->gameObject());
    return false;
  }
  instance = self;
  if (survive) {
    GameObject* root = &self->gameObject();
    while (root->parent()) root = root->parent();
    if (Engine* e = Engine::Current()) e->scenes().DontDestroyOnLoad(*root);
  }
  return true;
}

/// Clears `instance` if it still points to `self` (call from the destructor).
template <class T>
void ReleaseInstance(T* self, T*& instance) {
  if (instance == self) instance = nullptr;
}

}  // namespace ka
