/*
 * Drives a loader that builds a scene over several frames, and checks when the switch to that
 * scene happens. MakeLoader registers the scene and adds the loader; the tests then run frames and
 * watch the active scene and the loader's own lifetime.
 */
#include "core/load_scene_controller.h"

#include "platform/scene/scene_manager.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

class LoadSceneTest : public test::EngineFixture {
 protected:
  /// Registers "Game" with `steps` build steps (one per frame) and a loader in the loading scene.
  LoadSceneController& MakeLoader(int steps) {
    SceneBuilder b;
    for (int i = 0; i < steps; ++i) b.steps.push_back([this](Scene& s) {
      ++_built;
      if (_built == 1) s.CreateObject("Game Root");
    });
    engine().scenes().RegisterScene("Game", std::move(b));
    return scene().CreateObject("Loader").AddComponent<LoadSceneController>();
  }
  bool GameActive() {
    Scene* s = engine().scenes().GetActiveScene();
    return s && s->name() == "Game";
  }
  int _built = 0;
};

TEST_F(LoadSceneTest, FastLoadWaitsForTheMinimumTime) {
  auto& loader = MakeLoader(2);
  // The loader is destroyed after the switch, so the plain reference may be used only before it;
  // the weak handle can still be read afterwards.
  Weak<LoadSceneController> handle(&loader);
  RunFor(4.0f);
  EXPECT_FALSE(GameActive());
  EXPECT_FLOAT_EQ(loader.LoadingOperation()->progress(), 0.9f);
  RunFor(0.2f);
  EXPECT_TRUE(GameActive());
  Step(2);
  EXPECT_EQ(handle.get(), nullptr);  // the loader removed itself after the switch
  EXPECT_EQ(LoadSceneController::Instance, nullptr);
}

TEST_F(LoadSceneTest, SlowLoadKeepsTheLogoPastTheMinimumAndActivatesOnce) {
  auto& loader = MakeLoader(400);  // 400 frames: about 6.7 s at 60 fps
  Weak<LoadSceneController> handle(&loader);
  RunFor(5.0f);
  EXPECT_FALSE(GameActive());
  EXPECT_TRUE(loader.TimerDone());
  RunFor(2.0f);
  EXPECT_TRUE(GameActive());
  EXPECT_EQ(_built, 400);
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(LoadSceneTest, ActivationIsAllowedOnlyOnce) {
  auto& loader = MakeLoader(1);
  int allowed = 0;
  // Instance turns null once the loader is gone. Both checks on it keep the loop from touching
  // loader after that, so allowed keeps the last count read while it lived.
  for (int i = 0; i < 400 && LoadSceneController::Instance; ++i) {
    Step(1);
    if (LoadSceneController::Instance) allowed = loader.ActivationsAllowed();
  }
  EXPECT_EQ(allowed, 1);
  EXPECT_TRUE(GameActive());
}

}  // namespace
}  // namespace ka
