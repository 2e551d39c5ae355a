/*
 * Keeps the saved options, the sound and the controls on screen in step. A switch handler changes
 * the record and then calls the matching Setup method, which reads the record back and applies it;
 * a slider handler sets the volume and the record directly. ImageType() chooses between picture
 * buttons and sliders or toggles, and the two read different fields for music and effects. Changes
 * stay in memory until AfterHide saves them.
 */
#include "ui/ui_options.h"

#include "actors/player_controller.h"
#include "audio/audio_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "progress/save_game_controller.h"
#include "ui/ui_confirm.h"

namespace ka {

namespace {

void MusicVolume(float volume) {
  if (AudioController::Instance) AudioController::Instance->SetBackgroundMusicVolume(volume);
}

void EffectsVolume(float volume) {
  if (AudioController::Instance) AudioController::Instance->SetSoundEffectsVolume(volume);
}

// Picture buttons hold no state of their own; the sprite is the only sign of whether the option is
// on.
void ShowPicture(Image* image, bool on, Sprite* onSprite, Sprite* offSprite) {
  if (image) image->SetSprite(on ? onSprite : offSprite);
}

}  // namespace

void UIOptions::AfterHide() {
  // One save on leaving covers the changes made here, so dragging a slider does not write the save
  // at every step.
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}

// ---- Slider handlers ---------------------------------------------------------------------------

void UIOptions::SetBackgroundMusicVolume(float volume) {
  // The volume is applied even when there is no record to keep it in.
  MusicVolume(volume);
  if (SaveGameData* record = SaveGameController::Record()) record->BackgroundMusicVolume = volume;
}

void UIOptions::SetSoundEffectsVolume(float volume) {
  EffectsVolume(volume);
  if (SaveGameData* record = SaveGameController::Record()) record->SoundEffectsVolume = volume;
}

// ---- Switch handlers ---------------------------------------------------------------------------

void UIOptions::SwitchBackgroundMusic() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  if (SaveGameData* record = SaveGameController::Record()) record->BackgroundMusicEnabled = !record->BackgroundMusicEnabled;
  // Setup reads the flipped flag back from the record, so sound and picture follow what is stored.
  SetupBackgroundMusic();
}

void UIOptions::SwitchSoundEffects() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  if (SaveGameData* record = SaveGameController::Record()) record->SoundEffectsEnabled = !record->SoundEffectsEnabled;
  SetupSoundEffects();
}

void UIOptions::SwitchVibrate() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  if (SaveGameData* record = SaveGameController::Record()) {
    // A picture button only reports a press, so the stored flag is flipped. A toggle has its own
    // state, which is copied; flipping there could leave the record and the toggle showing
    // opposites.
    if (ImageType()) record->VibrateEnabled = !record->VibrateEnabled;
    else if (_vibrateToggle) record->VibrateEnabled = _vibrateToggle->isOn();
  }
  SetupVibrate();
}

void UIOptions::SwitchTutorial() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  if (SaveGameData* record = SaveGameController::Record()) {
    // The same rule as for vibration: flip for a picture, copy from a toggle.
    if (ImageType()) record->TutorialEnabled = !record->TutorialEnabled;
    else if (_tutorialToggle) record->TutorialEnabled = _tutorialToggle->isOn();
  }
  SetupTutorial();
}

void UIOptions::ConfirmResetGame() {
  if (UIController::Instance && UIController::Instance->UIConfirm()) UIController::Instance->UIConfirm()->ResetGame();
  if (PlayerController::Instance) PlayerController::Instance->EquipShopItem();
}

// ---- Setup -------------------------------------------------------------------------------------

void UIOptions::UpdateGameUI() {
  // Each Setup method reads the record afresh and touches only its own option, so the four can run
  // in any order and as often as needed.
  SetupBackgroundMusic();
  SetupSoundEffects();
  SetupVibrate();
  SetupTutorial();
}

void UIOptions::SetupBackgroundMusic() {
  const SaveGameData* record = SaveGameController::Record();
  // Without a record, the sound and the control are left as they are.
  if (!record) return;
  if (ImageType()) {
    // The switch is all or nothing: on is full volume, whatever a slider once stored.
    MusicVolume(record->BackgroundMusicEnabled ? 1.0f : 0.0f);
    ShowPicture(_musicImage, record->BackgroundMusicEnabled, _musicOnSprite, _musicOffSprite);
    return;
  }
  // Slider mode goes by the stored volume and ignores the enabled flag. A volume of 0.3 with the
  // flag on plays at 0.3 here, but at 1.0 with picture buttons.
  MusicVolume(record->BackgroundMusicVolume);
  // Without notify: showing the stored value is not a change by the player.
  if (_backgroundMusicSlider) _backgroundMusicSlider->SetValueWithoutNotify(record->BackgroundMusicVolume);
}

void UIOptions::SetupSoundEffects() {
  const SaveGameData* record = SaveGameController::Record();
  if (!record) return;
  if (ImageType()) {
    // Effects follow the music's rule: the flag alone decides between full volume and silence.
    EffectsVolume(record->SoundEffectsEnabled ? 1.0f : 0.0f);
    ShowPicture(_soundImage, record->SoundEffectsEnabled, _soundOnSprite, _soundOffSprite);
    return;
  }
  EffectsVolume(record->SoundEffectsVolume);
  if (_soundEffectsSlider) _soundEffectsSlider->SetValueWithoutNotify(record->SoundEffectsVolume);
}

void UIOptions::SetupVibrate() {
  const SaveGameData* record = SaveGameController::Record();
  if (!record) return;
  // Only the control is updated here; the record remains the place where the setting is kept.
  // Without notify, showing the stored state does not pass for a press.
  if (ImageType()) ShowPicture(_vibrateImage, record->VibrateEnabled, _vibrateOnSprite, _vibrateOffSprite);
  else if (_vibrateToggle) _vibrateToggle->SetIsOnWithoutNotify(record->VibrateEnabled);
}

void UIOptions::SetupTutorial() {
  const SaveGameData* record = SaveGameController::Record();
  if (!record) return;
  if (ImageType()) ShowPicture(_tutorialImage, record->TutorialEnabled, _tutorialOnSprite, _tutorialOffSprite);
  else if (_tutorialToggle) _tutorialToggle->SetIsOnWithoutNotify(record->TutorialEnabled);
}

}  // namespace ka
