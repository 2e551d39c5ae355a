// The game's two scenes, built the way an editor would lay them out: the loading scene with the
// maker's logo, and the game scene with its controllers, arena, actors and screens. Each area has
// its own Build function; the scene's creation order puts the controllers first.
#pragma once
#include <functional>

namespace ka {

class Scene;
class SceneManager;

struct GameSceneOptions {
  /// Shortest time the logo stays up (4.1 s in the game; tests and benchmarks set 0).
  float logoMinimumTime = 4.1f;
  /// Called once the game scene is built, before anything in it wakes (tests adjust settings).
  std::function<void(Scene&)> beforeActivation;
};

/// Registers "Loading" and "Game" with the scene manager.
void RegisterGameScenes(SceneManager& scenes, const GameSceneOptions& options = {});

}  // namespace ka
