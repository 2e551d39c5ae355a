// UICredits: the credits screen, with links to the maker's developer page in the app store and to
// its social-network page.
#pragma once
#include <string>

#include "ui/ui_screen.h"

namespace ka {

class UICredits : public UIScreen {
 public:
  // ---- Settings (MenuSettings) ---------------------------------------------------------------
  std::string _velmoraGamesAndroidURL;
  std::string _velmoraGamesIOSURL;
  std::string _velmoraGamesFacebookURL;

  UIController::UIType ScreenType() const override { return UIController::UIType::Credits; }
  const char* TypeName() const override { return "UICredits"; }

  /// Click, then the maker's page in the store of the platform (the Android store on Android and
  /// in the editor, the iOS store on iOS).
  void VelmoraGames();
  /// Click, then the maker's social-network page.
  void VelmoraGamesFacebook();
};

}  // namespace ka
