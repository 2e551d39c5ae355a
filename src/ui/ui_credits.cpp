#include "ui/ui_credits.h"

#include "platform/device/application.h"
#include "ui/menu_links.h"

namespace ka {

namespace {

// The opener's outcome is not ours to act on; a refused link is logged by the opener.
void Open(const std::string& url) {
  if (!url.empty()) Application::OpenURL(url);
}

}  // namespace

void UICredits::VelmoraGames() {
  MenuLinks::PlayButtonClick();
  switch (Application::platform()) {
    case Application::PlatformType::Android:
    case Application::PlatformType::Editor: Open(_velmoraGamesAndroidURL); break;
    case Application::PlatformType::IOS: Open(_velmoraGamesIOSURL); break;
  }
}

void UICredits::VelmoraGamesFacebook() {
  MenuLinks::PlayButtonClick();
  Open(_velmoraGamesFacebookURL);
}

}  // namespace ka
