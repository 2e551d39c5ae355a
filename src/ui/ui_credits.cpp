#include "ui/ui_credits.h"

#include "audio/audio_controller.h"
#include "platform/device/application.h"

namespace ka {

namespace {

// The opener's outcome is not ours to act on; a refused link is logged by the opener.
void Open(const std::string& url) {
  if (!url.empty()) Application::OpenURL(url);
}

}  // namespace

void UICredits::VelmoraGames() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  switch (Application::platform()) {
    case Application::PlatformType::Android:
    case Application::PlatformType::Editor: Open(_velmoraGamesAndroidURL); break;
    case Application::PlatformType::IOS: Open(_velmoraGamesIOSURL); break;
  }
}

void UICredits::VelmoraGamesFacebook() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  Open(_velmoraGamesFacebookURL);
}

}  // namespace ka
