/*
 * Fills one UiArt by calling Sprite::Load once for each field and returns it by value. No result
 * is checked here, so a null entry travels on to the caller, which has to test a pointer before
 * using it. The struct holds raw pointers and frees nothing, so copying it copies only the
 * pointers.
 */
#include "game/ui_art.h"

#include "platform/render/sprite.h"

namespace ka {

UiArt UiArt::Load() {
  UiArt art;
  art.heart = Sprite::Load("hud_heart.svg");
  art.heartEmpty = Sprite::Load("hud_heart_empty.svg");
  art.coin = Sprite::Load("hud_coin.svg");
  art.pause = Sprite::Load("hud_pause.svg");
  // Field and file names do not always match: coinPanel comes from hud_panel.svg and missionBanner
  // from hud_banner.svg. Search for the path as well as the field before renaming a picture.
  art.coinPanel = Sprite::Load("hud_panel.svg");
  art.scorePanel = Sprite::Load("ui/hud_score_panel.svg");
  art.missionPanel = Sprite::Load("ui/hud_mission_panel.svg");
  art.missionBanner = Sprite::Load("ui/hud_banner.svg");
  art.menuPanel = Sprite::Load("ui/hud_menu_panel.svg");
  art.countdownBadge = Sprite::Load("hud_countdown.svg");

  art.pausePanel = Sprite::Load("ui/panel_pause.svg");
  art.continuePanel = Sprite::Load("ui/panel_continue.svg");
  art.gameOverPanel = Sprite::Load("ui/panel_game_over.svg");
  art.listBox = Sprite::Load("ui/list_box.svg");

  art.buttonGreen = Sprite::Load("ui/button_green.svg");
  art.buttonBlue = Sprite::Load("ui/button_blue.svg");
  art.buttonOrange = Sprite::Load("ui/button_orange.svg");
  art.buttonGrey = Sprite::Load("ui/button_grey.svg");

  art.iconPlay = Sprite::Load("ui/icon_play.svg");
  art.iconHome = Sprite::Load("ui/icon_home.svg");
  art.iconReplay = Sprite::Load("ui/icon_replay.svg");
  art.iconVideo = Sprite::Load("ui/icon_video.svg");
  art.iconTrophy = Sprite::Load("ui/icon_trophy.svg");
  art.iconFlag = Sprite::Load("ui/icon_flag.svg");

  art.ringTrack = Sprite::Load("ui/ring_track.svg");
  art.ringFill = Sprite::Load("ui/ring_fill.svg");
  art.barTrack = Sprite::Load("ui/bar_track.svg");
  art.barFill = Sprite::Load("ui/bar_fill.svg");
  return art;
}

}  // namespace ka
