/*
 * Fills the information dialog and asks for it to be shown. The openers all go through Open, which
 * stores the kind of message and its texts before the display request. That order matters because
 * AfterDisplay reads the stored kind to decide whether the dialog gets locked.
 */
#include "ui/ui_info.h"

#include "platform/device/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/menu_texts.h"

namespace ka {

void UIInfo::Setup(InfoType info, const std::string& titleText, const std::string& contentText) {
  _info = info;
  if (_titleText) _titleText->SetText(titleText);
  if (_contentText) _contentText->SetText(contentText);
}

void UIInfo::Open(InfoType info, const std::string& titleText, const std::string& contentText) {
  Setup(info, titleText, contentText);
  // The UIController plays the click and decides whether the dialog may open here.
  if (UIController::Instance) UIController::Instance->DisplayUIInfo();
}

std::string UIInfo::FailedShopItemPurchaseText() {
  // The opening and closing tags enclose only the currency word and its plural s, so the full stop
  // stays in the normal colour. A word of "coin" would read "not enough coins."
  return "Purchase failed, not enough " + MenuTexts::Open(MenuTexts::CurrencyColor()) + MenuTexts::CurrencyWord() + "s" +
         std::string(MenuTexts::kClose) + ".";
}

void UIInfo::Hacked() { Open(InfoType::Hacked, "Hacked", "Change save file back to original data!"); }

void UIInfo::FailedInternetConnection() {
  Open(InfoType::FailedInternetConnection, "Internet Failed", "Not connected to the internet!");
}

void UIInfo::VersionInfo() { Open(InfoType::VersionInfo, "Version", "v" + Application::version()); }

void UIInfo::SentFeedback() {
  Open(InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for the feedback!");
}

void UIInfo::FailedShopItemPurchase() {
  Open(InfoType::FailedShopItemPurchase, "Purchase", FailedShopItemPurchaseText());
}

void UIInfo::FailedToLoadRewardBasedVideoAd() {
  Open(InfoType::FailedToLoadRewardBasedVideoAd, "Video Ad", "Sorry, no video ads available. Please try again later!");
}

void UIInfo::AfterDisplay() {
  if (_info != InfoType::Hacked) return;
  // No method of this class makes the button pressable again, so the lock outlasts this display.
  if (_okButton) _okButton->SetInteractable(false);
  if (UIController::Instance) UIController::Instance->RemoveUIBackgroundButtonListeners();
}

}  // namespace ka
