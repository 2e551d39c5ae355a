/*
 * Turns ActorSettings values into ready game objects: sprites, clips, bodies, colliders, layers
 * and the component that drives them. Register stores builders under prefab names, to be run later
 * on an empty root, while the other builders are called directly with an object or a UI parent.
 * Most builders hold the object inactive through a BuildScope, so the order inside them is free
 * except where one part needs a reference to another. Small helpers above the builders keep the
 * shared choices, such as art scale, gravity and rotation, in one place. Sizes come from the
 * settings, and art is scaled or placed to follow them.
 */
#include "actors/actor_prefabs.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "actors/actor_world.h"
#include "actors/ball_adjuster.h"
#include "actors/ceiling.h"
#include "actors/floor.h"
#include "actors/keyboard_controls.h"
#include "actors/kick_object.h"
#include "actors/wall.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/prefab.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ka {

namespace {

// Art uses this scale unless a caller passes its own, as the ball does to fit its radius.
constexpr float kPixelsPerUnit = 100.0f;  // the art is drawn at 100 px per world unit
constexpr float kWallArtHeight = 14.0f;   // arena_wall.svg, in world units
constexpr float kSideArtHeight = 16.0f;   // arena_side.svg
constexpr float kCeilingArtHeight = 2.5f; // arena_ceiling.svg

/// Components added to an inactive object wake only once it is complete, settings and links in.
class BuildScope {
 public:
  // Remembers whether the object was active on entry. One that came in inactive stays inactive
  // afterwards, so whoever switched it off still decides when it wakes.
  explicit BuildScope(GameObject& object) : _object(object), _wasActive(object.activeSelf()) {
    if (_wasActive) _object.SetActive(false);
  }
  ~BuildScope() {
    // Runs when the builder returns, after its last setter, so the components first become active
    // with their settings already applied.
    if (_wasActive) _object.SetActive(true);
  }
  // A copy would switch the object on a second time, possibly while it is still half built.
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  GameObject& _object;
  bool _wasActive;
};

// The pivot is a fraction of the image: {0.5, 1} hangs the art down from its position, {0.5, 0}
// stands it on top. A larger ppu makes the same image smaller in the world.
Sprite* Art(const std::string& name, Vector2 pivot = {0.5f, 0.5f}, float ppu = kPixelsPerUnit) {
  return Sprite::Load(name, ppu, pivot);
}

// Playing time follows from the frame count over the rate: two frames at 8 fps last 0.25 s.
// Single-frame poses pass loop as false because there is nothing to repeat.
AnimationClip Frames(std::initializer_list<const char*> names, float fps, bool loop = true) {
  AnimationClip clip;
  for (const char* n : names) clip.frames.push_back(Art(n));
  clip.framesPerSecond = fps;
  clip.loop = loop;
  return clip;
}

// Hands back the renderer so that a caller can go on setting it, as the arena does with SetStatic.
SpriteRenderer& AddSprite(GameObject& object, Sprite* sprite, int order) {
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.SetSortingOrder(order);
  return renderer;
}

// For bodies whose speed is set by their own component. Frozen rotation keeps an off-centre hit
// from spinning the object, and its sprite and collider with it. The ball does not use this
// helper, because it keeps its body's own gravity scale.
Rigidbody2D& AddMovedBody(GameObject& object, float mass) {
  auto& body = object.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.0f);  // the actor moves itself
  body.SetFreezeRotation(true);
  body.SetMass(mass);
  return body;
}

void SetLayer(GameObject& object, const char* name) { ActorWorld::SetLayer(object, name); }

/// A gentle wobble for the stars, so they read as pick-ups.
AnimationClip Wobble() {
  // One full sine turn per 1.6 s: the rotation reaches 10 at 0.4 s, passes 0 at 0.8 s, reaches -10
  // at 1.2 s and is back at 0 at the end. Starting and ending on the same angle lets the clip
  // repeat without a jump.
  AnimationClip clip;
  clip.duration = 1.6f;
  clip.procedural = [](const AnimationSample& s) {
    if (s.transform) s.transform->SetLocalRotation(10.0f * std::sin(s.normalizedTime * 6.2831853f));
  };
  return clip;
}

// Makes a collider that nothing here moves, since it gets no Rigidbody2D. The position is the
// point the art hangs on, often an edge, and the offset shifts the box away from it. Bounciness is
// fixed at 0, so any bounce has to come from the other body's material.
GameObject& StaticBox(GameObject& parent, const char* name, Vector3 position, Vector2 size, Vector2 offset,
                      float friction, const char* layer) {
  GameObject& g = parent.CreateChild(name);
  g.transform().SetLocalPosition(position);
  auto& box = g.AddComponent<BoxCollider2D>();
  box.SetSize(size);
  box.SetOffset(offset);
  box.SetSharedMaterial({friction, 0.0f});
  SetLayer(g, layer);
  return g;
}

}  // namespace

// ---- Pooled actors ------------------------------------------------------------------------------

void ActorPrefabs::Register(const ActorSettings& settings) {
  using T = Enemy::EnemyType;
  // Pairs each enemy prefab name with its type, so a new enemy needs a row here as well as a case
  // in BuildEnemy and in ActorSettings::Template.
  const std::pair<const char*, T> enemies[] = {
      {kBouncerEnemy, T::Bouncer}, {kBomberEnemy, T::Bomber}, {kRollerEnemy, T::Roller}, {kTutorialEnemy, T::TutorialEnemy}};
  // The builders run long after this call returns, so each lambda keeps its own copy of the
  // settings. Changing the caller's settings later does not reach prefabs already registered. The
  // type is captured by initializer because C++17 lambdas cannot capture a structured binding
  // directly.
  for (const auto& [name, type] : enemies)
    Prefabs::Register(name, [settings, type = type](GameObject& root) { BuildEnemy(root, type, settings); });
  Prefabs::Register(kBomb, [settings](GameObject& root) { BuildBomb(root, settings); });
  Prefabs::Register(kStar, [settings](GameObject& root) { BuildStar(root, Star::StarType::Regular, settings); });
  Prefabs::Register(kTutorialStar, [settings](GameObject& root) { BuildStar(root, Star::StarType::Tutorial, settings); });
}

// Gives all four types the same state names, Moving, Dead and Bombing, so a state can be played
// without knowing the type. Types with no bombing art of their own repeat their moving frames
// under that name.
void ActorPrefabs::BuildEnemy(GameObject& root, Enemy::EnemyType type, const ActorSettings& settings) {
  BuildScope scope(root);
  const ActorSettings::EnemyTemplate& t = settings.Template(type);
  auto& animator = root.AddComponent<Animator>();
  // The sprite shown before the animator has played anything. The Roller case leaves it alone
  // because the default is already its own frame.
  const char* first = "roller_moving_0.svg";
  switch (type) {
    case Enemy::EnemyType::Roller:
      animator.AddState("Moving", Frames({"roller_moving_0.svg", "roller_moving_1.svg"}, 8.0f));
      animator.AddState("Dead", Frames({"roller_dead.svg"}, 1.0f, false));
      animator.AddState("Bombing", Frames({"roller_moving_0.svg", "roller_moving_1.svg"}, 8.0f));
      break;
    case Enemy::EnemyType::Bouncer:
      first = "bouncer_moving_0.svg";
      animator.AddState("Moving", Frames({"bouncer_moving_0.svg", "bouncer_moving_1.svg"}, 6.0f));
      animator.AddState("Dead", Frames({"bouncer_dead.svg"}, 1.0f, false));
      animator.AddState("Bombing", Frames({"bouncer_moving_0.svg", "bouncer_moving_1.svg"}, 6.0f));
      break;
    case Enemy::EnemyType::Bomber:
      first = "bomber_moving_0.svg";
      animator.AddState("Moving", Frames({"bomber_moving_0.svg", "bomber_moving_1.svg"}, 12.0f));
      animator.AddState("Dead", Frames({"bomber_dead.svg"}, 1.0f, false));
      animator.AddState("Bombing", Frames({"bomber_bombing.svg"}, 1.0f, false));
      break;
    case Enemy::EnemyType::TutorialEnemy:
      first = "tutorial_enemy_moving.svg";
      animator.AddState("Moving", Frames({"tutorial_enemy_moving.svg"}, 1.0f));
      animator.AddState("Dead", Frames({"tutorial_enemy_dead.svg"}, 1.0f, false));
      animator.AddState("Bombing", Frames({"tutorial_enemy_moving.svg"}, 1.0f));
      break;
  }
  AddSprite(root, Art(first), kEnemyOrder);
  // Heavy, so a ball striking it bounces off instead of shoving it off its path.
  AddMovedBody(root, 10.0f);
  auto& circle = root.AddComponent<CircleCollider2D>();
  circle.SetRadius(t.radius);
  circle.SetSharedMaterial({0.0f, 0.0f});
  SetLayer(root, "Enemy");
  // Comes after the body and collider, and before the scope ends, so the component finds them in
  // place and its settings set when it wakes.
  root.AddComponent<Enemy>().ApplySettings(t.settings);
}

void ActorPrefabs::BuildBomb(GameObject& root, const ActorSettings& settings) {
  BuildScope scope(root);
  AddSprite(root, Art("bomb.svg"), kBombOrder);
  // At 0.2 the bomb is far lighter than an enemy's 10, so in a collision with something heavy it
  // is the bomb that gives way.
  AddMovedBody(root, 0.2f);
  auto& circle = root.AddComponent<CircleCollider2D>();
  circle.SetRadius(settings.bombRadius);
  circle.SetSharedMaterial({0.0f, 0.0f});
  SetLayer(root, "Bomb");
  root.AddComponent<Bomb>().ApplySettings(settings.bomb);
}

void ActorPrefabs::BuildStar(GameObject& root, Star::StarType type, const ActorSettings& settings) {
  BuildScope scope(root);
  AddSprite(root, Art(type == Star::StarType::Tutorial ? "tutorial_star.svg" : "star.svg"), kStarOrder);
  auto& circle = root.AddComponent<CircleCollider2D>();
  circle.SetRadius(settings.starRadius);
  // A trigger reports an overlap without pushing back, so touching a star does not deflect what
  // touches it. That is also why it needs no material.
  circle.SetIsTrigger(true);
  root.AddComponent<Animator>().AddState("Idle", Wobble());
  SetLayer(root, "Default");
  root.AddComponent<Star>().ApplySettings(settings.star);
}

// ---- Ball and character -------------------------------------------------------------------------

Ball& ActorPrefabs::BuildBall(GameObject& ball, Transform* startPosition, const ActorSettings& settings) {
  BuildScope scope(ball);
  const ActorSettings::BallBody& b = settings.ballBody;
  // Both ball sprites are scaled from this, so a new radius in the data resizes collider and art
  // together.
  const float diameter = 2.0f * b.radius;

  GameObject& aura = ball.CreateChild("Ball Aura");  // child 0: scaled up while charged
  // With the default radius of 0.35 the diameter is 0.7 and the scale is 100 / 0.945, about 106 px
  // per unit. So 100 px of art span 0.945 units, which is 1.35 diameters, and the glow shows
  // around the ball.
  AddSprite(aura, Art("ball_aura.svg", {0.5f, 0.5f}, 100.0f / (diameter * 1.35f)), kBallOrder - 1);

  // Has to be created after the aura, since creation order decides the child indices.
  GameObject& sparks = ball.CreateChild("Ball Aura Particles");  // child 1
  auto& particles = sparks.AddComponent<ParticleSystem>();
  ParticleSystem::Settings& p = particles.settings;
  p.loop = true;
  p.startLifetime = 0.45f;
  p.startSpeed = 1.2f;
  p.startSpeedRandom = 0.6f;
  p.startSize = 0.16f;
  p.endSizeMultiplier = 0.3f;
  p.startColor = Color::FromBytes(255, 230, 140);
  p.endColor = Color::FromBytes(255, 159, 28, 0);
  // At 36 per second and 0.45 s each, about 16 sparks are alive at once, well below the cap of 40.
  // Raising the rate or lifetime much further would need a higher cap too.
  p.rateOverTime = 36.0f;
  p.shapeRadius = b.radius * 0.8f;
  p.maxParticles = 40;
  p.sortingOrder = kBallOrder + 1;
  p.sprite = Art("ball_spark.svg");

  // 70 px of art span one diameter: at radius 0.35 the scale is 70 / 0.7 = 100 px per unit, and at
  // radius 0.7 it is 50, which doubles the drawn size.
  AddSprite(ball, Art("ball_default.svg", {0.5f, 0.5f}, 70.0f / diameter), kBallOrder);
  auto& body = ball.AddComponent<Rigidbody2D>();
  body.SetMass(b.mass);
  body.SetFreezeRotation(true);
  // A fast ball can cross a thin wall between two physics steps. Continuous detection tests the
  // path between them, not just the end points.
  body.SetCollisionDetectionMode(Rigidbody2D::CollisionDetectionMode::Continuous);
  auto& circle = ball.AddComponent<CircleCollider2D>();
  circle.SetRadius(b.radius);
  circle.SetSharedMaterial({b.friction, b.bounciness});
  SetLayer(ball, "Ball");
  ball.AddComponent<BallAdjuster>();
  Ball& component = ball.AddComponent<Ball>();
  component.ApplySettings(settings.ball);
  component.SetStartPosition(startPosition);
  return component;
}

PlayerController& ActorPrefabs::BuildPlayer(GameObject& player, GameObject& kickArea, Ball* ball,
                                            const ActorSettings& settings) {
  // Locals are destroyed in reverse order, so the kick area wakes before the character. Swapping
  // these two lines would swap that order.
  BuildScope playerScope(player);
  BuildScope kickScope(kickArea);
  const ActorSettings::PlayerBody& pb = settings.playerBody;

  // The anchor is the character's first child: the kick area is placed there every frame.
  GameObject& anchor = player.CreateChild("Kick Anchor");
  anchor.transform().SetLocalPosition({pb.kickAnchorOffset.x, pb.kickAnchorOffset.y, 0.0f});
  // The caller's object may already have children, so the anchor is moved to the front explicitly.
  anchor.transform().SetSiblingIndex(0);

  // Kinematic, because the area is placed by code and must not fall or be pushed by what it
  // touches.
  kickArea.AddComponent<Rigidbody2D>().SetBodyType(Rigidbody2D::BodyType::Kinematic);
  auto& area = kickArea.AddComponent<PolygonCollider2D>();
  area.SetIsTrigger(true);
  // An absent or rejected polygon arrives here empty, and the collider then keeps the shape it was
  // created with.
  if (!pb.kickArea.empty()) area.SetPoints(pb.kickArea);
  SetLayer(kickArea, "Kick");
  kickArea.AddComponent<KickObject>();

  auto& animator = player.AddComponent<Animator>();
  animator.AddState("Idle", Frames({"player_idle_0.svg", "player_idle_1.svg"}, 2.5f));
  animator.AddState("Running", Frames({"player_run_0.svg", "player_run_1.svg", "player_run_2.svg", "player_run_3.svg"}, 11.0f));
  animator.AddState("Jump", Frames({"player_jump.svg"}, 1.0f, false));
  animator.AddState("Fall", Frames({"player_fall.svg"}, 1.0f, false));
  // Two frames at 2 / kickDuration fps last exactly kickDuration: at 0.4 s that is 5 fps, or 0.2 s
  // a frame, and the event at nine tenths falls at 0.36 s. The clip is held back from the animator
  // because that event needs the controller, which does not exist yet.
  AnimationClip kick = Frames({"player_kick_0.svg", "player_kick_1.svg"}, 2.0f / settings.player.kickDuration, false);
  AddSprite(player, Art("player_idle_0.svg"), kPlayerOrder);
  AddMovedBody(player, 1.0f);
  auto& box = player.AddComponent<BoxCollider2D>();
  box.SetSize(pb.colliderSize);
  box.SetOffset(pb.colliderOffset);
  box.SetSharedMaterial({0.0f, 0.0f});  // it slides: the controller decides its speed
  SetLayer(player, "Player");
  PlayerController& controller = player.AddComponent<PlayerController>();
  controller.ApplySettings(settings.player);
  controller.SetBall(ball);
  controller.SetKickCollider(&kickArea);
  // A kick that met no ball disarms with its animation, so the area does not lie in wait.
  kick.AddEvent(0.9f * kick.length(), [&controller] { controller.DisableKickCollider(); });
  // Moved in only after the event is added, as later changes to the local clip would not reach the
  // animator. The event refers to the controller directly, so the controller must stay on the
  // player for as long as this clip can play.
  animator.AddState("Kick", std::move(kick));
  animator.AddState("Take Hit", Frames({"player_hit_0.svg", "player_hit_1.svg"}, 4.0f));
  return controller;
}

// ---- Arena and camera ---------------------------------------------------------------------------

void ActorPrefabs::BuildArena(GameObject& root, const ActorSettings& settings) {
  BuildScope scope(root);
  const ActorSettings::Arena& a = settings.arena;
  // Floor and ceiling run to the outer faces of the walls, closing the corners: 2 * (8.3 + 0.6) =
  // 17.8 with the defaults.
  const float width = 2.0f * (a.wallInnerX + a.wallThickness);
  const float midY = 0.5f * (a.floorTop + a.ceilingBottom);

  GameObject& background = root.CreateChild("Background");
  background.transform().SetLocalPosition({0.0f, midY, 0.0f});
  AddSprite(background, Art("arena_background.svg"), kBackgroundOrder).SetStatic(true);

  // The object sits on the walking surface and the box is shifted down by half its thickness, so
  // its top is exactly floorTop: -3.9 down to -5.0 by default. The art's top-edge pivot lines it
  // up with the same height.
  GameObject& floor = StaticBox(root, "Floor", {0.0f, a.floorTop, 0.0f}, {width, a.floorThickness},
                                {0.0f, -0.5f * a.floorThickness}, a.floorFriction, "Floor");
  AddSprite(floor, Art("arena_floor.svg", {0.5f, 1.0f}), kArenaOrder).SetStatic(true);
  floor.AddComponent<Floor>();

  // The floor mirrored: the box is shifted up, so its underside is at ceilingBottom and thickness
  // grows away from the play area.
  GameObject& ceiling = StaticBox(root, "Ceiling", {0.0f, a.ceilingBottom, 0.0f}, {width, a.ceilingThickness},
                                  {0.0f, 0.5f * a.ceilingThickness}, a.wallFriction, "Ceiling");
  AddSprite(ceiling, Art("arena_ceiling.svg", {0.5f, 0.0f}), kArenaOrder).SetStatic(true);
  ceiling.AddComponent<Ceiling>();
  // More brickwork above, for screens that see higher; its own ceiling line hides under the first.
  GameObject& above = ceiling.CreateChild("Ceiling Art");
  // Lifted by one art height less 0.05, so the two pieces overlap slightly and no seam shows
  // between them.
  above.transform().SetLocalPosition({0.0f, kCeilingArtHeight - 0.05f, 0.0f});
  AddSprite(above, Art("arena_ceiling.svg", {0.5f, 0.0f}), kArenaOrder - 1).SetStatic(true);

  // The inside height plus both thicknesses: 8.3 + 1.1 + 0.6 = 10 by default. Centred on midY,
  // 0.25, the walls reach from -4.75 to 5.25 and overlap floor and ceiling, leaving no gap for the
  // ball.
  const float wallHeight = a.ceilingBottom - a.floorTop + a.floorThickness + a.ceilingThickness;
  // The sign mirrors one set of sums to both sides. On the right the box centre is at 8.3 + 0.3 =
  // 8.6, which puts its inner face at wallInnerX.
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& wall = StaticBox(root, side < 0 ? "Left Wall" : "Right Wall",
                                 {side * (a.wallInnerX + 0.5f * a.wallThickness), midY, 0.0f},
                                 {a.wallThickness, wallHeight}, {}, a.wallFriction, "Wall");
    wall.AddComponent<Wall>();

    // The wall's art, and brickwork from it outwards, reach past the screen's edges at any shape
    // the camera fits, so every screen shows the arena framed, not the world beyond it. Art
    // only: the body is the wall's box.
    GameObject& outside = root.CreateChild(side < 0 ? "Left Side" : "Right Side");
    outside.transform().SetLocalPosition({side * (a.wallInnerX + a.wallThickness), midY, 0.0f});
    // Three copies stacked about the middle, at -14, 0 and 14 for the wall, cover 42 units of
    // height. The step must equal the art's height, or the copies would gap or overlap.
    for (const float tile : {-1.0f, 0.0f, 1.0f}) {
      GameObject& wallArt = wall.CreateChild("Wall Art");
      wallArt.transform().SetLocalPosition({0.0f, tile * kWallArtHeight, 0.0f});
      AddSprite(wallArt, Art("arena_wall.svg"), kArenaOrder + 1).SetStatic(true);
      GameObject& sideArt = outside.CreateChild("Side Art");
      sideArt.transform().SetLocalPosition({0.0f, tile * kSideArtHeight, 0.0f});
      // The pivot is on the edge that faces the arena, the image's right edge on the left side and
      // its left edge on the right, so the art extends outwards only.
      AddSprite(sideArt, Art("arena_side.svg", {side < 0 ? 1.0f : 0.0f, 0.5f}), kArenaOrder + 1).SetStatic(true);
    }
  }
}

CameraSetup& ActorPrefabs::BuildCameraSetup(GameObject& camera, const ActorSettings& settings) {
  BuildScope scope(camera);
  CameraSetup& setup = camera.AddComponent<CameraSetup>();
  // These values are not chosen separately: ActorSettings::Load copies them from the arena's
  // layout, so camera and walls agree.
  setup.ApplySettings(settings.cameraSetup);
  return setup;
}

// ---- On-screen controls -------------------------------------------------------------------------

JoystickController& ActorPrefabs::BuildJoystick(GameObject& parent, Vector2 anchoredPosition,
                                                const ActorSettings& settings, float size) {
  GameObject& base = parent.CreateChildAs<RectTransform>("Joystick");
  BuildScope scope(base);
  // The cast holds because the child was created with a RectTransform as its transform.
  auto* rect = static_cast<RectTransform*>(&base.transform());
  // Both anchors share one point, so the size delta below is the full size and does not stretch
  // with the parent.
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->SetAnchoredPosition(anchoredPosition);
  rect->SetSizeDelta({size, size});
  auto& image = base.AddComponent<Image>();
  image.SetSprite(Art("joystick_base.svg"));
  image.SetRaycastTarget(false);  // the joystick reads the fingers itself

  GameObject& knob = base.CreateChildAs<RectTransform>("Joystick Knob");
  auto* knobRect = static_cast<RectTransform*>(&knob.transform());
  // Half the base's size, 100 for the default 200, so the knob scales with the joystick.
  knobRect->SetSizeDelta({size * 0.5f, size * 0.5f});
  auto& knobImage = knob.AddComponent<Image>();
  knobImage.SetSprite(Art("joystick_knob.svg"));
  knobImage.SetRaycastTarget(false);

  JoystickController& joystick = base.AddComponent<JoystickController>();
  joystick.ApplySettings(settings.joystick);
  joystick.SetKnob(knobRect);
  return joystick;
}

PlayerActionButton& ActorPrefabs::BuildActionButton(GameObject& parent, PlayerActionButton::ActionType action,
                                                    Vector2 anchoredPosition, float size) {
  const bool jump = action == PlayerActionButton::ActionType::Jump;
  GameObject& button = parent.CreateChildAs<RectTransform>(jump ? "Jump Button" : "Kick Button");
  BuildScope scope(button);
  auto* rect = static_cast<RectTransform*>(&button.transform());
  // Anchored at the right edge, so a negative x in anchoredPosition moves the button into the
  // parent.
  rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  rect->SetAnchoredPosition(anchoredPosition);
  rect->SetSizeDelta({size, size});
  button.AddComponent<Image>().SetSprite(Art(jump ? "button_jump.svg" : "button_kick.svg"));
  PlayerActionButton& component = button.AddComponent<PlayerActionButton>();
  component.SetAction(action);
  return component;
}

// Needs no BuildScope, as there are no settings or links to put in before the component wakes.
KeyboardControls& ActorPrefabs::BuildKeyboardControls(GameObject& object) {
  return object.AddComponent<KeyboardControls>();
}

}  // namespace ka
