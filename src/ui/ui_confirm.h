// UIConfirm: the yes/no dialog. Each opener sets its question (title and text, coloured words in
// the rich-text markup) and asks the UIController to show the dialog, which it does only over the
// screens it allows. Yes() carries out the question on display; declining (the no button, the
// back key, a press on the background) closes the dialog through UIController::UIHide and does
// nothing else.
#pragma once
#include <string>

#include "ui/ui_screen.h"

namespace ka {

class Text;

class UIConfirm : public UIScreen {
 public:
  enum class ConfirmType { QuitApplication, ResetGame, RewardBasedVideoAdCurrency, RewardBasedVideoAdsTemporarilyDisabled, MissionComplete };

  // ---- Settings (scene builder) --------------------------------------------------------------
  Text* _titleText = nullptr;
  Text* _contentText = nullptr;

  UIController::UIType ScreenType() const override { return UIController::UIType::Confirm; }
  const char* TypeName() const override { return "UIConfirm"; }

  void SetTitleText(Text* text) { _titleText = text; }
  void SetContentText(Text* text) { _contentText = text; }
  /// The question on display.
  ConfirmType Confirm() const { return _confirm; }

  void Setup(ConfirmType confirm, const std::string& titleText, const std::string& contentText);

  // ---- Openers -------------------------------------------------------------------------------
  /// Whether to exit the game (the back key on the main menu).
  void QuitApplication();
  /// Whether to reset all progress (the options screen).
  void ResetGame();
  /// Whether to watch a video for coins.
  void RewardBasedVideoAdCurrency();
  /// Whether to watch a video for an hour without ads.
  void RewardBasedVideoAdsTemporarilyDisabled();
  /// Whether to claim a mission finished in the round (the game-over screen).
  void MissionComplete();

  /// The yes button.
  void Yes();

  // The question texts, built from the game's colours and currency name.
  static std::string QuitApplicationText();
  static std::string ResetGameText();
  static std::string RewardBasedVideoAdCurrencyText();
  static std::string RewardBasedVideoAdsTemporarilyDisabledText();
  static std::string MissionCompleteText();

  /// The counters' run down to 0 when the game is reset, in seconds.
  static constexpr float kResetCounterDuration = 0.25f;
  /// The coin counter's run up when a video's coins are granted at once, in seconds.
  static constexpr float kRewardCounterDuration = 0.25f;

 private:
  void YesResetGame();
  void YesMissionComplete();

  ConfirmType _confirm = ConfirmType::QuitApplication;
};

}  // namespace ka
