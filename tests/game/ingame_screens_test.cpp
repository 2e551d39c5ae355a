// The in-game screens as the scene builder lays them out: every field wired, every button doing
// its job through real taps, a layout that fits the screen shapes phones have, and screenshots
// (build/<dir>/shots/*.png) of each screen over the arena.
#include "game/build_ingame_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/actor_prefabs.h"
#include "actors/actor_settings.h"
#include "actors/player_controller.h"
#include "core/asset_controller.h"
#include "core/game_controller.h"
#include "platform/io/content.h"
#include "game/ui_art.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/io/files.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "testkit/data_folder.h"
#include "testkit/engine_fixture.h"
#include "testkit/headless_drawing.h"
#include "testkit/ui_fixture.h"
#include "testkit/ui_screens.h"
#include "ui/ui_animator.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_game_over.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_pause.h"
#include "ui/ui_view_coin.h"
#include "ui/ui_view_health.h"
#include "ui/ui_view_score.h"

namespace ka::test {
namespace {

using UIType = UIController::UIType;

RectTransform& RectOf(GameObject& g) { return *static_cast<RectTransform*>(&g.transform()); }

bool IsUnder(const GameObject& ancestor, const GameObject& g) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// The game scene's UI as the game builds it (canvas, UIController, shared background, screens,
// an overlay, the player's controls) over the arena, with the four in-game screens from the
// builder and bare main-menu and confirm screens for the buttons to go to. The data folder is in
// place before the scene wakes.
class InGameScreensTest : private TempDataFolder, public UIFixture {
 protected:
  explicit InGameScreensTest(Vector2 reference = {1920, 1080}) : _reference(reference) {
    Application::SetPlatform(Application::PlatformType::Android);
    Application::SetReachableForTesting(true);
    Physics2D::LoadSettings(std::string(KA_ASSETS_DIR) + "/data/physics.json");
    _actors = ActorSettings::Load();
    SceneBuilder builder;
    builder.steps.push_back([this](Scene& s) { Build(s); });
    engine().scenes().RegisterScene("Screens", std::move(builder));
    engine().scenes().LoadScene("Screens");
    record().MissionCounterArray[0] = 1;  // the chain takes it before the first frame
  }
  ~InGameScreensTest() override {
    Application::SetReachableForTesting(false);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  UIController& ui() { return *UIController::Instance; }
  SaveGameData& record() { return SaveGameController::Instance->SaveGameData(); }
  UIType active() { return ui().ActiveUI(); }

  /// Taps the middle of a button as a finger would (so anything drawn over it would catch it).
  void Tap(GameObject& button) {
    Canvas::ForceUpdateCanvases();
    UIFixture::Tap(button);
  }

  /// Draws the frame at `width` x `height` and keeps it as shots/<name>.png; false when nothing
  /// but one colour was drawn.
  bool Shoot(const std::string& name, int width = 1280, int height = 720) {
    bool varied = false;
    {
      HeadlessDrawing drawing(engine(), {.width = width, .height = height});
      if (!drawing) return false;
      Step(2);
      const std::string dir = std::string(KA_BINARY_DIR) + "/shots";
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(drawing.Save(dir + "/" + name + ".png"));
      const PixelBuffer pixels = drawing.Pixels();
      const auto first = pixels.At(0, 0);
      for (int y = 0; y < pixels.height && !varied; y += 7)
        for (int x = 0; x < pixels.width && !varied; x += 7) varied = pixels.At(x, y) != first;
    }
    Screen::SetSize(1280, 720);
    return varied;
  }

  /// The chain's first mission done in this round (it stands at the second), or back at the first
  /// with one point of three.
  void CompleteFirstMission(bool complete) {
    MissionController& missions = *MissionController::Instance;
    missions.ResetMissionCompleteDuringGameplay();
    missions.SetMission(MissionController::MissionType::Mission1);
    _missions->Find(MissionController::MissionType::Mission1)->CurrentCounter = 1;
    if (complete) missions.UpdateMissionCounter(MissionController::MissionType::Mission1, 3,
                                                MissionController::MissionCounterType::SetToCounter);
  }

  UiArt art;
  GameScreenParts hud;
  UIPause* pause = nullptr;
  UIGameContinue* offer = nullptr;
  UIGameOver* over = nullptr;
  UIViewCoin* coins = nullptr;
  UIMainMenu* mainMenu = nullptr;
  UIConfirm* confirm = nullptr;
  PlayerController* player = nullptr;
  GameObject* screens = nullptr;
  GameObject* overlay = nullptr;

 private:
  static GameObject& Stretched(GameObject& parent, const std::string& name) {
    return UiBuild().Stretch(parent, name).gameObject();
  }

  void Build(Scene& s) {
    std::vector<Component*> order;
    order.push_back(&s.CreateObject("Save").AddComponent<SaveGameController>());
    // Two missions: a round's score of 3, then 60 enemies.
    _missions = std::make_shared<MissionAsset>();
    _missions->MissionDictionary[MissionController::MissionType::Mission1] = {
        0, 3, "Score 3 points in one round", MissionData::MissionRewardType::Coin, 10};
    _missions->MissionDictionary[MissionController::MissionType::Mission2] = {
        0, 60, "Defeat 60 enemies in one round", MissionData::MissionRewardType::Coin, 10};
    auto& assets = s.CreateObject("Assets").AddComponent<AssetController>();
    assets.SetMissionAsset(_missions);
    order.push_back(&assets);
    order.push_back(&s.CreateObject("Missions").AddComponent<MissionController>());

    GameObject& cameraObject = s.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::FromBytes(0x1D, 0x23, 0x33));
    ActorPrefabs::BuildCameraSetup(cameraObject, _actors);
    ActorPrefabs::BuildArena(s.CreateObject("Arena"), _actors);

    GameObject& canvas = ScaledCanvas(s.CreateObjectAs<RectTransform>("UI Canvas"), _reference);
    auto& controller = canvas.AddComponent<UIController>();
    order.push_back(&controller);
    controller.SetFirstUI(UIController::FirstUIType::MainMenu);

    GameObject& background = SharedBackground(canvas, {0, 0, 0, 0.55f});
    RectOf(background).SetAnchoredPosition({0, -UIAnimator::kOffScreen});  // until an overlay takes it

    // The player's controls where the game puts them, drawn under the screens so the cards and
    // the shared background cover them.
    GameObject& controls = Stretched(canvas, "Controls");
    ActorPrefabs::BuildJoystick(controls, {260, 250}, _actors);
    ActorPrefabs::BuildActionButton(controls, PlayerActionButton::ActionType::Jump, {-420, 170});
    ActorPrefabs::BuildActionButton(controls, PlayerActionButton::ActionType::Kick, {-190, 300});

    screens = &Stretched(canvas, "Screens");
    overlay = &Stretched(canvas, "Overlay");
    art = UiArt::Load();
    GameScreenOptions options;
    options.maxHealth = _actors.player.maxHealth;
    hud = BuildGameScreen(*screens, art, options);
    mainMenu = &BareScreen<UIMainMenu>(*screens, "UI Main Menu");
    pause = &BuildPauseScreen(*screens, art);
    offer = &BuildContinueScreen(*screens, art);
    over = &BuildGameOverScreen(*screens, art);
    confirm = &BareScreen<UIConfirm>(*screens, "UI Confirm");
    coins = &BuildCoinCounter(*overlay, art);

    UIScreens{.game = hud.screen, .mainMenu = mainMenu, .pause = pause, .gameContinue = offer, .gameOver = over,
              .confirm = confirm, .background = &background}
        .WireInto(controller);

    player = &s.CreateObject("Player").AddComponent<PlayerController>();
    PlayerController::Settings health;
    health.maxHealth = _actors.player.maxHealth;
    player->ApplySettings(health);

    s.CreateObject("Event System").AddComponent<EventSystem>();
    s.SetCreationOrder(order);
  }

  Vector2 _reference;
  ActorSettings _actors;
  std::shared_ptr<MissionAsset> _missions;
};

// ---- Wiring ---------------------------------------------------------------------------------

TEST_F(InGameScreensTest, EveryFieldIsSetAndTheRoundsElementsMoveWithTheirScreen) {
  UIGame& game = *hud.screen;
  auto of = [](const Component* c) -> const GameObject* { return c ? &c->gameObject() : nullptr; };
  struct Field {
    const char* name;
    const GameObject* object;
    UIScreen* screen;  // the element must lie in this screen's content; null: seen on every screen
  };
  const Field fields[] = {
      {"mission content", of(game._missionContentText), &game},
      {"mission counter", of(game._missionCurrentCounterText), &game},
      {"mission target", of(game._missionMaxCounterText), &game},
      {"mission complete", of(game._missionCompleteText), &game},
      {"score text", of(hud.scoreCounter ? hud.scoreCounter->_scoreText : nullptr), &game},
      {"hearts", of(hud.health), &game},
      {"game-over button", hud.gameOverButton, &game},
      {"coin video button", game._rewardBasedVideoAdCurrencyButtonGameObject, nullptr},
      {"ad-free button", game._rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject, nullptr},
      {"radial bar", offer->_radialProgressBarGameObject, offer},
      {"radial bar image", of(offer->_radialProgressBarImage), offer},
      {"rectangle bar", offer->_rectangleProgressBarGameObject, offer},
      {"rectangle bar image", of(offer->_rectangleProgressBarImage), offer},
      {"no button", offer->_noButtonGameObject, offer},
      {"final score text", of(over->_scoreText), over},
      {"high score text", of(over->_highScoreText), over},
      {"coin text", of(coins->_coinText), nullptr},
  };
  for (const Field& f : fields) {
    ASSERT_NE(f.object, nullptr) << f.name;
    if (!f.screen) continue;
    // What the animator moves is the screen's first child; an element outside it would stay in
    // view when the screen hides.
    ASSERT_NE(f.screen->UIAnimator(), nullptr) << f.name;
    const RectTransform* content = f.screen->UIAnimator()->UIRectTransform();
    ASSERT_EQ(content, &RectOf(f.screen->gameObject().GetChild(0))) << f.name;
    EXPECT_TRUE(IsUnder(content->gameObject(), *f.object)) << f.name;
  }
  EXPECT_EQ(hud.health->_heartImages.size(), 5u);

  // The rewarded-video buttons are seen on the menus: outside the HUD's moving content, and the
  // managed one (the ad-free hour) on while the hour does not run.
  const GameObject& hudContent = hud.screen->gameObject().GetChild(0);
  EXPECT_FALSE(IsUnder(hudContent, *game._rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject));
  EXPECT_TRUE(game._rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject->activeSelf());
  EXPECT_FALSE(game._rewardBasedVideoAdCurrencyButtonGameObject->activeSelf());
  // The continue offer took the radial bar; the no button waits for its delay; the end-round
  // button is for debug builds only.
  EXPECT_EQ(offer->ProgressBarImage(), offer->_radialProgressBarImage);
  EXPECT_FALSE(offer->_rectangleProgressBarGameObject->activeSelf());
  EXPECT_FALSE(offer->_noButtonGameObject->activeSelf());
  EXPECT_FALSE(hud.gameOverButton->activeSelf());
  EXPECT_FALSE(LoggedContains("has no UIAnimator"));
}

// ---- Buttons --------------------------------------------------------------------------------

TEST_F(InGameScreensTest, ButtonsDriveTheRoundsScreensThroughTheController) {
  ui().DisplayUIMainMenu();
  Settle();
  Tap(*hud.screen->_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject);
  EXPECT_EQ(active(), UIType::Confirm);
  EXPECT_EQ(confirm->Confirm(), UIConfirm::ConfirmType::RewardBasedVideoAdsTemporarilyDisabled);
  ui().UIHide();
  ui().DisplayUIGame();
  Settle();

  // Pause, resume, pause, back to the menu.
  GameObject& pauseButton = Find(*hud.screen, "Content/Safe Area/Pause Button");
  Tap(pauseButton);
  ASSERT_EQ(active(), UIType::Pause);
  Settle();
  Tap(Find(*pause, "Content/Card/Resume Button"));
  EXPECT_EQ(active(), UIType::Game);
  Settle();
  Tap(pauseButton);
  Settle();
  Tap(Find(*pause, "Content/Card/Main Menu Button"));
  EXPECT_EQ(active(), UIType::MainMenu);

  // The continue offer: declined with the no button once it shows, then accepted.
  ui().DisplayUIGame();
  Settle();
  ui().DisplayUIGameContinue();
  ASSERT_EQ(active(), UIType::GameContinue);
  GameObject& no = *offer->_noButtonGameObject;
  EXPECT_FALSE(no.activeSelf());
  RunFor(UIGameContinue::kNoButtonDelay + 0.1f);
  ASSERT_TRUE(no.activeSelf());
  EXPECT_EQ(Find(*offer, "Content/Card/Seconds").GetComponent<Text>()->text(), "10");
  RunFor(1.0f);
  EXPECT_EQ(Find(*offer, "Content/Card/Seconds").GetComponent<Text>()->text(), "9");
  Tap(no);
  EXPECT_EQ(active(), UIType::Game);
  offer->GameContinueReset();
  ui().DisplayUIGameContinue();
  Settle();
  Tap(Find(*offer, "Content/Card/Yes Button"));
  EXPECT_EQ(active(), UIType::Game);
  EXPECT_TRUE(offer->GameContinueUsed());

  // Game over: play again, then the main menu.
  ui().DisplayUIGameOver();
  Settle();
  Tap(Find(*over, "Content/Card/Play Again Button"));
  EXPECT_EQ(active(), UIType::Game);
  ui().DisplayUIGameOver();
  Settle();
  Tap(Find(*over, "Content/Card/Main Menu Button"));
  EXPECT_EQ(active(), UIType::MainMenu);
}

// ---- The views the layout adds --------------------------------------------------------------

TEST_F(InGameScreensTest, HeartsFollowThePlayersHealth) {
  auto fullHearts = [this] {
    return std::count_if(hud.health->_heartImages.begin(), hud.health->_heartImages.end(),
                         [this](const Image* h) { return h->sprite() == art.heart; });
  };
  player->StartGame();
  Step();
  EXPECT_EQ(fullHearts(), 5);
  player->TakeDamage(2);
  Step();
  EXPECT_EQ(fullHearts(), 3);
  EXPECT_EQ(hud.health->_heartImages[3]->sprite(), art.heartEmpty);  // the row empties from the right
  player->TakeDamage(9);
  Step();
  EXPECT_EQ(fullHearts(), 0);
  player->StartGame();  // a new round refills them
  Step();
  EXPECT_EQ(fullHearts(), 5);
}

TEST_F(InGameScreensTest, ALostHeartBlinksFullAndEmptyThenStaysEmpty) {
  player->StartGame();
  Step();
  ASSERT_FALSE(hud.health->Flashing(4)) << "a round's hearts fill quietly";
  player->TakeDamage(1);
  const Image& lost = *hud.health->_heartImages[4];
  int fullFrames = 0, emptyFrames = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    (lost.sprite() == art.heart ? fullFrames : emptyFrames) += 1;
  }
  EXPECT_GT(fullFrames, 4) << "it blinks";
  EXPECT_GT(emptyFrames, fullFrames);
  EXPECT_FALSE(hud.health->Flashing(4));
  EXPECT_EQ(lost.sprite(), art.heartEmpty);
  EXPECT_EQ(hud.health->_heartImages[3]->sprite(), art.heart) << "only the lost one";

  player->TakeDamage(1);
  Step();
  player->StartGame();  // refilled mid-blink: full, and it stays so
  Step(30);
  EXPECT_FALSE(hud.health->Flashing(3));
  EXPECT_EQ(hud.health->_heartImages[3]->sprite(), art.heart);
}

TEST_F(InGameScreensTest, AdFreeHourCountdownShowsOnTheMainMenuInPlaceOfItsButton) {
  GameObject& label = *hud.screen->gameObject().Find("Rewarded Video/Ad-Free Time Left/Display");
  const DateTime start{2024, 5, 1, 13, 0, 0, 0};
  record().AdsTemporarilyDisabled = true;
  record().AdsTemporarilyDisabledTimeLeft = DateFormat::Format(start, SaveGameData::kTimeLeftPattern);
  Clock::SetNowForTesting(DateTime::FromTicks(start.Ticks() + 18 * DateTime::kTicksPerMinute));
  ui().DisplayUIMainMenu();
  Step(2);
  EXPECT_TRUE(label.activeSelf());
  EXPECT_EQ(label.Find("Text")->GetComponent<Text>()->text(), "Ad-free: 42 min");
  EXPECT_FALSE(hud.screen->_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject->activeSelf());

  ui().DisplayUIGame();  // in a round neither shows
  Step(2);
  EXPECT_FALSE(label.activeSelf());
  Clock::SetNowForTesting(std::nullopt);
}

TEST_F(InGameScreensTest, GameOverListsTheLastScoresNewestFirst) {
  record().GameOverScoreList = {5, 4, 3, 2, 1, 9, 8, 7, 6, 11};
  record().Score = 1234;
  ui().DisplayUIGame();
  ui().DisplayUIGameOver();
  Step();
  const std::string list = Find(*over, "Content/Card/Last Scores/Score List").GetComponent<Text>()->text();
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 9);  // ten lines: the oldest dropped
  EXPECT_EQ(list.find("<b><#EF476FFF>1.  " + GameController::NumberToStringCommaNumber(1234) + "</color></b>\n2.  5"),
            0u);
  EXPECT_EQ(list.substr(list.rfind('\n') + 1), "10.  6");
}

// ---- Layout ---------------------------------------------------------------------------------

TEST_F(InGameScreensTest, LayoutFitsScreensFromSmallPhonesToTabletsAndWideDisplays) {
  const std::pair<int, int> sizes[] = {{960, 540}, {1280, 720}, {2560, 1440}, {1024, 768}, {2340, 1080}};
  GameObject& hudContent = *hud.screen->gameObject().GetChild(0).Find("Safe Area");
  hud.screen->_missionCompleteText->gameObject().SetActive(true);
  const std::vector<GameObject*> top = {
      &hud.health->gameObject(),  &hud.scoreCounter->gameObject(), hudContent.Find("Mission"),
      hudContent.Find("Mission Complete"), hudContent.Find("Pause Button"), &coins->gameObject()};
  for (UIScreen* s : std::initializer_list<UIScreen*>{hud.screen, pause, offer, over}) s->UIAnimator()->DisplayUI();

  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetSize(w, h);
    Canvas::ForceUpdateCanvases();
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    auto inside = [&screen](const Rect& r) {
      return r.xMin() >= screen.xMin() - 0.5f && r.xMax() <= screen.xMax() + 0.5f && r.yMin() >= screen.yMin() - 0.5f &&
             r.yMax() <= screen.yMax() + 0.5f;
    };
    // The HUD keeps to the top band: the joystick, the jump and kick buttons and the banner ad
    // own the lower part of the screen.
    for (std::size_t i = 0; i < top.size(); ++i) {
      ASSERT_NE(top[i], nullptr);
      const Rect r = RectOf(*top[i]).WorldBounds();
      EXPECT_TRUE(inside(r)) << top[i]->name();
      EXPECT_GE(r.yMin(), 0.6f * static_cast<float>(h)) << top[i]->name();
      for (std::size_t j = i + 1; j < top.size(); ++j) {
        if (top[i]->name() == "Mission" && top[j]->name() == "Mission Complete") continue;  // it takes the line's place
        EXPECT_FALSE(r.Overlaps(RectOf(*top[j]).WorldBounds())) << top[i]->name() << " / " << top[j]->name();
      }
    }
    // Readable: the mission line's words stay at 15 pixels or more.
    EXPECT_GE(hud.screen->_missionContentText->fontSize() * hud.screen->_missionContentText->PixelScale(), 15.0f);
    for (UIScreen* s : std::initializer_list<UIScreen*>{pause, offer, over})
      EXPECT_TRUE(inside(RectOf(*s->gameObject().Find("Content/Card")).WorldBounds())) << s->TypeName();
  }
  Screen::SetSize(1280, 720);
}

// A hidden screen is its content moved 1000 units out (or scaled to nothing). That is only out of
// sight while the canvas is less than 1000 units tall, which a 1280 x 720 reference keeps at every
// phone shape (a 1080-unit reference leaves a strip of each hidden screen in view).
class InGameScreensOn720ReferenceTest : public InGameScreensTest {
 protected:
  InGameScreensOn720ReferenceTest() : InGameScreensTest({1280, 720}) {}

  /// Names of the drawn parts of `screen` that lie on the screen now.
  std::vector<std::string> OnScreen(UIScreen& screen) {
    Canvas::ForceUpdateCanvases();
    const Rect view{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    std::vector<std::string> seen;
    for (Graphic* g : screen.gameObject().GetChild(0).GetComponentsInChildren<Graphic>()) {
      const Rect r = g->rectTransform()->WorldBounds();
      const bool visible = r.width > 0.5f && r.height > 0.5f && r.xMax() > view.xMin() && r.xMin() < view.xMax() &&
                           r.yMax() > view.yMin() && r.yMin() < view.yMax();
      if (visible) seen.push_back(g->gameObject().name());
    }
    return seen;
  }
};

TEST_F(InGameScreensOn720ReferenceTest, HiddenScreensLeaveNothingInView) {
  const std::pair<int, int> sizes[] = {{1280, 720}, {1024, 768}, {2340, 1080}};
  UIScreen* const all[] = {hud.screen, pause, offer, over};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetSize(w, h);
    for (UIScreen* s : all) {
      // Put away at once (the launch does this to every screen but the first) ...
      s->UIAnimator()->HideUI();
      EXPECT_EQ(OnScreen(*s), std::vector<std::string>{}) << s->TypeName() << " put away";
      // ... and by the screen's own hide animation.
      s->UIAnimator()->DisplayAnimation();
      Settle();
      EXPECT_FALSE(OnScreen(*s).empty()) << s->TypeName() << " shown";
      s->UIAnimator()->HideAnimation();
      Settle();
      EXPECT_EQ(OnScreen(*s), std::vector<std::string>{}) << s->TypeName() << " hidden";
    }
  }
  Screen::SetSize(1280, 720);
}

// ---- Screenshots ----------------------------------------------------------------------------

TEST_F(InGameScreensTest, ScreenshotsOfEveryScreen) {
  record().Coin = 250;
  coins->UpdateCoinText(0);
  ui().DisplayUIMainMenu();
  Settle();
  EXPECT_TRUE(Shoot("menu_rewarded_video"));

  ui().DisplayUIGame();
  record().Score = 1234;
  hud.scoreCounter->UpdateScoreText(0);
  player->StartGame();
  player->TakeDamage(2);
  Settle();
  EXPECT_TRUE(Shoot("hud"));
  EXPECT_TRUE(Shoot("hud_960x540", 960, 540));
  EXPECT_TRUE(Shoot("hud_2560x1440", 2560, 1440));
  EXPECT_TRUE(Shoot("hud_1024x768", 1024, 768));
  EXPECT_TRUE(Shoot("hud_2340x1080", 2340, 1080));

  CompleteFirstMission(true);
  hud.screen->UpdateMissionInfo();
  Settle();
  EXPECT_TRUE(Shoot("hud_mission_complete"));
  CompleteFirstMission(false);
  hud.screen->UpdateMissionInfo();

  ui().DisplayUIPause();
  Settle();
  EXPECT_TRUE(Shoot("pause"));
  ui().UIHide();
  Settle();

  ui().DisplayUIGameContinue();
  RunFor(1.5f);
  EXPECT_TRUE(Shoot("continue"));
  EXPECT_TRUE(Shoot("continue_2340x1080", 2340, 1080));
  ui().UIHide();
  Settle();

  record().HighScore = 5678;
  record().GameOverScoreList = {980, 12, 4410, 77, 1500, 3, 260, 45, 5678};
  ui().DisplayUIGameOver();
  Settle();
  EXPECT_TRUE(Shoot("game_over"));
  EXPECT_TRUE(Shoot("game_over_960x540", 960, 540));
  EXPECT_TRUE(Shoot("game_over_2340x1080", 2340, 1080));
  EXPECT_TRUE(Shoot("game_over_1024x768", 1024, 768));
}

}  // namespace
}  // namespace ka::test
