// A headless engine with a physics world, helpers to build bodies, and a component that records
// the physics hooks it receives.
#pragma once
#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "testkit/engine_fixture.h"

namespace ka::test {

/// Appends "<object>: <hook> <other object> @<step>" for every physics hook.
class HookRecorder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  const int* step = nullptr;
  Collision2D lastEnter;
  Collision2D lastExit;

  void OnCollisionEnter2D(const Collision2D& c) override {
    lastEnter = c;
    Note("enter", c.gameObject());
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    lastExit = c;
    Note("exit", c.gameObject());
  }
  void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other.gameObject()); }
  void OnTriggerStay2D(Collider2D& other) override { Note("trigger-stay", other.gameObject()); }
  void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other.gameObject()); }

 private:
  void Note(const char* hook, const GameObject& other) {
    if (log) log->push_back(gameObject().name() + ": " + hook + " " + other.name() + " @" + std::to_string(step ? *step : 0));
  }
};

class PhysicsFixture : public EngineFixture {
 protected:
  PhysicsFixture() { Physics2D::ResetSettings(); }
  ~PhysicsFixture() override { Physics2D::ResetSettings(); }

  /// A root object at `position` with a box of `size`; a dynamic body unless `body` is false.
  GameObject& Box(const std::string& name, Vector2 position, Vector2 size, bool body = true) {
    GameObject& g = scene().CreateObject(name);
    g.transform().SetPosition(position);
    if (body) g.AddComponent<Rigidbody2D>();
    g.AddComponent<BoxCollider2D>().SetSize(size);
    return g;
  }
  GameObject& Ball(const std::string& name, Vector2 position, float radius) {
    GameObject& g = scene().CreateObject(name);
    g.transform().SetPosition(position);
    g.AddComponent<Rigidbody2D>();
    g.AddComponent<CircleCollider2D>().SetRadius(radius);
    return g;
  }
  HookRecorder& Record(GameObject& g) {
    auto& r = g.AddComponent<HookRecorder>();
    r.log = &events;
    r.step = &steps;
    return r;
  }
  /// Runs `n` frames of exactly one physics step each.
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) {
      ++steps;
      Step(1, Time::kFixedStep);
    }
  }
  /// Events whose text starts with `prefix` (e.g. "Floor: enter").
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events)
      if (e.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  PhysicsWorld physics{&engine()};
  std::vector<std::string> events;
  int steps = 0;
};

}  // namespace ka::test
