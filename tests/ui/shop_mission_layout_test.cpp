// The shop's pages and the mission list in the whole game, drawn headless at the phone shapes,
// pass the kit's layout check (DrawnGameFixture::CheckLayout); a swipe turns one page and buys
// nothing, and their BACK buttons lead out on iOS, which has no back key.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "progress/save_game_controller.h"
#include "testkit/drawn_game.h"
#include "ui/ui_controller.h"
#include "ui/ui_mission.h"
#include "ui/ui_scroll_rect_snap_scroll.h"
#include "ui/ui_shop.h"

namespace ka::test {
namespace {

using namespace layout;

// On iOS, rich, one mission claimed, one to claim, the current one, the next (with its hint) and
// locked ones after it.
class ShopMissionLayoutTest : public DrawnGameFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  ShopMissionLayoutTest()
      : DrawnGameFixture({.shape = GetParam(),
                          .platform = Application::PlatformType::IOS,
                          .save = [](SaveGameData& record) {
                            record.TutorialEnabled = false;
                            record.Coin = 12345;
                            record.CurrentMissionType = 2;
                            record.MissionCounterArray = {3, 10, 1};
                            record.MissionClaimedCounterArray = {1};
                          }}) {}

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
};

TEST_P(ShopMissionLayoutTest, EveryShopPageAndTheMissionsFitTurnAndLeadBack) {
  ASSERT_TRUE(drawn());
  ASSERT_EQ(ui().ActiveUI(), UIType::MainMenu);

  ui().DisplayUIShop();
  ASSERT_EQ(ui().ActiveUI(), UIType::Shop);
  UIShop& shop = *ui().UIShop();
  UIScrollRectSnapScroll& pages = *shop.PageScroll();
  for (int page = 0; page < pages.PageCount(); ++page) {
    pages.SetPageNoAnimation(page);
    EXPECT_GE(CheckLayout(shop, "shop_" + std::to_string(page + 1)), 4);
  }

  // A swipe to the left turns the page and buys nothing, wherever the finger lifts.
  pages.SetPageNoAnimation(0);
  Settle();
  GameObject* view = FindNamed(shop.gameObject(), "Scroll View");
  ASSERT_TRUE(view);
  Canvas::ForceUpdateCanvases();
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
  EXPECT_EQ(pages.CurrentPage(), 1);
  EXPECT_EQ(SaveGameController::Record()->Coin, 12345);
  EXPECT_FALSE(SaveGameController::Record()->OwnShopItemArray[1]);
  for (int i = 0; i < 4; ++i) pages._nextPageButton->Press();
  Step(60);
  EXPECT_EQ(pages.CurrentPage(), 5);
  TapBack(shop);
  ASSERT_EQ(ui().ActiveUI(), UIType::MainMenu);

  ui().DisplayUIMission();
  ASSERT_EQ(ui().ActiveUI(), UIType::Mission);
  EXPECT_GE(CheckLayout(*ui().UIMission(), "missions"), 4);
  TapBack(*ui().UIMission());
  EXPECT_EQ(ui().ActiveUI(), UIType::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ShopMissionLayoutTest, ::testing::ValuesIn(PhoneShapes()), ShapeName);

}  // namespace
}  // namespace ka::test
