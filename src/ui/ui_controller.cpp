#include "ui/ui_controller.h"

#include "audio/audio_controller.h"
#include "debug/debug_log.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/singleton.h"
#include "platform/time/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "ui/ui_animator.h"
#include "ui/ui_confirm.h"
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

namespace ka {

UIController* UIController::Instance = nullptr;

namespace {

constexpr const char* kDisplayNotImplemented = "The display for this UI is not implemented yet...";
constexpr const char* kHideNotImplemented = "The hide for this UI is not implemented yet...";
constexpr const char* kBackgroundNotImplemented = "The UI background previous UI is not implemented yet...";

bool SaveHacked() { return SaveGameController::Instance && SaveGameController::Instance->Hacked(); }

}  // namespace

UIController::~UIController() { ReleaseInstance(this, Instance); }

// ---- Hooks -----------------------------------------------------------------------------------------

void UIController::Awake() {
  if (!ClaimInstance(this, Instance)) return;
  if (_hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
  _uiCanvas = GetComponentInChildren<Canvas>(true);
  if (_uiCanvas) _uiCanvas->SetWorldCamera(Camera::main().get());
  _uiBackgroundRectTransform = _uiBackgroundGO ? dynamic_cast<RectTransform*>(&_uiBackgroundGO->transform()) : nullptr;
  if (_enableRectMask && _uiCanvas) {
    GameObject& root = _uiCanvas->gameObject();
    if (auto* mask = root.GetComponent<RectMask2D>()) mask->SetEnabled(true);
    else root.AddComponent<RectMask2D>();
  }
  PushUI(UIType::Display);
}

void UIController::Start() {
  if (SaveHacked() && _uiInfo) _uiInfo->Hacked();
}

void UIController::Update() {
  if (Input::GetKeyDown(KeyCode::Escape) && BackKeyAllowed()) UIHide();
}

bool UIController::BackKeyAllowed() const {
  if (AdController::Instance && AdController::Instance->CustomAdDisplaying()) return false;
  if (Application::platform() == Application::PlatformType::IOS) return false;
  if (SaveHacked()) return false;
  switch (_activeUI) {
    case UIType::Pause:
    case UIType::GameContinue:
    case UIType::GameOver:
    case UIType::Tutorial:
    case UIType::RateGame: return false;
    default: return true;
  }
}

// ---- Stack -----------------------------------------------------------------------------------------

void UIController::PushUI(UIType activeUI) {
  _previousUI = _activeUI;
  _uiStack.push_back(activeUI);
  _activeUI = activeUI;
}

void UIController::PopUI() {
  _previouslyUsedUI = _activeUI;
  if (_uiStack.empty()) {
    Debug::LogError("UI: [UIController] PopUI on an empty screen stack");
    return;
  }
  _uiStack.pop_back();
  _activeUI = _uiStack.empty() ? UIType::Display : _uiStack.back();
}

// ---- Helpers ---------------------------------------------------------------------------------------

void UIController::PlayButtonClick() const {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

void UIController::LogDisplayNotImplemented() const { Debug::Log(kDisplayNotImplemented); }

UIScreen* UIController::ScreenOf(UIType type) const {
  switch (type) {
    case UIType::Game: return _uiGame;
    case UIType::MainMenu: return _uiMainMenu;
    case UIType::Options: return _uiOptions;
    case UIType::Credits: return _uiCredits;
    case UIType::Shop: return _uiShop;
    case UIType::Mission: return _uiMission;
    case UIType::Pause: return _uiPause;
    case UIType::GameContinue: return _uiGameContinue;
    case UIType::GameOver: return _uiGameOver;
    case UIType::Tutorial: return _uiTutorial;
    case UIType::RateGame: return _uiRateGame;
    case UIType::Confirm: return _uiConfirm;
    case UIType::Info: return _uiInfo;
    case UIType::Display:
    case UIType::Privacy: return nullptr;
  }
  return nullptr;
}

void UIController::Show(UIScreen* screen, bool withBackground) {
  if (screen) screen->Display(withBackground);
  else Debug::LogError("UI: [UIController] a screen it needs is not set");
}

void UIController::Hide(UIScreen* screen, bool withBackground) {
  if (screen) screen->Hide(withBackground);
  else Debug::LogError("UI: [UIController] a screen it needs is not set");
}

// ---- Transitions -----------------------------------------------------------------------------------

void UIController::DisplayUIGame() {
  PlayButtonClick();
  switch (_activeUI) {
    case UIType::MainMenu:
      Hide(_uiMainMenu, false);
      Show(_uiGame, false);
      break;
    case UIType::Display: Show(_uiGame, false); break;
    case UIType::GameContinue:
      Hide(_uiGameContinue, true);
      Show(_uiGame, false);
      break;
    case UIType::GameOver:
      Hide(_uiGameOver, true);
      Show(_uiGame, false);
      break;
    default: LogDisplayNotImplemented(); break;
  }
}

void UIController::DisplayUIMainMenu() {
  PlayButtonClick();
  switch (_activeUI) {
    case UIType::Options:
      Hide(_uiOptions, false);
      Show(_uiMainMenu, false);
      break;
    case UIType::Display: Show(_uiMainMenu, false); break;
    case UIType::Pause:
      Hide(_uiPause, true);
      Hide(_uiGame, false);
      Show(_uiMainMenu, false);
      break;
    case UIType::GameOver:
      Hide(_uiGameOver, true);
      Hide(_uiGame, false);
      Show(_uiMainMenu, false);
      break;
    case UIType::Info: break;  // the info dialog stays; nothing to say
    default: LogDisplayNotImplemented(); break;
  }
}

// The menus' own screens open only from the main menu, in its place.
void UIController::OpenFromMainMenu(UIScreen* screen) {
  PlayButtonClick();
  if (_activeUI != UIType::MainMenu) return LogDisplayNotImplemented();
  Hide(_uiMainMenu, false);
  Show(screen, false);
}

void UIController::DisplayUIOptions() { OpenFromMainMenu(_uiOptions); }

void UIController::DisplayUICredits() { OpenFromMainMenu(_uiCredits); }

void UIController::DisplayUIShop() { OpenFromMainMenu(_uiShop); }

void UIController::DisplayUIMission() { OpenFromMainMenu(_uiMission); }

void UIController::DisplayUIPause() {
  PlayButtonClick();
  if (_activeUI != UIType::Game) return LogDisplayNotImplemented();
  Show(_uiPause, true);
}

void UIController::DisplayUIGameContinue() {
  PlayButtonClick();
  if (_activeUI != UIType::Game) return LogDisplayNotImplemented();
  Show(_uiGameContinue, true);
}

void UIController::DisplayUIGameOver() {
  PlayButtonClick();
  if (_activeUI != UIType::Game) return LogDisplayNotImplemented();
  Show(_uiGameOver, true);
}

void UIController::DisplayUITutorial() {
  if (_activeUI != UIType::Game) return LogDisplayNotImplemented();
  Show(_uiTutorial, true);
}

void UIController::DisplayUIRateGame() {
  switch (_activeUI) {
    case UIType::MainMenu:
    case UIType::Credits:
    case UIType::GameOver: Show(_uiRateGame, true); break;
    default: LogDisplayNotImplemented(); break;
  }
}

void UIController::DisplayUIConfirm() {
  switch (_activeUI) {
    case UIType::Game:
    case UIType::MainMenu:
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission:
    case UIType::GameOver: Show(_uiConfirm, true); break;
    default: LogDisplayNotImplemented(); break;
  }
}

void UIController::DisplayUIInfo() {
  PlayButtonClick();
  switch (_activeUI) {
    case UIType::Display:
    case UIType::Game:
    case UIType::MainMenu:
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission:
    case UIType::GameOver: Show(_uiInfo, true); break;
    case UIType::Confirm: break;  // one dialog at a time; nothing to say
    default: LogDisplayNotImplemented(); break;
  }
}

void UIController::UIHide() {
  if (!_uiHideEnabled) return;
  PlayButtonClick();
  // A dialog gives the background back when the screen below it is an overlay holding it.
  auto handsBack = [this](std::initializer_list<UIType> holders) {
    for (UIType t : holders)
      if (_previousUI == t) return true;
    return false;
  };
  switch (_activeUI) {
    case UIType::Game: Show(_uiPause, true); break;
    case UIType::MainMenu:
      if (_uiConfirm) _uiConfirm->QuitApplication();
      break;
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission:
      Hide(ScreenOf(_activeUI), false);
      Show(_uiMainMenu, false);
      break;
    case UIType::Pause: Hide(_uiPause, true); break;
    case UIType::GameContinue: Hide(_uiGameContinue, true); break;
    case UIType::GameOver: DisplayUIGame(); break;
    case UIType::Tutorial: Hide(_uiTutorial, true); break;
    case UIType::RateGame:
      Hide(_uiRateGame, !handsBack({UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::Confirm, UIType::Info}));
      break;
    case UIType::Confirm:
      Hide(_uiConfirm, !handsBack({UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame, UIType::Info}));
      break;
    case UIType::Info:
      Hide(_uiInfo, !handsBack({UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame, UIType::Confirm}));
      break;
    case UIType::Display:
    case UIType::Privacy: Debug::Log(kHideNotImplemented); break;
  }
}

// ---- Other operations ------------------------------------------------------------------------------

void UIController::UIBackground() {
  switch (_activeUI) {
    case UIType::Pause:
    case UIType::GameContinue:
    case UIType::GameOver:
    case UIType::Tutorial:
    case UIType::RateGame: return;
    default: UIHide(); break;
  }
}

void UIController::RemoveUIBackgroundButtonListeners() {
  if (!_uiBackgroundGO) return;
  if (auto* button = _uiBackgroundGO->GetComponent<Button>()) button->SetEnabled(false);
}

void UIController::SetUIBackgroundToPreviousUI() {
  if (!_uiBackgroundGO || _previousUI == UIType::Display) return;
  if (UIScreen* screen = ScreenOf(_previousUI)) {
    _uiBackgroundGO->SetParent(&screen->gameObject(), true);
    _uiBackgroundGO->SetAsFirstSibling();
    return;
  }
  Debug::Log(kBackgroundNotImplemented);
  _uiBackgroundGO->SetParent(nullptr, true);
  _uiBackgroundGO->SetAsFirstSibling();
}

void UIController::HideAllUI() {
  Engine* engine = Engine::Current();
  if (!engine) return;
  for (UIAnimator* animator : engine->scenes().FindObjectsOfType<UIAnimator>()) animator->HideUI();
}

void UIController::HideAllUIExceptFirstUI() {
  HideAllUI();
  UIScreen* first = _firstUI == FirstUIType::MainMenu ? static_cast<UIScreen*>(_uiMainMenu) : _uiGame;
  if (!first) return;
  if (auto* animator = first->GetComponent<UIAnimator>()) animator->DisplayUI();
}

void UIController::HideAllUIExceptFirstUIOnLaunch() {
  if (_hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
}

void UIController::SetDeviceOrientation(DeviceOrientationType deviceOrientationType) {
  _deviceOrientationType = deviceOrientationType;
  if (deviceOrientationType == DeviceOrientationType::Portrait) SetCanvasScalerReferenceResolution(480, 320);
  else SetCanvasScalerReferenceResolution(320, 480);
}

void UIController::SetCanvasScalerReferenceResolution(int width, int height) {
  auto* scaler = GetComponentInChildren<CanvasScaler>(true);
  if (!scaler) return;
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler->SetMatchWidthOrHeight(0.5f);
}

}  // namespace ka
