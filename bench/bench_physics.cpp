// One fixed physics step of the arena at the game's spawn cap — the player, the ball, 6 enemies,
// the bombs and stars a full round has in flight, floor, ceiling and two walls — through our
// physics layer, and the same bodies built directly on Box2D. The two sides run interleaved, block
// by block in the same run (the first side alternating), so both see the machine in the same
// state; prints the median time per step of each and the min and median of the blocks' ratios
// (target: at most 1.25), and the heap allocations per step once the worlds have settled (target:
// 0).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"
#include "stats.h"

namespace {

using ka::Vector2;

// Builds the same arena twice, once from engine components and once from bare Box2D bodies, and
// drives both along the same paths computed from time. Each benchmark iteration times one block of
// steps on each side and keeps the two times and their ratio. Both worlds are warmed up first, and
// the touching pairs are counted only after timing, because that count steps the worlds further.
// The reporter saves the counters so that main can print a summary after the benchmark library has
// finished.
constexpr float kStep = 0.02f;
constexpr int kEnemies = 6;  // maxHardModeEnemies in world.json
constexpr int kBombs = 3;
constexpr int kStars = 3;
// 1500 steps of 0.02 s are 30 simulated seconds, time for buffers to reach their working size
// before allocations are counted.
constexpr int kWarmUpSteps = 1500;
// Long enough that two clock reads hardly weigh on the time per step, short enough that the sides
// alternate often.
constexpr int kBlockSteps = 50;

// ---- The arena, shared by both worlds -----------------------------------------------------------

struct Piece {
  const char* layer;
  Vector2 position;
  // Full width and height; RawArena halves them for Box2D.
  Vector2 box;         // size, for boxes
  float radius = 0.0f; // for circles
};

const Piece kArena[] = {
    {"Floor", {0, -5}, {20, 1}}, {"Ceiling", {0, 5}, {20, 1}}, {"Wall", {-10, 0}, {1, 10}}, {"Wall", {10, 0}, {1, 10}}};

// Where a mover is at time t: enemies and bombs circle across the arena (into walls, floor and the
// player now and then), the player runs to and fro on the floor.
Vector2 EnemyAt(int i, float t) {
  const float phase = static_cast<float>(i) * 0.7f;
  // x stays within -8 to 8 and y within -3 to 4; the phase keeps the enemies 0.7 radians apart on
  // the same curve.
  return {std::sin(t * 0.9f + phase) * 8.0f, 0.5f + std::cos(t * 1.3f + phase) * 3.5f};
}
Vector2 BombAt(int i, float t) {
  const float phase = static_cast<float>(i) * 1.1f;
  return {std::cos(t * 1.7f + phase) * 7.5f, std::sin(t * 2.1f + phase) * 3.0f};
}
// The player is 1.2 tall, so its lower edge is at -3.9 - 0.6 = -4.5, exactly the floor's top at -5
// + 0.5.
Vector2 PlayerAt(float t) { return {std::sin(t * 0.6f) * 8.0f, -3.9f}; }
// Star 0 is at (-8, -1), star 1 at (-6.2, 0) and star 2 at (-4.4, 1); they never move.
Vector2 StarAt(int i) { return {-8.0f + static_cast<float>(i) * 1.8f, -1.0f + static_cast<float>(i % 3)}; }

// ---- Through our layer --------------------------------------------------------------------------

// What an actor does with its callbacks, at the least: notice them.
class Listener : public ka::Component {
 public:
  int hooks = 0;
  void OnCollisionEnter2D(const ka::Collision2D&) override { ++hooks; }
  void OnCollisionExit2D(const ka::Collision2D&) override { ++hooks; }
  void OnTriggerEnter2D(ka::Collider2D&) override { ++hooks; }
  void OnTriggerStay2D(ka::Collider2D&) override { ++hooks; }
  void OnTriggerExit2D(ka::Collider2D&) override { ++hooks; }
};

struct OurArena {
  ka::Engine engine;
  // Takes the engine's address, so it is declared after it and destroyed before it.
  ka::PhysicsWorld physics{&engine};
  ka::Rigidbody2D* player = nullptr;
  std::vector<ka::Rigidbody2D*> enemies, bombs;
  float time = 0.0f;

  OurArena() {
    const std::string error = ka::Physics2D::LoadSettings(std::string(KA_ASSETS_DIR) + "/data/physics.json");
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    ka::Scene& scene = engine.scenes().CreateScene("Bench");
    for (const Piece& p : kArena) {
      ka::GameObject& g = Object(scene, p.layer, p.position);
      // Arena pieces get a collider but no Rigidbody2D; their counterparts in RawArena are static
      // bodies.
      g.AddComponent<ka::BoxCollider2D>().SetSize(p.box);
    }
    player = &Body(scene, "Player", PlayerAt(0), 0.0f);
    player->gameObject().AddComponent<ka::BoxCollider2D>().SetSize({0.8f, 1.2f});
    ka::Rigidbody2D& ball = Body(scene, "Ball", {0.5f, 2.0f}, 1.0f);
    // Body freezes rotation for everything it makes; the ball alone undoes that, as it does in
    // RawArena.
    ball.SetFreezeRotation(false);
    ball.SetCollisionDetectionMode(ka::Rigidbody2D::CollisionDetectionMode::Continuous);
    ball.SetVelocity({6, 3});
    auto& ballShape = ball.gameObject().AddComponent<ka::CircleCollider2D>();
    ballShape.SetRadius(0.35f);
    ballShape.SetSharedMaterial({0.2f, 0.9f});
    for (int i = 0; i < kEnemies; ++i) {
      enemies.push_back(&Body(scene, "Enemy", EnemyAt(i, 0), 0.0f));
      enemies.back()->gameObject().AddComponent<ka::CircleCollider2D>().SetRadius(0.4f);
    }
    for (int i = 0; i < kBombs; ++i) {
      bombs.push_back(&Body(scene, "Bomb", BombAt(i, 0), 0.0f));
      bombs.back()->gameObject().AddComponent<ka::CircleCollider2D>().SetRadius(0.2f);
    }
    for (int i = 0; i < kStars; ++i) {
      ka::GameObject& g = Object(scene, "Default", StarAt(i));
      auto& c = g.AddComponent<ka::CircleCollider2D>();
      c.SetRadius(0.3f);
      c.SetIsTrigger(true);
    }
  }

  // The layer name doubles as the object's name. Every object gets a Listener, so the cost of
  // delivering callbacks is part of our side's time.
  static ka::GameObject& Object(ka::Scene& scene, const char* layer, Vector2 at) {
    ka::GameObject& g = scene.CreateObject(layer);
    g.SetLayer(ka::LayerMask::NameToLayer(layer));
    g.transform().SetPosition(at);
    g.AddComponent<Listener>();
    return g;
  }
  static ka::Rigidbody2D& Body(ka::Scene& scene, const char* layer, Vector2 at, float gravityScale) {
    ka::GameObject& g = Object(scene, layer, at);
    auto& rb = g.AddComponent<ka::Rigidbody2D>();
    rb.SetGravityScale(gravityScale);
    rb.SetFreezeRotation(true);
    return rb;
  }

  void Step() {
    // Both arenas add the same step to a time that starts at 0, so after equal numbers of steps
    // their movers head for identical targets.
    time += kStep;
    player->SetVelocity({});
    player->MovePosition(PlayerAt(time));
    for (int i = 0; i < kEnemies; ++i) {
      enemies[static_cast<std::size_t>(i)]->SetVelocity({});
      enemies[static_cast<std::size_t>(i)]->MovePosition(EnemyAt(i, time));
    }
    for (int i = 0; i < kBombs; ++i) bombs[static_cast<std::size_t>(i)]->MovePosition(BombAt(i, time));
    // Steps the physics directly instead of running an engine frame, so the rest of the frame loop
    // stays out of the comparison.
    physics.PhysicsStep(kStep);
  }
  int Touching() const { return physics.touchingPairCount(); }
};

// ---- Straight on Box2D --------------------------------------------------------------------------

class CountingListener : public b2ContactListener {
 public:
  int events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
};

struct RawArena {
  b2World world{b2Vec2(0.0f, -9.81f)};
  CountingListener listener;
  b2Body* player = nullptr;
  std::vector<b2Body*> enemies, bombs;
  float time = 0.0f;

  RawArena() {
    world.SetContactListener(&listener);
    // A sleeping body drops out of the simulation; keeping all awake holds the work per step
    // steady.
    world.SetAllowSleeping(false);
    for (const Piece& p : kArena) {
      b2Body* b = Make(b2_staticBody, p.position, p.layer, 0.0f);
      b2PolygonShape s;
      // SetAsBox takes half extents: the 20 by 1 floor becomes 10 and 0.5. The player's 0.4 and
      // 0.6 below are likewise half of 0.8 by 1.2.
      s.SetAsBox(p.box.x * 0.5f, p.box.y * 0.5f);
      Attach(b, s, p.layer, false, {});
    }
    player = Make(b2_dynamicBody, PlayerAt(0), "Player", 0.0f);
    b2PolygonShape ps;
    ps.SetAsBox(0.4f, 0.6f);
    Attach(player, ps, "Player", false, {});
    b2Body* ball = Make(b2_dynamicBody, {0.5f, 2.0f}, "Ball", 1.0f);
    ball->SetFixedRotation(false);
    // A bullet gets continuous collision against moving bodies too, the counterpart of the
    // Continuous mode on our side.
    ball->SetBullet(true);
    ball->SetLinearVelocity({6, 3});
    Attach(ball, Circle(0.35f), "Ball", false, {0.2f, 0.9f});
    for (int i = 0; i < kEnemies; ++i) {
      enemies.push_back(Make(b2_dynamicBody, EnemyAt(i, 0), "Enemy", 0.0f));
      Attach(enemies.back(), Circle(0.4f), "Enemy", false, {});
    }
    for (int i = 0; i < kBombs; ++i) {
      bombs.push_back(Make(b2_dynamicBody, BombAt(i, 0), "Bomb", 0.0f));
      Attach(bombs.back(), Circle(0.2f), "Bomb", false, {});
    }
    for (int i = 0; i < kStars; ++i) {
      b2Body* b = Make(b2_staticBody, StarAt(i), "Default", 0.0f);
      Attach(b, Circle(0.3f), "Default", true, {});
    }
  }

  static b2CircleShape Circle(float r) {
    b2CircleShape s;
    s.m_radius = r;
    return s;
  }
  b2Body* Make(b2BodyType type, Vector2 at, const char*, float gravityScale) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    def.gravityScale = gravityScale;
    def.fixedRotation = true;
    def.allowSleep = false;
    return world.CreateBody(&def);
  }
  // The same layer table, as Box2D's own category and mask bits.
  static void Attach(b2Body* b, const b2Shape& shape, const char* layer, bool sensor, ka::PhysicsMaterial2D m) {
    b2FixtureDef fd;
    // CreateFixture clones the shape, so a temporary such as the result of Circle only has to live
    // through this call.
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.density = sensor ? 0.0f : 1.0f;
    fd.friction = m.friction;
    fd.restitution = m.bounciness;
    const int l = ka::LayerMask::NameToLayer(layer);
    // Box2D's filter fields have 16 bits, so a layer must lie in 0 to 15; layer 3 becomes the
    // category bit 8.
    fd.filter.categoryBits = static_cast<uint16>(1u << l);
    fd.filter.maskBits = static_cast<uint16>(ka::Physics2D::GetLayerCollisionMask(l));
    b->CreateFixture(&fd);
    // Gives each dynamic body mass 1 whatever its size, scaling the inertia by the same factor. At
    // density 1 the ball weighs about 0.385, so k is about 2.6 and the inertia goes from about
    // 0.0236 to 0.061. This must follow CreateFixture, which recomputes the mass from the density.
    // Sensors have density 0 and no mass to divide by, but here they sit on static bodies only.
    if (b->GetType() == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      const float k = 1.0f / md.mass;
      md.mass = 1.0f;
      md.I *= k;
      b->SetMassData(&md);
    }
  }

  void Move(b2Body* b, Vector2 target) {
    const b2Vec2 d = b2Vec2(target.x, target.y) - b->GetPosition();
    // The velocity that covers the distance in exactly one step if nothing is in the way: 0.1
    // units off gives 0.1 / 0.02 = 5 units per second.
    b->SetLinearVelocity((1.0f / kStep) * d);
  }
  void Step() {
    time += kStep;
    Move(player, PlayerAt(time));
    for (int i = 0; i < kEnemies; ++i) Move(enemies[static_cast<std::size_t>(i)], EnemyAt(i, time));
    for (int i = 0; i < kBombs; ++i) Move(bombs[static_cast<std::size_t>(i)], BombAt(i, time));
    // 8 velocity iterations and 3 position iterations per step.
    world.Step(kStep, 8, 3);
    // Stops the movers so that no speed from this step or its collisions is left on them. The ball
    // is left out, since it must keep its own motion.
    player->SetLinearVelocity({0, 0});
    for (b2Body* b : enemies) b->SetLinearVelocity({0, 0});
    for (b2Body* b : bombs) b->SetLinearVelocity({0, 0});
  }
  int Touching() {
    int n = 0;
    // The contact list also holds pairs whose bounding boxes merely overlap, so each one is asked
    // whether it really touches.
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
  }
};

/// Microseconds per step over one block of steps.
template <class Arena> double BlockMicros(Arena& arena) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBlockSteps; ++i) arena.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kBlockSteps;
}

/// Touching pairs per step: both worlds should see about as many, or the comparison is off.
template <class Arena> double TouchingPairs(Arena& arena) {
  double touching = 0.0;
  // Advances the arena by 1000 more steps, so a call changes its state; both sides are given the
  // same number.
  for (int i = 0; i < 1000; ++i) {
    arena.Step();
    touching += arena.Touching();
  }
  return touching / 1000.0;
}

// Each iteration is one block of each side.
void BM_PhysicsStep(benchmark::State& state) {
  // Must come before raw: this constructor loads the physics settings, and RawArena reads the
  // layer collision masks while it builds its fixtures.
  OurArena ours;
  RawArena raw;
  for (int i = 0; i < kWarmUpSteps; ++i) {
    ours.Step();
    raw.Step();
  }
  std::vector<double> ourTimes, rawTimes, ratios;
  std::uint64_t ourAllocations = 0, rawAllocations = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    double o = 0.0, r = 0.0;
    for (int side = 0; side < 2; ++side) {
      // With oursFirst true, side 0 is ours and side 1 raw; with it false, side 0 is raw and side
      // 1 ours. Either way both run once.
      const bool runOurs = (side == 0) == oursFirst;
      // The counter covers the whole process, so it is read right around each block. The vectors
      // below grow outside these readings and do not count against either side.
      const std::uint64_t before = ka::bench::AllocationCount();
      (runOurs ? o : r) = runOurs ? BlockMicros(ours) : BlockMicros(raw);
      (runOurs ? ourAllocations : rawAllocations) += ka::bench::AllocationCount() - before;
    }
    oursFirst = !oursFirst;
    ourTimes.push_back(o);
    rawTimes.push_back(r);
    // Dividing two blocks that ran back to back lets a slow spell of the machine largely cancel
    // out, which a ratio of the overall medians would not.
    ratios.push_back(o / r);
    // Manual time is in seconds and covers both blocks: 6 us and 5 us per step give 11 * 50 * 1e-6
    // = 0.00055 s.
    state.SetIterationTime((o + r) * kBlockSteps * 1e-6);
  }
  // Steps per side, not of both together: 2000 iterations of 50 make 100,000.
  const double steps = static_cast<double>(state.iterations()) * kBlockSteps;
  state.counters["ours_us"] = ka::bench::Quantile(ourTimes, 0.5);
  state.counters["raw_us"] = ka::bench::Quantile(rawTimes, 0.5);
  state.counters["ratio_min"] = ka::bench::Quantile(ratios, 0.0);
  state.counters["ratio_median"] = ka::bench::Quantile(ratios, 0.5);
  state.counters["ours_allocs_per_step"] = static_cast<double>(ourAllocations) / steps;
  state.counters["raw_allocs_per_step"] = static_cast<double>(rawAllocations) / steps;
  // Comes after the times and allocations are collected, because TouchingPairs steps the world.
  state.counters["ours_touching_pairs"] = TouchingPairs(ours);
  state.counters["raw_touching_pairs"] = TouchingPairs(raw);
}
// The fixed iteration count makes the library call the function once, without trial runs that
// would rebuild and warm up both worlds again.
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// Keeps the interleaved run's counters, for the summary line.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Still prints the usual table, then keeps the counters of the last plain run; aggregates such
  // as means are passed over.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) counters = r.counters;
  }
  benchmark::UserCounters counters;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& c = reporter.counters;
  // When a filter on the command line leaves the benchmark out, the counters are empty and at()
  // would throw, so no summary is printed.
  if (c.contains("ratio_median"))
    std::printf("physics step at the cap: our layer %.2f us, raw Box2D %.2f us (medians); ratio min %.3f, median %.3f "
                "(target <= 1.25)\n",
                c.at("ours_us").value, c.at("raw_us").value, c.at("ratio_min").value, c.at("ratio_median").value);
  benchmark::Shutdown();
  return 0;
}
