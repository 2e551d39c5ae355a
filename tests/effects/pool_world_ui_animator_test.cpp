/*
 * Runs pooled pop-ups through their animations on a fixed time step and checks movement, look and
 * return to the pool. A test first edits the shared gTemplate, then MakePools builds copies whose
 * animators are set from it, Place puts one in the world, and StartAnimation and Run play it.
 * Changes to gTemplate after MakePools do not reach copies already built. Further tests cover how
 * windows are validated and loaded, and the last one plays the game's own pop-up settings through
 * GameController.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/game_controller.h"
#include "core/world_controller.h"
#include "effects/pool_controller.h"
#include "effects/pool_world_ui_game_object_animator.h"
#include "effects/pool_world_ui_image_and_text_animator.h"
#include "effects/pop_up_prefabs.h"
#include "platform/io/content.h"
#include "platform/math/random.h"
#include "platform/scene/prefab.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

using PoolType = PoolController::PoolType;
using Move = PoolWorldUIImageAndTextPositionAnimatorData;

// Small against the windows used here, so a check made 0.05 s from a boundary lies several steps
// clear of it.
constexpr float kDt = 0.01f;
// Picture and label start with different colours, so a restore that mixed them up or used one for
// both would show.
const Color kImageColor{0.9f, 0.8f, 0.1f, 1.0f};
const Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

/// Settings every test starts from; a test changes them before the pools are filled.
struct Template {
  float startDelay = 0.2f;
  float totalDuration = 1.0f;
  bool animateOnPause = false;
  std::vector<Move> moves;
  bool scale = false, rotation = false, color = false;
  // Start and end in seconds, counted from the end of the start delay. The default (0, 0) means a
  // jump straight to the target.
  Vector2 window{};  // of scale, rotation and colour
};
// Global because the prefab builders receive only the root object and have no other way to get a
// test's settings.
Template gTemplate;

// The end values are fixed so tests can name them: double size, 45 degrees and alpha 0. Moves are
// switched on only when the template lists at least one.
void Configure(PoolWorldUIAnimator& a) {
  a._startDelay = gTemplate.startDelay;
  a._totalDuration = gTemplate.totalDuration;
  a._animateOnPause = gTemplate.animateOnPause;
  a._positionEnabled = !gTemplate.moves.empty();
  a._multipleTargetPositionList = gTemplate.moves;
  a._scaleEnabled = gTemplate.scale;
  a._scale = {2, 2, 2};
  a._scaleDuration = gTemplate.window;
  a._rotationEnabled = gTemplate.rotation;
  a._rotation = {0, 0, 45};
  a._rotationDuration = gTemplate.window;
  a._colorEnabled = gTemplate.color;
  a._color = {1, 1, 1, 0};
  a._colorDuration = gTemplate.window;
}

/// A pop-up the way its template builds it: a root element with the animator, a child with
/// the picture and the label.
template <class Animator>
void BuildPopUp(GameObject& root) {
  // Picture and label sit on a child, while the animator goes on the root. The animator therefore
  // has to reach below its own object to fade them.
  GameObject& look = root.CreateChildAs<RectTransform>("Look");
  look.AddComponent<Image>().SetColor(kImageColor);
  look.AddComponent<Text>().SetColor(kTextColor);
  Configure(root.AddComponent<Animator>());
}

class PopUpTest : public test::EngineFixture {
 protected:
  PopUpTest() {
    // Clears what the previous test left in the global, before anything is built from it.
    gTemplate = Template{};
    Prefabs::Register("PopUpTestImageAndText", BuildPopUp<PoolWorldUIImageAndTextAnimator>,
                      [] { return std::make_unique<RectTransform>(); });
    Prefabs::Register("PopUpTestGameObject", BuildPopUp<PoolWorldUIGameObjectAnimator>,
                      [] { return std::make_unique<RectTransform>(); });
  }

  /// Pools of both pop-up kinds, and a Star pool of game-object pop-ups.
  PoolController& MakePools() {
    GameObject& object = scene().CreateObject("PoolController");
    // Off until the table is set, so the pools are filled on the SetActive below with the template
    // as the test left it.
    object.SetActive(false);
    auto& pools = object.AddComponent<PoolController>();
    auto pool = [](const char* prefab) {
      PoolData data;
      data.GameObjectPrefab = prefab;
      data.Amount = 2;
      return data;
    };
    // Star uses the same prefab as WorldUIGameObject, so the prefab cannot tell a pop-up which
    // pool it came from. It has to be told.
    pools._poolDictionary = {{PoolType::WorldUIImageAndText, pool("PopUpTestImageAndText")},
                             {PoolType::WorldUIGameObject, pool("PopUpTestGameObject")},
                             {PoolType::Star, pool("PopUpTestGameObject")}};
    object.SetActive(true);
    _container = &scene().CreateObjectAs<RectTransform>("Pop-ups");
    return pools;
  }

  /// Takes a pop-up and places it as GameController does: on, under the container, at `at`.
  GameObject& Place(PoolType type, Vector3 at = {100, 100, 0}) {
    // Relies on a controller made earlier by MakePools, which also creates the container used
    // below.
    GameObject* g = PoolController::Instance->GetPooledObject(type);
    EXPECT_NE(g, nullptr);
    g->SetActive(true);
    g->SetParent(_container);
    g->transform().SetPosition(at);
    return *g;
  }
  PoolWorldUIImageAndTextAnimator& ImageAndText(GameObject& g) {
    return *g.GetComponent<PoolWorldUIImageAndTextAnimator>();
  }
  // The true includes inactive objects, which is needed to read the look after the pop-up is back
  // in its pool and switched off.
  static Image& ImageOf(GameObject& g) { return *g.GetComponentInChildren<Image>(true); }
  static Text& TextOf(GameObject& g) { return *g.GetComponentInChildren<Text>(true); }
  // Both conditions count: an object that is merely switched off, or merely parented to the
  // container, has not been returned properly.
  bool InPool(GameObject& g, PoolType type) {
    return !g.activeSelf() && g.parent() == &PoolController::Instance->FindPool(type)->ContainerTransform->gameObject();
  }

  void Run(float seconds) { RunFor(seconds, kDt); }

  GameObject* _container = nullptr;
};

TEST_F(PopUpTest, ZeroWindowsJumpToTheEndAfterTheStartDelayAndTheRunEndsBackInThePool) {
  gTemplate.scale = gTemplate.rotation = gTemplate.color = true;  // every window (0, 0)
  MakePools();
  GameObject& g = Place(PoolType::WorldUIImageAndText);
  ImageAndText(g).StartAnimation("+1");
  EXPECT_EQ(TextOf(g).text(), "+1");
  Run(0.15f);  // inside the start delay
  EXPECT_EQ(g.transform().localScale(), (Vector3{1, 1, 1}));
  // Now at 0.25 s, just past the 0.2 s delay. Zero-length windows have already reached their end
  // values, while the run itself goes on.
  Run(0.1f);
  EXPECT_EQ(g.transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_NEAR(g.transform().rotation(), 45.0f, 1e-4f);
  EXPECT_FLOAT_EQ(ImageOf(g).color().a, 0.0f);
  EXPECT_FLOAT_EQ(TextOf(g).color().a, 0.0f);
  EXPECT_TRUE(g.activeSelf());

  Run(0.95f);  // 0.2 + 1.0 in all
  EXPECT_FALSE(ImageAndText(g).Animating());
  EXPECT_TRUE(InPool(g, PoolType::WorldUIImageAndText));
  // The return also undoes the animation, so the next taker gets the pop-up at its original size,
  // angle and colours.
  EXPECT_EQ(g.transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_NEAR(g.transform().rotation(), 0.0f, 1e-4f);
  EXPECT_EQ(ImageOf(g).color(), kImageColor);
  EXPECT_EQ(TextOf(g).color(), kTextColor);
}

// The x target is 0 plus a bound picked for each run, so the pop-up ends at -1 or +1 and never
// between. No random range is set for y, which moves by exactly 30.
TEST_F(PopUpTest, EitherValueMovesByExactlyOneOfTheBounds) {
  Move move;
  move.TargetPosition = {0, 30, 0};
  move.RandomBufferType = Move::BufferType::EitherValue;
  move.RandomXBufferPosition = {-1, 1};
  move.TargetPositionDuration = {0.0f, 0.5f};
  gTemplate.moves = {move};
  gTemplate.startDelay = 0.0f;
  gTemplate.totalDuration = 0.6f;
  MakePools();
  std::set<float> seen;
  for (int run = 0; run < 12; ++run) {
    GameObject& g = Place(PoolType::WorldUIImageAndText, {100, 100, 0});
    ImageAndText(g).StartAnimation("+1");
    // Between the end of the move at 0.5 s and the end of the run at 0.6 s: the full distance is
    // covered and the pop-up is not yet back in its pool.
    Run(0.55f);
    const Vector3 moved = g.transform().position() - Vector3{100, 100, 0};
    EXPECT_TRUE(std::fabs(std::fabs(moved.x) - 1.0f) < 1e-3f) << "moved " << moved.x;
    EXPECT_NEAR(moved.y, 30.0f, 1e-3f);
    // Reduced to the sign, so rounding differences between runs cannot add extra values to the
    // set.
    seen.insert(moved.x > 0 ? 1.0f : -1.0f);
    // Reaches 0.65 s, past the end of the run, so the next round starts from a returned pop-up.
    Run(0.1f);  // back to its pool
  }
  // Twelve runs make it very unlikely that one of the two bounds never comes up.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PopUpTest, OverlappingMovesAddUpAndBetweenBothValuesStaysWithinTheBounds) {
  Move up;
  up.TargetPosition = {0, 40, 0};
  up.TargetPositionDuration = {0.0f, 0.6f};
  Move side;
  side.TargetPosition = {10, 0, 0};
  // Adds a random 2 to 4 to the sideways move's y target of 0, on top of the 40 from the other
  // move.
  side.RandomYBufferPosition = {2, 4};  // BetweenBothValues
  side.TargetPositionDuration = {0.2f, 0.4f};
  gTemplate.moves = {up, side};
  gTemplate.startDelay = 0.0f;
  MakePools();
  GameObject& g = Place(PoolType::WorldUIImageAndText, {0, 0, 0});
  ImageAndText(g).StartAnimation("+1");
  Run(0.3f);  // half of each window
  // Halfway, the upward move gives 20 and the random part 1 to 2. The check centres on 21.5, and
  // its tolerance of 0.6 covers that whole range.
  EXPECT_NEAR(g.transform().position().y - 0.0f, 20.0f + 0.5f * 3.0f, 0.6f);
  EXPECT_NEAR(g.transform().position().x, 5.0f, 0.2f);
  // At 0.65 s both windows are over but the run of 1 s is not, so the full sums can be read: x is
  // 10 and y lies between 42 and 44.
  Run(0.35f);
  const Vector3 at = g.transform().position();
  EXPECT_NEAR(at.x, 10.0f, 1e-3f);
  EXPECT_GE(at.y, 42.0f - 1e-3f);
  EXPECT_LE(at.y, 44.0f + 1e-3f);
}

// Both kinds are cut off at 0.4 s of a 1 s run, with every effect partway, so the restore has real
// changes to undo.
TEST_F(PopUpTest, EarlyReturnRestoresTheLookAndStopsTheMoves) {
  Move up;
  up.TargetPosition = {0, 50, 0};
  up.TargetPositionDuration = {0.0f, 1.0f};
  gTemplate.moves = {up};
  gTemplate.scale = gTemplate.rotation = gTemplate.color = true;
  gTemplate.window = {0.0f, 1.0f};
  gTemplate.startDelay = 0.0f;
  PoolController& pools = MakePools();
  GameObject& a = Place(PoolType::WorldUIImageAndText);
  GameObject& b = Place(PoolType::WorldUIGameObject);
  ImageAndText(a).StartAnimation("+1");
  auto& bAnimator = *b.GetComponent<PoolWorldUIGameObjectAnimator>();
  // This kind returns to whichever pool it is given here, so it is set before the run starts.
  bAnimator.SetReturnPoolType(PoolType::WorldUIGameObject);
  bAnimator.StartAnimation();
  Run(0.4f);
  // Proves the animation had changed something. Otherwise the restore checks below would pass
  // without any restore.
  ASSERT_GT(a.transform().localScale().x, 1.0f);

  pools.ReturnAllPooledObjects(PoolType::WorldUIImageAndText);
  pools.ReturnAllPooledObjects(PoolType::WorldUIGameObject);
  for (GameObject* g : {&a, &b}) {
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_NEAR(g->transform().rotation(), 0.0f, 1e-4f);
    EXPECT_EQ(ImageOf(*g).color(), kImageColor);
    EXPECT_EQ(TextOf(*g).color(), kTextColor);
  }
  EXPECT_FALSE(bAnimator.Animating());
  const Vector3 parked = a.transform().position();
  // Longer than the 0.6 s that was left of the run, so a move or scale still alive would show up
  // in the position or size.
  Run(1.0f);
  EXPECT_EQ(a.transform().position(), parked);  // no move goes on in the pool
  EXPECT_EQ(a.transform().localScale(), (Vector3{1, 1, 1}));
}

// A start during a run is ignored as a whole: neither the label nor the clock changes.
TEST_F(PopUpTest, StartDuringARunKeepsTheOldTextAndTheOldRun) {
  MakePools();
  GameObject& g = Place(PoolType::WorldUIImageAndText);
  ImageAndText(g).StartAnimation("+1");
  Run(0.6f);
  ImageAndText(g).StartAnimation("+5");
  EXPECT_EQ(TextOf(g).text(), "+1");
  // Reaches 1.25 s, just past the first run's end. Had the second start reset the clock, the run
  // would last until 1.8 s and the pop-up would still be out.
  Run(0.65f);  // the first run ends on its own schedule (1.2 s)
  EXPECT_TRUE(InPool(g, PoolType::WorldUIImageAndText));
}

TEST_F(PopUpTest, GameObjectPopUpReturnsToThePoolItWasToldAndAPausedGameDoesNotStopARealTimeOne) {
  gTemplate.animateOnPause = true;
  MakePools();
  GameObject& g = Place(PoolType::Star);
  auto& animator = *g.GetComponent<PoolWorldUIGameObjectAnimator>();
  animator.SetReturnPoolType(PoolType::Star);
  animator.StartAnimation();
  // Game time stands still from here. The run can finish only because animateOnPause makes it
  // follow real time.
  engine().SetTimeScale(0.0f);
  Run(1.25f);
  EXPECT_TRUE(InPool(g, PoolType::Star));
}

// The end of a window is limited to the run's length first, then the start is limited to that end.
// So (2, 3) in a 1 s run becomes (1, 1), and a reversed (0.8, 0.3) becomes (0.3, 0.3).
TEST_F(PopUpTest, ValidationBringsEveryWindowInsideTheRun) {
  GameObject& g = scene().CreateObjectAs<RectTransform>("pop-up");
  auto& a = g.AddComponent<PoolWorldUIGameObjectAnimator>();
  a._totalDuration = 1.0f;
  a._scaleDuration = {0.5f, 3.0f};
  a._rotationDuration = {2.0f, 3.0f};
  a._colorDuration = {0.8f, 0.3f};
  Move move;
  move.TargetPositionDuration = {1.5f, 0.2f};
  a._multipleTargetPositionList = {move};
  a.OnValidate();
  EXPECT_EQ(a._scaleDuration, (Vector2{0.5f, 1.0f}));
  EXPECT_EQ(a._rotationDuration, (Vector2{1.0f, 1.0f}));
  EXPECT_EQ(a._colorDuration, (Vector2{0.3f, 0.3f}));
  EXPECT_EQ(a._multipleTargetPositionList[0].TargetPositionDuration, (Vector2{0.2f, 0.2f}));
  // Validation also copies the run's length into each move.
  EXPECT_FLOAT_EQ(a._multipleTargetPositionList[0].TotalDuration, 1.0f);
}

TEST_F(PopUpTest, TemplateSettingsLoadFromContentAndBadOnesAreReported) {
  Content::Clear();
  GameObject& g = scene().CreateObjectAs<RectTransform>("pop-up");
  auto& a = g.AddComponent<PoolWorldUIImageAndTextAnimator>();
  // The move's window ends at 2 s although the run lasts 0.8 s, which shows that loading validates
  // too. Rotation is left out and has to stay disabled.
  ContentFile good("popups.json", nlohmann::json::parse(R"({
    "startDelay": 0.1, "totalDuration": 0.8,
    "moves": [{"targetPosition": [0, 60, 0], "randomBufferType": "EitherValue", "randomX": [-8, 8],
               "ease": "OutSine", "window": [0, 2]}],
    "scale": {"to": [1.3, 1.3, 1], "ease": "OutBack", "window": [0, 0.25]},
    "color": {"to": "#FFFFFF00", "window": [0.5, 0.8]}
  })"));
  PoolWorldUIAnimator::Load(good, a);
  EXPECT_TRUE(Content::Ok());
  EXPECT_TRUE(a._positionEnabled && a._scaleEnabled && a._colorEnabled);
  EXPECT_FALSE(a._rotationEnabled);
  ASSERT_EQ(a._multipleTargetPositionList.size(), 1u);
  EXPECT_EQ(a._multipleTargetPositionList[0].RandomBufferType, Move::BufferType::EitherValue);
  EXPECT_EQ(a._multipleTargetPositionList[0].TargetPositionDuration, (Vector2{0.0f, 0.8f}));  // validated
  EXPECT_EQ(a._scaleEase, Ease::OutBack);

  ContentFile bad("popups.json", nlohmann::json::parse(R"({"totalDuration": -1, "scale": {"ease": "Wobbly"}})"));
  PoolWorldUIAnimator::Load(bad, a);
  // One error for the negative duration and one for the unknown ease, in that order. The count is
  // asserted first because the next line reads the second entry.
  ASSERT_EQ(Content::Errors().size(), 2u);
  EXPECT_NE(Content::Errors()[1].find("Wobbly"), std::string::npos);
  Content::Clear();
}

// ---- The game's own pop-ups ---------------------------------------------------------------------

class GamePopUpTest : public test::EngineFixture {};

// Uses the settings file the game ships with, so edits to the pop-up's timing or travel in that
// file can break the checks below.
TEST_F(GamePopUpTest, APlusOneOverATargetFloatsUpFadesAndGoesBackToItsPool) {
  Content::Clear();
  ContentFile file("popups.json");
  PopUpPrefabs::Register(file);
  ASSERT_TRUE(Content::Ok()) << Content::Errors().front();

  GameObject& poolsObject = scene().CreateObject("PoolController");
  poolsObject.SetActive(false);
  auto& pools = poolsObject.AddComponent<PoolController>();
  PoolData popUps;
  popUps.GameObjectPrefab = PopUpPrefabs::kWorldUIImageAndText;
  popUps.Amount = 1;  // a second one at once makes the pool grow
  pools._poolDictionary = {{PoolType::WorldUIImageAndText, popUps}};
  poolsObject.SetActive(true);
  GameObject& canvas = scene().CreateObjectAs<RectTransform>("World Canvas");
  GameObject& worldObject = scene().CreateObject("World Controller");
  worldObject.SetActive(false);
  // Set while the object is off, so the canvas is there when the controller wakes and makes the
  // container for pop-ups. The cast holds because the canvas was created as a RectTransform.
  worldObject.AddComponent<WorldController>()._worldCanvasRectTransform = &static_cast<RectTransform&>(canvas.transform());
  worldObject.SetActive(true);
  auto& game = scene().CreateObject("GameController").AddComponent<GameController>();
  GameObject& enemy = scene().CreateObject("Enemy");
  enemy.transform().SetPosition({2, 1, 0});

  // Two requests in a row against a single copy: the first takes it and the second makes the pool
  // grow to two.
  game.DisplayWorldUIImageAndTextAndPool(enemy.transform(), {0, 0.5f, 0}, "+1");
  game.DisplayWorldUIImageAndTextAndPool(enemy.transform(), {0, 0.5f, 0}, "+1");
  const auto& made = pools.FindPool(PoolType::WorldUIImageAndText)->PooledGameObjectList;
  ASSERT_EQ(made.size(), 2u);
  GameObject& popUp = *made[0].get();
  EXPECT_TRUE(popUp.activeSelf());
  EXPECT_EQ(popUp.parent(), &WorldController::Instance->PoolWorldUIContainerRectTransform()->gameObject());
  EXPECT_EQ(popUp.GetComponentInChildren<Text>(true)->text(), "+1");
  const float startY = popUp.transform().position().y;
  // The enemy's height of 1 plus the offset of 0.5.
  EXPECT_NEAR(startY, 1.5f, 1e-4f);
  // Late enough for the rise and the fade to show, but before the pop-up goes back.
  RunFor(0.7f);
  EXPECT_GT(popUp.transform().position().y, startY + 0.5f);
  EXPECT_LT(popUp.GetComponentInChildren<Text>(true)->color().a, 1.0f);
  // One second after the start both runs are over, including that of the copy made by growth.
  RunFor(0.3f);
  EXPECT_FALSE(popUp.activeSelf());
  EXPECT_FALSE(made[1].get()->activeSelf());
  // The faded label is opaque again, ready for its next use.
  EXPECT_FLOAT_EQ(popUp.GetComponentInChildren<Text>(true)->color().a, 1.0f);
}

}  // namespace
}  // namespace ka
