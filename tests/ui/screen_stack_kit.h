// ScreenStackKit: a UI built the way the game scene builds it — the audio controller (it counts
// the clicks it plays), the UIController, its canvas with the shared background and the thirteen
// screens, each with its animator and a content panel holding one button — loaded as a scene,
// with an EventSystem, over the kit's UI fixture (input and gestures) and screen wiring.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/audio_test_support.h"
#include "debug/debug_log.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "testkit/ui_fixture.h"
#include "testkit/ui_screens.h"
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

namespace ka::test {

using UIType = UIController::UIType;

// The continue offer and the rating prompt open whenever asked: these tests are about the
// controller's transitions, not the screens' own conditions.
class OpenGameContinue : public UIGameContinue {
 protected:
  bool BeforeDisplay() override { return true; }
};
class OpenRateGame : public UIRateGame {
 protected:
  bool BeforeDisplay() override { return true; }
};

class ScreenStackKit : public UIFixture, public UIScreens {
 public:
  /// `before` adds objects that must wake before the UIController (a save store).
  explicit ScreenStackKit(std::function<void(Scene&, std::vector<Component*>&)> before = {}) {
    Application::SetPlatform(Application::PlatformType::Android);
    Debug::SetListenerForTesting([this](DebugFile::LogType, std::string_view m) { messages.emplace_back(m); });
    SceneBuilder builder;
    builder.steps.push_back([this, before](Scene& s) {
      std::vector<Component*> order;
      if (before) before(s, order);
      Build(s, order);
      s.SetCreationOrder(order);
    });
    engine().scenes().RegisterScene("UI", std::move(builder));
    engine().scenes().LoadScene("UI");
  }

  /// A fresh game: the surviving UI root is destroyed and the scene built again.
  void Rebuild() {
    if (UIController::Instance) {
      GameObject* root = &UIController::Instance->gameObject();
      while (root->parent()) root = root->parent();
      DestroyImmediate(root);
    }
    tweens().KillAll();
    Input::Reset();
    engine().scenes().LoadScene("UI");
  }
  ~ScreenStackKit() override {
    Debug::SetListenerForTesting({});
    Application::SetPlatform(Application::PlatformType::Android);
  }

  UIController& ui() { return *UIController::Instance; }
  std::vector<UIType> CurrentStack() const { return UIController::Instance->UIStack(); }

  /// The button on a screen's content panel, and where to tap it.
  Button& ButtonOf(UIScreen& screen) {
    return *screen.gameObject().Find("Content/Button")->GetComponent<Button>();
  }
  Vector2 ButtonPoint(UIScreen& screen) const { return _buttonPoints.at(&screen); }

  std::vector<std::string> messages;
  /// The button clicks the audio controller has played.
  int Clicks() const { return ButtonClicksPlayed(); }

 private:
  template <class T> T* AddScreen(GameObject& canvas, const std::string& name, Vector2 buttonAt) {
    T* screen = &BareScreen<T>(canvas, name);
    GameObject& button = screen->gameObject().Find("Content")->template CreateChildAs<RectTransform>("Button");
    auto& rt = static_cast<RectTransform&>(button.transform());
    rt.SetSizeDelta({40, 20});
    rt.SetAnchoredPosition(buttonAt);
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    // The canvas is 1280 x 720 pixels at a scale of sqrt(6) (reference 320 x 480, matched half way).
    _buttonPoints[screen] = Vector2{640, 360} + buttonAt * 2.4494898f;
    return screen;
  }

  void Build(Scene& s, std::vector<Component*>& order) {
    AddSilentAudio(s, order);
    GameObject& root = s.CreateObject("UI");
    auto& controller = root.AddComponent<UIController>();
    order.push_back(&controller);
    GameObject& canvas = ScaledCanvas(root.CreateChildAs<RectTransform>("Canvas"), {320, 480});
    background = &SharedBackground(canvas, {0, 0, 0, 0.5f});

    game = AddScreen<UIGame>(canvas, "UI Game", {-100, 60});
    mainMenu = AddScreen<UIMainMenu>(canvas, "UI Main Menu", {0, 0});
    options = AddScreen<UIOptions>(canvas, "UI Options", {0, 0});
    credits = AddScreen<UICredits>(canvas, "UI Credits", {0, 0});
    shop = AddScreen<UIShop>(canvas, "UI Shop", {0, 0});
    mission = AddScreen<UIMission>(canvas, "UI Mission", {0, 0});
    pause = AddScreen<UIPause>(canvas, "UI Pause", {0, 0});
    gameContinue = AddScreen<OpenGameContinue>(canvas, "UI Game Continue", {0, 0});
    gameOver = AddScreen<UIGameOver>(canvas, "UI Game Over", {0, 0});
    tutorial = AddScreen<UITutorial>(canvas, "UI Tutorial", {0, 0});
    tutorial->SetTutorialEnabled(false);  // the stand-in pages do not open with the first round
    rateGame = AddScreen<OpenRateGame>(canvas, "UI Rate Game", {0, 0});
    confirm = AddScreen<UIConfirm>(canvas, "UI Confirm", {0, -40});
    info = AddScreen<UIInfo>(canvas, "UI Info", {0, -40});
    info->SetOkButton(&ButtonOf(*info));
    WireInto(controller);

    s.CreateObject("EventSystem").AddComponent<EventSystem>();
  }

  std::map<const UIScreen*, Vector2> _buttonPoints;
};

}  // namespace ka::test
