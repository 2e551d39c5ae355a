// GameRuntime: the running game — the engine, its systems and the game's scenes, assembled the
// one way the app, the round benchmark and the whole-game tests all run it.
//
// The systems are made in this order, which is the order they take their turn in each step of
// the frame (see Engine): input, physics, tweens, audio, rendering (with the UI layer over it),
// HTTP, the ads SDK. So input is applied before HTTP answers and ad events arrive, and the frame's
// audio is mixed before it is drawn. The analytics service is no part of the frame.
//
//   GameRuntime game({.renderer = &surface->renderer(), .audio = {.loopback = true}});
//   game.Play({.logoMinimumTime = 0.0f}, "Game");
//   game.engine().Frame(1.0f / 60.0f);
//
// What a run lacks is an option, not another assembly: no renderer (nothing is drawn), no HTTP,
// scripted ads for tests or none.
#pragma once
#include <memory>
#include <string>

#include "game/game_scenes.h"
#include "platform/audio/audio_device.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/sdk/desktop_ads.h"
#include "platform/time/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_system.h"

namespace ka {

class AdsSdk;
class FakeAds;
class HttpClient;
class JsonLinesAnalytics;
class Renderer;

class GameRuntime {
 public:
  enum class Ads { None, Desktop, Scripted };

  struct Options {
    /// Where frames are drawn (not owned; it outlives the runtime); nullptr draws nothing.
    Renderer* renderer = nullptr;
    AudioDevice::Options audio;
    /// An HTTP client for the ad service, the banner and the pictures; without one no request
    /// goes out.
    bool network = true;
    /// Test ads drawn over the game (DesktopAds), FakeAds for tests, or no SDK at all.
    Ads ads = Ads::Desktop;
    DesktopAds::Settings desktopAds;
    /// Analytics events appended to analytics.jsonl in the data folder; without, they are dropped.
    bool analytics = true;
  };

  /// Makes the engine and its systems, opens the audio device and reads the physics layers
  /// (assets/data/physics.json; its errors are essential content errors).
  explicit GameRuntime(const Options& options);
  /// Unloads every scene while the systems still run, then takes them down in reverse order.
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  /// Registers the game's scenes and loads `first`: "Loading" starts as a launch does, with the
  /// maker's logo; "Game" goes straight to the game scene.
  void Play(const GameSceneOptions& options, const std::string& first = "Loading");

  Engine& engine() { return _engine; }
  AudioDevice& audio() { return _audio; }
  RenderSystem& render() { return _render; }
  /// The scripted ads of a runtime made with Ads::Scripted, else nullptr.
  FakeAds* scriptedAds() const { return _scriptedAds; }

 private:
  Engine _engine;
  InputSystem _input;
  PhysicsWorld _physics;
  TweenManager _tweens;
  AudioDevice _audio;
  RenderSystem _render;
  UISystem _ui;
  std::unique_ptr<HttpClient> _http;
  std::unique_ptr<AdsSdk> _ads;
  FakeAds* _scriptedAds = nullptr;
  std::unique_ptr<JsonLinesAnalytics> _analytics;
};

}  // namespace ka
