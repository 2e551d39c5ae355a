// The score and coin counters and the progress bar.
#include <gtest/gtest.h>

#include "platform/clock/culture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/save_test_support.h"
#include "testkit/engine_fixture.h"
#include "ui/progress_bar_view.h"
#include "ui/ui_view_coin.h"
#include "ui/ui_view_score.h"

namespace ka {
namespace {

// The members are built in the order they are declared, and score must come last: MakeScore reads
// ui and text, which have to exist by then.
class CounterTest : public test::EngineFixture {
 protected:
  test::TempDataFolder folder;
  SaveGameController& store = test::MakeSaveStore(scene());
  GameObject& ui = scene().CreateObjectAs<RectTransform>("HUD");
  Text& text = ui.CreateChildAs<RectTransform>("Score Text").AddComponent<Text>();
  UIViewScore& score = MakeScore();

  // Pins the number format, so that the thousands come out with commas ("4,321") whatever the
  // locale of the machine.
  CounterTest() { Culture::SetDeviceForTesting("en_US.UTF-8"); }
  ~CounterTest() override { Culture::SetDeviceForTesting(""); }

  // The text is assigned after AddComponent, so a test must not step before this is done; as a
  // member initialiser it runs ahead of the test body.
  UIViewScore& MakeScore() {
    auto& view = ui.AddComponent<UIViewScore>();
    view._scoreText = &text;
    return view;
  }
  /// Changes the saved score and asks the counter to follow, as the game controller does.
  void ScoreBecomes(int value, float duration) {
    // The target goes into the save first: UpdateScoreText is given just a duration and takes the
    // number to count to from there.
    store.SaveGameData().Score = value;
    score.UpdateScoreText(duration);
  }
};

// Nothing calls UpdateScoreText here: the score is written before the first Step, and the view has
// to pick it up by itself.
TEST_F(CounterTest, BeforeTheFirstFrameItShowsTheSavedNumber) {
  store.SaveGameData().Score = 4321;
  Step();
  EXPECT_EQ(text.text(), "4,321");
  EXPECT_EQ(score.ScoreAmount(), 4321);
}

// Steps of 0.125 s divide the 0.5 s count into quarters of 2.5 and are exact in binary, so no
// rounding blurs the truncation. The call itself shows 0, four steps reach the target, and the
// fifth shows that the number then stays.
TEST_F(CounterTest, CountsUpTruncatingAndLandsExactlyOnTheTarget) {
  Step();
  ScoreBecomes(10, 0.5f);
  std::vector<std::string> shown{text.text()};  // the first step runs inside the call
  for (int i = 0; i < 5; ++i) {
    Step(1, 0.125f);
    shown.push_back(text.text());
  }
  // 2.5 → 2 and 7.5 → 7: truncated; 10 in the frame whose time reaches 0.5 s.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "2", "5", "7", "10", "10"}));
}

// Two steps of 0.25 s bring 0 to 100 halfway, to 50. The new count then runs from 50 to 0 over a
// full second, so half of it gives 25; had it begun at the old target of 100, it would stand at
// 50.
TEST_F(CounterTest, AChangeDuringACountRestartsFromTheNumberShown) {
  Step();
  ScoreBecomes(100, 1.0f);
  Step(2, 0.25f);
  EXPECT_EQ(score.ScoreAmount(), 50);
  ScoreBecomes(0, 1.0f);
  EXPECT_EQ(score.ScoreAmount(), 50) << "starts where the old count stood, not at its target";
  Step(2, 0.25f);
  EXPECT_EQ(score.ScoreAmount(), 25);
}

// A quarter of a second gives 25. The 30 frames at time scale 0 would otherwise be 7.5 s, far
// beyond the end of the count. With the scale back at 1, three more quarters complete the one
// second and reach 100, so the pause neither loses nor adds time.
TEST_F(CounterTest, TheCountHaltsWhileTheWorldIsPaused) {
  Step();
  ScoreBecomes(100, 1.0f);
  Step(1, 0.25f);
  Time::SetTimeScale(0.0f);
  Step(30, 0.25f);
  EXPECT_EQ(score.ScoreAmount(), 25);
  Time::SetTimeScale(1.0f);
  Step(3, 0.25f);
  EXPECT_EQ(score.ScoreAmount(), 100);
}

// The ten steps add 2.5 s, more than the first count had left. Were it still running, it would
// write its own numbers, up to 100, over the new text.
TEST_F(CounterTest, ZeroDurationShowsTheTargetAtOnceAndStopsARunningCount) {
  Step();
  ScoreBecomes(100, 1.0f);
  Step(1, 0.25f);
  ScoreBecomes(1234567, 0.0f);
  EXPECT_EQ(text.text(), "1,234,567");
  Step(10, 0.25f);
  EXPECT_EQ(text.text(), "1,234,567") << "the old count is gone";
}

// Going from 20 to 40 over 0.5 s, the first 0.25 s gives 20 + 20 × 0.5 = 30 and the second reaches
// the target. The 20 is saved before the first Step, so it shows without a count.
TEST_F(CounterTest, TheCoinCounterFollowsTheBalance) {
  Text& coinText = ui.CreateChildAs<RectTransform>("Coin Text").AddComponent<Text>();
  auto& coin = ui.AddComponent<UIViewCoin>();
  coin._coinText = &coinText;
  store.SaveGameData().Coin = 20;
  Step();
  EXPECT_EQ(coinText.text(), "20");
  store.SaveGameData().Coin = 40;
  coin.UpdateCoinText(0.5f);
  Step(1, 0.25f);
  EXPECT_EQ(coin.CoinAmount(), 30);
  Step(1, 0.25f);
  EXPECT_EQ(coinText.text(), "40");
}

// ---- Progress bar --------------------------------------------------------------------------

TEST(ProgressBarLabelTest, LabelsTruncateThePercentage) {
  using T = ProgressBarView::BarTextType;
  struct Case {
    T type;
    int current, max;
    const char* label;
  };
  // Label needs no view, just the two amounts. For instance 2 of 3 is 66.67 and gives 66, and -1
  // of 3 is -33.3 and gives -33, where rounding down would give -34.
  const Case cases[] = {
      {T::CurrentPercentage, 33, 100, "33%"},
      {T::CurrentPercentageAndTotalPercentage, 33, 100, "33/100"},
      {T::CurrentAmountAndMaxAmount, 33, 100, "33/100"},
      {T::CurrentAmount, 33, 100, "33"},
      {T::CurrentPercentage, 1, 3, "33%"},     // 33.3 truncated
      {T::CurrentPercentage, 29, 100, "29%"},  // single-precision product, not 28.999…
      {T::CurrentPercentage, 2, 3, "66%"},
      {T::CurrentPercentage, 150, 100, "150%"},  // above the maximum, as it is
      {T::CurrentPercentage, -1, 3, "-33%"},     // towards zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressBarView::Label(c.type, c.current, c.max), c.label) << c.current << "/" << c.max;
}

// The view is declared last because MakeView hands it the images and the label, which must be
// built before it.
class ProgressBarTest : public test::EngineFixture {
 protected:
  GameObject& root = scene().CreateObjectAs<RectTransform>("Bar");
  Image& bar = AddImage("Bar Image", Color::white());
  Image& fill = AddImage("Fill", Color(0.2f, 0.4f, 0.6f, 1.0f));
  Image& flash = AddImage("Flash", Color(1, 1, 1, 0));
  Text& label = root.CreateChildAs<RectTransform>("Label").AddComponent<Text>();
  ProgressBarView& view = MakeView();

  Image& AddImage(const char* name, Color color) {
    Image& image = root.CreateChildAs<RectTransform>(name).AddComponent<Image>();
    image.SetColor(color);
    return image;
  }
  // The object is switched off while the component is added and its fields are filled, so the view
  // wakes with its images, gradient and start fill in place. Waking earlier, it would miss the
  // 0.25 start fill and the fill's source colour.
  ProgressBarView& MakeView() {
    root.SetActive(false);
    auto& v = root.AddComponent<ProgressBarView>();
    v._barImage = &bar;
    v._barFillImage = &fill;
    v._barFlashImage = &flash;
    v._barText = &label;
    v._barGradient.colorKeys = {{Color::red(), 0.0f}, {Color::green(), 1.0f}};
    v._barFillAmountOnStart = 0.25f;
    root.SetActive(true);
    return v;
  }
};

// With the gradient off, the update must bring back the colour the fill had when the view woke.
// Painting it black first proves that the colour is remembered, not read from the image at the
// update.
TEST_F(ProgressBarTest, OnCreationItTakesTheStartFillAndTheFillColour) {
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f);
  view._barGradientEnabled = false;
  fill.SetColor(Color::black());
  view.UpdateProgressBar(1, 2);
  EXPECT_EQ(fill.color(), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "the source colour is the one it had on creation";
}

// The fill goes from 0.25 to 0.5 in 0.15 s. After 0.075 s it is at 0.25 + 0.25 × 0.5 = 0.375, and
// the flash has faded to half. The next 0.1 s passes the end, and both must stop exactly on their
// targets. Half of a red to green gradient is (0.5, 0.5, 0).
TEST_F(ProgressBarTest, AnUpdateTweensTheFillFlashesColoursAndLabels) {
  view.UpdateProgressBar(50, 100);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f) << "the fill moves over time";
  EXPECT_FLOAT_EQ(flash.color().a, 1.0f) << "the flash starts at once";
  EXPECT_EQ(fill.color(), Color(0.5f, 0.5f, 0.0f, 1.0f)) << "the gradient's colour at once";
  EXPECT_EQ(label.text(), "50%");
  EXPECT_FLOAT_EQ(view.BarPercentage(), 0.5f);
  EXPECT_EQ(view.CurrentBarAmount(), 50);
  EXPECT_EQ(view.MaxBarAmount(), 100);

  Step(1, 0.075f);
  EXPECT_NEAR(bar.fillAmount(), 0.375f, 1e-4);  // linear, halfway
  EXPECT_NEAR(flash.color().a, 0.5f, 1e-4);
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(flash.color().a, 0.0f);
}

// Setup skips the animation and the flash for one call, so the duration and the flash switch must
// read as before afterwards. The next update proves it: the fill still stands at 0.75 because it
// has just begun to move, and the flash is fully lit.
TEST_F(ProgressBarTest, SetupFillsAtOnceWithoutAFlashAndLaterUpdatesAnimateAgain) {
  view.SetupProgressBar(3, 4);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(flash.color().a, 0.0f);
  EXPECT_EQ(view._barAnimationDuration, 0.15f);
  EXPECT_TRUE(view._barFlashImageEnabled);

  view.SetProgressBarTo10Percent();
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(flash.color().a, 1.0f);
  EXPECT_EQ(view.CurrentBarAmount(), 10);
}

// The bar sits at the target's position plus the buffer: y is 50 + 20 = 70. Once following is off,
// moving the target to the origin must leave the bar where it was.
TEST_F(ProgressBarTest, TheLabelIsEmptyWhenSwitchedOffAndTheBarFollowsItsTarget) {
  view._barTextEnabled = false;
  view.UpdateProgressBar(1, 2);
  EXPECT_EQ(label.text(), "");

  GameObject& enemy = scene().CreateObject("Enemy");
  enemy.transform().SetPosition({100, 50, 0});
  view.SetFollowTargetTargetTransform(&enemy.transform());
  view.SetFollowTargetTargetBufferPosition({0, 20, 0});
  Step();
  EXPECT_EQ(root.transform().position(), Vector3(100, 70, 0));
  view.SetFollowTargetEnabled(false);
  enemy.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(root.transform().position(), Vector3(100, 70, 0));
}

}  // namespace
}  // namespace ka
