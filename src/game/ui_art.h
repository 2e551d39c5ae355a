// UiArt: the sprites the screens are drawn with, loaded once from assets/art (the HUD's own
// pictures at the top level, the screens' cards, buttons and icons under ui/). The art carries
// no words: every caption is a Text laid over it.
#pragma once

namespace ka {

class Sprite;

struct UiArt {
  // HUD.
  Sprite* heart = nullptr;
  Sprite* heartEmpty = nullptr;
  Sprite* coin = nullptr;
  Sprite* pause = nullptr;
  Sprite* coinPanel = nullptr;
  Sprite* scorePanel = nullptr;
  Sprite* missionPanel = nullptr;
  Sprite* missionBanner = nullptr;
  Sprite* menuPanel = nullptr;
  Sprite* countdownBadge = nullptr;

  // Cards.
  Sprite* pausePanel = nullptr;
  Sprite* continuePanel = nullptr;
  Sprite* gameOverPanel = nullptr;
  Sprite* listBox = nullptr;

  // Buttons (432 x 128, pill-shaped).
  Sprite* buttonGreen = nullptr;
  Sprite* buttonBlue = nullptr;
  Sprite* buttonOrange = nullptr;
  Sprite* buttonGrey = nullptr;

  // Icons (80 x 80).
  Sprite* iconPlay = nullptr;
  Sprite* iconHome = nullptr;
  Sprite* iconReplay = nullptr;
  Sprite* iconVideo = nullptr;
  Sprite* iconTrophy = nullptr;
  Sprite* iconFlag = nullptr;

  // The continue offer's countdown.
  Sprite* ringTrack = nullptr;
  Sprite* ringFill = nullptr;
  Sprite* barTrack = nullptr;
  Sprite* barFill = nullptr;

  /// Loads every sprite (cached by Sprite::Load). A missing file logs and leaves its entry null:
  /// the element then draws as a plain block, and the screens still work.
  static UiArt Load();
};

}  // namespace ka
