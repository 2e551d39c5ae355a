// GameFixture: the whole game, assembled as the app assembles it (GameRuntime): headless, drawing
// nothing, mixing through the loopback device, with scripted ads and real HTTP; stepped with
// chosen deltas. A test starts the game with game().Play(...). For test programs that link the
// game (ka_game).
#pragma once
#include <gtest/gtest.h>

#include "game/game_runtime.h"
#include "platform/audio/audio_listener.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/sdk/fake_ads.h"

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

  GameRuntime& game() { return _game; }
  Engine& engine() { return _game.engine(); }
  FakeAds& scriptedAds() { return *_game.scriptedAds(); }

  /// Runs `frames` frames of `dt` seconds each (real time advances by the same amount).
  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine().Frame(dt, dt);
  }
  /// Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f) {
    const double end = engine().realTime() + seconds - 1e-6;
    while (engine().realTime() < end) engine().Frame(dt, dt);
  }

 private:
  GameRuntime _game;
};

}  // namespace ka::test
