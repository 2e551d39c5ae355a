// MenuKit: the menus and dialogs as the game scene builds them — the save store, the game and
// world controllers, the audio controller over a bare mixer (it counts the clicks it plays),
// analytics, the coin and score counters, the UIController with its canvas (1920 x 1080
// reference) and shared background, the six menu screens from MenuScreenPrefabs and plain
// stand-ins for the in-game screens — with an EventSystem, a fixed clock, a recording URL opener
// and a recording analytics service, over the kit's UI fixture (input and gestures) and screen
// wiring.
#pragma once
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_asset.h"
#include "audio/audio_controller.h"
#include "audio/audio_test_support.h"
#include "core/asset_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "debug/debug_log.h"
#include "platform/io/content.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock/clock.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/fake_analytics.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "progress/save_test_support.h"
#include "services/analytics_controller.h"
#include "testkit/ui_fixture.h"
#include "testkit/ui_screens.h"
#include "ui/menu_screen_prefabs.h"
#include "ui/menu_settings.h"
#include "ui/ui_animator.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_credits.h"
#include "ui/ui_game.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_game_over.h"
#include "ui/ui_info.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_mission.h"
#include "ui/ui_options.h"
#include "ui/ui_pause.h"
#include "ui/ui_rate_game.h"
#include "ui/ui_shop.h"
#include "ui/ui_tutorial.h"
#include "ui/ui_view_coin.h"
#include "ui/ui_view_score.h"

namespace ka::test {

class MenuKit : public UIFixture, public UIScreens {
 public:
  using UIType = UIController::UIType;

  /// `settings` as menus.json gives them; `beforeLoad` may write a save file into the data folder
  /// before the game is built over it.
  explicit MenuKit(MenuSettings settings = ShippedSettings(),
                   const std::function<void(const TempDataFolder&)>& beforeLoad = {})
      : _settings(std::move(settings)) {
    if (beforeLoad) beforeLoad(folder);
    Application::SetPlatform(Application::PlatformType::Android);
    Application::SetUrlOpenerForTesting([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
    Clock::SetNowForTesting(DateTime{2024, 5, 6, 10, 0, 0, 0});
    Debug::SetListenerForTesting([this](DebugFile::LogType, std::string_view m) { messages.emplace_back(m); });
    SceneBuilder builder;
    builder.steps.push_back([this](Scene& s) {
      std::vector<Component*> order;
      Build(s, order);
      s.SetCreationOrder(order);
    });
    engine().scenes().RegisterScene("Menus", std::move(builder));
    engine().scenes().LoadScene("Menus");
  }

  ~MenuKit() override {
    Debug::SetListenerForTesting({});
    Application::Reset();  // the platform, the URL opener, a quit request
    Clock::SetNowForTesting(std::nullopt);
  }

  static MenuSettings ShippedSettings() {
    Content::Clear();
    ContentFile file("menus.json");
    MenuSettings settings = MenuSettings::Load(file);
    EXPECT_TRUE(Content::Ok()) << (Content::Errors().empty() ? "" : Content::Errors().front());
    return settings;
  }

  UIController& ui() { return *UIController::Instance; }
  SaveGameController& store() { return *SaveGameController::Instance; }
  SaveGameData& record() { return store().SaveGameData(); }
  GameController& gameController() { return *GameController::Instance; }
  SaveGameData SavedRecord() {
    const std::string text = ReadFile(folder.save());
    auto parsed = SaveGameData::FromJson(OrderedJson::parse(text, nullptr, false));
    return parsed ? *parsed : SaveGameData{};
  }
  std::vector<UIType> Stack() const { return UIController::Instance->UIStack(); }

  /// The mixer's music and effects volumes as 0..1 (from their decibels).
  float MusicVolume() const { return VolumeOf(AudioController::kBackgroundMusicParameter); }
  float EffectsVolume() const { return VolumeOf(AudioController::kSoundEffectsParameter); }

  using UIFixture::Tap;
  void Tap(UIScreen& screen, const std::string& path) { Tap(Find(screen, path)); }

  /// From launch to the main menu, as the age gate does it.
  void ShowMainMenu() {
    ui().DisplayUIMainMenu();
    Settle();
  }

  TempDataFolder folder;
  std::vector<std::string> messages;
  FakeAnalytics analytics;
  /// The analytics events sent, in order (analytics.Clear() starts the list again).
  const std::vector<std::string>& events = analytics.events();
  std::vector<std::string> urls;
  /// The button clicks the audio controller has played.
  int Clicks() const { return ButtonClicksPlayed(); }

  UIViewCoin* coinView = nullptr;
  UIViewScore* scoreView = nullptr;
  WorldController* world = nullptr;
  MissionController* missions = nullptr;

 private:

  float VolumeOf(const char* parameter) const {
    float db = 0.0f;
    _audio->AudioMixer->GetFloat(parameter, db);
    // VolumeToDecibel is 20 log10(v^e), floored at 0.0001.
    return db <= -79.9f ? 0.0f : std::pow(std::pow(10.0f, db / 20.0f), 1.0f / std::exp(1.0f));
  }

  void Build(Scene& s, std::vector<Component*>& order) {
    AddSilentAudio(s, order, _audio);
    order.push_back(&s.CreateObject("SaveGameController").AddComponent<SaveGameController>());
    auto& gc = s.CreateObject("GameController").AddComponent<GameController>();
    gc._currencyName = "Coin";
    gc._currencyColor = Color::FromBytes(0xFF, 0xC9, 0x3C);
    gc._rewardColor = Color::FromBytes(0x5D, 0xD3, 0x9E);
    gc._warningColor = Color::FromBytes(0xFF, 0x5A, 0x5F);
    gc._currencyRewardVideoAdRewardAmount = 20;
    gc.SetAndroidURL("https://play.google.com/store/apps/details?id=com.kickarenagames.kickarena");
    gc.SetIOSURL("https://itunes.apple.com/us/app/kick-arena/id1459813201?mt=8");
    GameObject& counters = s.CreateObject("Counters");
    coinView = &counters.AddComponent<UIViewCoin>();
    scoreView = &counters.AddComponent<UIViewScore>();
    gc._uiViewCoin = coinView;
    gc._uiViewScore = scoreView;
    order.push_back(&gc);
    order.push_back(&s.CreateObject("AnalyticsController").AddComponent<AnalyticsController>());
    world = &s.CreateObject("WorldController").AddComponent<WorldController>();
    order.push_back(world);
    missions = &s.CreateObject("MissionController").AddComponent<MissionController>();
    order.push_back(missions);

    GameObject& root = s.CreateObject("UI");
    auto& controller = root.AddComponent<UIController>();
    order.push_back(&controller);
    // The game's reference: a canvas under 1000 units tall, so what is parked 1000 units out
    // (the shared background, hidden screens) is out of sight.
    GameObject& canvas = ScaledCanvas(root.CreateChildAs<RectTransform>("Canvas"), {1280, 720});

    background = &SharedBackground(canvas, {0, 0, 0, 0.5f});
    UiBuild::RectOf(*background).SetAnchoredPosition({0, -UIAnimator::kOffScreen});

    game = &BareScreen<UIGame>(canvas, "UI Game");
    mainMenu = &MenuScreenPrefabs::BuildMainMenuScreen(canvas, _settings);
    options = &MenuScreenPrefabs::BuildOptionsScreen(canvas, _settings);
    credits = &MenuScreenPrefabs::BuildCreditsScreen(canvas, _settings);
    shop = &BareScreen<UIShop>(canvas, "UI Shop");
    mission = &BareScreen<UIMission>(canvas, "UI Mission");
    pause = &BareScreen<UIPause>(canvas, "UI Pause");
    gameContinue = &BareScreen<UIGameContinue>(canvas, "UI Game Continue");
    gameOver = &BareScreen<UIGameOver>(canvas, "UI Game Over");
    tutorial = &BareScreen<UITutorial>(canvas, "UI Tutorial");
    tutorial->SetTutorialEnabled(false);  // the stand-in pages do not open with the first round
    rateGame = &MenuScreenPrefabs::BuildRateGameDialog(canvas, _settings);
    confirm = &MenuScreenPrefabs::BuildConfirmDialog(canvas, _settings);
    info = &MenuScreenPrefabs::BuildInfoDialog(canvas, _settings);
    WireInto(controller);

    s.CreateObject("EventSystem").AddComponent<EventSystem>();
  }

  MenuSettings _settings;
  std::shared_ptr<AudioAsset> _audio = SilentAudioAsset();
};

}  // namespace ka::test
