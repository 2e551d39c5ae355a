// The switch into the game scene draws its world from what the background load made while the
// logo was up: the static layer is composited then, through the camera as it is fitted.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/game_runtime.h"
#include "game/game_scenes.h"
#include "platform/log/log.h"
#include "platform/render/headless_surface.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "testkit/data_folder.h"

namespace ka::test {
namespace {

TEST(GameScenePrewarmTest, TheGameScenesFirstFrameDrawsTheStaticLayerTheLoadComposited) {
  TempDataFolder data;
  Log::SetEcho(false);
  // 16:9 keeps the camera's own size; 4:3 is fitted wider, which the load must foresee.
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    auto surface = HeadlessSurface::Create(width, height);
    ASSERT_TRUE(surface);
    GameRuntime::Options options;
    options.renderer = &surface->renderer();
    options.audio.loopback = true;
    options.network = false;
    options.ads = GameRuntime::Ads::Scripted;
    options.analytics = false;
    GameRuntime game(options);
    GameSceneOptions scene;
    scene.logoMinimumTime = 0.0f;
    game.Play(scene);
    int composited = -1;
    for (int frame = 0; frame < 600 && !game.engine().scenes().GetSceneByName("Game"); ++frame) {
      composited = game.render().staticLayerDraws();
      game.engine().Frame(1.0f / 60.0f, 1.0f / 60.0f);
    }
    ASSERT_NE(game.engine().scenes().GetSceneByName("Game"), nullptr);
    // Composited once, before the frame that switched to the game scene and drew it.
    EXPECT_EQ(composited, 1);
    EXPECT_EQ(game.render().staticLayerDraws(), 1);
    EXPECT_GT(game.render().lastSpriteCount(), 0);
    game.engine().scenes().UnloadEverything();
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace ka::test
