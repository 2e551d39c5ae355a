#include "game/game_scenes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/actor_prefabs.h"
#include "actors/actor_settings.h"
#include "actors/camera_setup.h"
#include "actors/keyboard_controls.h"
#include "audio/audio_asset.h"
#include "audio/audio_controller.h"
#include "core/asset_controller.h"
#include "core/fairness_controller.h"
#include "core/game_controller.h"
#include "core/load_scene_controller.h"
#include "core/world_controller.h"
#include "effects/pool_controller.h"
#include "debug/debug_object.h"
#include "effects/pop_up_prefabs.h"
#include "game/build_ingame_screens.h"
#include "platform/io/content.h"
#include "services/ad_controller.h"
#include "services/analytics_controller.h"
#include "services/kochava_controller.h"
#include "services/ui_marketing_controller.h"
#include "services/ui_privacy_controller.h"
#include "ui/menu_screen_prefabs.h"
#include "ui/menu_settings.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_options.h"
#include "game/ui_art.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/shop_item_asset.h"
#include "ui/mission_screen_prefabs.h"
#include "platform/scene/prefab.h"
#include "ui/progress_bar_view.h"
#include "ui/shop_screen_prefabs.h"
#include "ui/ui_confirm.h"
#include "ui/ui_view_coin.h"
#include "ui/ui_mission.h"
#include "ui/ui_screen.h"
#include "ui/ui_shop.h"
#include "ui/ui_tutorial.h"
#include "ui/ui_tutorial_page_prefabs.h"
#include "platform/audio/audio_listener.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/sdk/ad_size.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"
#include "progress/save_game_controller.h"
#include "ui/safe_area_fitter.h"
#include "ui/ui_animator.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"

namespace ka {
namespace {

// A landscape phone's reference: the screens' hide position (1,000 units out) must lie beyond the
// canvas on every aspect ratio, which a 1080-unit-tall reference would not give.
constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};

// What one build of the game scene shares between its steps.
struct GameSceneState {
  GameSceneOptions options;
  ActorSettings actors;
  std::vector<Component*> creationOrder;

  // Controllers.
  SaveGameController* save = nullptr;
  AssetController* assets = nullptr;
  GameController* game = nullptr;
  AudioController* audio = nullptr;
  PoolController* pools = nullptr;
  UIController* ui = nullptr;
  WorldController* world = nullptr;
  FairnessController* fairness = nullptr;
  MissionController* missions = nullptr;
  UIMission* missionScreen = nullptr;
  UIShop* shopScreen = nullptr;
  UIPrivacyController* privacy = nullptr;
  AnalyticsController* analytics = nullptr;
  KochavaController* kochava = nullptr;
  AdController* ads = nullptr;
  UIMarketingController* marketing = nullptr;

  // Scene nodes.
  GameObject* camera = nullptr;
  CameraSetup* cameraSetup = nullptr;
  GameObject* worldRoot = nullptr;
  GameObject* spawnPoints = nullptr;
  GameObject* screens = nullptr;
  RectTransform* worldCanvasRoot = nullptr;
  Ball* ball = nullptr;
  PlayerController* player = nullptr;
};

// The scene's own UI is laid out in the canvas's units.
constexpr UiBuild kit;

/// A screen-space canvas scaled from the 1920x1080 reference, matching width and height equally.
GameObject& ScreenCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& g = scene.CreateObjectAs<RectTransform>(std::move(name));
  Canvas& canvas = g.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
  canvas.SetSortingOrder(sortingOrder);
  CanvasScaler& scaler = g.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(kReferenceResolution);
  scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler.SetMatchWidthOrHeight(0.5f);
  return g;
}

// ---- The loading scene ---------------------------------------------------------------------

void BuildLoadingScene(Scene& scene, const GameSceneOptions& options) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.transform().SetLocalPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetBackgroundColor(Color::FromBytes(0x14, 0x16, 0x2B));

  GameObject& canvas = ScreenCanvas(scene, "Loading Canvas", 0);
  Image& image = UiBuild::Picture(kit.Centred(canvas, "Velmora Logo", {960, 540}), "velmora_logo.svg");
  image.SetPreserveAspect(true);

  auto& loader = scene.CreateObject("Load Scene Controller").AddComponent<LoadSceneController>();
  loader._velmoraLogoImage = &image;
  loader._minimumDisplayTime = options.logoMinimumTime;
}

// ---- The game scene, step by step (each step is a frame of the background load) --------------

/// The pooled world-space bar: a dark track, a fill that takes the gradient's colour, a flash.
void RegisterWorldProgressBarPrefab() {
  Prefabs::Register(
      "WorldUIProgressBar",
      [](GameObject& root) {
        RectTransform& bounds = UiBuild::RectOf(root);
        bounds.SetSizeDelta({1.2f, 0.18f});
        UiBuild::Fill(bounds, {0.08f, 0.09f, 0.14f, 0.8f});
        Image& fillImage = UiBuild::Fill(kit.Stretch(root, "Fill"), Color::white());
        fillImage.SetType(Image::Type::Filled);
        fillImage.SetFillMethod(Image::FillMethod::Horizontal);
        Image& flashImage = UiBuild::Fill(kit.Stretch(root, "Flash"), {1, 1, 1, 0});
        ProgressBarView& bar = root.AddComponent<ProgressBarView>();
        bar._barImage = &fillImage;
        bar._barFillImage = &fillImage;
        bar._barFlashImage = &flashImage;
        bar._barTextEnabled = false;
        bar._barSourceColor = Color::FromBytes(0x5B, 0xF9, 0x6F);
      },
      UiBuild::PrefabRoot);
}

void LoadContent(GameSceneState& s) {
  RegisterWorldProgressBarPrefab();
  ContentFile actors("actors.json");
  s.actors = ActorSettings::Load(actors);
  ActorPrefabs::Register(s.actors);
  MissionScreenPrefabs::RegisterPrefabs();
  ShopScreenPrefabs::RegisterPrefabs();
  ContentFile popups("popups.json");
  PopUpPrefabs::Register(popups);
}

void BuildControllers(Scene& scene, GameSceneState& s) {
  GameObject& root = scene.CreateObject("Controllers");

  s.save = &root.CreateChild("Save Game Controller").AddComponent<SaveGameController>();

  s.assets = &root.CreateChild("Asset Controller").AddComponent<AssetController>();
  s.assets->SetAudioAsset(AudioAsset::Load());

  GameObject& gameObject = root.CreateChild("Game Controller");
  s.game = &gameObject.AddComponent<GameController>();
  {
    ContentFile file("game.json");
    GameController::Load(file, *s.game);
  }

  GameObject& audioObject = root.CreateChild("Audio Controller");
  audioObject.AddComponent<AudioListener>();
  s.audio = &audioObject.AddComponent<AudioController>();
  {
    ContentFile file("audio.json");
    AudioController::Load(file, *s.audio, s.assets->AudioAsset());
  }

  s.analytics = &root.CreateChild("Analytics Controller").AddComponent<AnalyticsController>();
  s.kochava = &root.CreateChild("Kochava Controller").AddComponent<KochavaController>();
  {
    ContentFile file = ContentFile("services.json").Object("kochavaController");
    KochavaController::Load(file, *s.kochava);
  }

  // The ads: the SDK's and the web banner of our ad service, on a canvas of their own.
  s.ads = &AdController::Build(root.CreateChild("Ad Controller"));
  {
    ContentFile file = ContentFile("services.json").Object("adController");
    AdController::Load(file, *s.ads);
  }
  s.ads->SetAdmobRewardBasedVideoRewardAmount(s.game->CurrencyRewardVideoAdRewardAmount());

  GameObject& missionObject = root.CreateChild("Mission Controller");
  s.missions = &missionObject.AddComponent<MissionController>();
  {
    auto chain = std::make_shared<MissionAsset>();
    ContentFile file("missions.json");
    file.SetEssential("missions");  // the chain the save's mission progress is kept by
    MissionController::Load(file, *s.missions, *chain);
    s.assets->SetMissionAsset(std::move(chain));
  }

  GameObject& poolObject = root.CreateChild("Pool Controller");
  s.pools = &poolObject.AddComponent<PoolController>();
  {
    ContentFile file("pools.json");
    file.SetEssential("pools");  // every enemy, bomb and star comes from a pool
    PoolController::Load(file, *s.pools);
  }
}

void BuildWorld(Scene& scene, GameSceneState& s) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.transform().SetLocalPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  // The ground's colour: a tall screen may see below the floor's art.
  camera.SetBackgroundColor(Color::FromBytes(0xB0, 0x89, 0x68));
  s.cameraSetup = &ActorPrefabs::BuildCameraSetup(cameraObject, s.actors);
  s.camera = &cameraObject;

  GameObject& arena = scene.CreateObject("Arena");
  ActorPrefabs::BuildArena(arena, s.actors);

  s.worldRoot = &scene.CreateObject("World");

  // Spawn points: the first two on the floor at both sides (rollers), the rest in the air.
  s.spawnPoints = &scene.CreateObject("Spawn Points");
  ContentFile worldFile("world.json");
  worldFile.SetEssential("spawnPoints");  // no enemy comes without them
  const auto layout = WorldController::LoadSpawnLayout(worldFile);
  Vector2 playerStartAt{-2.5f, -3.2f}, ballStartAt{0.0f, 0.5f};
  worldFile.Read("playerStart", playerStartAt);
  worldFile.Read("ballStart", ballStartAt);
  for (std::size_t i = 0; i < layout.spawnPoints.size(); ++i)
    s.spawnPoints->CreateChild("Spawn Point " + std::to_string(i)).transform().SetPosition(layout.spawnPoints[i]);

  GameObject& ballStart = scene.CreateObject("Ball Start");
  ballStart.transform().SetPosition(ballStartAt);
  GameObject& ball = scene.CreateObject("Ball");
  s.ball = &ActorPrefabs::BuildBall(ball, &ballStart.transform(), s.actors);

  GameObject& playerStart = scene.CreateObject("Player Start");
  playerStart.transform().SetPosition(playerStartAt);
  GameObject& player = playerStart.CreateChild("Player");
  GameObject& kickArea = scene.CreateObject("Kick Area");
  s.player = &ActorPrefabs::BuildPlayer(player, kickArea, s.ball, s.actors);

  GameObject& tutorialEnemyPoint = scene.CreateObject("Tutorial Enemy Spawn Point");
  tutorialEnemyPoint.transform().SetPosition(layout.tutorialEnemySpawnPoint);
  GameObject& tutorialStarPoint = scene.CreateObject("Tutorial Star Spawn Point");
  tutorialStarPoint.transform().SetPosition(layout.tutorialStarSpawnPoint);

  // The world-space canvas over the arena: its root rect holds the pop-ups at arena positions.
  GameObject& worldCanvas = scene.CreateObjectAs<RectTransform>("World Canvas");
  Canvas& wc = worldCanvas.AddComponent<Canvas>();
  wc.SetRenderMode(Canvas::RenderMode::WorldSpace);
  wc.SetWorldCamera(&camera);
  UiBuild::RectOf(worldCanvas).SetSizeDelta({20, 12});
  s.worldCanvasRoot = &UiBuild::RectOf(worldCanvas);

  GameObject& worldObject = scene.CreateObject("World Controller");
  s.world = &worldObject.AddComponent<WorldController>();
  WorldController::Load(worldFile, *s.world);
  s.world->_worldTransform = &s.worldRoot->transform();
  s.world->_worldCanvasRectTransform = s.worldCanvasRoot;
  s.world->_spawnPositionContainer = &s.spawnPoints->transform();
  s.world->_tutorialEnemySpawnPoint = &tutorialEnemyPoint.transform();
  s.world->_tutorialStarSpawnPoint = &tutorialStarPoint.transform();

  s.fairness = &worldObject.AddComponent<FairnessController>();
  ContentFile fairnessFile = worldFile.Object("fairness");
  FairnessController::Load(fairnessFile, *s.fairness);
}

void BuildTutorialHints(GameObject& gameContent, WorldController& world);

// ---- The on-screen controls and the camera's fit around them ------------------------------------
//
// In the canvas's units, from the bottom corners of the safe area: the joystick at the left; at
// the right the jump and kick buttons, side by side or, where the camera asks for it, one over the
// other (kick on top).
constexpr float kControlMargin = 20.0f;
constexpr float kJoystickSize = 136.0f;
constexpr float kActionButtonSize = 108.0f;
constexpr float kActionButtonGap = 14.0f;
constexpr float kJoystickBlock = 2.0f * kControlMargin + kJoystickSize;
constexpr float kButtonsOne = 2.0f * kControlMargin + kActionButtonSize;
constexpr float kButtonsTwo = kButtonsOne + kActionButtonSize + kActionButtonGap;

/// The controls as the camera's fit arranges them: the buttons stacked or not, and all of them
/// lifted over the banner when it leaves no room beside it.
void PlaceControls(RectTransform& joystick, RectTransform& jump, RectTransform& kick, const CameraSetup::Fit& fit) {
  constexpr float first = kControlMargin + 0.5f * kActionButtonSize;
  constexpr float second = first + kActionButtonSize + kActionButtonGap;
  const float lift = fit.uiScale > 0.0f ? fit.controlsLift / fit.uiScale : 0.0f;
  const bool stacked = fit.buttonsStacked;
  joystick.SetAnchoredPosition({0.5f * kJoystickBlock, 0.5f * kJoystickBlock + lift});
  jump.SetAnchoredPosition(stacked ? Vector2{-first, first + lift} : Vector2{-second, first + lift});
  kick.SetAnchoredPosition(stacked ? Vector2{-first, second + lift} : Vector2{-first, first + lift});
}

void BuildControls(Scene& scene, GameSceneState& s, GameObject& canvas, GameObject& gameContent) {
  // The player's controls belong to the game screen's content: they come and go with the HUD.
  // They keep inside the safe area; the keyboard works alongside on the desktop.
  GameObject& controls = kit.Stretch(gameContent, "Controls").gameObject();
  controls.SetAsFirstSibling();
  controls.AddComponent<SafeAreaFitter>();
  RectTransform& joystick =
      UiBuild::RectOf(ActorPrefabs::BuildJoystick(controls, {}, s.actors, kJoystickSize).gameObject());
  using Action = PlayerActionButton::ActionType;
  RectTransform& jump = UiBuild::RectOf(
      ActorPrefabs::BuildActionButton(controls, Action::Jump, {}, kActionButtonSize).gameObject());
  RectTransform& kick = UiBuild::RectOf(
      ActorPrefabs::BuildActionButton(controls, Action::Kick, {}, kActionButtonSize).gameObject());
  PlaceControls(joystick, jump, kick, {});
  ActorPrefabs::BuildKeyboardControls(scene.CreateObject("Keyboard Controls")).SetOnScreenControls(&controls);

  // The camera keeps the arena clear of the HUD, the banner and these controls.
  CameraSetup::Settings fit = s.cameraSetup->settings();
  fit.hudHeight = kHudHeight * UiBuild::DesignUnit(canvas);
  fit.joystickBlock = {kJoystickBlock, kJoystickBlock};
  fit.buttonsWide = {kButtonsTwo, kButtonsOne};
  fit.buttonsTall = {kButtonsOne, kButtonsTwo};
  fit.banner = {static_cast<float>(AdSize::Banner().width), static_cast<float>(AdSize::Banner().height)};
  s.cameraSetup->ApplySettings(fit);
  s.cameraSetup->SetUiScaler(canvas.GetComponent<CanvasScaler>());
  s.cameraSetup->SetOnFit([&joystick, &jump, &kick](const CameraSetup::Fit& f) { PlaceControls(joystick, jump, kick, f); });
}

void BuildUI(Scene& scene, GameSceneState& s) {
  GameObject& eventSystem = scene.CreateObject("Event System");
  eventSystem.AddComponent<EventSystem>();

  GameObject& canvas = ScreenCanvas(scene, "UI Canvas", 10);
  GameObject& uiObject = canvas;
  s.ui = &uiObject.AddComponent<UIController>();
  s.ui->SetFirstUI(UIController::FirstUIType::MainMenu);

  // The shared background that overlays darken the round with.
  RectTransform& background = kit.Stretch(canvas, "UI Background");
  UiBuild::Fill(background, {0, 0, 0, 0.55f}, /*raycast=*/true);
  Button& bgButton = background.gameObject().AddComponent<Button>();
  bgButton.SetInteractable(false);
  bgButton.onClick().AddListener([] {
    if (UIController::Instance) UIController::Instance->UIBackground();
  });
  background.SetAnchoredPosition({0, -UIAnimator::kOffScreen});  // off screen until an overlay lends it
  s.ui->SetUIBackgroundGO(&background.gameObject());


  s.screens = &kit.Stretch(canvas, "Screens").gameObject();
  // The coin balance stays over every screen (the shop and the missions read it too).
  GameObject& topBar = kit.Stretch(canvas, "Top Bar").gameObject();
  topBar.AddComponent<SafeAreaFitter>();
  const UiArt art = UiArt::Load();
  UIViewCoin& coins = BuildCoinCounter(topBar, art);
  s.game->_uiViewCoin = &coins;

  // The main menu first: the rewarded-video buttons are its own, so they leave with it and
  // nothing of it shows through the screens that take its place.
  ContentFile menusFile("menus.json");
  const MenuSettings menus = MenuSettings::Load(menusFile);
  UIMainMenu& mainMenu = MenuScreenPrefabs::BuildMainMenuScreen(*s.screens, menus);
  s.ui->SetUIMainMenu(&mainMenu);

  GameScreenOptions hud;
  hud.maxHealth = s.actors.player.maxHealth;
  hud.showGameOverButton = s.game->Build() == GameController::BuildType::DebugBuild;
  hud.menuButtonsParent = &mainMenu.gameObject().GetChild(0);
  GameScreenParts game = BuildGameScreen(*s.screens, art, hud);
  s.ui->SetUIGame(game.screen);
  s.game->_uiViewScore = game.scoreCounter;
  s.game->_uiGameGameOverButtonGameObject = game.gameOverButton;

  GameObject& gameContent = game.screen->gameObject().GetChild(0);
  BuildTutorialHints(gameContent, *s.world);

  BuildControls(scene, s, canvas, gameContent);

  UIOptions& options = MenuScreenPrefabs::BuildOptionsScreen(*s.screens, menus);
  s.ui->SetUIOptions(&options);
  s.ui->SetUICredits(&MenuScreenPrefabs::BuildCreditsScreen(*s.screens, menus));

  GameObject* coinIcon = coins.gameObject().Find("Coin Icon");
  s.missionScreen = &MissionScreenPrefabs::BuildMissionScreen(
      *s.screens, menus, &UiBuild::RectOf(coins.gameObject()), coinIcon ? &UiBuild::RectOf(*coinIcon) : nullptr);
  s.ui->SetUIMission(s.missionScreen);
  s.shopScreen = &ShopScreenPrefabs::BuildShopScreen(*s.screens, menus);
  {
    auto skins = std::make_shared<ShopItemAsset>();
    ContentFile file("shop.json");
    file.SetEssential("shopItems");  // the ball wears one; the save keeps the ones bought by number
    UIShop::Load(file, *s.shopScreen, *skins);
    s.assets->SetShopItemAsset(std::move(skins));
  }
  s.ui->SetUIShop(s.shopScreen);

  s.ui->SetUITutorial(&UITutorialPagePrefabs::BuildTutorialScreen(*s.screens));

  s.ui->SetUIPause(&BuildPauseScreen(*s.screens, art));
  s.ui->SetUIGameContinue(&BuildContinueScreen(*s.screens, art));
  s.ui->SetUIGameOver(&BuildGameOverScreen(*s.screens, art));

  // The cross-promotion card of the main menu, over the screens and under the dialogs, so a
  // dialog's background dims it with the rest of the menu.
  s.marketing = &UIMarketingController::Build(kit.Stretch(*s.screens, "Cross Promotion").gameObject());
  {
    ContentFile file = ContentFile("services.json").Object("uiMarketingController");
    UIMarketingController::Load(file, *s.marketing);
  }

  // The dialogs last, so they draw over every screen.
  s.ui->SetUIRateGame(&MenuScreenPrefabs::BuildRateGameDialog(*s.screens, menus));
  s.ui->SetUIConfirm(&MenuScreenPrefabs::BuildConfirmDialog(*s.screens, menus));
  s.ui->SetUIInfo(&MenuScreenPrefabs::BuildInfoDialog(*s.screens, menus));


  // The age gate over everything else: it shows first on a fresh save, and otherwise starts the
  // session (volumes, music, the first screen) before the first frame.
  UIPrivacyController& privacy = UIPrivacyController::BuildPrivacyScreen(canvas);
  {
    ContentFile file = ContentFile("services.json").Object("uiPrivacyController");
    UIPrivacyController::Load(file, privacy);
  }
  s.ui->SetUIPrivacyController(&privacy);
  s.privacy = &privacy;
  DebugObject::Build(scene);
}

/// The in-game tutorial's hints on the game screen: per step a picture and a short line in one row
/// just under the HUD's strip (in the safe area), over the top of the sky where the tutorial's
/// own enemy and star never are; shown one at a time by the world controller.
void BuildTutorialHints(GameObject& gameContent, WorldController& world) {
  GameObject& hints = kit.Stretch(gameContent, "Tutorial Hints").gameObject();
  hints.AddComponent<SafeAreaFitter>();
  struct Hint {
    const char* name;
    const char* art;
    const char* text;
    GameObject** image;
    GameObject** line;
  };
  const Hint list[] = {
      {"Move", "joystick_base.svg", "Slide the joystick (or press \u2190 \u2192) to run", &world._moveTutorialImage, &world._moveTutorialText},
      {"Jump", "button_jump.svg", "Tap the jump button (or Space) to jump", &world._jumpTutorialImage, &world._jumpTutorialText},
      {"Kick", "button_kick.svg", "Tap the kick button (or K) to kick", &world._kickTutorialImage, &world._kickTutorialText},
      {"Kick Ball", "ball_default.svg", "Run to the ball and kick it!", &world._kickBallTutorialImage, &world._kickBallTutorialText},
      {"Scoring Points", "tutorial_enemy_moving.svg", "A glowing ball knocks enemies out: hit it!", &world._scoringPointsTutorialImage, &world._scoringPointsTutorialText},
      {"Getting Stars", "tutorial_star.svg", "Kick the ball into the star to collect it", &world._gettingStarsTutorialImage, &world._gettingStarsTutorialText},
  };
  constexpr float kRowHeight = 64.0f;
  const float below = kHudHeight * UiBuild::DesignUnit(gameContent) + 10.0f;
  for (const Hint& h : list) {
    GameObject& row = kit.Child(hints, std::string(h.name) + " Tutorial", {0.5f, 1}, {1100, kRowHeight}, {0, -below}).gameObject();
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(true);
    layout.SetSpacing(16.0f);

    RectTransform& image = UiBuild::Child(row, std::string(h.name) + " Tutorial Image");
    UiBuild::Picture(image, h.art).SetPreserveAspect(true);
    image.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(kRowHeight);
    image.gameObject().SetActive(false);

    RectTransform& line = UiBuild::Child(row, std::string(h.name) + " Tutorial Text");
    kit.Label(line, h.text, 34, Color::FromBytes(0x2B, 0x2D, 0x42), /*bold=*/true);
    line.gameObject().SetActive(false);

    *h.image = &image.gameObject();
    *h.line = &line.gameObject();
  }
}

void SetCreationOrder(Scene& scene, GameSceneState& s) {
  // The controllers wake first, in the order their on-creation steps need one another.
  // The tables and the fairness settings come before the save store, which checks the record's
  // keys and ranges against them as it loads.
  std::vector<Component*> order{s.assets,  s.fairness, s.save,      s.game,  s.audio,    s.ui,    s.analytics,
                                s.kochava, s.privacy,  s.ads,       s.marketing, s.pools, s.missions, s.world};
  std::erase(order, nullptr);
  scene.SetCreationOrder(std::move(order));
}

}  // namespace

void RegisterGameScenes(SceneManager& scenes, const GameSceneOptions& options) {
  SceneBuilder loading;
  loading.steps.push_back([options](Scene& scene) { BuildLoadingScene(scene, options); });
  scenes.RegisterScene("Loading", std::move(loading));

  // The game scene loads in steps, one a frame, so the logo keeps moving meanwhile.
  auto state = std::make_shared<GameSceneState>();
  SceneBuilder game;
  game.steps.push_back([state, options](Scene&) {
    *state = GameSceneState{};
    state->options = options;
    LoadContent(*state);
  });
  game.steps.push_back([state](Scene& scene) { BuildControllers(scene, *state); });
  game.steps.push_back([state](Scene& scene) { BuildWorld(scene, *state); });
  game.steps.push_back([state](Scene& scene) { BuildUI(scene, *state); });
  game.steps.push_back([state](Scene& scene) {
    SetCreationOrder(scene, *state);
    if (!Content::Ok()) Log::Error("GAME: [content] the game's content has errors; see the lines above");
    if (state->options.beforeActivation) state->options.beforeActivation(scene);
  });
  // While the logo is still up: the world's pictures rasterised through the camera as it will be
  // fitted, so the switch into the game draws from textures already made.
  game.steps.push_back([state](Scene& scene) {
    RenderSystem* render = RenderSystem::Current();
    Camera* camera = state->camera ? state->camera->GetComponent<Camera>() : nullptr;
    if (!render || !camera) return;
    if (state->cameraSetup && Screen::width() > 1 && Screen::height() > 1)
      CameraSetup::Apply(state->cameraSetup->FitFor(Screen::width(), Screen::height(), Screen::safeArea()), *camera);
    render->Prewarm(scene, *camera);
  });
  scenes.RegisterScene("Game", std::move(game));
}

}  // namespace ka
