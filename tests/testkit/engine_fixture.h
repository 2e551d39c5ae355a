// EngineFixture: a headless engine with one activated scene, stepped with chosen deltas.
#pragma once
#include <gtest/gtest.h>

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

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  /// Runs `frames` frames of `dt` seconds each (real time advances by the same amount).
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  /// Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);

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
