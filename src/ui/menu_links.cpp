/*
 * Routes a menu's call to its link if one is set, otherwise to the game's own controller or to
 * nothing.
 */
#include "ui/menu_links.h"

#include "audio/audio_controller.h"
#include "core/game_controller.h"

namespace ka {

MenuLinks& MenuLinks::Shared() {
  // Built on first use, so links can be set during start-up whatever order the program's globals
  // are initialised in.
  static MenuLinks links;
  return links;
}

void MenuLinks::CustomEvent(const std::string& name) {
  if (Shared().customEvent) Shared().customEvent(name);
}

void MenuLinks::PlayButtonClick() {
  if (Shared().playButtonClick) Shared().playButtonClick();
  else if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

int MenuLinks::AdmobRewardBasedVideoRewardAmount() {
  if (Shared().admobRewardBasedVideoRewardAmount) return Shared().admobRewardBasedVideoRewardAmount();
  return GameController::Instance ? GameController::Instance->CurrencyRewardVideoAdRewardAmount() : 0;
}

}  // namespace ka
