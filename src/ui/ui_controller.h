// UIController: owns the game's screens. It keeps the stack of shown screens, knows the active one,
// lends the one shared full-screen background to the overlay on top, routes the back key, and
// offers one display operation per screen; each checks the active screen and either performs the
// allowed transition or logs that it is not implemented and changes nothing.
#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class Canvas;
class GameObject;
class RectTransform;
class UIGame;
class UIMainMenu;
class UIOptions;
class UICredits;
class UIShop;
class UIMission;
class UIPause;
class UIGameContinue;
class UIGameOver;
class UITutorial;
class UIRateGame;
class UIConfirm;
class UIInfo;
class UIScreen;
class UIMarketingController;
class UIPrivacyController;

class UIController : public Component {
 public:
  enum class UIType {
    Display, Game, Privacy, MainMenu, Options, Credits, Shop, Mission,
    Pause, GameContinue, GameOver, Tutorial, RateGame, Confirm, Info,
  };
  enum class FirstUIType { MainMenu, Game };
  enum class DeviceOrientationType { Portrait, Landscape };

  static UIController* Instance;

  ~UIController() override;

  // ---- Settings (the scene builder sets these before the scene is activated) ----------------------
  void SetEnableRectMask(bool enable) { _enableRectMask = enable; }
  void SetUIBackgroundGO(GameObject* background) { _uiBackgroundGO = background; }
  void SetDeviceOrientationType(DeviceOrientationType type) { _deviceOrientationType = type; }
  void SetHideAllExceptFirstUIOnLaunch(bool hide) { _hideAllExceptFirstUIOnLaunch = hide; }
  void SetUIGame(ka::UIGame* s) { _uiGame = s; }
  void SetUIMainMenu(ka::UIMainMenu* s) { _uiMainMenu = s; }
  void SetUIOptions(ka::UIOptions* s) { _uiOptions = s; }
  void SetUICredits(ka::UICredits* s) { _uiCredits = s; }
  void SetUIShop(ka::UIShop* s) { _uiShop = s; }
  void SetUIMission(ka::UIMission* s) { _uiMission = s; }
  void SetUIPause(ka::UIPause* s) { _uiPause = s; }
  void SetUIGameContinue(ka::UIGameContinue* s) { _uiGameContinue = s; }
  void SetUIGameOver(ka::UIGameOver* s) { _uiGameOver = s; }
  void SetUITutorial(ka::UITutorial* s) { _uiTutorial = s; }
  void SetUIRateGame(ka::UIRateGame* s) { _uiRateGame = s; }
  void SetUIConfirm(ka::UIConfirm* s) { _uiConfirm = s; }
  void SetUIInfo(ka::UIInfo* s) { _uiInfo = s; }
  void SetUIMarketingController(ka::UIMarketingController* c) { _uiMarketingController = c; }
  void SetUIPrivacyController(ka::UIPrivacyController* c) { _uiPrivacyController = c; }

  // ---- Properties ------------------------------------------------------------------------------
  Canvas* UICanvas() const { return _uiCanvas; }
  GameObject* UIBackgroundGO() const { return _uiBackgroundGO; }
  RectTransform* UIBackgroundRectTransform() const { return _uiBackgroundRectTransform; }
  DeviceOrientationType DeviceOrientation() const { return _deviceOrientationType; }
  /// Bottom first; the last entry is the active screen.
  const std::vector<UIType>& UIStack() const { return _uiStack; }
  UIType ActiveUI() const { return _activeUI; }
  UIType PreviousUI() const { return _previousUI; }
  UIType PreviouslyUsedUI() const { return _previouslyUsedUI; }
  bool UIHideEnabled() const { return _uiHideEnabled; }
  FirstUIType FirstUI() const { return _firstUI; }
  ka::UIGame* UIGame() const { return _uiGame; }
  ka::UIMainMenu* UIMainMenu() const { return _uiMainMenu; }
  ka::UIOptions* UIOptions() const { return _uiOptions; }
  ka::UICredits* UICredits() const { return _uiCredits; }
  ka::UIShop* UIShop() const { return _uiShop; }
  ka::UIMission* UIMission() const { return _uiMission; }
  ka::UIPause* UIPause() const { return _uiPause; }
  ka::UIGameContinue* UIGameContinue() const { return _uiGameContinue; }
  ka::UIGameOver* UIGameOver() const { return _uiGameOver; }
  ka::UITutorial* UITutorial() const { return _uiTutorial; }
  ka::UIRateGame* UIRateGame() const { return _uiRateGame; }
  ka::UIConfirm* UIConfirm() const { return _uiConfirm; }
  ka::UIInfo* UIInfo() const { return _uiInfo; }
  ka::UIMarketingController* UIMarketingController() const { return _uiMarketingController; }
  ka::UIPrivacyController* UIPrivacyController() const { return _uiPrivacyController; }

  // ---- Hooks -----------------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Stack -----------------------------------------------------------------------------------
  void PushUI(UIType activeUI);
  void PopUI();

  // ---- Transitions -----------------------------------------------------------------------------
  void DisplayUIGame();
  void DisplayUIMainMenu();
  void DisplayUIOptions();
  void DisplayUICredits();
  void DisplayUIShop();
  void DisplayUIMission();
  void DisplayUIPause();
  void DisplayUIGameContinue();
  void DisplayUIGameOver();
  void DisplayUITutorial();
  void DisplayUIRateGame();
  void DisplayUIConfirm();
  void DisplayUIInfo();
  /// The back action: the back key, a press on the background, the dialogs' buttons.
  void UIHide();

  // ---- Other operations ------------------------------------------------------------------------
  /// The background button's press handler.
  void UIBackground();
  void EnableUIHide() { _uiHideEnabled = true; }
  void DisableUIHide() { _uiHideEnabled = false; }
  void RemoveUIBackgroundButtonListeners();
  void SetUIBackgroundToPreviousUI();
  void HideAllUI();
  void HideAllUIExceptFirstUI();
  void HideAllUIExceptFirstUIOnLaunch();
  void SetFirstUI(FirstUIType firstUI) { _firstUI = firstUI; }
  void SetDeviceOrientation(DeviceOrientationType deviceOrientationType);
  void SetCanvasScalerReferenceResolution(int width, int height);

  /// Whether the back key may act now (hooks and screens as the frame's check reads them).
  bool BackKeyAllowed() const;
  /// The screen component of `type` (nullptr for Display and Privacy).
  UIScreen* ScreenOf(UIType type) const;

  const char* TypeName() const override { return "UIController"; }

 private:
  void PlayButtonClick() const;
  void LogDisplayNotImplemented() const;
  void OpenFromMainMenu(UIScreen* screen);
  static void Show(UIScreen* screen, bool withBackground);
  static void Hide(UIScreen* screen, bool withBackground);

  bool _enableRectMask = false;
  Canvas* _uiCanvas = nullptr;
  GameObject* _uiBackgroundGO = nullptr;
  RectTransform* _uiBackgroundRectTransform = nullptr;
  DeviceOrientationType _deviceOrientationType = DeviceOrientationType::Landscape;
  std::vector<UIType> _uiStack;
  UIType _activeUI = UIType::Display;
  UIType _previousUI = UIType::Display;
  UIType _previouslyUsedUI = UIType::Display;
  bool _uiHideEnabled = true;
  FirstUIType _firstUI = FirstUIType::MainMenu;
  bool _hideAllExceptFirstUIOnLaunch = true;
  ka::UIGame* _uiGame = nullptr;
  ka::UIMainMenu* _uiMainMenu = nullptr;
  ka::UIOptions* _uiOptions = nullptr;
  ka::UICredits* _uiCredits = nullptr;
  ka::UIShop* _uiShop = nullptr;
  ka::UIMission* _uiMission = nullptr;
  ka::UIPause* _uiPause = nullptr;
  ka::UIGameContinue* _uiGameContinue = nullptr;
  ka::UIGameOver* _uiGameOver = nullptr;
  ka::UITutorial* _uiTutorial = nullptr;
  ka::UIRateGame* _uiRateGame = nullptr;
  ka::UIConfirm* _uiConfirm = nullptr;
  ka::UIInfo* _uiInfo = nullptr;
  ka::UIMarketingController* _uiMarketingController = nullptr;
  ka::UIPrivacyController* _uiPrivacyController = nullptr;
};

}  // namespace ka
