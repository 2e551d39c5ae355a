#include "game/build_ingame_screens.h"

#include <functional>
#include <string>
#include <utility>

#include "core/world_controller.h"
#include "game/ui_art.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_animator.h"
#include "ui/safe_area_fitter.h"
#include "ui/ui_build.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_game_over.h"
#include "ui/ui_pause.h"
#include "ui/ui_view_ads_disabled_time_left.h"
#include "ui/ui_view_coin.h"
#include "ui/ui_view_countdown.h"
#include "ui/ui_view_game_continue_timer.h"
#include "ui/ui_view_game_over_score_list.h"
#include "ui/ui_view_health.h"
#include "ui/ui_view_score.h"

namespace ka {
namespace {

// ---- Palette (the art's colours) ------------------------------------------------------------

constexpr Color kNavy = Color::FromBytes(0x2B, 0x2D, 0x42);
constexpr Color kWhite = Color::white();
constexpr Color kYellow = Color::FromBytes(0xFF, 0xD1, 0x66);
constexpr Color kDarkOrange = Color::FromBytes(0xD9, 0x6C, 0x2C);

// ---- Sizes ------------------------------------------------------------------------------------
//
// Every size below is in units of a 1920 x 1080 screen. The kit scales them to the canvas the
// screens are built in, so they look the same whatever reference the game picks.

constexpr Vector2 kButtonSize{480, 128};       // the button art's own size
constexpr Vector2 kSmallButtonSize{360, 96};  // the same art at three quarters
constexpr float kCaptionSize = 42.0f;
constexpr float kTitleSize = 76.0f;
// The cards' header band: its middle lies this far below the card's top edge.
constexpr float kCardHeaderMiddle = 76.0f;

/// The kit for the screens built under `parent`: design units, and labels on one line (they run
/// on rather than wrapping).
UiBuild Kit(const GameObject& parent) { return UiBuild(UiBuild::DesignUnit(parent), UiBuild::WrapMode::Overflow); }

// ---- Element helpers ------------------------------------------------------------------------

/// A pill button: its art, an icon at the left and a caption in the rest. The art's lower edge is
/// its drop shadow, so icon and caption sit a little above the rect's middle.
Button& MakeButton(const UiBuild& kit, GameObject& parent, const std::string& name, Sprite* body, Sprite* icon,
                   const std::string& caption, Vector2 position, Vector2 size, std::function<void()> onClick) {
  RectTransform& r = kit.Centred(parent, name, size, position);
  UiBuild::Picture(r, body, kWhite, /*raycast=*/true);
  const float k = size.y / kButtonSize.y;
  const float lift = 7.0f * k;
  float captionLeft = 36.0f * k;
  if (icon) {
    UiBuild::Picture(kit.Child(r.gameObject(), "Icon", {0.0f, 0.5f}, Vector2{72, 72} * k, {36.0f * k, lift}), icon);
    captionLeft = 116.0f * k;
  }
  RectTransform& c = kit.Stretch(r.gameObject(), "Caption", {captionLeft, 0.0f}, {32.0f * k, 0.0f});
  c.SetAnchoredPosition(c.anchoredPosition() + kit.U(Vector2{0.0f, lift}));
  kit.Label(c, caption, kCaptionSize * k, kWhite, true);
  Button& button = r.gameObject().AddComponent<Button>();
  button.onClick().AddListener(std::move(onClick));
  return button;
}

/// A card in the middle of the content with its title on the header band.
GameObject& MakeCard(const UiBuild& kit, GameObject& content, Sprite* art, Vector2 size, const std::string& title) {
  RectTransform& card = kit.Centred(content, "Card", size);
  // The card catches presses on it, so a press on the card is not one on the shared background.
  UiBuild::Picture(card, art, kWhite, /*raycast=*/true);
  const Vector2 titleAt{0, size.y * 0.5f - kCardHeaderMiddle};
  kit.Label(kit.Centred(card.gameObject(), "Title", {size.x - 80, 110}, titleAt), title, kTitleSize, kWhite, true);
  return card.gameObject();
}

UIController* Controller() { return UIController::Instance; }

// ---- Game screen parts ----------------------------------------------------------------------

UIViewHealth* BuildHealth(const UiBuild& kit, GameObject& content, const UiArt& art, int hearts) {
  if (hearts <= 0) return nullptr;
  constexpr float kHeart = 64.0f, kGap = 8.0f;
  const float width = static_cast<float>(hearts) * kHeart + static_cast<float>(hearts - 1) * kGap;
  GameObject& row = kit.Child(content, "Health", {0, 1}, {width, kHeart}, {36, -24}).gameObject();
  UIViewHealth& view = row.AddComponent<UIViewHealth>();
  view._fullHeartSprite = art.heart;
  view._emptyHeartSprite = art.heartEmpty;
  for (int i = 0; i < hearts; ++i) {
    // Each heart hangs from its middle, so it punches from there.
    const Vector2 at{static_cast<float>(i) * (kHeart + kGap) + kHeart * 0.5f, 0};
    RectTransform& heart = kit.Child(row, "Heart " + std::to_string(i + 1), {0, 0.5f}, {kHeart, kHeart}, at,
                                    UiBuild::kMiddle);
    view._heartImages.push_back(&UiBuild::Picture(heart, art.heart));
  }
  return &view;
}

UIViewScore& BuildScoreCounter(const UiBuild& kit, GameObject& content, const UiArt& art) {
  RectTransform& panel = kit.Child(content, "Score", {0.5f, 1}, {280, 100}, {0, -16});
  UiBuild::Picture(panel, art.scorePanel);
  RectTransform& number = kit.Stretch(panel.gameObject(), "Score Text", {16, 0}, {16, 4});
  UIViewScore& view = panel.gameObject().AddComponent<UIViewScore>();
  view._scoreText = &kit.Label(number, "0", 68, kWhite, true);
  return view;
}

/// The mission's description, its counter and its target in one centred row.
void BuildMissionLine(const UiBuild& kit, GameObject& content, const UiArt& art, UIGame& game) {
  RectTransform& panel = kit.Child(content, "Mission", {0.5f, 1}, {900, 56}, {0, -128});
  UiBuild::Picture(panel, art.missionPanel);
  GameObject& row = kit.Stretch(panel.gameObject(), "Row", {36, 0}, {36, 2}).gameObject();
  auto& layout = row.AddComponent<HorizontalLayoutGroup>();
  layout.SetChildAlignment(TextAnchor::MiddleCenter);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(true);

  constexpr float kSize = 32.0f;
  game._missionContentText = &kit.Label(UiBuild::Child(row, "Mission Content"), "", kSize, kWhite);
  UiBuild::Child(row, "Gap").gameObject().AddComponent<LayoutElement>().SetPreferredWidth(kit.U(18));
  game._missionCurrentCounterText =
      &kit.Label(UiBuild::Child(row, "Mission Current Counter"), "", kSize, kYellow, true);
  game._missionMaxCounterText = &kit.Label(UiBuild::Child(row, "Mission Max Counter"), "", kSize, kWhite, true);

  // The banner over the line: UIGame switches it on once a mission is done in the round, and it
  // stays for the rest of it, so it takes the done mission's place rather than the arena's. Its
  // backing is on the same object, so it punches and hides with the words; it hangs from its
  // middle, the point it punches from.
  RectTransform& banner = kit.Child(content, "Mission Complete", {0.5f, 1}, {520, 72}, {0, -156}, UiBuild::kMiddle);
  UiBuild::Picture(banner, art.missionBanner);
  game._missionCompleteText = &kit.Label(banner, "MISSION COMPLETE!", 40, kYellow, true);
  banner.gameObject().SetActive(false);
}

/// The start and continue countdowns, over the middle of the arena; off until a countdown runs.
void BuildCountdown(const UiBuild& kit, GameObject& content, const UiArt& art) {
  // Below the middle: the ball waits just above it, and the in-game tutorial's hints higher up.
  GameObject& countdown = kit.Centred(content, "Countdown", {240, 240}, {0, -110}).gameObject();
  RectTransform& badge = kit.Stretch(countdown, "Display");
  UiBuild::Picture(badge, art.countdownBadge);
  // The badge's face sits above its drop shadow.
  RectTransform& figure = kit.Stretch(badge.gameObject(), "Countdown Text", {0, 16}, {0, 0});
  auto& view = countdown.AddComponent<UIViewCountdown>();
  view._displayGameObject = &badge.gameObject();
  view._countdownText = &kit.Label(figure, "", 128, kNavy, true);
  badge.gameObject().SetActive(false);
}

void BuildHudButtons(const UiBuild& kit, GameObject& content, const UiArt& art, const GameScreenOptions& options,
                     GameScreenParts& parts) {
  RectTransform& pause = kit.Child(content, "Pause Button", {1, 1}, {100, 100}, {-24, -18});
  UiBuild::Picture(pause, art.pause, kWhite, /*raycast=*/true);
  pause.gameObject().AddComponent<Button>().onClick().AddListener([] {
    if (UIController* ui = Controller()) ui->DisplayUIPause();
  });

  // On the mission line's row, at the right.
  RectTransform& end = kit.Child(content, "Game Over Button", {1, 1}, {64, 64}, {-42, -124});
  UiBuild::Picture(end, art.ringTrack, kWhite, /*raycast=*/true);
  UiBuild::Picture(kit.Centred(end.gameObject(), "Icon", {40, 40}), art.iconFlag);
  end.gameObject().AddComponent<Button>().onClick().AddListener([] {
    if (WorldController::Instance) WorldController::Instance->GameOver();
  });
  end.gameObject().SetActive(options.showGameOverButton);
  parts.gameOverButton = &end.gameObject();
}

/// The rewarded-video buttons and the ad-free countdown: at the left edge, clear of the
/// joystick's corner, and seen on the menus only (UIGame switches the buttons).
void BuildMenuButtons(const UiBuild& kit, GameObject& parent, const UiArt& art, UIGame& game,
                      const GameScreenOptions& options) {
  GameObject& group = kit.Child(parent, "Rewarded Video", {0, 0.5f}, kButtonSize, {36, 40}).gameObject();

  Button& coins = MakeButton(kit, group, "Coin Video Button", art.buttonOrange, art.iconVideo, "Free Coins", {0, 0},
                             kButtonSize, [] {
                               if (UIController* ui = Controller(); ui && ui->UIConfirm())
                                 ui->UIConfirm()->RewardBasedVideoAdCurrency();
                             });
  Button& adFree = MakeButton(kit, group, "Ad-Free Hour Button", art.buttonOrange, art.iconVideo, "No Ads 1h", {0, 0},
                              kButtonSize, [] {
                                if (UIController* ui = Controller(); ui && ui->UIConfirm())
                                  ui->UIConfirm()->RewardBasedVideoAdsTemporarilyDisabled();
                              });
  game._rewardBasedVideoAdCurrencyButtonGameObject = &coins.gameObject();
  game._rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject = &adFree.gameObject();
  // UIGame switches the managed one when it wakes; the other stays off.
  const bool currency = options.rewardedVideoAdType == UIGame::DisplayRewardVasedVideoAdType::Currency;
  coins.gameObject().SetActive(currency);
  adFree.gameObject().SetActive(!currency);

  GameObject& countdown = kit.Centred(group, "Ad-Free Time Left", kButtonSize).gameObject();
  RectTransform& pill = kit.Centred(countdown, "Display", {480, 100}, {0, 6});
  UiBuild::Picture(pill, art.menuPanel);
  RectTransform& words = kit.Stretch(pill.gameObject(), "Text", {24, 0}, {24, 4});
  auto& view = countdown.AddComponent<UIViewAdsDisabledTimeLeft>();
  view._uiGame = &game;
  view._displayGameObject = &pill.gameObject();
  view._timeLeftText = &kit.Label(words, UIViewAdsDisabledTimeLeft::TimeLeftText(60), 40, kWhite, true);
  pill.gameObject().SetActive(false);
}

}  // namespace

// ---- The screens ----------------------------------------------------------------------------

GameScreenParts BuildGameScreen(GameObject& screensRoot, const UiArt& art, const GameScreenOptions& options) {
  const UiBuild kit = Kit(screensRoot);
  auto [root, animator, game, content] = kit.Screen<UIGame>(screensRoot, "UI Game");
  // The HUD drops in from above and leaves upwards.
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::TopToCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::CenterToTop);
  animator.SetDisplayDuration(0.25f);
  animator.SetDisplayEase(Ease::OutQuad);
  animator.SetHideEase(Ease::InQuad);

  GameScreenParts parts;
  game._displayRewardVasedVideoAdType = options.rewardedVideoAdType;
  parts.screen = &game;

  // The HUD keeps inside the safe area, clear of the phone's cut-outs.
  GameObject& hud = kit.Stretch(content, "Safe Area").gameObject();
  hud.AddComponent<SafeAreaFitter>();
  parts.health = BuildHealth(kit, hud, art, options.maxHealth);
  parts.scoreCounter = &BuildScoreCounter(kit, hud, art);
  BuildMissionLine(kit, hud, art, game);
  BuildHudButtons(kit, hud, art, options, parts);
  BuildCountdown(kit, content, art);
  BuildMenuButtons(kit, options.menuButtonsParent ? *options.menuButtonsParent : root, art, game, options);
  root.SetActive(true);
  return parts;
}

UIPause& BuildPauseScreen(GameObject& screensRoot, const UiArt& art) {
  const UiBuild kit = Kit(screensRoot);
  auto [root, animator, pause, content] = kit.Screen<UIPause>(screensRoot, "UI Pause");
  GameObject& card = MakeCard(kit, content, art.pausePanel, {760, 584}, "PAUSED");
  // Resume is the back action on this screen: it hides the pause card with its background.
  MakeButton(kit, card, "Resume Button", art.buttonGreen, art.iconPlay, "Resume", {0, 14}, kButtonSize, [] {
    if (UIController* ui = Controller()) ui->UIHide();
  });
  MakeButton(kit, card, "Main Menu Button", art.buttonBlue, art.iconHome, "Main Menu", {0, -146}, kButtonSize, [] {
    if (UIController* ui = Controller()) ui->DisplayUIMainMenu();
  });
  root.SetActive(true);
  return pause;
}

UIGameContinue& BuildContinueScreen(GameObject& screensRoot, const UiArt& art) {
  const UiBuild kit = Kit(screensRoot);
  auto [root, animator, offer, content] = kit.Screen<UIGameContinue>(screensRoot, "UI Game Continue");
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::ScaleBigToNormalAtCenter);
  GameObject& card = MakeCard(kit, content, art.continuePanel, {840, 824}, "CONTINUE?");
  kit.Label(kit.Centred(card, "Subtitle", {760, 60}, {0, 218}), "Watch a video to keep playing!", 40, kNavy);

  // The radial bar: a ring swept clockwise from the top as the time runs out.
  RectTransform& ring = kit.Centred(card, "Radial Progress Bar", {260, 260}, {0, 48});
  UiBuild::Picture(ring, art.ringTrack);
  Image& ringFill = UiBuild::Picture(kit.Stretch(ring.gameObject(), "Fill"), art.ringFill);
  ringFill.SetType(Image::Type::Filled);
  ringFill.SetFillMethod(Image::FillMethod::Radial360);
  ringFill.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  ringFill.SetFillClockwise(true);
  offer._radialProgressBarGameObject = &ring.gameObject();
  offer._radialProgressBarImage = &ringFill;

  // The rectangular bar, under the seconds, for _progressBarType Rectangle.
  RectTransform& bar = kit.Centred(card, "Rectangle Progress Bar", {600, 48}, {0, -48});
  UiBuild::Picture(bar, art.barTrack);
  Image& barFill = UiBuild::Picture(kit.Stretch(bar.gameObject(), "Fill"), art.barFill);
  barFill.SetType(Image::Type::Filled);
  barFill.SetFillMethod(Image::FillMethod::Horizontal);
  barFill.SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
  offer._rectangleProgressBarGameObject = &bar.gameObject();
  offer._rectangleProgressBarImage = &barFill;

  // The seconds left, in the ring's middle (drawn over either bar).
  Text& seconds = kit.Label(kit.Centred(card, "Seconds", {240, 140}, {0, 52}), "10", 112, kNavy, true);
  auto& timer = seconds.gameObject().AddComponent<UIViewGameContinueTimer>();
  timer._uiGameContinue = &offer;
  timer._timerText = &seconds;

  MakeButton(kit, card, "Yes Button", art.buttonGreen, art.iconVideo, "Watch Video", {0, -172}, kButtonSize,
             [yes = &offer] { yes->Yes(); });
  // The no button declines as the back action does (click, then hide with the background).
  Button& no = MakeButton(kit, card, "No Button", art.buttonGrey, nullptr, "No Thanks", {0, -306}, kSmallButtonSize,
                          [] {
                            if (UIController* ui = Controller()) ui->UIHide();
                          });
  offer._noButtonGameObject = &no.gameObject();
  no.gameObject().SetActive(false);
  root.SetActive(true);
  return offer;
}

UIGameOver& BuildGameOverScreen(GameObject& screensRoot, const UiArt& art) {
  const UiBuild kit = Kit(screensRoot);
  auto [root, animator, over, content] = kit.Screen<UIGameOver>(screensRoot, "UI Game Over");
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::BottomToCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::CenterToBottom);
  animator.SetDisplayDuration(0.3f);
  GameObject& card = MakeCard(kit, content, art.gameOverPanel, {1280, 824}, "GAME OVER");

  // Left: the round's score, the best, and the way on.
  constexpr float kLeft = -250.0f;
  over._scoreText = &kit.Label(kit.Centred(card, "Score Text", {640, 96}, {kLeft, 178}), "Score: 0", 72, kNavy, true);
  GameObject& best = kit.Centred(card, "High Score", {640, 70}, {kLeft, 88}).gameObject();
  auto& bestRow = best.AddComponent<HorizontalLayoutGroup>();
  bestRow.SetChildAlignment(TextAnchor::MiddleCenter);
  bestRow.SetSpacing(kit.U(14));
  bestRow.SetChildForceExpandWidth(false);
  bestRow.SetChildForceExpandHeight(false);
  RectTransform& trophy = UiBuild::Child(best, "Trophy");
  UiBuild::Picture(trophy, art.iconTrophy);
  auto& trophySize = trophy.gameObject().AddComponent<LayoutElement>();
  trophySize.SetPreferredWidth(kit.U(64));
  trophySize.SetPreferredHeight(kit.U(64));
  over._highScoreText = &kit.Label(UiBuild::Child(best, "High Score Text"), "High Score: 0", 48, kDarkOrange, true);

  MakeButton(kit, card, "Play Again Button", art.buttonGreen, art.iconReplay, "Play Again", {kLeft, -96}, kButtonSize,
             [] {
               if (UIController* ui = Controller()) ui->DisplayUIGame();
             });
  MakeButton(kit, card, "Main Menu Button", art.buttonBlue, art.iconHome, "Main Menu", {kLeft, -250}, kButtonSize, [] {
    if (UIController* ui = Controller()) ui->DisplayUIMainMenu();
  });

  // Right: the last ten rounds, newest first.
  RectTransform& box = kit.Centred(card, "Last Scores", {440, 540}, {330, -62});
  UiBuild::Picture(box, art.listBox);
  kit.Label(kit.Centred(box.gameObject(), "Header", {400, 56}, {0, 222}), "LAST GAMES", 36, kNavy, true);
  Text& list = kit.Label(kit.Centred(box.gameObject(), "Score List", {300, 420}, {0, -34}), "", 34, kNavy, false,
                        TextAnchor::UpperLeft);
  list.SetLineSpacing(1.08f);
  auto& listView = box.gameObject().AddComponent<UIViewGameOverScoreList>();
  listView._scoreListText = &list;
  listView._newestScoreColor = "#EF476FFF";
  root.SetActive(true);
  return over;
}

UIViewCoin& BuildCoinCounter(GameObject& parent, const UiArt& art) {
  const UiBuild kit = Kit(parent);
  // Left of the HUD's pause button, at its height. The panel widens to the left with the number,
  // so a long balance never runs into the coin nor out of the panel.
  RectTransform& panel = kit.Child(parent, "Coins", {1, 1}, {280, 92}, {-148, -22});
  UiBuild::Picture(panel, art.coinPanel);
  auto& row = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({kit.U(12), kit.U(24), 0, 0});
  row.SetSpacing(kit.U(12));
  row.SetChildAlignment(TextAnchor::MiddleLeft);
  row.SetChildControlWidth(true);
  row.SetChildControlHeight(false);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  panel.gameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  RectTransform& icon = kit.Child(panel.gameObject(), "Coin Icon", {0, 0.5f}, {70, 70});
  UiBuild::Picture(icon, art.coin).SetPreserveAspect(true);
  icon.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(kit.U(70));
  RectTransform& number = kit.Child(panel.gameObject(), "Coin Text", {0, 0.5f}, {160, 84}, {0, 2});
  UIViewCoin& view = panel.gameObject().AddComponent<UIViewCoin>();
  view._coinText = &kit.Label(number, "0", 52, kWhite, true, TextAnchor::MiddleLeft);
  return view;
}

}  // namespace ka
