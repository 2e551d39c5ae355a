// The round as the player sees it, at every phone shape: the real game scene (GameRuntime) in a
// round, the screen changed under it as a resized window or another phone would, and at each shape
// the check that nothing drawn over the world covers the play lane — wall to wall, floor to the
// highest band enemies fly in — and that the HUD and the controls keep inside the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "actors/actor_settings.h"
#include "actors/keyboard_controls.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/desktop_ads.h"
#include "platform/sdk/fake_ads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "services/ui_privacy_controller.h"
#include "testkit/data_folder.h"
#include "testkit/game_fixture.h"
#include "ui/ui_controller.h"
#include "ui/ui_build.h"
#include "ui/ui_game.h"
#include "ui/ui_main_menu.h"

namespace ka::test {
namespace {

struct Shape {
  int width, height;
  SafeAreaInsets insets;
};
// Most phones sold today (19.5:9), 21:9, 16:9, 4:3 and a small window; each plain and with a
// cut-out (a notch at one side and a home bar, or a status bar on top).
const Shape kShapes[] = {
    {1280, 720, {}},   {2340, 1080, {}},          {2560, 1080, {}},         {1440, 1080, {}},
    {800, 600, {}},    {2340, 1080, {132, 0, 88, 63}}, {2560, 1080, {0, 0, 140, 40}}, {1280, 720, {90, 0, 0, 30}},
    {1440, 1080, {0, 60, 0, 40}}, {800, 600, {40, 30, 40, 20}},
};

std::string Name(const Shape& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + " safe " + std::to_string(s.insets.left) + "," +
         std::to_string(s.insets.top) + "," + std::to_string(s.insets.right) + "," + std::to_string(s.insets.bottom);
}

class RoundLayoutTest : public GameFixture {
 protected:
  RoundLayoutTest() {
    Input::Reset();
    Application::SetPlatform(Application::PlatformType::Android);
    Application::SetReachableForTesting(true);
    GameController::SetBuildOverride(GameController::BuildType::PublishBuild);
  }
  ~RoundLayoutTest() override {
    engine().scenes().UnloadEverything();  // while the data folder is still this test's
    GameController::SetBuildOverride(std::nullopt);
    Application::SetReachableForTesting(false);
    Screen::SetSafeAreaInsets({});
    Screen::SetSize(1280, 720);
    Input::Reset();
  }

  /// An adult's save with the tutorial off, the game at `shape`, and a round under way.
  void StartRound(const Shape& shape, bool bannerFills) {
    Launch(shape, bannerFills);
    UIController::Instance->DisplayUIGame();
    ASSERT_TRUE(StepUntil([] { return WorldController::Instance && WorldController::Instance->GamePlaying(); }));
    Step(30);
    ASSERT_EQ(UIController::Instance->ActiveUI(), UIController::UIType::Game);
    // The mission-complete banner stays up once shown: it is part of the HUD to check.
    UIController::Instance->UIGame()->_missionCompleteText->gameObject().SetActive(true);
  }

  /// That save launched at `shape`, up to the main menu.
  void Launch(const Shape& shape, bool bannerFills) {
    Screen::SetSize(shape.width, shape.height);
    Screen::SetSafeAreaInsets(shape.insets);
    scriptedAds().SetLoadResult(bannerFills ? FakeAds::LoadResult::Fill : FakeAds::LoadResult::NoFill);
    WriteSave([](SaveGameData& record) {
      record.AgeRangeType = static_cast<int>(UIPrivacyController::AgeRangeType::EighteenAndOlder);
      record.TutorialEnabled = false;
    });
    GameSceneOptions options;
    options.logoMinimumTime = 0.0f;
    game().Play(options, "Game");
    ASSERT_TRUE(StepUntil([] { return UIController::Instance != nullptr; }));
    Step(10);
  }

  bool StepUntil(const std::function<bool()>& done, double seconds = 20.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
    }
    return true;
  }

  /// The play lane in world units: wall to wall, floor to the top of the highest air spawn's enemy.
  Rect PlayLane() {
    const ActorSettings actors = ActorSettings::Load();
    const ActorSettings::Arena& a = actors.arena;
    Scene* scene = engine().scenes().GetSceneByName("Game");
    GameObject* points = scene ? scene->Find("Spawn Points") : nullptr;
    EXPECT_NE(points, nullptr);
    float flightTop = a.floorTop;
    const float radius = std::max(actors.bouncer.radius, actors.bomber.radius);
    if (points)
      for (int i = 2; i < points->childCount(); ++i)  // 0 and 1 are the rollers' floor points
        flightTop = std::max(flightTop, points->GetChild(i).transform().position().y + radius);
    return {-a.wallInnerX, a.floorTop, 2.0f * a.wallInnerX, flightTop - a.floorTop};
  }

  /// A rect of screen pixels in world units, through the main camera.
  static Rect ToWorld(const Rect& px) {
    Camera* camera = Camera::main().get();
    const Vector3 low = camera->ScreenToWorldPoint({px.xMin(), px.yMin(), 0});
    const Vector3 high = camera->ScreenToWorldPoint({px.xMax(), px.yMax(), 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  /// Every drawn element of the HUD, the on-screen controls and the coin counter.
  static std::vector<Graphic*> OverTheRound() {
    GameObject& content = UIController::Instance->UIGame()->gameObject().GetChild(0);
    std::vector<Graphic*> drawn;
    for (GameObject* part : {content.Find("Safe Area"), content.Find("Controls"),
                             UIController::Instance->gameObject().Find("Top Bar")}) {
      EXPECT_NE(part, nullptr);
      if (!part) continue;
      for (Graphic* g : part->GetComponentsInChildren<Graphic>())
        if (g->isActiveAndEnabled() && g->color().a > 0.0f) drawn.push_back(g);
    }
    return drawn;
  }

  /// At the shape the screen has now: nothing over the lane, the HUD inside the safe area.
  void ExpectTheLaneClear(const Shape& shape, bool banner) {
    SCOPED_TRACE(Name(shape));
    Canvas::ForceUpdateCanvases();
    const Rect lane = PlayLane();
    const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    const Rect safe = Screen::safeArea();
    EXPECT_GT(lane.height, 6.0f);
    // The lane is on the screen, wall to wall.
    const Rect shown = ToWorld(screen);
    EXPECT_LE(shown.xMin(), lane.xMin());
    EXPECT_GE(shown.xMax(), lane.xMax());
    EXPECT_LE(shown.yMin(), lane.yMin());
    EXPECT_GE(shown.yMax(), lane.yMax());

    const std::vector<Graphic*> drawn = OverTheRound();
    EXPECT_GT(drawn.size(), 10u);
    for (Graphic* g : drawn) {
      const Rect px = g->rectTransform()->WorldBounds();
      EXPECT_FALSE(ToWorld(px).Overlaps(lane)) << g->gameObject().name() << " covers the play lane";
      EXPECT_TRUE(px.xMin() >= safe.xMin() - 0.5f && px.xMax() <= safe.xMax() + 0.5f &&
                  px.yMin() >= safe.yMin() - 0.5f && px.yMax() <= safe.yMax() + 0.5f)
          << g->gameObject().name() << " leaves the safe area";
    }

    const auto& view = AdController::Instance->BannerView();
    EXPECT_EQ(view && view->isVisible(), banner);
    if (view && view->isVisible()) {
      const Rect px = DesktopAds::BannerRect(view->size(), view->position(), {shape.width, shape.height}, safe);
      EXPECT_FALSE(ToWorld(px).Overlaps(lane)) << "the banner covers the play lane";
      for (Graphic* g : drawn)
        EXPECT_FALSE(g->rectTransform()->WorldBounds().Overlaps(px)) << "the banner covers " << g->gameObject().name();
    }
  }

  /// The running game taken through every shape in turn, refitting as a resized window does, and
  /// `check` run at each once the layout has followed.
  void AtEveryShape(const std::function<void(const Shape&)>& check) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(Name(shape));
      Screen::SetSize(shape.width, shape.height);
      Screen::SetSafeAreaInsets(shape.insets);
      Step(2);
      Canvas::ForceUpdateCanvases();
      check(shape);
    }
  }
  void ExpectTheLaneClearAtEveryShape(bool banner) {
    AtEveryShape([&](const Shape& shape) { ExpectTheLaneClear(shape, banner); });
  }

  TempDataFolder _data;
};

TEST_F(RoundLayoutTest, WithTheBannerNothingCoversThePlayAtAnyShapeAndTheLayoutFollowsTheScreen) {
  StartRound(kShapes[5], /*bannerFills=*/true);
  ExpectTheLaneClear(kShapes[5], true);
  ExpectTheLaneClearAtEveryShape(true);
}

TEST_F(RoundLayoutTest, WithoutABannerNothingCoversThePlayAtAnyShape) {
  StartRound(kShapes[4], /*bannerFills=*/false);
  ExpectTheLaneClearAtEveryShape(false);
}

TEST_F(RoundLayoutTest, OnTheDesktopTheOnScreenControlsFadeOnceTheKeysAreUsedAndComeBackOnATouchOrAPress) {
  Application::SetPlatform(Application::PlatformType::Editor);
  StartRound(kShapes[0], /*bannerFills=*/true);
  GameObject& controls = *UIController::Instance->UIGame()->gameObject().GetChild(0).Find("Controls");
  const auto alphas = [&controls] {
    std::vector<float> a;
    for (Graphic* g : controls.GetComponentsInChildren<Graphic>()) a.push_back(g->color().a);
    return a;
  };
  const auto all = [&](float alpha) {
    const std::vector<float> a = alphas();
    return !a.empty() && std::all_of(a.begin(), a.end(), [alpha](float v) { return v == alpha; });
  };
  ASSERT_TRUE(all(1.0f));

  // Steering by the keys runs through a finger of its own: that one does not bring them back.
  Input::InjectKeyDown(KeyCode::RightArrow);
  RunFor(0.5f);
  EXPECT_TRUE(all(0.0f));
  Input::InjectKeyUp(KeyCode::RightArrow);
  Step(5);
  EXPECT_TRUE(all(0.0f));

  Input::InjectMouse(0, true, {640, 360});
  Step();
  Input::InjectMouse(0, false, {640, 360});
  RunFor(0.5f);
  EXPECT_TRUE(all(1.0f)) << "a mouse press shows them again";

  Input::InjectKeyDown(KeyCode::Space);
  Step();
  Input::InjectKeyUp(KeyCode::Space);
  RunFor(0.5f);
  EXPECT_TRUE(all(0.0f)) << "a jump by the keys fades them";
  Input::InjectTouchBegin(0, {100, 100});
  Step();
  Input::InjectTouchEnd(0, {100, 100});
  RunFor(0.5f);
  EXPECT_TRUE(all(1.0f)) << "a touch shows them again";

  // A phone has no keyboard of the player's: keys (a tester's, the demo's) leave the controls shown.
  Application::SetPlatform(Application::PlatformType::Android);
  Input::InjectKeyDown(KeyCode::RightArrow);
  RunFor(0.5f);
  Input::InjectKeyUp(KeyCode::RightArrow);
  EXPECT_TRUE(all(1.0f)) << "keys on a phone fade nothing";
}

TEST_F(RoundLayoutTest, TheTutorialsHintsStayClearOfTheHudAndOfTheTutorialsEnemyAndStar) {
  StartRound(kShapes[0], /*bannerFills=*/true);
  GameObject& content = UIController::Instance->UIGame()->gameObject().GetChild(0);
  GameObject& hints = *content.Find("Tutorial Hints");
  Scene& scene = *engine().scenes().GetSceneByName("Game");
  const Vector3 props[] = {scene.Find("Tutorial Enemy Spawn Point")->transform().position(),
                           scene.Find("Tutorial Star Spawn Point")->transform().position()};
  for (int i = 0; i < hints.childCount(); ++i)
    for (int j = 0; j < hints.GetChild(i).childCount(); ++j) hints.GetChild(i).GetChild(j).SetActive(true);
  AtEveryShape([&](const Shape&) {
    const std::vector<Graphic*> hud = OverTheRound();
    for (Graphic* hint : hints.GetComponentsInChildren<Graphic>()) {
      const Rect px = hint->rectTransform()->WorldBounds();
      for (Graphic* g : hud)
        EXPECT_FALSE(px.Overlaps(g->rectTransform()->WorldBounds())) << hint->gameObject().name() << " / " << g->gameObject().name();
      // The enemy and the star the hints talk about, with room for their size.
      for (const Vector3& at : props) {
        const Rect prop = ToWorld(px);
        EXPECT_FALSE((Rect{at.x - 0.5f, at.y - 0.5f, 1.0f, 1.0f}).Overlaps(prop)) << hint->gameObject().name();
      }
    }
  });
}

TEST_F(RoundLayoutTest, TheMainMenuOverTheArenaLeavesTheCeilingsEdgeAndThePlayerClear) {
  Launch(kShapes[4], /*bannerFills=*/true);
  RunFor(1.0f);
  ASSERT_EQ(UIController::Instance->ActiveUI(), UIController::UIType::MainMenu);
  GameObject& menu = UIController::Instance->UIMainMenu()->gameObject().GetChild(0);
  const Vector3 feet = engine().scenes().GetSceneByName("Game")->Find("Player Start")->transform().position();
  AtEveryShape([&](const Shape&) {
    const Rect lane = PlayLane();
    const Rect player{feet.x - 0.5f, feet.y - 0.7f, 1.0f, 1.6f};  // the player standing at his start
    for (const char* name : {"Title", "Options Button", "Credits Button", "Shop Button", "Missions Button"}) {
      const Rect r = ToWorld(UiBuild::RectOf(*menu.Find(name)).WorldBounds());
      EXPECT_FALSE(r.Overlaps(lane)) << name;
      EXPECT_FALSE(r.Overlaps(player)) << name;
    }
  });
}

}  // namespace
}  // namespace ka::test
