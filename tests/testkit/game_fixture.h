// GameFixture: the whole game, assembled as the app assembles it (GameRuntime): headless, drawing
// nothing, mixing through the loopback device, with scripted ads and real HTTP; stepped with
// chosen deltas. A test starts the game with game().Play(...). For test programs that link the
// game (ka_game).
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "game/game_runtime.h"
#include "platform/audio/audio_listener.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/fake_ads.h"
#include "progress/save_game_controller.h"
#include "testkit/engine_fixture.h"

namespace ka::test {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : GameFixture(Headless()) {}
  /// A game assembled with other options (a renderer to draw into, say).
  explicit GameFixture(const GameRuntime::Options& options) : _game(options) {
    Random::InitState(12345);
    Log::SetEcho(false);
    AudioListener::SetVolume(1.0f);
    EXPECT_TRUE(_game.audio().isOpen());
  }
  ~GameFixture() override {
    AudioListener::SetVolume(1.0f);
    Log::SetEcho(true);
  }

  static GameRuntime::Options Headless() {
    GameRuntime::Options options;
    options.audio.loopback = true;
    options.ads = GameRuntime::Ads::Scripted;
    options.analytics = false;
    return options;
  }

  /// Saves the record a launch starts from: a fresh record, changed by `fill`, signed and written
  /// by a save store of its own that is gone again before the game starts.
  void WriteSave(const std::function<void(SaveGameData&)>& fill) {
    Scene& writer = engine().scenes().CreateScene("Save Writer");
    SaveGameController& store = writer.CreateObject("SaveGameController").AddComponent<SaveGameController>();
    fill(store.SaveGameData());
    store.SaveGame();
    Destroy(&store.gameObject());
    engine().Frame(1.0f / 60.0f, 1.0f / 60.0f);
  }

  GameRuntime& game() { return _game; }
  Engine& engine() { return _game.engine(); }
  FakeAds& scriptedAds() { return *_game.scriptedAds(); }

  /// Runs `frames` frames of `dt` seconds each (real time advances by the same amount).
  void Step(int frames = 1, float dt = 1.0f / 60.0f) { StepFrames(engine(), frames, dt); }
  /// Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f) { test::RunFor(engine(), seconds, dt); }
  /// Runs frames until `done` holds (HTTP given wall time to answer); false after `seconds`.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) { return test::StepUntil(engine(), done, seconds); }

 private:
  GameRuntime _game;
};

}  // namespace ka::test
