// DevArena: what `kickarena` shows before the game scene lands.
#include "app/dev_arena.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace ka {

namespace {

// Builds a closed box with seven bouncing bodies, an idling figure and a spinning star, then
// leaves it to run by itself. Build runs once, using Block for the box and Body for the ball and
// the discs. From then on each body's DevBouncer reads the input and restarts its own body when it
// comes to rest, so the bodies share no state. DevOverlay sits on the camera object and draws
// through a render layer that it adds when enabled and removes when disabled. The half extents
// below are shared by the walls and the figure's standing height.
constexpr float kHalfWidth = 8.5f;   // inner faces of the walls
constexpr float kHalfHeight = 4.0f;  // inner faces of floor and ceiling
constexpr float kThickness = 0.6f;

// Keeps a body moving so the arena never settles into a still picture; answers the pointer.
class DevBouncer : public Component {
 public:
  void Start() override { _body = GetComponent<Rigidbody2D>(); }
  // Every bouncer polls the same input, so one click or one press of Space moves all the bodies in
  // that frame.
  void Update() override {
    if (!_body) return;
    Camera* cam = Camera::main().get();
    if (Input::GetMouseButtonDown(0) && cam) {
      const Vector3 p = cam->ScreenToWorldPoint(Input::mousePosition());
      // Normalizing drops the distance: a body near the pointer and one far from it both leave at
      // speed 9, and whatever velocity they had is replaced.
      const Vector2 towards = (Vector2{p.x, p.y} - _body->position()).normalized();
      _body->SetVelocity(towards * 9.0f);
    }
    // Only the vertical part is replaced; sideways motion carries on.
    if (Input::GetKeyDown(Input::KeyCode::Space)) _body->SetVelocity({_body->velocity().x, 10.0f});
    // Compares squared speed, so 0.25 means slower than 0.5 units per second. One faster frame
    // puts the timer back to zero, which keeps the brief stop at the top of a bounce from counting
    // as rest.
    _still = _body->velocity().sqrMagnitude() < 0.25f ? _still + Time::DeltaTime() : 0.0f;
    if (_still > 0.5f) {
      // The vertical range is all positive, so a body lying on the floor is thrown up off it.
      _body->SetVelocity({Random::Range(-7.0f, 7.0f), Random::Range(7.0f, 12.0f)});
      _still = 0.0f;
    }
  }
  const char* TypeName() const override { return "DevBouncer"; }

 private:
  Rigidbody2D* _body = nullptr;
  float _still = 0.0f;
};

// A title and a frame counter drawn over the world.
class DevOverlay : public Component {
 public:
  void OnEnable() override {
    // The callback captures nothing and Draw is static, so the layer holds no pointer to this
    // component.
    if (RenderSystem* rs = RenderSystem::Current())
      _layer = rs->AddLayer(RenderSystem::kUILayer - 1, "Dev overlay", [](Renderer& r) { Draw(r); });
  }
  void OnDisable() override {
    // The render system may already be gone at shutdown. The id is cleared either way, since 0
    // stands for no layer.
    if (RenderSystem* rs = RenderSystem::Current(); rs && _layer) rs->RemoveLayer(_layer);
    _layer = 0;
  }
  const char* TypeName() const override { return "DevOverlay"; }

 private:
  static void Draw(Renderer& r) {
    const PixelSize s = r.ScreenSize();
    // Text sizes and margins are given for a 720-pixel-high screen: at 1080 the scale is 1.5 and
    // the 30-point title becomes 45.
    const float scale = static_cast<float>(s.height) / 720.0f;
    TextRun title;
    title.text = "Kick Arena - development arena";
    title.font.size = 30.0f * scale;
    title.font.bold = true;
    title.color = Color::white();
    const Vector2 size = r.MeasureText(title.font, title.text);
    title.position = {(static_cast<float>(s.width) - size.x) * 0.5f, static_cast<float>(s.height) - 14.0f * scale};
    r.DrawText(title);

    TextRun info;
    char line[96];
    // snprintf cuts the text to the buffer, so a long run's growing numbers cannot write past it.
    std::snprintf(line, sizeof line, "t = %.1f s   frame %llu   click: push   space: jump", Time::GameTime(),
                  static_cast<unsigned long long>(Time::FrameCount()));
    info.text = line;
    info.font.size = 18.0f * scale;
    info.color = {1.0f, 1.0f, 1.0f, 0.8f};
    info.position = {16.0f * scale, 24.0f * scale};
    r.DrawText(info);
  }
  std::uint64_t _layer = 0;
};

GameObject& Block(Scene& scene, const char* name, Vector2 center, Vector2 size, Color color) {
  GameObject& go = scene.CreateObject(name);
  go.transform().SetLocalPosition({center.x, center.y, 0.0f});
  go.transform().SetLocalScale({size.x, size.y, 1.0f});
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.SetSprite(Sprite::Load("dev_block.svg", 64.0f));
  sr.SetColor(color);
  auto& box = go.AddComponent<BoxCollider2D>();
  // The box is one unit in local space and takes its real size from the object's scale, so
  // collider and picture stay the same size.
  box.SetSize({1.0f, 1.0f});
  box.SetSharedMaterial({0.2f, 0.0f});
  return go;
}

GameObject& Body(Scene& scene, const std::string& name, const char* art, Vector2 at, float radius, Color color,
                 int order) {
  GameObject& go = scene.CreateObject(name);
  go.transform().SetLocalPosition({at.x, at.y, 0.0f});
  // Scale is the diameter and the local circle radius is 0.5, so the world radius comes out as
  // asked: 0.45 gives scale 0.9, and 0.5 × 0.9 = 0.45.
  go.transform().SetLocalScale({radius * 2.0f, radius * 2.0f, 1.0f});
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.SetSprite(Sprite::Load(art, 64.0f));
  sr.SetColor(color);
  sr.SetSortingOrder(order);
  auto& body = go.AddComponent<Rigidbody2D>();
  body.SetVelocity({Random::Range(-5.0f, 5.0f), Random::Range(-2.0f, 6.0f)});
  auto& circle = go.AddComponent<CircleCollider2D>();
  circle.SetRadius(0.5f);
  circle.SetSharedMaterial({0.1f, 0.85f});
  go.AddComponent<DevBouncer>();
  return go;
}

}  // namespace

void DevArena::Build(Scene& scene) {
  GameObject& camGo = scene.CreateObject("Main Camera");
  camGo.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto& cam = camGo.AddComponent<Camera>();
  cam.SetOrthographicSize(5.0f);
  cam.SetBackgroundColor(Color::FromBytes(28, 36, 52));
  camGo.AddComponent<DevOverlay>();

  const Color stone = Color::FromBytes(96, 110, 130);
  const Color grass = Color::FromBytes(86, 160, 90);
  // Centres lie half a thickness outside the inner faces: the floor's is at -4.3, which puts its
  // top at -4.0. Floor and ceiling are 18.2 wide, reaching over the walls' ends to close the
  // corners.
  Block(scene, "Floor", {0.0f, -kHalfHeight - kThickness / 2}, {2 * kHalfWidth + 2 * kThickness, kThickness}, grass);
  Block(scene, "Ceiling", {0.0f, kHalfHeight + kThickness / 2}, {2 * kHalfWidth + 2 * kThickness, kThickness}, stone);
  Block(scene, "Left Wall", {-kHalfWidth - kThickness / 2, 0.0f}, {kThickness, 2 * kHalfHeight}, stone);
  Block(scene, "Right Wall", {kHalfWidth + kThickness / 2, 0.0f}, {kThickness, 2 * kHalfHeight}, stone);

  // The character stands still and breathes: a procedural clip.
  GameObject& player = scene.CreateObject("Player");
  // The figure has no collider or rigidbody, so the bodies pass through it and its height is set
  // by hand: -4 + 0.75 = -3.25.
  player.transform().SetLocalPosition({-5.0f, -kHalfHeight + 0.75f, 0.0f});
  player.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  auto& psr = player.AddComponent<SpriteRenderer>();
  psr.SetSprite(Sprite::Load("dev_player.svg", 64.0f));
  psr.SetSortingOrder(2);
  auto& anim = player.AddComponent<Animator>();
  AnimationClip idle;
  idle.duration = 1.2f;
  idle.procedural = [](const AnimationSample& s) {
    // k swings between 0.96 and 1.04 and is back at 1 at both ends of the clip, so a repeat shows
    // no jump. Width shrinks as height grows: at k = 1.04 it is about 0.98.
    const float k = 1.0f + 0.04f * std::sin(s.normalizedTime * 2.0f * Mathf::PI);
    s.transform->SetLocalScale({1.0f / std::sqrt(k), k, 1.0f});
  };
  anim.AddState("Idle", std::move(idle));

  // A star that turns on the spot.
  GameObject& star = scene.CreateObject("Star");
  star.transform().SetLocalPosition({5.0f, 1.5f, 0.0f});
  star.transform().SetLocalScale({0.8f, 0.8f, 1.0f});
  auto& ssr = star.AddComponent<SpriteRenderer>();
  ssr.SetSprite(Sprite::Load("dev_star.svg", 64.0f));
  ssr.SetSortingOrder(1);
  auto& spin = star.AddComponent<Animator>();
  AnimationClip turn;
  turn.duration = 3.0f;
  // A full turn ends at the angle it began with, so the clip repeats without a visible seam.
  turn.procedural = [](const AnimationSample& s) { s.transform->SetLocalRotation(-360.0f * s.normalizedTime); };
  spin.AddState("Spin", std::move(turn));
  auto& sparkle = star.AddComponent<ParticleSystem>();
  sparkle.settings.playOnAwake = true;
  // At 14 sparks a second living 0.9 s each, about 13 are alive at a time.
  sparkle.settings.rateOverTime = 14.0f;
  sparkle.settings.startLifetime = 0.9f;
  sparkle.settings.startSpeed = 1.2f;
  sparkle.settings.startSpeedRandom = 0.5f;
  sparkle.settings.startSize = 0.35f;
  sparkle.settings.endSizeMultiplier = 0.2f;
  sparkle.settings.startColor = Color::FromBytes(255, 230, 120);
  sparkle.settings.endColor = Color::FromBytes(255, 140, 40, 0);
  sparkle.settings.gravityModifier = 0.15f;
  sparkle.settings.shapeRadius = 0.3f;
  sparkle.settings.sprite = Sprite::Load("dev_spark.svg", 32.0f);
  sparkle.settings.sortingOrder = 3;

  // The ball and the bouncing bodies.
  Body(scene, "Ball", "dev_ball.svg", {0.0f, 2.0f}, 0.45f, Color::white(), 4);
  const Color colours[] = {Color::FromBytes(235, 87, 87), Color::FromBytes(242, 153, 74), Color::FromBytes(111, 207, 151),
                           Color::FromBytes(86, 204, 242), Color::FromBytes(187, 107, 217), Color::FromBytes(242, 201, 76)};
  for (int i = 0; i < 6; ++i) {
    // Places the discs at x = -6, -3.6, -1.2, 1.2, 3.6 and 6. With radii up to 0.6 they start
    // clear of each other, of the walls and of the ball at x = 0, whatever heights are drawn. The
    // loop count must match the number of colours.
    const float x = -6.0f + 2.4f * static_cast<float>(i);
    Body(scene, "Body " + std::to_string(i), "dev_circle.svg", {x, Random::Range(-1.0f, 3.0f)},
         Random::Range(0.3f, 0.6f), colours[i], 3);
  }
}

}  // namespace ka
