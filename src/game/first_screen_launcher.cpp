/*
 * Starts the audio and then the first screen through two singletons; a null Instance skips only
 * its own half.
 */
#include "game/first_screen_launcher.h"

#include "audio/audio_controller.h"
#include "ui/ui_controller.h"

namespace ka {

void FirstScreenLauncher::Start() {
  if (AudioController* audio = AudioController::Instance) {
    audio->SetAudioToNormalValue();
    // Old tracks stop before the new one starts.
    audio->StopAllBackgroundMusic();
    audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
  }
  if (UIController* ui = UIController::Instance) {
    if (ui->FirstUI() == UIController::FirstUIType::MainMenu)
      ui->DisplayUIMainMenu();
    else
      ui->DisplayUIGame();
  }
}

}  // namespace ka
