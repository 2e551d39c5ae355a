/*
 * Fills an ActorSettings from a JSON content file, section by section, for the prefab builders to
 * use. The struct starts with its in-class defaults and the reads write over its fields, passing a
 * range where a value has one. Rules that a single range cannot express, such as a polygon's point
 * count or the ceiling lying above the floor, are checked here and reported through the file's
 * Error. The arena has to be read before the camera's limits, which are copied from it.
 */
#include "actors/actor_settings.h"

#include "platform/io/content.h"

namespace ka {

namespace {

// The polygon is stored as a flat list, x and y in turn: 0, 0, 1, 0, 1, 1 becomes the points (0,
// 0), (1, 0) and (1, 1).
std::vector<Vector2> ReadPolygon(ContentFile& file, std::string_view key) {
  std::vector<float> flat;
  file.Read(key, flat);
  // An empty list is no error: the caller gets no points, and BuildPlayer then leaves the
  // collider's shape alone.
  if (flat.empty()) return {};
  // Seven numbers leave an x without its y, and four make only a line. Both are reported and give
  // an empty polygon, never a partial one.
  if (flat.size() % 2 != 0 || flat.size() < 6) {
    file.Error(key, "must list at least three x, y pairs");
    return {};
  }
  std::vector<Vector2> points;
  for (std::size_t i = 0; i + 1 < flat.size(); i += 2) points.push_back({flat[i], flat[i + 1]});
  return points;
}

// Reads one key set for all enemy types, so a type's section may hold values that matter only to
// another type, such as a bomb angle for the Roller.
void ReadEnemy(ContentFile& file, ActorSettings::EnemyTemplate& out) {
  Enemy::Settings& s = out.settings;
  file.Read("maxHealth", s.maxHealth);
  file.Read("maxSpeed", s.maxSpeed, ContentFile::NotNegative);
  file.Read("radius", out.radius, ContentFile::Positive);
  file.Read("rollerTargetDirection", s.rollerTargetDirection);
  file.Read("bouncerTargetDirection", s.bouncerTargetDirection);
  file.Read("rotationRate", s.rotationRate, ContentFile::NotNegative);
  file.Read("minBombAngle", s.minBombAngle, ContentFile::NotNegative);
  file.Read("bombDropTime", s.bombDropTime, ContentFile::NotNegative);
  // A fraction from 0 to 1 in spite of its name: a quarter is written 0.25, not 25.
  file.Read("bombingAnimationDurationPercent", s.bombingAnimationDurationPercent, ContentFile::UnitInterval);
  // The read above passes no range, so the lower bound is tested here. The problem is reported and
  // the value stays as it was read.
  if (s.maxHealth < 1) file.Error("maxHealth", "must be at least 1");
}

}  // namespace

// Returns a reference into this object, so it is valid only while the settings live.
const ActorSettings::EnemyTemplate& ActorSettings::Template(Enemy::EnemyType type) const {
  switch (type) {
    case Enemy::EnemyType::Bouncer: return bouncer;
    case Enemy::EnemyType::Bomber: return bomber;
    case Enemy::EnemyType::Roller: return roller;
    case Enemy::EnemyType::TutorialEnemy: return tutorialEnemy;
  }
  // Reached only by a value outside the enum, and gives the function a result on that path too.
  return bouncer;
}

ActorSettings ActorSettings::Load(const std::string& fileName) {
  ContentFile file(fileName);
  return Load(file);
}

ActorSettings ActorSettings::Load(ContentFile& file) {
  ActorSettings a;
  using C = ContentFile;

  ContentFile player = file.Object("player");
  player.Read("maxRunSpeed", a.player.maxRunSpeed, C::Positive);
  player.Read("runAccelerationRate", a.player.runAccelerationRate, C::Positive);
  player.Read("minJoystickXThreshold", a.player.minJoystickXThreshold, C::UnitInterval);
  player.Read("maxGravity", a.player.maxGravity, C::Positive);
  player.Read("gravityAccelerationRate", a.player.gravityAccelerationRate, C::Positive);
  player.Read("maxJumpSpeed", a.player.maxJumpSpeed, C::Positive);
  // Must be above zero, because BuildPlayer divides by it to get the kick clip's frame rate.
  player.Read("kickDuration", a.player.kickDuration, C::Positive);
  player.Read("maxHealth", a.player.maxHealth, C::Positive);
  player.Read("colliderSize", a.playerBody.colliderSize);
  player.Read("colliderOffset", a.playerBody.colliderOffset);
  player.Read("kickAnchorOffset", a.playerBody.kickAnchorOffset);
  a.playerBody.kickArea = ReadPolygon(player, "kickArea");

  ContentFile ball = file.Object("ball");
  ball.Read("maxChargedSpeed", a.ball.maxChargedSpeed, C::Positive);
  ball.Read("chargedTime", a.ball.chargedTime, C::Positive);
  ball.Read("maxGravity", a.ball.maxGravity, C::Positive);
  // BuildBall divides by the diameter to scale the art, so zero would break the sprites as well as
  // the collider.
  ball.Read("radius", a.ballBody.radius, C::Positive);
  ball.Read("mass", a.ballBody.mass, C::Positive);
  ball.Read("bounciness", a.ballBody.bounciness, C::UnitInterval);
  ball.Read("friction", a.ballBody.friction, C::NotNegative);

  ContentFile enemies = file.Object("enemies");
  // The section names are the bare types, without the Enemy suffix of the prefab names. Each
  // section needs a named variable, since ReadEnemy takes a non-const reference that cannot bind
  // to a temporary.
  ContentFile roller = enemies.Object("Roller");
  ReadEnemy(roller, a.roller);
  ContentFile bouncer = enemies.Object("Bouncer");
  ReadEnemy(bouncer, a.bouncer);
  ContentFile bomber = enemies.Object("Bomber");
  ReadEnemy(bomber, a.bomber);
  ContentFile tutorialEnemy = enemies.Object("TutorialEnemy");
  ReadEnemy(tutorialEnemy, a.tutorialEnemy);

  ContentFile bomb = file.Object("bomb");
  bomb.Read("maxMoveSpeed", a.bomb.maxMoveSpeed, C::Positive);
  bomb.Read("accelerationRate", a.bomb.accelerationRate, C::NotNegative);
  // Kept beside the bomb's settings rather than in them, because it shapes the collider and not
  // the component.
  bomb.Read("radius", a.bombRadius, C::Positive);

  ContentFile star = file.Object("star");
  star.Read("maxLifeTime", a.star.maxLifeTime, C::Positive);
  star.Read("tutorialStarActivationDelay", a.star.tutorialStarActivationDelay, C::NotNegative);
  star.Read("radius", a.starRadius, C::Positive);

  ContentFile joystick = file.Object("joystick");
  JoystickController::Settings& js = a.joystick;
  // The names are listed without values, so their order has to follow the enum's. A new type must
  // take the same place in both.
  joystick.ReadEnum("joystickType", js.joystickType,
                    {"Basic", "BasicBoundless", "Horizontal", "HorizontalBoundless", "Vertical", "VerticalBoundless",
                     "DPad", "DPadBoundless", "XPad", "XPadBoundless", "DPadAndXPad", "DPadAndXpadBoundless"});
  joystick.Read("knobMovementRadius", js.knobMovementRadius, C::Positive);
  joystick.Read("inputRadius", js.inputRadius, C::Positive);
  joystick.Read("restrictInputStartToTap", js.restrictInputStartToTap);
  joystick.Read("tapRadius", js.tapRadius, C::Positive);
  joystick.Read("snapJoystickBaseToFirstTouch", js.snapJoystickBaseToFirstTouch);

  ContentFile arena = file.Object("arena");
  ActorSettings::Arena& ar = a.arena;
  // The two heights take no range because they may be negative, as the default floor at -3.9 is.
  arena.Read("floorTop", ar.floorTop);
  arena.Read("ceilingBottom", ar.ceilingBottom);
  arena.Read("wallInnerX", ar.wallInnerX, C::Positive);
  arena.Read("floorThickness", ar.floorThickness, C::Positive);
  arena.Read("ceilingThickness", ar.ceilingThickness, C::Positive);
  arena.Read("wallThickness", ar.wallThickness, C::Positive);
  arena.Read("floorFriction", ar.floorFriction, C::NotNegative);
  arena.Read("wallFriction", ar.wallFriction, C::NotNegative);
  // Written as a negated comparison, so equal heights and NaN are reported too, not only a ceiling
  // below the floor.
  if (!(ar.ceilingBottom > ar.floorTop)) arena.Error("ceilingBottom", "must be above floorTop");
  // The camera keeps the arena's inside clear: wall to wall, floor to ceiling.
  a.cameraSetup.laneHalfWidth = ar.wallInnerX;
  // Taken from the arena rather than read from keys of their own, so moving a wall or the floor in
  // the data moves the camera's limits with it.
  a.cameraSetup.floorTop = ar.floorTop;
  a.cameraSetup.laneTop = ar.ceilingBottom;
  a.cameraSetup.wallThickness = ar.wallThickness;
  return a;
}

}  // namespace ka
