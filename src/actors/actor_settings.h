// ActorSettings: the actors' editor values, read once from assets/data/actors.json — the tuning of
// each component and the shapes of their bodies, and the arena's layout that the camera fits.
#pragma once
#include <string>
#include <vector>

#include "actors/ball.h"
#include "actors/bomb.h"
#include "actors/camera_setup.h"
#include "actors/enemy.h"
#include "actors/joystick_controller.h"
#include "actors/player_controller.h"
#include "actors/star.h"
#include "platform/math/vector2.h"

namespace ka {

class ContentFile;

struct ActorSettings {
  struct PlayerBody {
    Vector2 colliderSize{0.62f, 1.34f};
    Vector2 colliderOffset;
    Vector2 kickAnchorOffset{0.0f, -0.85f};
    std::vector<Vector2> kickArea;  // polygon around the anchor, facing right
  };
  struct BallBody {
    float radius = 0.35f;
    float mass = 0.5f;
    float bounciness = 0.8f;
    float friction = 0.3f;
  };
  struct EnemyTemplate {
    Enemy::Settings settings;
    float radius = 0.4f;
  };
  /// The arena, centred on x = 0 (enemies face the middle by the sign of their x).
  struct Arena {
    float floorTop = -3.9f;
    float ceilingBottom = 4.4f;
    float wallInnerX = 8.3f;
    float floorThickness = 1.1f;
    float ceilingThickness = 0.6f;
    float wallThickness = 0.6f;
    float floorFriction = 0.6f;
    float wallFriction = 0.1f;
  };

  PlayerController::Settings player;
  PlayerBody playerBody;
  Ball::Settings ball;
  BallBody ballBody;
  EnemyTemplate roller, bouncer, bomber, tutorialEnemy;
  Bomb::Settings bomb;
  float bombRadius = 0.16f;
  Star::Settings star;
  float starRadius = 0.3f;
  CameraSetup::Settings cameraSetup;
  JoystickController::Settings joystick;
  Arena arena;

  const EnemyTemplate& Template(Enemy::EnemyType type) const;

  /// Reads actors.json (or another file of the same shape); problems are reported to Content.
  static ActorSettings Load(ContentFile& file);
  static ActorSettings Load(const std::string& fileName = "actors.json");
};

}  // namespace ka
