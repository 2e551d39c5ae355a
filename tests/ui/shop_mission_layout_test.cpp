// The shop and the missions in the whole game, drawn headless at the phone shapes from 4:3 to 21:9:
// the card inside the screen and clear of the coin counter, every label and button on the screen,
// each label inside its box and drawn at the canvas's own scale, no two labels on top of each
// other, and nothing of another screen (the main menu's video button) drawn on the card; and their
// BACK buttons lead out on iOS, which has no back key. The pictures land in the build folder
// (shop_missions_<screen>_<width>x<height>.png) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "game/game_runtime.h"
#include "game/game_scenes.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/headless_surface.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "progress/save_test_support.h"
#include "services/ui_privacy_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_mission.h"
#include "ui/ui_scroll_rect_snap_scroll.h"
#include "ui/ui_shop.h"

namespace ka::test {
namespace {

struct Shape {
  int width, height;
};

Rect BoundsOf(const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).WorldBounds(); }

bool IsUnder(const GameObject& g, const GameObject& ancestor) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

/// What of the element is drawn: its bounds clipped by every mask above it (none when masked out).
std::optional<Rect> Visible(const GameObject& g) {
  std::optional<Rect> r = Intersection(BoundsOf(g), BoundsOf(g));  // none when scaled to nothing
  for (const GameObject* p = g.parent(); p && r; p = p->parent())
    if (auto* mask = p->GetComponent<RectMask2D>(); mask && mask->enabled()) r = Intersection(*r, BoundsOf(*p));
  return r;
}

GameObject* FindNamed(GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (GameObject* found = FindNamed(root.GetChild(i), name)) return found;
  return nullptr;
}

class ShopMissionLayoutTest : public ::testing::TestWithParam<Shape> {
 protected:
  ShopMissionLayoutTest() {
    Log::SetEcho(false);
    Input::Reset();
    Application::SetPlatform(Application::PlatformType::IOS);
    GameController::SetBuildOverride(GameController::BuildType::PublishBuild);
    surface = HeadlessSurface::Create(GetParam().width, GetParam().height);
    if (!surface) return;
    GameRuntime::Options options;
    options.renderer = &surface->renderer();
    options.audio.loopback = true;
    options.network = false;
    options.ads = GameRuntime::Ads::Scripted;
    options.analytics = false;
    game = std::make_unique<GameRuntime>(options);
    WriteSave();
    GameSceneOptions scene;
    scene.logoMinimumTime = 0.0f;
    game->Play(scene, "Game");
    game->render().SetRenderer(nullptr);  // drawn only for the pictures
  }
  ~ShopMissionLayoutTest() override {
    game.reset();
    surface.reset();
    GameController::SetBuildOverride(std::nullopt);
    Application::Reset();
    Input::Reset();
    Log::SetEcho(true);
  }

  /// A save past the age gate, rich, one mission claimed, one to claim, the current one, the
  /// next (with its hint) and locked ones after it.
  void WriteSave() {
    Scene& writer = game->engine().scenes().CreateScene("Save Writer");
    SaveGameController& store = MakeSaveStore(writer);
    SaveGameData& record = store.SaveGameData();
    record.AgeRangeType = static_cast<int>(UIPrivacyController::AgeRangeType::EighteenAndOlder);
    record.TutorialEnabled = false;
    record.Coin = 12345;
    record.CurrentMissionType = 2;
    record.MissionCounterArray = {3, 10, 1};
    record.MissionClaimedCounterArray = {1};
    store.SaveGame();
    Destroy(&store.gameObject());
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game->engine().Frame(1.0f / 60.0f, 1.0f / 60.0f);
  }
  UIController& ui() { return *UIController::Instance; }
  /// Taps the middle of `screen`'s BACK button as a finger would, then lets the screens move.
  void TapBack(UIScreen& screen) {
    GameObject* back = FindNamed(screen.gameObject(), "Back Button");
    ASSERT_TRUE(back);
    Canvas::ForceUpdateCanvases();
    const Vector2 at = BoundsOf(*back).center();
    Input::InjectTouchBegin(0, at);
    Step();
    Input::InjectTouchEnd(0, at);
    Step(60);
  }

  void Check(UIScreen& screen, const std::string& name) {
    SCOPED_TRACE(name);
    Canvas::ForceUpdateCanvases();
    const Shape shape = GetParam();
    const Rect display{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    auto inside = [&](const Rect& r) {
      return r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= display.xMax() + 0.5f &&
             r.yMax() <= display.yMax() + 0.5f;
    };

    GameObject* card = FindNamed(screen.gameObject(), "Panel");
    ASSERT_TRUE(card);
    const Rect cardBounds = BoundsOf(*card);
    EXPECT_TRUE(inside(cardBounds)) << "the card runs off the screen";
    GameObject& canvas = ui().gameObject();
    const float canvasScale = BoundsOf(canvas).width / static_cast<const RectTransform&>(canvas.transform()).rect().width;
    GameObject* coins = FindNamed(canvas, "Coins");
    ASSERT_TRUE(coins);
    EXPECT_FALSE(BoundsOf(*coins).Overlaps(cardBounds)) << "the coin counter sits on the card";

    struct Shown {
      const Text* text;
      Rect rect;
    };
    std::vector<Shown> labels;
    for (const Text* text : screen.GetComponentsInChildren<Text>()) {
      if (text->text().empty() || text->color().a <= 0.0f) continue;
      const std::optional<Rect> seen = Visible(text->gameObject());
      if (!seen) continue;
      EXPECT_TRUE(inside(*seen)) << "\"" << text->text() << "\" is off the screen";
      const Rect box = text->rectTransform()->rect();
      // Drawn at the canvas's own scale, not scaled up as a whole (blurry), give or take a pulse.
      EXPECT_NEAR(BoundsOf(text->gameObject()).width / box.width, canvasScale, canvasScale * 0.09f)
          << "\"" << text->text() << "\" is scaled";
      const Text::Layout laid = text->LaidOut();
      EXPECT_LE(laid.width, box.width + 1.0f) << "\"" << text->text() << "\" is too wide";
      EXPECT_LE(laid.height, box.height + 1.0f) << "\"" << text->text() << "\" is too tall";
      for (const Shown& other : labels)
        EXPECT_FALSE(seen->Overlaps(other.rect)) << "\"" << text->text() << "\" lies on \"" << other.text->text() << "\"";
      labels.push_back({text, *seen});
    }
    EXPECT_GE(labels.size(), 4u);
    for (const Button* button : screen.GetComponentsInChildren<Button>()) {
      const std::optional<Rect> seen = Visible(button->gameObject());
      if (seen) {
        EXPECT_TRUE(inside(*seen)) << button->gameObject().name() << " is off the screen";
      }
    }

    // Nothing of the other screens is drawn on the card (the coin counter is drawn over it).
    for (const Graphic* g : canvas.GetComponentsInChildren<Graphic>()) {
      if (IsUnder(g->gameObject(), screen.gameObject()) || IsUnder(g->gameObject(), *coins) || g->color().a <= 0.0f)
        continue;
      const std::optional<Rect> seen = Visible(g->gameObject());
      if (seen && seen->Overlaps(cardBounds)) ADD_FAILURE() << g->gameObject().name() << " shows on the card";
    }

    const std::string path = std::string(KA_BINARY_DIR) + "/shop_missions_" + name + "_" +
                             std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
    std::filesystem::remove(path);
    game->render().SetRenderer(&surface->renderer());
    Step();
    game->render().SetRenderer(nullptr);
    EXPECT_TRUE(surface->renderer().SaveScreenshot(path));
  }

  TempDataFolder folder;
  std::unique_ptr<HeadlessSurface> surface;
  std::unique_ptr<GameRuntime> game;
};

TEST_P(ShopMissionLayoutTest, TheShopAndTheMissionsFitReadStandAloneAndLeadBack) {
  ASSERT_TRUE(game);
  Step(30);
  ASSERT_EQ(ui().ActiveUI(), UIController::UIType::MainMenu);

  ui().DisplayUIShop();
  Step(60);
  UIShop& shop = *ui().UIShop();
  Check(shop, "shop_first");

  // A swipe to the left turns the page and buys nothing, wherever the finger lifts.
  GameObject* view = FindNamed(shop.gameObject(), "Scroll View");
  ASSERT_TRUE(view);
  const Rect pageBounds = BoundsOf(*view);
  Vector2 at = pageBounds.center();
  Input::InjectTouchBegin(0, at);
  Step();
  for (int i = 0; i < 10; ++i) {
    at.x -= pageBounds.width * 0.04f;
    Input::InjectTouchMove(0, at);
    Step();
  }
  Input::InjectTouchEnd(0, at);
  Step(60);
  EXPECT_EQ(shop.PageScroll()->CurrentPage(), 1);
  EXPECT_EQ(SaveGameController::Record()->Coin, 12345);
  EXPECT_FALSE(SaveGameController::Record()->OwnShopItemArray[1]);

  for (int i = 0; i < 4; ++i) shop.PageScroll()->_nextPageButton->Press();
  Step(60);
  ASSERT_EQ(shop.PageScroll()->CurrentPage(), 5);
  Check(shop, "shop_middle");
  TapBack(shop);
  ASSERT_EQ(ui().ActiveUI(), UIController::UIType::MainMenu);

  ui().DisplayUIMission();
  Step(60);
  ASSERT_EQ(ui().ActiveUI(), UIController::UIType::Mission);
  Check(*ui().UIMission(), "missions");
  TapBack(*ui().UIMission());
  EXPECT_EQ(ui().ActiveUI(), UIController::UIType::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopMissionLayoutTest,
                         ::testing::Values(Shape{960, 540}, Shape{1280, 720}, Shape{2340, 1080}, Shape{2560, 1080},
                                           Shape{1440, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ka::test
