// Helpers for tests that need the save store: a fresh data folder per test (the kit's), and a store
// built the way the scene builder builds it.
#pragma once
#include "platform/scene/scene.h"
#include "progress/save_game_controller.h"
#include "testkit/data_folder.h"

namespace ka::test {

/// A save store on its own object; it loads when it wakes, inside this call.
inline SaveGameController& MakeSaveStore(Scene& scene) {
  return scene.CreateObject("SaveGameController").AddComponent<SaveGameController>();
}

}  // namespace ka::test
