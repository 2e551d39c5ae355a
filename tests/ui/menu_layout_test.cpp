// Every screen of the game, built as the game builds it and drawn headless at the phone shapes the
// game is played at: no two labels run into each other, every label and button is on the screen,
// and every label fits its own box. The pictures land in the build folder
// (layout_<screen>_<width>x<height>.png) for a look by eye. At the end, the menus over stand-ins
// at two more window sizes and in the options screen's picture look (menus_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progress/save_test_support.h"
#include "services/ui_marketing_controller.h"
#include "testkit/game_fixture.h"
#include "ui/menu_kit.h"
#include "testkit/headless_drawing.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_credits.h"
#include "ui/ui_game_over.h"
#include "ui/ui_info.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_mission.h"
#include "ui/ui_options.h"
#include "ui/ui_pause.h"
#include "ui/ui_rate_game.h"
#include "ui/ui_scroll_rect_snap_scroll.h"
#include "ui/ui_shop.h"
#include "ui/ui_tutorial.h"

namespace ka::test {
namespace {

struct ScreenSize {
  int width, height;
};

/// The part of `r` (screen pixels) that the masks above `object` let through, or nothing.
std::optional<Rect> ClippedByMasks(Rect r, const GameObject& object) {
  for (const GameObject* g = &object; g; g = g->parent()) {
    if (!g->GetComponent<RectMask2D>()) continue;
    const Rect m = static_cast<const RectTransform&>(g->transform()).WorldBounds();
    const float x0 = std::max(r.xMin(), m.xMin());
    const float x1 = std::min(r.xMax(), m.xMax());
    const float y0 = std::max(r.yMin(), m.yMin());
    const float y1 = std::min(r.yMax(), m.yMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    r = Rect{x0, y0, x1 - x0, y1 - y0};
  }
  return r;
}

/// What a label covers: its laid-out lines in screen pixels, cut to the masks above it. With
/// `letters`, from its tallest letters down to the baseline (or to the bottom of the line box when
/// some letters hang below); else the whole line boxes, the room the font asks for. Nothing when
/// it draws nothing or every mask hides it.
std::optional<Rect> InkOf(const Text& text, bool letters) {
  if (text.text().empty() || text.color().a <= 0.01f) return std::nullopt;
  const Text::Layout laid = text.LaidOut();
  float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
  for (const Text::Line& line : laid.lines)
    for (const Text::LineRun& run : line.runs) {
      if (run.text.find_first_not_of(' ') == std::string::npos) continue;
      left = std::min(left, run.x);
      right = std::max(right, run.x + run.width);
      const bool hangs = run.text.find_first_of("gjpqyQ,;()[]{}|/") != std::string::npos;
      top = std::max(top, letters ? run.top - 0.2f * line.ascent : run.top);
      bottom = std::min(bottom, run.top - (letters && !hangs ? line.ascent : line.height));
    }
  if (left > right) return std::nullopt;
  // Local units from the pivot to screen pixels, through the rect's corners (no rotation here).
  const RectTransform& rt = *text.rectTransform();
  const auto local = rt.GetLocalCorners();
  const auto world = rt.GetWorldCorners();
  const float lw = local[2].x - local[0].x;
  const float lh = local[2].y - local[0].y;
  if (lw <= 0.0f || lh <= 0.0f) return std::nullopt;
  const float sx = (world[2].x - world[0].x) / lw;
  const float sy = (world[2].y - world[0].y) / lh;
  auto X = [&](float x) { return world[0].x + (x - local[0].x) * sx; };
  auto Y = [&](float y) { return world[0].y + (y - local[0].y) * sy; };
  const float inkLeft = std::min(X(left), X(right));
  const float inkBottom = std::min(Y(bottom), Y(top));
  return ClippedByMasks(
      Rect{inkLeft, inkBottom, std::max(X(left), X(right)) - inkLeft, std::max(Y(bottom), Y(top)) - inkBottom},
      text.gameObject());
}

bool Overlap(const Rect& a, const Rect& b, float slack = 1.0f) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > slack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > slack;
}

bool Inside(const Rect& r, const ScreenSize& size, float slack = 0.5f) {
  return r.xMin() >= -slack && r.yMin() >= -slack && r.xMax() <= static_cast<float>(size.width) + slack &&
         r.yMax() <= static_cast<float>(size.height) + slack;
}

void ExpectFitsItsBox(const Text& text) {
  const Rect box = text.rectTransform()->rect();
  const Text::Layout laid = text.LaidOut();
  EXPECT_LE(laid.width, box.width + 1.0f) << "\"" << text.text() << "\" is too wide";
  EXPECT_LE(laid.height, box.height + 1.0f) << "\"" << text.text() << "\" is too tall";
}

bool IsUnder(const GameObject& ancestor, const GameObject& g) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

std::string PathOf(const GameObject& g) {
  std::string path = g.name();
  for (const GameObject* p = g.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The game as the player starts it: the game scene over a save with a known age, tutorial pages
// on and a five-digit coin balance, drawn into a surface of the test's size.
class LayoutSurface {
 protected:
  explicit LayoutSurface(ScreenSize size) : surface(HeadlessSurface::Create(size.width, size.height)) {}
  std::unique_ptr<HeadlessSurface> surface;
};

class ScreenLayoutTest : private TempDataFolder,
                         protected LayoutSurface,
                         public GameFixture,
                         public ::testing::WithParamInterface<ScreenSize> {
 protected:
  ScreenLayoutTest() : LayoutSurface(GetParam()), GameFixture(Drawn(surface.get())) {
    Input::Reset();
    Screen::SetSize(GetParam().width, GetParam().height);
    Application::SetPlatform(Application::PlatformType::Android);
    GameController::SetBuildOverride(GameController::BuildType::PublishBuild);
    WriteSave([](SaveGameData& record) {
      record.AgeRangeType = 3;  // 18 and older: the rating prompt may show
      record.TutorialEnabled = true;
      record.Coin = 12345;
    });
    GameSceneOptions options;
    options.logoMinimumTime = 0.0f;
    game().Play(options, "Game");
    for (int i = 0; i < 600 && !(UIController::Instance && UIController::Instance->ActiveUI() == UIType::MainMenu); ++i)
      Step();
    Settle();
  }
  static GameRuntime::Options Drawn(HeadlessSurface* surface) {
    GameRuntime::Options options = Headless();
    options.renderer = surface ? &surface->renderer() : nullptr;
    options.network = false;
    return options;
  }
  ~ScreenLayoutTest() override {
    engine().scenes().UnloadEverything();  // while the data folder is still this test's
    GameController::SetBuildOverride(std::nullopt);
    Renderer::SetCurrent(nullptr);
    Input::Reset();
  }

  using UIType = UIController::UIType;
  UIController& ui() { return *UIController::Instance; }
  /// Lets screen animations finish (real time).
  void Settle() { Step(30); }

  /// The screen on top, its labels and buttons and those over every screen (the coin counter,
  /// the cross-promotion card): on the screen, apart, each inside its box; then the picture.
  void Check(UIScreen& screen, const std::string& name) {
    SCOPED_TRACE(name);
    Settle();
    const ScreenSize size = GetParam();
    GameObject* root = &screen.gameObject();
    while (root->parent()) root = root->parent();
    auto shown = [&screen](const Component& c) {
      const UIScreen* owner = c.GetComponentInParent<UIScreen>();
      return owner == &screen || owner == nullptr;
    };

    struct Label {
      const Text* text;
      Rect box;     // two labels keep their lines' boxes apart
      Rect ink;     // an icon keeps off the letters
    };
    std::vector<Label> labels;
    for (const Text* text : root->GetComponentsInChildren<Text>()) {
      if (!shown(*text)) continue;
      const std::optional<Rect> box = InkOf(*text, false);
      const std::optional<Rect> ink = InkOf(*text, true);
      if (!box || !ink) continue;
      labels.push_back({text, *box, *ink});
      const std::string what = "\"" + text->text() + "\" (" + PathOf(text->gameObject()) + ")";
      EXPECT_TRUE(Inside(*box, size)) << what << " leaves the screen";
      ExpectFitsItsBox(*text);
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const Label& a = labels[i];
        const Label& b = labels[j];
        if (a.text->text() == b.text->text()) continue;  // a label and its shadow
        EXPECT_FALSE(Overlap(a.box, b.box)) << "\"" << a.text->text() << "\" (" << PathOf(a.text->gameObject())
                                            << ") runs into \"" << b.text->text() << "\" ("
                                            << PathOf(b.text->gameObject()) << ")";
      }
    // Nor into an icon, a picture drawn at its own shape (a coin beside its count, a picture
    // beside a button's caption), unless the label is written on it.
    for (const Image* image : root->GetComponentsInChildren<Image>()) {
      if (!shown(*image) || !image->sprite() || !image->preserveAspect() || image->color().a <= 0.01f) continue;
      const std::optional<Rect> seen =
          ClippedByMasks(static_cast<const RectTransform&>(image->transform()).WorldBounds(), image->gameObject());
      if (!seen) continue;
      const Rect icon{seen->x - seen->width * 0.1f, seen->y, seen->width * 1.2f, seen->height};  // and a little room
      for (const Label& label : labels) {
        if (IsUnder(image->gameObject(), label.text->gameObject())) continue;
        EXPECT_FALSE(Overlap(label.ink, icon)) << "\"" << label.text->text() << "\" runs into "
                                               << PathOf(image->gameObject());
      }
    }
    for (const Button* button : root->GetComponentsInChildren<Button>()) {
      if (!shown(*button) || button->gameObject().name() == "UI Background") continue;
      const std::optional<Rect> r =
          ClippedByMasks(static_cast<const RectTransform&>(button->transform()).WorldBounds(), button->gameObject());
      if (!r || r->width <= 0.0f || r->height <= 0.0f) continue;
      EXPECT_TRUE(Inside(*r, size)) << PathOf(button->gameObject()) << " leaves the screen";
    }

    const std::string path = std::string(KA_BINARY_DIR) + "/layout_" + name + "_" + std::to_string(size.width) +
                             "x" + std::to_string(size.height) + ".png";
    std::filesystem::remove(path);
    Step();
    EXPECT_TRUE(surface->renderer().SaveScreenshot(path));
  }
};

TEST_P(ScreenLayoutTest, MenusAndDialogs) {
  ASSERT_TRUE(surface);
  ASSERT_EQ(ui().ActiveUI(), UIType::MainMenu);
  Check(*ui().UIMainMenu(), "main_menu");

  ui().DisplayUIOptions();
  ui().UIOptions()->UpdateGameUI();
  Check(*ui().UIOptions(), "options");
  ui().UIConfirm()->ResetGame();
  Check(*ui().UIConfirm(), "confirm_reset");
  ui().UIHide();
  Settle();
  ui().UIInfo()->VersionInfo();
  Check(*ui().UIInfo(), "info_version");
  ui().UIHide();
  ui().UIHide();
  Settle();

  ui().DisplayUICredits();
  Check(*ui().UICredits(), "credits");
  ui().UIHide();
  Settle();

  // The longest texts of each dialog.
  ui().UIConfirm()->RewardBasedVideoAdCurrency();
  Check(*ui().UIConfirm(), "confirm_video");
  ui().UIHide();
  ui().UIConfirm()->MissionComplete();
  Check(*ui().UIConfirm(), "confirm_mission");
  ui().UIHide();
  ui().UIInfo()->FailedToLoadRewardBasedVideoAd();
  Check(*ui().UIInfo(), "info_video");
  ui().UIHide();
  ui().UIInfo()->FailedShopItemPurchase();
  Check(*ui().UIInfo(), "info_purchase");
  ui().UIHide();

  for (int i = 0; i < 5; ++i) GameController::Instance->IncrementGamePlayCounter();
  ui().DisplayUIRateGame();
  ASSERT_EQ(ui().ActiveUI(), UIType::RateGame);
  ui().UIRateGame()->_androidStarSlider->SetValue(0.7f);
  Check(*ui().UIRateGame(), "rate_game");
}

TEST_P(ScreenLayoutTest, TheCoinCountKeepsClearOfItsCoinAndInsideItsPanel) {
  ASSERT_TRUE(surface);
  for (const int coins : {12345, 123456}) {
    GameController::Instance->SetCoin(coins, 0.0f);
    const std::string name = "main_menu_" + std::to_string(coins) + "_coins";
    Check(*ui().UIMainMenu(), name);
    SCOPED_TRACE(name);
    const GameObject* panel = UIController::Instance->gameObject().Find("Top Bar/Coins");
    ASSERT_NE(panel, nullptr);
    const Rect box = static_cast<const RectTransform&>(panel->transform()).WorldBounds();
    const std::optional<Rect> number = InkOf(*panel->Find("Coin Text")->GetComponent<Text>(), true);
    ASSERT_TRUE(number);
    EXPECT_LE(number->xMax(), box.xMax()) << "the number runs out of its panel";
  }
}

/// Whether `a` is drawn before (under) `b`: the UI draws depth first in hierarchy order.
bool DrawnBefore(const GameObject& a, const GameObject& b) {
  auto order = [](const GameObject& g) {
    std::vector<int> path;
    for (const GameObject* p = &g; p->parent(); p = p->parent()) path.insert(path.begin(), p->GetSiblingIndex());
    return path;
  };
  return order(a) < order(b);
}

TEST_P(ScreenLayoutTest, ADialogDimsTheCrossPromotionCardWithTheMenu) {
  ASSERT_TRUE(surface);
  ASSERT_NE(UIMarketingController::Instance, nullptr);
  const GameObject* card = UIMarketingController::Instance->CrossPromotionGameObject();
  ASSERT_NE(card, nullptr);
  for (UIScreen* dialog : std::initializer_list<UIScreen*>{ui().UIConfirm(), ui().UIInfo(), ui().UIRateGame()}) {
    SCOPED_TRACE(dialog->TypeName());
    EXPECT_TRUE(DrawnBefore(ui().UIMainMenu()->gameObject(), *card));
    EXPECT_TRUE(DrawnBefore(*card, dialog->gameObject())) << "the card draws over the dialog's background";
  }
  ui().UIConfirm()->QuitApplication();
  Settle();
  EXPECT_TRUE(DrawnBefore(*card, *ui().UIBackgroundGO()));
}

TEST_P(ScreenLayoutTest, RoundScreensAndTutorialPages) {
  ASSERT_TRUE(surface);
  ui().DisplayUIGame();  // the first round of the launch opens the pages
  ASSERT_EQ(ui().ActiveUI(), UIType::Tutorial);
  UITutorial& tutorial = *ui().UITutorial();
  Check(tutorial, "tutorial_1");
  tutorial.NextTutorialPage();
  Check(tutorial, "tutorial_2");
  tutorial.NextTutorialPage();
  Check(tutorial, "tutorial_3");
  ui().UIHide();
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::Game);

  for (int i = 0; i < 600 && ui().ActiveUI() != UIType::Pause; ++i) {  // once the countdown is over
    ui().DisplayUIPause();
    Step();
  }
  ASSERT_EQ(ui().ActiveUI(), UIType::Pause);
  Check(*ui().UIPause(), "pause");
  ui().UIHide();
  Settle();
  ui().DisplayUIGameOver();
  Check(*ui().UIGameOver(), "game_over");
}

TEST_P(ScreenLayoutTest, ShopPagesAndMissionList) {
  ASSERT_TRUE(surface);
  ui().DisplayUIShop();
  ASSERT_EQ(ui().ActiveUI(), UIType::Shop);
  UIScrollRectSnapScroll* pages = ui().UIShop()->GetComponentInChildren<UIScrollRectSnapScroll>();
  ASSERT_NE(pages, nullptr);
  for (int page = 0; page < pages->PageCount(); ++page) {
    pages->SetPageNoAnimation(page);
    Check(*ui().UIShop(), "shop_" + std::to_string(page + 1));
  }
  ui().UIHide();
  Settle();

  ui().DisplayUIMission();
  ASSERT_EQ(ui().ActiveUI(), UIType::Mission);
  Check(*ui().UIMission(), "missions");
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ScreenLayoutTest,
                         ::testing::Values(ScreenSize{960, 540}, ScreenSize{1280, 720}, ScreenSize{2340, 1080},
                                           ScreenSize{2560, 1080}, ScreenSize{1440, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// ---- The menus over stand-ins for the rest (MenuKit), in the options screen's other look ----

struct MenuLook {
  int width, height;
  UIOptions::UIOptionsType look = UIOptions::UIOptionsType::Default;
};

MenuSettings SettingsFor(const MenuLook& size) {
  MenuSettings settings = MenuKit::ShippedSettings();
  settings.optionsType = size.look;
  return settings;
}

class MenuLayoutTest : public MenuKit, public ::testing::WithParamInterface<MenuLook> {
 protected:
  MenuLayoutTest() : MenuKit(SettingsFor(GetParam())) {
    if (!drawing) return;
    // The arena behind the menus, as in the game.
    Scene& s = *engine().scenes().GetActiveScene();
    GameObject& cameraObject = s.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(7.0f);
    camera.SetBackgroundColor(Color::FromBytes(0x7E, 0xC8, 0xE3));
    s.CreateObject("Arena Background").AddComponent<SpriteRenderer>().SetSprite(Sprite::Load("arena_background.svg"));
    Render();  // the canvas takes the new screen size
  }
  /// One frame drawn (drawing every frame would make the animations slow to wait out).
  void Render() { drawing.Render(); }

  /// Cards on the screen, labels inside their boxes; then the picture.
  void Check(UIScreen& screen, const std::string& name) {
    SCOPED_TRACE(name);
    Settle();
    const MenuLook size = GetParam();
    if (GameObject* panel = screen.gameObject().Find("Content/Panel")) {
      const Rect r = static_cast<RectTransform&>(panel->transform()).WorldBounds();
      EXPECT_GE(r.x, 0.0f);
      EXPECT_GE(r.y, 0.0f);
      EXPECT_LE(r.x + r.width, static_cast<float>(size.width) + 0.5f);
      EXPECT_LE(r.y + r.height, static_cast<float>(size.height) + 0.5f);
    }
    for (const Text* text : screen.GetComponentsInChildren<Text>()) {
      if (text->text().empty()) continue;
      ExpectFitsItsBox(*text);
    }
    const std::string look = size.look == UIOptions::UIOptionsType::Image ? "_image" : "";
    const std::string path = std::string(KA_BINARY_DIR) + "/menus_" + name + look + "_" + std::to_string(size.width) +
                             "x" + std::to_string(size.height) + ".png";
    std::filesystem::remove(path);
    Render();
    EXPECT_TRUE(drawing.Save(path));
  }

  HeadlessDrawing drawing{engine(), {.width = GetParam().width, .height = GetParam().height, .everyFrame = false}};
};

TEST_P(MenuLayoutTest, EveryScreenFitsAndReads) {
  ASSERT_TRUE(drawing);
  missions->SetMission(MissionController::MissionType::Mission2);  // one mission left unclaimed: the badge shows
  ShowMainMenu();
  Check(*mainMenu, "main_menu");

  ui().DisplayUIOptions();
  options->UpdateGameUI();
  Check(*options, "options");
  confirm->ResetGame();
  Check(*confirm, "confirm_reset");
  ui().UIHide();
  Settle();
  info->VersionInfo();
  Check(*info, "info_version");
  ui().UIHide();
  ui().UIHide();
  Settle();

  ui().DisplayUICredits();
  Check(*credits, "credits");
  ui().UIHide();
  Settle();

  // The longest texts of each dialog.
  confirm->RewardBasedVideoAdCurrency();
  Check(*confirm, "confirm_video");
  ui().UIHide();
  confirm->MissionComplete();
  Check(*confirm, "confirm_mission");
  ui().UIHide();
  info->FailedToLoadRewardBasedVideoAd();
  Check(*info, "info_video");
  ui().UIHide();
  info->FailedShopItemPurchase();
  Check(*info, "info_purchase");
  ui().UIHide();

  for (int i = 0; i < 5; ++i) gameController().IncrementGamePlayCounter();
  ui().DisplayUIRateGame();
  rateGame->_androidStarSlider->SetValue(0.7f);
  Check(*rateGame, "rate_game");
}

// The shapes and the options look the whole-game test above does not draw.
INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuLayoutTest,
                         ::testing::Values(MenuLook{2560, 1440}, MenuLook{2520, 1080},
                                           MenuLook{1280, 720, UIOptions::UIOptionsType::Image}),
                         [](const ::testing::TestParamInfo<MenuLook>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.look == UIOptions::UIOptionsType::Image ? "Image" : "");
                         });

}  // namespace
}  // namespace ka::test
