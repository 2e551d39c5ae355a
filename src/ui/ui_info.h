// UIInfo: the information dialog. Each opener sets its message and asks the UIController to show
// the dialog; the OK button closes it through UIController::UIHide. The "Hacked" message cannot
// be dismissed: its OK button is not pressable and the shared background's button is switched off
// (the back key is ignored while the save is tampered).
#pragma once
#include <string>

#include "ui/ui_screen.h"

namespace ka {

class Button;
class Text;

class UIInfo : public UIScreen {
 public:
  enum class InfoType { Hacked, FailedInternetConnection, VersionInfo, SentFeedback, FailedShopItemPurchase, FailedToLoadRewardBasedVideoAd };

  // ---- Settings (scene builder) --------------------------------------------------------------
  Text* _titleText = nullptr;
  Text* _contentText = nullptr;
  Button* _okButton = nullptr;

  UIController::UIType ScreenType() const override { return UIController::UIType::Info; }
  const char* TypeName() const override { return "UIInfo"; }

  void SetTitleText(Text* text) { _titleText = text; }
  void SetContentText(Text* text) { _contentText = text; }
  void SetOkButton(Button* button) { _okButton = button; }
  /// The message on display.
  InfoType Info() const { return _info; }

  void Setup(InfoType info, const std::string& titleText, const std::string& contentText);

  // ---- Openers -------------------------------------------------------------------------------
  /// The save file failed its hash check.
  void Hacked();
  void FailedInternetConnection();
  /// "v" and the application's version.
  void VersionInfo();
  void SentFeedback();
  /// Not enough coins for a shop item.
  void FailedShopItemPurchase();
  /// No rewarded video is loaded.
  void FailedToLoadRewardBasedVideoAd();

  static std::string FailedShopItemPurchaseText();

 protected:
  void AfterDisplay() override;

 private:
  void Open(InfoType info, const std::string& titleText, const std::string& contentText);

  InfoType _info = InfoType::Hacked;
};

}  // namespace ka
