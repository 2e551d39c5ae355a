// ActorPrefabs: builds the actors' objects the way the editor would — body, colliders, layer,
// sprite, animation clips and the component with its settings — for the scene builder and the
// pools. Each Build function fills an object the caller made (a scene object, or a prefab's root);
// on-creation hooks run once it is complete.
//
// Sorting orders, back to front: background, arena, stars, enemies, bombs, player, ball.
#pragma once
#include "actors/actor_settings.h"
#include "actors/player_action_button.h"
#include "platform/math/vector2.h"

namespace ka {

class GameObject;
class Transform;
class KeyboardControls;

class ActorPrefabs {
 public:
  // Prefab names, as the pools' settings (pools.json) name them.
  static constexpr const char* kBouncerEnemy = "BouncerEnemy";
  static constexpr const char* kBomberEnemy = "BomberEnemy";
  static constexpr const char* kRollerEnemy = "RollerEnemy";
  static constexpr const char* kTutorialEnemy = "TutorialEnemy";
  static constexpr const char* kBomb = "Bomb";
  static constexpr const char* kStar = "Star";
  static constexpr const char* kTutorialStar = "TutorialStar";

  static constexpr int kBackgroundOrder = -100;
  static constexpr int kArenaOrder = -10;
  static constexpr int kStarOrder = 5;
  static constexpr int kEnemyOrder = 10;
  static constexpr int kBombOrder = 12;
  static constexpr int kPlayerOrder = 20;
  static constexpr int kBallOrder = 25;

  /// Registers the prefabs of the pooled actors (enemies, bomb, stars), built with `settings`.
  static void Register(const ActorSettings& settings);

  static void BuildEnemy(GameObject& root, Enemy::EnemyType type, const ActorSettings& settings);
  static void BuildBomb(GameObject& root, const ActorSettings& settings);
  static void BuildStar(GameObject& root, Star::StarType type, const ActorSettings& settings);

  /// The ball on `ball`, placed at `startPosition` at each round start; children: aura, particles.
  static Ball& BuildBall(GameObject& ball, Transform* startPosition, const ActorSettings& settings);
  /// The character on `player`, whose parent is its start position; `kickArea` (outside the
  /// character, so it can face either side) becomes its kick area.
  static PlayerController& BuildPlayer(GameObject& player, GameObject& kickArea, Ball* ball,
                                       const ActorSettings& settings);
  /// Background, floor, ceiling and both walls under `root`, with their markers and layers.
  static void BuildArena(GameObject& root, const ActorSettings& settings);
  static CameraSetup& BuildCameraSetup(GameObject& camera, const ActorSettings& settings);

  /// The joystick under a UI rect, anchored to its bottom-left corner at `anchoredPosition`.
  static JoystickController& BuildJoystick(GameObject& parent, Vector2 anchoredPosition,
                                           const ActorSettings& settings, float size = 200.0f);
  /// A jump or kick button under a UI rect, anchored to its bottom-right corner.
  static PlayerActionButton& BuildActionButton(GameObject& parent, PlayerActionButton::ActionType action,
                                               Vector2 anchoredPosition, float size = 160.0f);
  static KeyboardControls& BuildKeyboardControls(GameObject& object);
};

}  // namespace ka
