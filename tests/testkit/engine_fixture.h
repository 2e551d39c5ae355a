// EngineFixture: a headless engine with one activated scene, stepped with chosen deltas. The
// stepping itself is shared with GameFixture: frames of a chosen delta, a stretch of real time,
// or frames until a condition holds.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"
#include "platform/tween/tween_manager.h"

namespace ka::test {

/// Runs `frames` frames of `dt` seconds each (real time advances by the same amount).
void StepFrames(Engine& engine, int frames, float dt);
/// Runs frames until `seconds` of real time have passed.
void RunFor(Engine& engine, float seconds, float dt);
/// Runs frames until `done` holds, a millisecond of wall time between them so that HTTP and other
/// processes can answer; false once `seconds` of wall time have gone by.
bool StepUntil(Engine& engine, const std::function<bool()>& done, double seconds);

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  /// Runs `frames` frames of `dt` seconds each (real time advances by the same amount).
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  /// Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  /// Runs frames until `done` holds; false after `seconds` of wall time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) { return test::StepUntil(*_engine, done, seconds); }

  /// An object of the fixture's scene, off, so that what is added to it wakes with its settings in
  /// place once Activate switches it on.
  GameObject& Inactive(const std::string& name) {
    GameObject& object = _scene->CreateObject(name);
    object.SetActive(false);
    return object;
  }
  template <class T> static T& Activate(T& component) {
    component.gameObject().SetActive(true);
    return component;
  }

  Engine& engine() { return *_engine; }
  Scene& scene() { return *_scene; }
  TweenManager& tweens() { return *_tweens; }

  /// Log lines seen since the fixture started (message text), by kind.
  std::vector<std::string> Logged(LogType type) const;
  bool LoggedContains(const std::string& text) const;

 private:
  std::unique_ptr<Engine> _engine;
  std::unique_ptr<TweenManager> _tweens;
  Scene* _scene = nullptr;
  std::uint64_t _listener = 0;
  std::vector<LogMessage> _log;
};

}  // namespace ka::test
