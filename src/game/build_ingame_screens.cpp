#include "game/build_ingame_screens.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/world_controller.h"
#include "game/ui_art.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_animator.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_game_over.h"
#include "ui/ui_pause.h"
#include "ui/ui_view_ads_disabled_time_left.h"
#include "ui/ui_view_coin.h"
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
// Every size below is in units of a 1920 x 1080 canvas. The builders scale them to the canvas they
// build in (its scaler's reference resolution, width and height matched half way), so the screens
// look the same whatever reference the game picks.

constexpr float kDesignArea = 1920.0f * 1080.0f;
constexpr Vector2 kButtonSize{480, 128};       // the button art's own size
constexpr Vector2 kSmallButtonSize{360, 96};  // the same art at three quarters
constexpr float kCaptionSize = 42.0f;
constexpr float kTitleSize = 76.0f;
// The cards' header band: its middle lies this far below the card's top edge.
constexpr float kCardHeaderMiddle = 76.0f;

// Design units to the canvas's units, for the screen being built.
float g_unit = 1.0f;
float U(float v) { return v * g_unit; }
Vector2 U(Vector2 v) { return v * g_unit; }

/// Sets the unit from the outermost scaler above `parent` while one screen is built.
class UnitScope {
 public:
  explicit UnitScope(const GameObject& parent) {
    const CanvasScaler* scaler = nullptr;
    for (const GameObject* g = &parent; g; g = g->parent())
      if (const auto* s = g->GetComponent<CanvasScaler>()) scaler = s;
    const Vector2 reference = scaler ? scaler->referenceResolution() : Vector2{1920.0f, 1080.0f};
    const float area = reference.x * reference.y;
    g_unit = area > 0.0f ? std::sqrt(area / kDesignArea) : 1.0f;
  }
  ~UnitScope() { g_unit = 1.0f; }
  UnitScope(const UnitScope&) = delete;
  UnitScope& operator=(const UnitScope&) = delete;
};

// ---- Element helpers ------------------------------------------------------------------------

RectTransform& Rect(GameObject& g) { return *static_cast<RectTransform*>(&g.transform()); }

/// A child rect pinned to `anchor` of its parent, which is also its pivot (design units).
GameObject& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& g = parent.CreateChildAs<RectTransform>(std::move(name));
  RectTransform& r = Rect(g);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(U(position));
  r.SetSizeDelta(U(size));
  return g;
}

/// A child rect centred in its parent.
GameObject& Centred(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  return Element(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

/// A child rect covering its parent, less the insets (left, bottom) and (right, top).
GameObject& Stretched(GameObject& parent, std::string name, Vector2 insetMin = {}, Vector2 insetMax = {}) {
  GameObject& g = parent.CreateChildAs<RectTransform>(std::move(name));
  RectTransform& r = Rect(g);
  r.SetAnchors({0, 0}, {1, 1});
  r.SetOffsetMin(U(insetMin));
  r.SetOffsetMax(U(Vector2{-insetMax.x, -insetMax.y}));
  return g;
}

/// A picture that lets presses through (only buttons catch them).
Image& AddImage(GameObject& g, Sprite* sprite, Color color = kWhite) {
  Image& image = g.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

/// A one-line label (it runs on rather than wrapping).
Text& AddText(GameObject& g, std::string text, float size, Color color, TextAnchor alignment, bool bold) {
  Text& t = g.AddComponent<Text>();
  t.SetText(std::move(text));
  t.SetFontSize(U(size));
  t.SetColor(color);
  t.SetAlignment(alignment);
  t.SetFontStyle(bold ? Text::FontStyle::Bold : Text::FontStyle::Normal);
  t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  t.SetRaycastTarget(false);
  return t;
}

Text& Label(GameObject& parent, std::string name, std::string text, float size, Color color, Vector2 position,
            Vector2 rectSize, TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true) {
  return AddText(Centred(parent, std::move(name), position, rectSize), std::move(text), size, color, alignment, bold);
}

/// A pill button: its art, an icon at the left and a caption in the rest. The art's lower edge is
/// its drop shadow, so icon and caption sit a little above the rect's middle.
Button& MakeButton(GameObject& parent, std::string name, Sprite* body, Sprite* icon, std::string caption,
                   Vector2 position, Vector2 size, std::function<void()> onClick) {
  GameObject& g = Centred(parent, std::move(name), position, size);
  Image& image = g.AddComponent<Image>();
  image.SetSprite(body);
  const float k = size.y / kButtonSize.y;
  const float lift = 7.0f * k;
  float captionLeft = 36.0f * k;
  if (icon) {
    GameObject& i = Element(g, "Icon", {0.0f, 0.5f}, {36.0f * k, lift}, Vector2{72, 72} * k);
    AddImage(i, icon);
    captionLeft = 116.0f * k;
  }
  GameObject& c = Stretched(g, "Caption", {captionLeft, 0.0f}, {32.0f * k, 0.0f});
  Rect(c).SetAnchoredPosition(Rect(c).anchoredPosition() + U(Vector2{0.0f, lift}));
  AddText(c, std::move(caption), kCaptionSize * k, kWhite, TextAnchor::MiddleCenter, true);
  Button& button = g.AddComponent<Button>();
  button.onClick().AddListener(std::move(onClick));
  return button;
}

/// A screen's root (stretched, animated) and its content, the root's first child.
struct ScreenFrame {
  GameObject* root;
  GameObject* content;
  UIAnimator* animator;
};

ScreenFrame MakeScreen(GameObject& screensRoot, std::string name) {
  GameObject& root = Stretched(screensRoot, std::move(name));
  GameObject& content = Stretched(root, "Content");
  UIAnimator& animator = root.AddComponent<UIAnimator>();
  return {&root, &content, &animator};
}

/// A card in the middle of the content with its title on the header band.
GameObject& MakeCard(GameObject& content, Sprite* art, Vector2 size, std::string title) {
  GameObject& card = Centred(content, "Card", {0, 0}, size);
  Image& image = AddImage(card, art);
  // The card catches presses on it, so a press on the card is not one on the shared background.
  image.SetRaycastTarget(true);
  const Vector2 titleAt{0, size.y * 0.5f - kCardHeaderMiddle};
  Label(card, "Title", std::move(title), kTitleSize, kWhite, titleAt, {size.x - 80, 110});
  return card;
}

UIController* Controller() { return UIController::Instance; }

// ---- Game screen parts ----------------------------------------------------------------------

UIViewHealth* BuildHealth(GameObject& content, const UiArt& art, int hearts) {
  if (hearts <= 0) return nullptr;
  constexpr float kHeart = 72.0f, kGap = 10.0f;
  const float width = static_cast<float>(hearts) * kHeart + static_cast<float>(hearts - 1) * kGap;
  GameObject& row = Element(content, "Health", {0, 1}, {40, -34}, {width, kHeart});
  UIViewHealth& view = row.AddComponent<UIViewHealth>();
  view._fullHeartSprite = art.heart;
  view._emptyHeartSprite = art.heartEmpty;
  for (int i = 0; i < hearts; ++i) {
    GameObject& heart = Element(row, "Heart " + std::to_string(i + 1), {0, 0.5f},
                                {static_cast<float>(i) * (kHeart + kGap), 0}, {kHeart, kHeart});
    Rect(heart).SetPivot({0.5f, 0.5f});  // punches from its middle
    Rect(heart).SetAnchoredPosition(U(Vector2{static_cast<float>(i) * (kHeart + kGap) + kHeart * 0.5f, 0}));
    view._heartImages.push_back(&AddImage(heart, art.heart));
  }
  return &view;
}

UIViewScore& BuildScoreCounter(GameObject& content, const UiArt& art) {
  GameObject& panel = Element(content, "Score", {0.5f, 1}, {0, -22}, {300, 112});
  AddImage(panel, art.scorePanel);
  GameObject& number = Stretched(panel, "Score Text", {16, 0}, {16, 4});
  UIViewScore& view = panel.AddComponent<UIViewScore>();
  view._scoreText = &AddText(number, "0", 76, kWhite, TextAnchor::MiddleCenter, true);
  return view;
}

/// The mission's description, its counter and its target in one centred row.
void BuildMissionLine(GameObject& content, const UiArt& art, UIGame& game) {
  GameObject& panel = Element(content, "Mission", {0.5f, 1}, {0, -148}, {960, 64});
  AddImage(panel, art.missionPanel);
  GameObject& row = Stretched(panel, "Row", {36, 0}, {36, 2});
  auto& layout = row.AddComponent<HorizontalLayoutGroup>();
  layout.SetChildAlignment(TextAnchor::MiddleCenter);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(true);

  constexpr float kSize = 34.0f;
  GameObject& description = row.CreateChildAs<RectTransform>("Mission Content");
  game._missionContentText = &AddText(description, "", kSize, kWhite, TextAnchor::MiddleCenter, false);
  GameObject& gap = row.CreateChildAs<RectTransform>("Gap");
  gap.AddComponent<LayoutElement>().SetPreferredWidth(U(18));
  GameObject& counter = row.CreateChildAs<RectTransform>("Mission Current Counter");
  game._missionCurrentCounterText = &AddText(counter, "", kSize, kYellow, TextAnchor::MiddleCenter, true);
  GameObject& target = row.CreateChildAs<RectTransform>("Mission Max Counter");
  game._missionMaxCounterText = &AddText(target, "", kSize, kWhite, TextAnchor::MiddleCenter, true);

  // The banner under the line; UIGame switches it on once a mission is done in the round. Its
  // backing is on the same object, so it punches and hides with the words.
  GameObject& banner = Element(content, "Mission Complete", {0.5f, 1}, {0, -270}, {560, 80});
  Rect(banner).SetPivot({0.5f, 0.5f});
  AddImage(banner, art.missionBanner);
  game._missionCompleteText = &AddText(banner, "MISSION COMPLETE!", 44, kYellow, TextAnchor::MiddleCenter, true);
  banner.SetActive(false);
}

void BuildHudButtons(GameObject& content, const UiArt& art, const GameScreenOptions& options, GameScreenParts& parts) {
  GameObject& pause = Element(content, "Pause Button", {1, 1}, {-30, -26}, {116, 116});
  pause.AddComponent<Image>().SetSprite(art.pause);
  pause.AddComponent<Button>().onClick().AddListener([] {
    if (UIController* ui = Controller()) ui->DisplayUIPause();
  });

  GameObject& end = Element(content, "Game Over Button", {1, 1}, {-42, -168}, {92, 92});
  end.AddComponent<Image>().SetSprite(art.ringTrack);
  AddImage(Centred(end, "Icon", {0, 0}, {58, 58}), art.iconFlag);
  end.AddComponent<Button>().onClick().AddListener([] {
    if (WorldController::Instance) WorldController::Instance->GameOver();
  });
  end.SetActive(options.showGameOverButton);
  parts.gameOverButton = &end;
}

/// The rewarded-video buttons and the ad-free countdown: at the left edge, clear of the
/// joystick's corner, and seen on the menus only (UIGame switches the buttons).
void BuildMenuButtons(GameObject& parent, const UiArt& art, UIGame& game, const GameScreenOptions& options) {
  GameObject& group = Element(parent, "Rewarded Video", {0, 0.5f}, {36, 40}, kButtonSize);

  Button& coins = MakeButton(group, "Coin Video Button", art.buttonOrange, art.iconVideo, "Free Coins", {0, 0},
                             kButtonSize, [] {
                               if (UIController* ui = Controller(); ui && ui->UIConfirm())
                                 ui->UIConfirm()->RewardBasedVideoAdCurrency();
                             });
  Button& adFree = MakeButton(group, "Ad-Free Hour Button", art.buttonOrange, art.iconVideo, "No Ads 1h", {0, 0},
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

  GameObject& countdown = Centred(group, "Ad-Free Time Left", {0, 0}, kButtonSize);
  GameObject& pill = Centred(countdown, "Display", {0, 6}, {480, 100});
  AddImage(pill, art.menuPanel);
  GameObject& words = Stretched(pill, "Text", {24, 0}, {24, 4});
  auto& view = countdown.AddComponent<UIViewAdsDisabledTimeLeft>();
  view._uiGame = &game;
  view._displayGameObject = &pill;
  view._timeLeftText = &AddText(words, UIViewAdsDisabledTimeLeft::TimeLeftText(60), 40, kWhite,
                                TextAnchor::MiddleCenter, true);
  pill.SetActive(false);
}

}  // namespace

// ---- The screens ----------------------------------------------------------------------------

GameScreenParts BuildGameScreen(GameObject& screensRoot, const UiArt& art, const GameScreenOptions& options) {
  const UnitScope units(screensRoot);
  ScreenFrame frame = MakeScreen(screensRoot, "UI Game");
  // The HUD drops in from above and leaves upwards.
  frame.animator->SetDisplayAnimation(UIAnimator::DisplayAnimationType::TopToCenter);
  frame.animator->SetHideAnimation(UIAnimator::HideAnimationType::CenterToTop);
  frame.animator->SetDisplayDuration(0.25f);
  frame.animator->SetDisplayEase(Ease::OutQuad);
  frame.animator->SetHideEase(Ease::InQuad);

  GameScreenParts parts;
  UIGame& game = frame.root->AddComponent<UIGame>();
  game._displayRewardVasedVideoAdType = options.rewardedVideoAdType;
  parts.screen = &game;

  GameObject& content = *frame.content;
  parts.health = BuildHealth(content, art, options.maxHealth);
  parts.scoreCounter = &BuildScoreCounter(content, art);
  BuildMissionLine(content, art, game);
  BuildHudButtons(content, art, options, parts);
  BuildMenuButtons(options.menuButtonsParent ? *options.menuButtonsParent : *frame.root, art, game, options);
  return parts;
}

UIPause& BuildPauseScreen(GameObject& screensRoot, const UiArt& art) {
  const UnitScope units(screensRoot);
  ScreenFrame frame = MakeScreen(screensRoot, "UI Pause");
  UIPause& pause = frame.root->AddComponent<UIPause>();
  GameObject& card = MakeCard(*frame.content, art.pausePanel, {760, 584}, "PAUSED");
  // Resume is the back action on this screen: it hides the pause card with its background.
  MakeButton(card, "Resume Button", art.buttonGreen, art.iconPlay, "Resume", {0, 14}, kButtonSize, [] {
    if (UIController* ui = Controller()) ui->UIHide();
  });
  MakeButton(card, "Main Menu Button", art.buttonBlue, art.iconHome, "Main Menu", {0, -146}, kButtonSize, [] {
    if (UIController* ui = Controller()) ui->DisplayUIMainMenu();
  });
  return pause;
}

UIGameContinue& BuildContinueScreen(GameObject& screensRoot, const UiArt& art) {
  const UnitScope units(screensRoot);
  ScreenFrame frame = MakeScreen(screensRoot, "UI Game Continue");
  frame.animator->SetDisplayAnimation(UIAnimator::DisplayAnimationType::ScaleBigToNormalAtCenter);
  UIGameContinue& offer = frame.root->AddComponent<UIGameContinue>();
  GameObject& card = MakeCard(*frame.content, art.continuePanel, {840, 824}, "CONTINUE?");
  Label(card, "Subtitle", "Watch a video to keep playing!", 40, kNavy, {0, 218}, {760, 60}, TextAnchor::MiddleCenter,
        false);

  // The radial bar: a ring swept clockwise from the top as the time runs out.
  GameObject& ring = Centred(card, "Radial Progress Bar", {0, 48}, {260, 260});
  AddImage(ring, art.ringTrack);
  GameObject& sweep = Stretched(ring, "Fill");
  Image& ringFill = AddImage(sweep, art.ringFill);
  ringFill.SetType(Image::Type::Filled);
  ringFill.SetFillMethod(Image::FillMethod::Radial360);
  ringFill.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  ringFill.SetFillClockwise(true);
  offer._radialProgressBarGameObject = &ring;
  offer._radialProgressBarImage = &ringFill;

  // The rectangular bar, under the seconds, for _progressBarType Rectangle.
  GameObject& bar = Centred(card, "Rectangle Progress Bar", {0, -48}, {600, 48});
  AddImage(bar, art.barTrack);
  GameObject& barFillObject = Stretched(bar, "Fill");
  Image& barFill = AddImage(barFillObject, art.barFill);
  barFill.SetType(Image::Type::Filled);
  barFill.SetFillMethod(Image::FillMethod::Horizontal);
  barFill.SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
  offer._rectangleProgressBarGameObject = &bar;
  offer._rectangleProgressBarImage = &barFill;

  // The seconds left, in the ring's middle (drawn over either bar).
  Text& seconds = Label(card, "Seconds", "10", 112, kNavy, {0, 52}, {240, 140});
  auto& timer = seconds.gameObject().AddComponent<UIViewGameContinueTimer>();
  timer._uiGameContinue = &offer;
  timer._timerText = &seconds;

  MakeButton(card, "Yes Button", art.buttonGreen, art.iconVideo, "Watch Video", {0, -172}, kButtonSize,
             [&offer] { offer.Yes(); });
  // The no button declines as the back action does (click, then hide with the background).
  Button& no = MakeButton(card, "No Button", art.buttonGrey, nullptr, "No Thanks", {0, -306}, kSmallButtonSize, [] {
    if (UIController* ui = Controller()) ui->UIHide();
  });
  offer._noButtonGameObject = &no.gameObject();
  no.gameObject().SetActive(false);
  return offer;
}

UIGameOver& BuildGameOverScreen(GameObject& screensRoot, const UiArt& art) {
  const UnitScope units(screensRoot);
  ScreenFrame frame = MakeScreen(screensRoot, "UI Game Over");
  frame.animator->SetDisplayAnimation(UIAnimator::DisplayAnimationType::BottomToCenter);
  frame.animator->SetHideAnimation(UIAnimator::HideAnimationType::CenterToBottom);
  frame.animator->SetDisplayDuration(0.3f);
  UIGameOver& over = frame.root->AddComponent<UIGameOver>();
  GameObject& card = MakeCard(*frame.content, art.gameOverPanel, {1280, 824}, "GAME OVER");

  // Left: the round's score, the best, and the way on.
  constexpr float kLeft = -250.0f;
  over._scoreText = &Label(card, "Score Text", "Score: 0", 72, kNavy, {kLeft, 178}, {640, 96});
  GameObject& best = Centred(card, "High Score", {kLeft, 88}, {640, 70});
  auto& bestRow = best.AddComponent<HorizontalLayoutGroup>();
  bestRow.SetChildAlignment(TextAnchor::MiddleCenter);
  bestRow.SetSpacing(U(14));
  bestRow.SetChildForceExpandWidth(false);
  bestRow.SetChildForceExpandHeight(false);
  GameObject& trophy = best.CreateChildAs<RectTransform>("Trophy");
  AddImage(trophy, art.iconTrophy);
  auto& trophySize = trophy.AddComponent<LayoutElement>();
  trophySize.SetPreferredWidth(U(64));
  trophySize.SetPreferredHeight(U(64));
  GameObject& bestText = best.CreateChildAs<RectTransform>("High Score Text");
  over._highScoreText = &AddText(bestText, "High Score: 0", 48, kDarkOrange, TextAnchor::MiddleCenter, true);

  MakeButton(card, "Play Again Button", art.buttonGreen, art.iconReplay, "Play Again", {kLeft, -96}, kButtonSize, [] {
    if (UIController* ui = Controller()) ui->DisplayUIGame();
  });
  MakeButton(card, "Main Menu Button", art.buttonBlue, art.iconHome, "Main Menu", {kLeft, -250}, kButtonSize, [] {
    if (UIController* ui = Controller()) ui->DisplayUIMainMenu();
  });

  // Right: the last ten rounds, newest first.
  GameObject& box = Centred(card, "Last Scores", {330, -62}, {440, 540});
  AddImage(box, art.listBox);
  Label(box, "Header", "LAST GAMES", 36, kNavy, {0, 222}, {400, 56});
  GameObject& lines = Centred(box, "Score List", {0, -34}, {300, 420});
  Text& list = AddText(lines, "", 34, kNavy, TextAnchor::UpperLeft, false);
  list.SetLineSpacing(1.08f);
  auto& listView = box.AddComponent<UIViewGameOverScoreList>();
  listView._scoreListText = &list;
  listView._newestScoreColor = "#EF476FFF";
  return over;
}

UIViewCoin& BuildCoinCounter(GameObject& parent, const UiArt& art) {
  const UnitScope units(parent);
  // Left of the HUD's pause button, at its height.
  GameObject& panel = Element(parent, "Coins", {1, 1}, {-172, -34}, {300, 100});
  AddImage(panel, art.coinPanel);
  GameObject& icon = Element(panel, "Coin Icon", {0, 0.5f}, {14, 0}, {76, 76});
  AddImage(icon, art.coin);
  GameObject& number = Stretched(panel, "Coin Text", {100, 0}, {26, 4});
  UIViewCoin& view = panel.AddComponent<UIViewCoin>();
  view._coinText = &AddText(number, "0", 56, kWhite, TextAnchor::MiddleCenter, true);
  return view;
}

}  // namespace ka
