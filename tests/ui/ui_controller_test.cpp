/*
 * Checks the controller's stack of screens: which screen may open which other, what the stack
 * holds afterwards, and how the back key, taps and the shared background act on it. A test usually
 * brings the controller to a starting screen through Reach, calls an operation or sends input, and
 * compares the stack, the active screen, the click count and the logged messages. The last stack
 * entry is the active screen, and Display lies at the bottom. Stack changes can be checked at
 * once, but a tap goes by position, so Settle lets the animations finish first. There is one
 * background object, handed from screen to screen, which the tests follow by its parent.
 */
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "screen_stack_kit.h"

namespace ka {
namespace {

using test::UIType;
using Stack = std::vector<UIType>;
using Op = void (UIController::*)();

// The full text logged when a DisplayUI call is refused. It is compared with the whole message
// list, so a refusal must log it exactly once and log nothing else.
const char* kNotImplemented = "The display for this UI is not implemented yet...";

class UIControllerTest : public test::ScreenStackKit {
 protected:
  // Puts the controller on `state` with the stack a player would have there.
  void Reach(UIType state) {
    // Drops what an earlier loop pass left behind, so the stack starts as {Display} again.
    // Pointers to buttons or to the background have to be fetched after this call.
    Rebuild();
    // A type without a case here would leave the controller on Display and fail the assertion at
    // the end.
    switch (state) {
      case UIType::Display: break;
      case UIType::Privacy: ui().PushUI(UIType::Privacy); break;
      case UIType::Game: ui().DisplayUIGame(); break;
      case UIType::MainMenu: ui().DisplayUIMainMenu(); break;
      case UIType::Options: ui().DisplayUIMainMenu(); ui().DisplayUIOptions(); break;
      case UIType::Credits: ui().DisplayUIMainMenu(); ui().DisplayUICredits(); break;
      case UIType::Shop: ui().DisplayUIMainMenu(); ui().DisplayUIShop(); break;
      case UIType::Mission: ui().DisplayUIMainMenu(); ui().DisplayUIMission(); break;
      // The overlays of a round are opened from Game because the controller refuses them from the
      // menu. The stack is then {Display, Game, Pause}.
      case UIType::Pause: ui().DisplayUIGame(); ui().DisplayUIPause(); break;
      case UIType::GameContinue: ui().DisplayUIGame(); ui().DisplayUIGameContinue(); break;
      case UIType::GameOver: ui().DisplayUIGame(); ui().DisplayUIGameOver(); break;
      case UIType::Tutorial: ui().DisplayUIGame(); ui().DisplayUITutorial(); break;
      case UIType::RateGame: ui().DisplayUIMainMenu(); ui().DisplayUIRateGame(); break;
      case UIType::Confirm: ui().DisplayUIMainMenu(); ui().DisplayUIConfirm(); break;
      case UIType::Info: ui().DisplayUIMainMenu(); info->Setup(UIInfo::InfoType::VersionInfo, "Version", "v1"); ui().DisplayUIInfo(); break;
    }
    Settle();
    // A fatal failure ends only Reach, not the test that called it, so the caller's own checks
    // still run.
    ASSERT_EQ(ui().ActiveUI(), state);
  }
};

// TransitionTable tries every operation from each of these, so a type added here also needs a case
// in Reach.
const UIType kAllScreens[] = {UIType::Display, UIType::Game,     UIType::Privacy,      UIType::MainMenu, UIType::Options,
                              UIType::Credits, UIType::Shop,     UIType::Mission,      UIType::Pause,    UIType::GameContinue,
                              UIType::GameOver, UIType::Tutorial, UIType::RateGame,     UIType::Confirm,  UIType::Info};

// Runs 13 operations from 15 screens. Each pair has one of three outcomes: the stack changes as
// listed, the call is refused with a log line, or it is refused silently. A pair that is not
// listed counts as refused with a log line.
TEST_F(UIControllerTest, TransitionTable) {
  using T = UIType;
  const T D = T::Display;
  struct Operation {
    const char* name;
    Op op;
    // Whether the call plays the click. It does so even when refused: DisplayUIShop from Game logs
    // and leaves the stack alone, yet still clicks.
    bool click;
    // Some operations replace the top entry and others add to it. From {Display, MainMenu}, the
    // shop gives {Display, Shop}, while the confirm dialog gives {Display, MainMenu, Confirm}.
    std::map<T, Stack> allowed;  // from this active screen: the stack afterwards
    std::vector<T> silent;       // from these: nothing happens and nothing is logged
  };
  // Leaving a round for the menu takes off two entries, the overlay and the game below it:
  // {Display, Game, Pause} becomes {Display, MainMenu}. Playing again from game over takes off
  // only the overlay and adds a new Game, so {Display, Game, GameOver} becomes {Display, Game,
  // Game}.
  const Operation ops[] = {
      {"DisplayUIGame", &UIController::DisplayUIGame, true,
       {{T::MainMenu, {D, T::Game}}, {D, {D, T::Game}}, {T::GameContinue, {D, T::Game, T::Game}},
        {T::GameOver, {D, T::Game, T::Game}}}, {}},
      {"DisplayUIMainMenu", &UIController::DisplayUIMainMenu, true,
       {{T::Options, {D, T::MainMenu}}, {D, {D, T::MainMenu}}, {T::Pause, {D, T::MainMenu}}, {T::GameOver, {D, T::MainMenu}}},
       {T::Info}},
      {"DisplayUIOptions", &UIController::DisplayUIOptions, true, {{T::MainMenu, {D, T::Options}}}, {}},
      {"DisplayUICredits", &UIController::DisplayUICredits, true, {{T::MainMenu, {D, T::Credits}}}, {}},
      {"DisplayUIShop", &UIController::DisplayUIShop, true, {{T::MainMenu, {D, T::Shop}}}, {}},
      {"DisplayUIMission", &UIController::DisplayUIMission, true, {{T::MainMenu, {D, T::Mission}}}, {}},
      {"DisplayUIPause", &UIController::DisplayUIPause, true, {{T::Game, {D, T::Game, T::Pause}}}, {}},
      {"DisplayUIGameContinue", &UIController::DisplayUIGameContinue, true, {{T::Game, {D, T::Game, T::GameContinue}}}, {}},
      {"DisplayUIGameOver", &UIController::DisplayUIGameOver, true, {{T::Game, {D, T::Game, T::GameOver}}}, {}},
      {"DisplayUITutorial", &UIController::DisplayUITutorial, false, {{T::Game, {D, T::Game, T::Tutorial}}}, {}},
      {"DisplayUIRateGame", &UIController::DisplayUIRateGame, false,
       {{T::MainMenu, {D, T::MainMenu, T::RateGame}}, {T::Credits, {D, T::Credits, T::RateGame}},
        {T::GameOver, {D, T::Game, T::GameOver, T::RateGame}}}, {}},
      {"DisplayUIConfirm", &UIController::DisplayUIConfirm, false,
       {{T::Game, {D, T::Game, T::Confirm}}, {T::MainMenu, {D, T::MainMenu, T::Confirm}},
        {T::Options, {D, T::Options, T::Confirm}}, {T::Credits, {D, T::Credits, T::Confirm}},
        {T::Shop, {D, T::Shop, T::Confirm}}, {T::Mission, {D, T::Mission, T::Confirm}},
        {T::GameOver, {D, T::Game, T::GameOver, T::Confirm}}}, {}},
      {"DisplayUIInfo", &UIController::DisplayUIInfo, true,
       {{D, {D, T::Info}}, {T::Game, {D, T::Game, T::Info}}, {T::MainMenu, {D, T::MainMenu, T::Info}},
        {T::Options, {D, T::Options, T::Info}}, {T::Credits, {D, T::Credits, T::Info}}, {T::Shop, {D, T::Shop, T::Info}},
        {T::Mission, {D, T::Mission, T::Info}}, {T::GameOver, {D, T::Game, T::GameOver, T::Info}}},
       {T::Confirm}},
  };

  for (const Operation& o : ops) {
    for (UIType from : kAllScreens) {
      SCOPED_TRACE(std::string(o.name) + " from screen " + std::to_string(static_cast<int>(from)));
      Reach(from);
      const Stack before = CurrentStack();
      // Reach opens screens through the same controller, so its messages are dropped and its
      // clicks are left out by counting from here.
      messages.clear();
      const int clicksBefore = Clicks();

      (ui().*o.op)();

      // No effect plays while the age screen is up, its own clicks included.
      EXPECT_EQ(Clicks() - clicksBefore, o.click && from != UIType::Privacy ? 1 : 0);
      if (auto it = o.allowed.find(from); it != o.allowed.end()) {
        EXPECT_EQ(CurrentStack(), it->second);
        EXPECT_EQ(ui().ActiveUI(), it->second.back());
        EXPECT_TRUE(messages.empty());
      } else {
        // A refused call must leave the stack exactly as it was, whether or not it logs.
        EXPECT_EQ(CurrentStack(), before);
        EXPECT_EQ(ui().ActiveUI(), from);
        const bool silent = std::find(o.silent.begin(), o.silent.end(), from) != o.silent.end();
        EXPECT_EQ(messages, silent ? std::vector<std::string>{} : std::vector<std::string>{kNotImplemented});
      }
      Settle();
    }
  }
}

TEST_F(UIControllerTest, TheWalkThroughByTapsAndTheBackKey) {
  // The buttons the scene wires: play on the menu, resume on the pause screen, play again and
  // main menu on the game-over screen.
  ButtonOf(*mainMenu).onClick().AddListener([this] { ui().DisplayUIGame(); });
  // Resuming is a plain hide that uncovers the Game entry below, whereas play again opens a new
  // Game on top of the old one.
  ButtonOf(*pause).onClick().AddListener([this] { ui().UIHide(); });
  auto& playAgain = ButtonOf(*gameOver);
  playAgain.onClick().AddListener([this] { ui().DisplayUIGame(); });

  struct Expect {
    Stack stack;
    // Stated for each step because it does not follow from the stack. With {Display, Game} it is
    // Display after play but Game after resume.
    UIType previous;
  };
  // The active screen is not passed in, since it must equal the last entry of the stack.
  auto check = [this](const char* step, const Expect& e) {
    SCOPED_TRACE(step);
    EXPECT_EQ(CurrentStack(), e.stack);
    EXPECT_EQ(ui().ActiveUI(), e.stack.back());
    EXPECT_EQ(ui().PreviousUI(), e.previous);
  };
  using T = UIType;
  const T D = T::Display;
  check("launch", {{D}, D});
  ui().PushUI(T::Privacy);  // the age gate, answered
  ui().PopUI();
  check("age gate", {{D}, D});
  ui().DisplayUIMainMenu();
  // The tap below is aimed at the button's position, so the menu must have come to rest first.
  Settle();
  check("first screen", {{D, T::MainMenu}, D});
  Tap(ButtonPoint(*mainMenu));
  Settle();
  check("play", {{D, T::Game}, D});
  BackKey();
  Settle();
  check("back key", {{D, T::Game, T::Pause}, T::Game});
  Tap(ButtonPoint(*pause));
  Settle();
  check("resume", {{D, T::Game}, T::Game});
  ui().DisplayUIGameOver();
  Settle();
  check("round lost", {{D, T::Game, T::GameOver}, T::Game});
  Tap(ButtonPoint(*gameOver));
  Settle();
  check("play again", {{D, T::Game, T::Game}, T::Game});
  ui().DisplayUIGameOver();
  Settle();
  // Only the upper of the two Game entries goes with the game-over screen: {Display, Game, Game,
  // GameOver} becomes {Display, Game, MainMenu}.
  ui().DisplayUIMainMenu();
  Settle();
  check("main menu", {{D, T::Game, T::MainMenu}, T::Game});
  EXPECT_EQ(ui().PreviouslyUsedUI(), T::Game);
}

TEST_F(UIControllerTest, BackKeyConditions) {
  struct Case {
    const char* name;
    UIType from;
    // Extra setup for a case; left empty when reaching the screen is enough.
    std::function<void(UIControllerTest&)> arrange;
    UIType after;  // the active screen after the back key
    // Clicks caused by the back key alone. An ignored key is also silent, hence the zeros.
    int clicks;
  };
  const Case cases[] = {
      {"game opens the pause screen", UIType::Game, {}, UIType::Pause, 1},
      {"main menu asks to exit (the back key's click, then the dialog's)", UIType::MainMenu, {}, UIType::Confirm, 2},
      {"options returns to the menu", UIType::Options, {}, UIType::MainMenu, 1},
      {"credits returns to the menu", UIType::Credits, {}, UIType::MainMenu, 1},
      {"shop returns to the menu", UIType::Shop, {}, UIType::MainMenu, 1},
      {"missions return to the menu", UIType::Mission, {}, UIType::MainMenu, 1},
      {"ignored on the pause screen", UIType::Pause, {}, UIType::Pause, 0},
      {"ignored on the continue offer", UIType::GameContinue, {}, UIType::GameContinue, 0},
      {"ignored on game over", UIType::GameOver, {}, UIType::GameOver, 0},
      {"ignored on the tutorial", UIType::Tutorial, {}, UIType::Tutorial, 0},
      {"ignored on the rating prompt", UIType::RateGame, {}, UIType::RateGame, 0},
      {"ignored on iOS", UIType::Game,
       [](UIControllerTest&) { Application::SetPlatform(Application::PlatformType::IOS); }, UIType::Game, 0},
      {"nothing while hiding is off, not even the click", UIType::Options,
       [](UIControllerTest& t) { t.ui().DisableUIHide(); }, UIType::Options, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The platform is static state and the iOS case changes it, so it is set again for every case.
    // Without this, the case after it would run as iOS and pass for the wrong reason.
    Application::SetPlatform(Application::PlatformType::Android);
    Reach(c.from);
    // Runs after Reach, which rebuilds the controller and would undo a DisableUIHide made earlier.
    // The check is needed because calling an empty std::function throws.
    if (c.arrange) c.arrange(*this);
    const int clicksBefore = Clicks();
    BackKey();
    // Read before Settle: the active screen changes with the key press, not at the end of the
    // animation.
    EXPECT_EQ(ui().ActiveUI(), c.after);
    EXPECT_EQ(Clicks() - clicksBefore, c.clicks);
    Settle();
  }
}

TEST_F(UIControllerTest, BackgroundPressesActExceptOnTheFiveHoldingScreens) {
  // Confirm and Info close to MainMenu because Reach opens them over it. The other five keep their
  // place when the background is pressed.
  const std::map<UIType, UIType> after = {
      {UIType::Pause, UIType::Pause},       {UIType::GameContinue, UIType::GameContinue},
      {UIType::GameOver, UIType::GameOver}, {UIType::Tutorial, UIType::Tutorial},
      {UIType::RateGame, UIType::RateGame}, {UIType::Confirm, UIType::MainMenu},
      {UIType::Info, UIType::MainMenu},
  };
  for (const auto& [from, expected] : after) {
    SCOPED_TRACE(static_cast<int>(from));
    Reach(from);
    Tap({20, 20});  // a corner: only the background is there
    Settle();
    EXPECT_EQ(ui().ActiveUI(), expected);
  }
}

TEST_F(UIControllerTest, ADialogHandsTheBackgroundBackToTheOverlayBelowIt) {
  // Over game over: closing the dialog gives the background back, in place.
  Reach(UIType::GameOver);
  auto& bg = static_cast<RectTransform&>(background->transform());
  auto* bgButton = background->GetComponent<Button>();
  ui().DisplayUIConfirm();
  Settle();
  // The dialog has taken the only background away from the game-over screen, which is why closing
  // it must give the background back.
  EXPECT_EQ(background->parent(), &confirm->gameObject());
  BackKey();
  Settle();
  EXPECT_EQ(ui().ActiveUI(), UIType::GameOver);
  EXPECT_EQ(background->parent(), &gameOver->gameObject());
  // Index 0 makes it the first child again, ahead of the rest of the game-over screen.
  EXPECT_EQ(background->GetSiblingIndex(), 0);
  EXPECT_EQ(bg.anchoredPosition(), (Vector2{0, 0}));
  EXPECT_TRUE(bgButton->interactable());

  // Over the main menu: the background goes off-screen and stops taking presses.
  Reach(UIType::MainMenu);
  // Fetched again because the second Reach has rebuilt the screens.
  bgButton = background->GetComponent<Button>();
  auto& bg2 = static_cast<RectTransform&>(background->transform());
  ui().DisplayUIConfirm();
  Settle();
  // This press lands on the background and closes the dialog. The checks below then look at where
  // the background was put.
  Tap({20, 20});
  Settle();
  EXPECT_EQ(ui().ActiveUI(), UIType::MainMenu);
  EXPECT_EQ(bg2.anchoredPosition(), (Vector2{0, -1000}));
  EXPECT_FALSE(bgButton->interactable());
}

TEST_F(UIControllerTest, HandingTheBackgroundToTheAgeGateDetachesIt) {
  ui().PushUI(UIType::Privacy);
  // PushUI sets up a pair that the DisplayUI calls do not allow, since DisplayUIInfo is refused
  // from Privacy.
  ui().PushUI(UIType::Info);  // previous: Privacy
  messages.clear();
  ui().SetUIBackgroundToPreviousUI();
  EXPECT_EQ(messages, std::vector<std::string>{"The UI background previous UI is not implemented yet..."});
  // Privacy has no place for the background, so besides logging, the call leaves it without a
  // parent.
  EXPECT_EQ(background->parent(), nullptr);
  EXPECT_EQ(background->GetSiblingIndex(), 0);

  // Nothing happens for the bottom of the stack.
  ui().PopUI();
  ui().PopUI();
  ui().PushUI(UIType::Game);  // previous: Display
  // Read after the pops and the push, so the comparison covers only the call that follows.
  GameObject* parent = background->parent();
  ui().SetUIBackgroundToPreviousUI();
  EXPECT_EQ(background->parent(), parent);
}

TEST_F(UIControllerTest, HideOnTheBottomOfTheStackOnlyLogs) {
  for (UIType t : {UIType::Display, UIType::Privacy}) {
    // The second pass goes on with the same controller. It relies on the first hide having left
    // {Display} untouched, and puts Privacy on top of that.
    if (t == UIType::Privacy) ui().PushUI(t);
    messages.clear();
    const int clicksBefore = Clicks();
    const Stack before = CurrentStack();
    ui().UIHide();
    EXPECT_EQ(CurrentStack(), before);
    EXPECT_EQ(Clicks() - clicksBefore, t == UIType::Privacy ? 0 : 1) << "unheard while the age screen is up";
    // Hiding has its own message, different from the one for a refused display.
    EXPECT_EQ(messages, std::vector<std::string>{"The hide for this UI is not implemented yet..."});
  }
}

TEST_F(UIControllerTest, OnLaunchEveryScreenButTheFirstIsOffScreen) {
  // The element type is spelled out because the pointers have different screen types, from which
  // no common one would be deduced.
  for (UIScreen* s : std::initializer_list<UIScreen*>{game, options, pause, gameOver, info}) {
    SCOPED_TRACE(s->TypeName());
    EXPECT_EQ(s->UIAnimator()->UIRectTransform()->anchoredPosition(), (Vector2{0, -1000}));
  }
  // The menu already stands in place at launch although the stack holds only Display. Being
  // visible and being on the stack are separate things.
  EXPECT_EQ(mainMenu->UIAnimator()->UIRectTransform()->anchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(CurrentStack(), (Stack{UIType::Display}));
  // At launch the background hangs directly from the canvas, not from a screen.
  EXPECT_EQ(ui().UICanvas(), background->parent()->GetComponent<Canvas>());
  EXPECT_EQ(ui().UIBackgroundRectTransform(), &background->transform());
}

TEST_F(UIControllerTest, DeviceOrientationSetsTheReferenceResolution) {
  auto* scaler = ui().UICanvas()->gameObject().GetComponent<CanvasScaler>();
  ui().SetDeviceOrientation(UIController::DeviceOrientationType::Portrait);
  EXPECT_EQ(scaler->referenceResolution(), (Vector2{480, 320}));
  EXPECT_EQ(ui().DeviceOrientation(), UIController::DeviceOrientationType::Portrait);
  ui().SetDeviceOrientation(UIController::DeviceOrientationType::Landscape);
  EXPECT_EQ(scaler->referenceResolution(), (Vector2{320, 480}));
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.5f);
  EXPECT_EQ(scaler->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

TEST_F(UIControllerTest, APausedRoundCannotOpenThePauseScreen) {
  Reach(UIType::Game);
  // This call is what blocks the pause screen. In BackKeyConditions the same key press on Game,
  // without it, opens Pause.
  pause->SetPause(false);
  BackKey();
  EXPECT_EQ(CurrentStack(), (Stack{UIType::Display, UIType::Game}));
  // The refusal has to come before the background is handed over. Otherwise the background would
  // end up on a screen that never opened.
  EXPECT_EQ(background->parent(), &ui().UICanvas()->gameObject());  // not taken either
}

}  // namespace
}  // namespace ka
