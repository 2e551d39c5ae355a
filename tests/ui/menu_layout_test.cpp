// The menus and dialogs drawn headless at the window sizes the desktop build allows, from 960 x 540
// to 2560 x 1440 and at other shapes: every card stays on the screen and every label fits its box.
// The pictures land in the build folder (menus_<screen>_<width>x<height>.png) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "ui/menu_kit.h"
#include "testkit/headless_drawing.h"

namespace ka::test {
namespace {

struct ScreenSize {
  int width, height;
  UIOptions::UIOptionsType look = UIOptions::UIOptionsType::Default;
};

MenuSettings SettingsFor(const ScreenSize& size) {
  MenuSettings settings = MenuKit::ShippedSettings();
  settings.optionsType = size.look;
  return settings;
}

class MenuLayoutTest : public MenuKit, public ::testing::WithParamInterface<ScreenSize> {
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
    const ScreenSize size = GetParam();
    if (GameObject* panel = screen.gameObject().Find("Content/Panel")) {
      const Rect r = static_cast<RectTransform&>(panel->transform()).WorldBounds();
      EXPECT_GE(r.x, 0.0f);
      EXPECT_GE(r.y, 0.0f);
      EXPECT_LE(r.x + r.width, static_cast<float>(size.width) + 0.5f);
      EXPECT_LE(r.y + r.height, static_cast<float>(size.height) + 0.5f);
    }
    for (const Text* text : screen.GetComponentsInChildren<Text>()) {
      if (text->text().empty()) continue;
      const Rect box = text->rectTransform()->rect();
      const Text::Layout laid = text->LaidOut();
      EXPECT_LE(laid.width, box.width + 1.0f) << "\"" << text->text() << "\" is too wide";
      EXPECT_LE(laid.height, box.height + 1.0f) << "\"" << text->text() << "\" is too tall";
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

INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuLayoutTest,
                         ::testing::Values(ScreenSize{960, 540}, ScreenSize{1280, 720}, ScreenSize{2560, 1440},
                                           ScreenSize{1440, 1080}, ScreenSize{2520, 1080},
                                           ScreenSize{1280, 720, UIOptions::UIOptionsType::Image}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.look == UIOptions::UIOptionsType::Image ? "Image" : "");
                         });

}  // namespace
}  // namespace ka::test
