/*
 * Assembles the engine's systems and gives its scene manager the game's scenes. The constructor
 * reads the physics layers, opens the audio device and makes the services the options ask for.
 * Play then registers and loads scenes, which the destructor unloads before any member goes.
 */
#include "game/game_runtime.h"

#include "platform/io/assets.h"
#include "platform/io/content.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/fake_ads.h"
#include "platform/sdk/json_lines_analytics.h"

namespace ka {

GameRuntime::GameRuntime(const Options& options)
    : _input(_engine),
      _physics(&_engine),
      _tweens(&_engine),
      _audio(&_engine),
      _render(&_engine, options.renderer),
      _ui(_render) {
  // The layers and what collides with what: no round plays right without them.
  const std::string physicsPath = Assets::Path("data/physics.json");
  if (std::string error = Physics2D::LoadSettings(physicsPath); !error.empty()) {
    // Drops a leading "path: ", as Report gets the file's name separately; the 2 counts the colon
    // and the space.
    if (error.rfind(physicsPath + ": ", 0) == 0) error.erase(0, physicsPath.size() + 2);
    Content::Report("physics.json", {}, error, /*essential=*/true);
  }
  _audio.Open(options.audio);
  if (options.network) _http = std::make_unique<HttpClient>(&_engine);
  if (options.ads == Ads::Desktop) {
    _ads = std::make_unique<DesktopAds>(&_engine, &_render, options.desktopAds);
  } else if (options.ads == Ads::Scripted) {
    auto scripted = std::make_unique<FakeAds>(&_engine);
    // The raw pointer is taken before the move empties `scripted`; `_ads` is the owner.
    _scriptedAds = scripted.get();
    _ads = std::move(scripted);
  }
  if (options.analytics) _analytics = std::make_unique<JsonLinesAnalytics>();
}

GameRuntime::~GameRuntime() { _engine.scenes().UnloadEverything(); }

void GameRuntime::Play(const GameSceneOptions& options, const std::string& first) {
  // Registration comes first because LoadScene is given only a name.
  RegisterGameScenes(_engine.scenes(), options);
  _engine.scenes().LoadScene(first);
}

}  // namespace ka
