// Every menu, dialog, tutorial page and round screen of the game, built as the game builds it and
// drawn headless at the phone shapes the game is played at, passes the kit's layout check
// (DrawnGameFixture::CheckLayout). At the end, the menus over stand-ins at two more window sizes and
// in the options screen's picture look (menus_*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/game_controller.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/ui_marketing_controller.h"
#include "testkit/drawn_game.h"
#include "testkit/headless_drawing.h"
#include "ui/menu_kit.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_credits.h"
#include "ui/ui_game_over.h"
#include "ui/ui_info.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_options.h"
#include "ui/ui_pause.h"
#include "ui/ui_rate_game.h"
#include "ui/ui_tutorial.h"

namespace ka::test {
namespace {

using namespace layout;

// The game as the player starts it on Android: tutorial pages on and a five-digit coin balance.
class ScreenLayoutTest : public DrawnGameFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  ScreenLayoutTest()
      : DrawnGameFixture({.shape = GetParam(), .save = [](SaveGameData& record) {
                            record.TutorialEnabled = true;
                            record.Coin = 12345;
                          }}) {}
  void Check(UIScreen& screen, const std::string& name, const LayoutWaivers& waive = {}) {
    CheckLayout(screen, name, waive);
  }
  // Cards taller than the room under the top bar: the coin counter sits on their corner.
  static constexpr LayoutWaivers kUnderTheCoinCounter{.coinCounterOnCard = true};
  // The pages are a sheet over the round, shrunk as a whole to fit the shape.
  static constexpr LayoutWaivers kTutorialSheet{.scaledText = true, .sheet = true};
};

TEST_P(ScreenLayoutTest, MenusAndDialogs) {
  ASSERT_TRUE(drawn());
  ASSERT_EQ(ui().ActiveUI(), UIType::MainMenu);
  Check(*ui().UIMainMenu(), "main_menu");

  ui().DisplayUIOptions();
  ui().UIOptions()->UpdateGameUI();
  Check(*ui().UIOptions(), "options", kUnderTheCoinCounter);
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
  Check(*ui().UICredits(), "credits", kUnderTheCoinCounter);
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
  ASSERT_TRUE(drawn());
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

TEST_P(ScreenLayoutTest, ADialogDimsTheCrossPromotionCardWithTheMenu) {
  ASSERT_TRUE(drawn());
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
  ASSERT_TRUE(drawn());
  ui().DisplayUIGame();  // the first round of the launch opens the pages
  ASSERT_EQ(ui().ActiveUI(), UIType::Tutorial);
  UITutorial& tutorial = *ui().UITutorial();
  Check(tutorial, "tutorial_1", kTutorialSheet);
  tutorial.NextTutorialPage();
  Check(tutorial, "tutorial_2", kTutorialSheet);
  tutorial.NextTutorialPage();
  Check(tutorial, "tutorial_3", kTutorialSheet);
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

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ScreenLayoutTest, ::testing::ValuesIn(PhoneShapes()), ShapeName);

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
      EXPECT_TRUE(Inside(BoundsOf(*panel), {size.width, size.height})) << "the card runs off the screen";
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
