// UIOptions: the options screen — music, sound effects, vibration and the tutorial. In the Default
// look music and sound have volume sliders and the other two toggles; in the Image look all four
// are on/off buttons whose picture shows the state. Handlers change the save record in memory
// only; leaving the screen writes it.
#pragma once
#include "ui/ui_screen.h"

namespace ka {

class Image;
class Slider;
class Sprite;
class Toggle;

class UIOptions : public UIScreen {
 public:
  enum class UIOptionsType { Default, Image };

  // ---- Settings (scene builder) --------------------------------------------------------------
  UIOptionsType _uiOptionsType = UIOptionsType::Default;
  Slider* _backgroundMusicSlider = nullptr;
  Slider* _soundEffectsSlider = nullptr;
  Toggle* _vibrateToggle = nullptr;
  Toggle* _tutorialToggle = nullptr;
  ka::Image* _musicImage = nullptr;
  ka::Image* _soundImage = nullptr;
  ka::Image* _vibrateImage = nullptr;
  ka::Image* _tutorialImage = nullptr;
  Sprite* _musicOnSprite = nullptr;
  Sprite* _musicOffSprite = nullptr;
  Sprite* _soundOnSprite = nullptr;
  Sprite* _soundOffSprite = nullptr;
  Sprite* _vibrateOnSprite = nullptr;
  Sprite* _vibrateOffSprite = nullptr;
  Sprite* _tutorialOnSprite = nullptr;
  Sprite* _tutorialOffSprite = nullptr;

  UIController::UIType ScreenType() const override { return UIController::UIType::Options; }
  const char* TypeName() const override { return "UIOptions"; }

  UIOptionsType CurrentUIOptions() const { return _uiOptionsType; }

  // ---- Slider handlers (no click) ------------------------------------------------------------
  void SetBackgroundMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);

  // ---- Button and toggle handlers (click first) ----------------------------------------------
  void SwitchBackgroundMusic();
  void SwitchSoundEffects();
  void SwitchVibrate();
  void SwitchTutorial();
  /// Asks whether to reset the game, then re-dresses the character in its equipped skin.
  void ConfirmResetGame();

  /// Applies all four settings to the audio and to the controls (at launch and after a reset).
  void UpdateGameUI();
  void SetupBackgroundMusic();
  void SetupSoundEffects();
  void SetupVibrate();
  void SetupTutorial();

 protected:
  /// The slider volumes reach the save file only here.
  void AfterHide() override;

 private:
  bool ImageType() const { return _uiOptionsType == UIOptionsType::Image; }
};

}  // namespace ka
