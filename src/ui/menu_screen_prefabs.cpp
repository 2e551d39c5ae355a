/*
 * Builds the main menu, the options, the credits, the two message dialogs and the rating prompt as
 * object trees under the canvas. Each builder makes a local Layout from the canvas and settings,
 * gets the root, screen component and content from Screen, hangs the controls on the content or on
 * a card in it, and stores in the screen's fields those it must reach later. Listeners call the
 * screen through a captured pointer or reach the UIController through OnUI. The root is activated
 * last, when fields and listeners are in place.
 */
#include "ui/menu_screen_prefabs.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "effects/ui_rect_transform_scale_animator.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui/menu_layout.h"
#include "ui/menu_settings.h"
#include "ui/ui_animator.h"
#include "ui/ui_build.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_credits.h"
#include "ui/ui_info.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_options.h"
#include "ui/ui_rate_game.h"

namespace ka {
namespace {

using P = MenuScreenPrefabs;

constexpr Color kWhite{1, 1, 1, 1};
// Alpha 0 keeps a filled rect invisible while it can still be a raycast target; the star slider
// relies on this.
constexpr Color kClear{1, 1, 1, 0};
// The same colour as P::kInk at 22% opacity, so the card shows through the empty part of a volume
// track.
constexpr Color kTrack{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 0.22f};
constexpr Vector2 kButtonSize = MenuLayout::kButtonSize;
constexpr const char* kGreenButton = MenuLayout::kGreenButton;
constexpr const char* kBlueButton = MenuLayout::kBlueButton;
constexpr const char* kOrangeButton = MenuLayout::kOrangeButton;
constexpr const char* kGreyButton = MenuLayout::kGreyButton;
// The rating card's Android look.
constexpr Color kCardText{0x21 / 255.0f, 0x21 / 255.0f, 0x21 / 255.0f, 1.0f};
constexpr Color kCardHint{0x75 / 255.0f, 0x75 / 255.0f, 0x75 / 255.0f, 1.0f};
constexpr Color kCardRipple{0xdb / 255.0f, 0xdb / 255.0f, 0xdb / 255.0f, 1.0f};

// The controller is looked up at each press and not when the listener is made, so the screens can
// be built before it exists. Without a controller the press does nothing.
void OnUI(void (UIController::*operation)()) {
  if (UIController::Instance) (UIController::Instance->*operation)();
}

/// The menu kit with the menus' own controls. Menu elements hang from their middle, wherever they
/// are anchored.
class Layout : public MenuLayout {
 public:
  using MenuLayout::MenuLayout;

  /// A headline with a drop shadow, so it reads over the sky as well as over a panel.
  Text& Headline(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at,
                 const std::string& text, float fontSize, Color color = P::kGold) const {
    // The shadow is made before the headline, 6 units lower, so the headline is drawn over it. It
    // is a separate object with its own copy of the text: code that changes the returned Text
    // later must change the shadow too.
    Label(Child(parent, name + " Shadow", anchor, size, at + Vector2{0, -6}, kMiddle), text, fontSize, P::kInk, true);
    return Label(Child(parent, name, anchor, size, at, kMiddle), text, fontSize, color, true);
  }

  /// A flat text button of the rating card (the Android dialog look).
  Button& CardButton(GameObject& parent, const std::string& name, Vector2 at, const std::string& label, Color color,
                     std::function<void()> onClick, Button** textButtonOut = nullptr) const {
    // The 330 x 110 white rect is the press area. The label is a stretched child made after the
    // ripple, so the ripple spreads beneath the words.
    RectTransform& r = Centred(parent, name, {330, 110}, at);
    Fill(r, kWhite, /*raycast=*/true);
    auto& button = r.gameObject().AddComponent<Button>();
    button.SetTransition(Selectable::Transition::None);  // flat on the card; the ripple shows the press
    Ripple(r, kCardRipple);
    RectTransform& textRect = Stretch(r.gameObject(), name + " Text Button");
    Text& text = Label(textRect, label, 44, color, true);
    text.SetRaycastTarget(false);  // presses land on the button (and its ripple)
    if (textButtonOut) {
      // A second button on the label gives the screen a handle whose target graphic is the text.
      // It is made only for callers that pass textButtonOut.
      auto& textButton = textRect.gameObject().AddComponent<Button>();
      textButton.SetTransition(Selectable::Transition::None);  // the prompt colours its text itself
      textButton.SetTargetGraphic(&text);
      // Adds a copy, because the same function is moved into the outer button below. With the two
      // steps swapped, this one would test and register a moved-from function.
      if (onClick) textButton.onClick().AddListener(onClick);
      *textButtonOut = &textButton;
    }
    if (onClick) button.onClick().AddListener(std::move(onClick));
    return button;
  }

  /// A round picture button (the Image look of the options).
  Button& IconButton(GameObject& parent, const std::string& name, Vector2 at, const char* sprite,
                     const std::string& caption, std::function<void()> onClick, Image** imageOut) const {
    // Unlike CardButton's optional textButtonOut, imageOut is written without a check, so callers
    // must pass a valid address.
    RectTransform& r = Centred(parent, name, {190, 190}, at);
    Image& image = Picture(r, sprite, kWhite, /*raycast=*/true);
    image.SetPreserveAspect(true);
    auto& button = r.gameObject().AddComponent<Button>();
    button.onClick().AddListener(std::move(onClick));
    *imageOut = &image;
    // The caption is a sibling of the button, not its child. The picture ends 95 units below its
    // middle and the caption's box starts at 140 - 35 = 105, which leaves a gap of 10.
    Label(Centred(parent, name + " Caption", {260, 70}, at + Vector2{0, -140}), caption, 46, P::kInk, true);
    return button;
  }

  /// A volume slider: a track, a gold fill and a knob.
  Slider& VolumeSlider(GameObject& parent, const std::string& name, Vector2 at) const {
    RectTransform& r = Centred(parent, name, {560, 36}, at);
    Picture(r, "menu_track.svg", kTrack, /*raycast=*/true);
    auto& slider = r.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = Stretch(r.gameObject(), "Fill Area");
    RectTransform& fill = Stretch(fillArea.gameObject(), "Fill");
    Image& fillImage = Picture(fill, "menu_track.svg", P::kBlue);
    // The fill covers the whole track and is revealed horizontally, so its picture is not squeezed
    // at low volumes.
    fillImage.SetType(Image::Type::Filled);
    fillImage.SetFillMethod(Image::FillMethod::Horizontal);
    RectTransform& handleArea = Stretch(r.gameObject(), "Handle Slide Area");
    // On a stretched rect a negative size delta is an inset: the 560-wide track leaves 520 for the
    // knob's middle, 20 less at each end. The 76-wide knob therefore overhangs the track by 38 -
    // 20 = 18 at either limit.
    handleArea.SetSizeDelta(U(Vector2{-40, 0}));
    RectTransform& handle = Child(handleArea.gameObject(), "Handle", {0, 0.5f}, {76, 76}, {}, kMiddle);
    Picture(handle, "menu_knob.svg", kWhite, /*raycast=*/true).SetPreserveAspect(true);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // The range is set before the caller adds its listeners, so no volume handler can run because
    // of these two calls.
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    return slider;
  }

  // An on/off box whose checkmark is the toggle's graphic, so the toggle itself shows and hides
  // the mark. The box, not the mark, is made the raycast target.
  Toggle& Switch(GameObject& parent, const std::string& name, Vector2 at) const {
    RectTransform& r = Centred(parent, name, {96, 96}, at);
    Picture(r, "menu_toggle_box.svg", kWhite, /*raycast=*/true);
    auto& toggle = r.gameObject().AddComponent<Toggle>();
    RectTransform& check = Centred(r.gameObject(), "Checkmark", {96, 96});
    toggle.SetGraphic(&Picture(check, "menu_check.svg"));
    return toggle;
  }
};

}  // namespace

// ---- Main menu ---------------------------------------------------------------------------------

UIMainMenu& MenuScreenPrefabs::BuildMainMenuScreen(GameObject& canvas, const MenuSettings& settings) {
  const Layout l(canvas, settings);
  auto [root, animator, screen, content] = l.Screen<UIMainMenu>(canvas, "UI Main Menu");
  // The flag is only handed to the screen; the Missions button below is built whatever its value.
  screen._missionEnabled = settings.missionEnabled;

  // The arena stands behind the menu as a round shows it: the title on the brickwork of the HUD's
  // strip, the tagline just under it, and the row of buttons on the ground below the floor, so
  // neither covers the ceiling's edge or the player.
  // Narrow enough to keep clear of the coin counter on a 4:3 screen.
  l.Headline(content, "Title", {0.5f, 1}, {1000, 150}, {0, -96}, "KICK ARENA", 104);
  // The title's box reaches from 21 to 171 units below the top edge and this one from 211 to 281,
  // so the two stay 40 apart.
  l.Label(l.Child(content, "Tagline", {0.5f, 1}, {1400, 70}, {0, -246}, UiBuild::kMiddle),
          "Kick the ball. Knock them all out!", 46, kInk, true);

  // At 1.25 times the pill art this is 540 x 160, the largest button of the menu, with its middle
  // 30 units above the screen's.
  l.MenuButton(content, "Play Button", {0.5f, 0.5f}, kButtonSize * 1.25f, {0, 30}, "PLAY", kGreenButton,
               [] { OnUI(&UIController::DisplayUIGame); });

  // One line of the table per button. The member pointer lets a single loop wire them all through
  // OnUI.
  struct Entry {
    const char* name;
    const char* label;
    void (UIController::*operation)();
  };
  const std::array<Entry, 4> row = {{{"Options Button", "OPTIONS", &UIController::DisplayUIOptions},
                                     {"Credits Button", "CREDITS", &UIController::DisplayUICredits},
                                     {"Shop Button", "SHOP", &UIController::DisplayUIShop},
                                     {"Missions Button", "MISSIONS", &UIController::DisplayUIMission}}};
  // Scaled by height to keep the art's proportions: 96 / 128 = 0.75, which gives 324 x 96.
  const Vector2 rowButton = kButtonSize * (96.0f / kButtonSize.y);
  for (std::size_t i = 0; i < row.size(); ++i) {
    // 1.5 is the middle of the indices 0 to 3, so the row is centred: with a step of 324 + 36 =
    // 360 the buttons stand at -540, -180, 180 and 540. Adding or removing an entry means changing
    // this number as well.
    const float x = (static_cast<float>(i) - 1.5f) * (rowButton.x + 36.0f);
    // Copied out of the table because the listener outlives `row`, which is local to this
    // function.
    auto operation = row[i].operation;
    // Buttons hang from their middle, so half the height is added to leave 18 units free under the
    // row: 18 + 48 = 66.
    Button& button = l.MenuButton(content, row[i].name, {0.5f, 0.0f}, rowButton, {x, 18 + 0.5f * rowButton.y}, row[i].label,
                                  kBlueButton, [operation] { OnUI(operation); });
    // The badge goes to whichever entry is last, so Missions must stay at the end of the table.
    if (i + 1 == row.size()) {
      // The unclaimed-mission badge sits on the button's corner and pulses.
      RectTransform& badge =
          l.Child(button.gameObject(), "Unclaimed Mission Notification", {1, 1}, {76, 76}, {-14, -6}, UiBuild::kMiddle);
      UiBuild::Picture(badge, "menu_badge.svg").SetPreserveAspect(true);
      auto& pulse = badge.gameObject().AddComponent<UIRectTransformScaleAnimator>();
      pulse._animationScale = {1.18f, 1.18f};
      pulse._duration = 0.3f;
      pulse._nextAnimationDelay = 0.6f;
      pulse._animateOnPause = true;
      // Hidden at first; the screen keeps the object so that it can show it later.
      badge.gameObject().SetActive(false);
      screen._unclaimedMissionNotificationContainerGameObject = &badge.gameObject();
    }
  }
  root.SetActive(true);
  return screen;
}

// ---- Options -----------------------------------------------------------------------------------

UIOptions& MenuScreenPrefabs::BuildOptionsScreen(GameObject& canvas, const MenuSettings& settings) {
  const Layout l(canvas, settings);
  auto [root, animator, screen, content] = l.Screen<UIOptions>(canvas, "UI Options");
  screen._uiOptionsType = settings.optionsType;
  // Listeners run long after this function has returned, so they capture this pointer by value
  // instead of the local names. The same is done in the builders below.
  UIOptions* options = &screen;

  GameObject& panel = l.Card(content, "menu_card_options.svg", {1200, 820}, "OPTIONS").gameObject();

  // Every picture is set in either look, so switching the type later still shows something.
  screen._musicOnSprite = Sprite::Load("menu_music_on.svg");
  screen._musicOffSprite = Sprite::Load("menu_music_off.svg");
  screen._soundOnSprite = Sprite::Load("menu_sound_on.svg");
  screen._soundOffSprite = Sprite::Load("menu_sound_off.svg");
  screen._vibrateOnSprite = Sprite::Load("menu_vibrate_on.svg");
  screen._vibrateOffSprite = Sprite::Load("menu_vibrate_off.svg");
  screen._tutorialOnSprite = Sprite::Load("menu_tutorial_on.svg");
  screen._tutorialOffSprite = Sprite::Load("menu_tutorial_off.svg");

  // Only the control fields of the chosen look are filled in; those of the other look keep the
  // values the screen gave them.
  if (settings.optionsType == UIOptions::UIOptionsType::Default) {
    const char* names[] = {"Music", "Sound", "Vibrate", "Tutorial"};
    // Heights from the card's middle, 110 apart. Labels and controls share them by index, so the
    // order must match `names`.
    const float rows[] = {175, 65, -45, -155};
    for (int i = 0; i < 4; ++i)
      l.Label(l.Centred(panel, std::string(names[i]) + " Label", {420, 100}, {-330, rows[i]}), names[i], 54,
              kInk, true, TextAnchor::MiddleLeft);
    screen._backgroundMusicSlider = &l.VolumeSlider(panel, "Music Slider", {190, rows[0]});
    screen._soundEffectsSlider = &l.VolumeSlider(panel, "Sound Slider", {190, rows[1]});
    // The switches line up with the sliders' left edge: 190 - 280 = -90 for a 560-wide slider and
    // -42 - 48 = -90 for a 96-wide box.
    screen._vibrateToggle = &l.Switch(panel, "Vibrate Toggle", {-42, rows[2]});
    screen._tutorialToggle = &l.Switch(panel, "Tutorial Toggle", {-42, rows[3]});
    screen._backgroundMusicSlider->onValueChanged().AddListener([options](float v) { options->SetBackgroundMusicVolume(v); });
    screen._soundEffectsSlider->onValueChanged().AddListener([options](float v) { options->SetSoundEffectsVolume(v); });
    // The sliders pass their value on, but the toggles drop theirs and only ask the screen to
    // switch. Any change that raises this event therefore counts as a switch, even one made from
    // code.
    screen._vibrateToggle->onValueChanged().AddListener([options](bool) { options->SwitchVibrate(); });
    screen._tutorialToggle->onValueChanged().AddListener([options](bool) { options->SwitchTutorial(); });
  } else {
    // The four buttons stand 270 apart, which leaves 10 between their 260-wide captions. Each
    // starts with its "on" picture, and the screen gets the Image so that it can swap the sprite.
    l.IconButton(panel, "Music Button", {-405, 80}, "menu_music_on.svg", "Music", [options] { options->SwitchBackgroundMusic(); },
                 &screen._musicImage);
    l.IconButton(panel, "Sound Button", {-135, 80}, "menu_sound_on.svg", "Sound", [options] { options->SwitchSoundEffects(); },
                 &screen._soundImage);
    l.IconButton(panel, "Vibrate Button", {135, 80}, "menu_vibrate_on.svg", "Vibrate", [options] { options->SwitchVibrate(); },
                 &screen._vibrateImage);
    l.IconButton(panel, "Tutorial Button", {405, 80}, "menu_tutorial_on.svg", "Tutorial",
                 [options] { options->SwitchTutorial(); }, &screen._tutorialImage);
  }

  // Two 432-wide buttons at -240 and 240 leave a gap of 48 between them. The reset goes through
  // ConfirmResetGame and not straight to a reset.
  l.MenuButton(panel, "Reset Game Button", {0.5f, 0}, kButtonSize, {-240, 100}, "RESET GAME", kOrangeButton,
               [options] { options->ConfirmResetGame(); });
  l.MenuButton(panel, "Back Button", {0.5f, 0}, kButtonSize, {240, 100}, "BACK", kGreyButton,
               [] { OnUI(&UIController::UIHide); });
  // The version, behind a small "i" on the header band.
  RectTransform& version = l.Child(panel, "Version Button", {1, 1}, {84, 84}, {-76, -76}, UiBuild::kMiddle);
  // Its middle is 76 below the card's top, the same as kCardHeaderMiddle, so it sits level with
  // the title.
  UiBuild::Picture(version, "menu_info_button.svg", kWhite, /*raycast=*/true).SetPreserveAspect(true);
  // Both the controller and its info dialog are checked at the press, since this screen can be
  // built before either is there.
  version.gameObject().AddComponent<Button>().onClick().AddListener([] {
    if (UIController::Instance && UIController::Instance->UIInfo()) UIController::Instance->UIInfo()->VersionInfo();
  });
  root.SetActive(true);
  return screen;
}

// ---- Credits -----------------------------------------------------------------------------------

UICredits& MenuScreenPrefabs::BuildCreditsScreen(GameObject& canvas, const MenuSettings& settings) {
  const Layout l(canvas, settings);
  auto [root, animator, screen, content] = l.Screen<UICredits>(canvas, "UI Credits");
  // The links are copied into the screen, so it does not depend on `settings` once it is built.
  screen._velmoraGamesAndroidURL = settings.velmoraGamesAndroidURL;
  screen._velmoraGamesIOSURL = settings.velmoraGamesIOSURL;
  screen._velmoraGamesFacebookURL = settings.velmoraGamesFacebookURL;
  UICredits* credits = &screen;

  GameObject& panel = l.Card(content, "menu_card_credits.svg", {1200, 820}, "CREDITS").gameObject();
  // The maker's logo is drawn for a dark ground.
  RectTransform& logoBox = l.Centred(panel, "Logo Box", {560, 250}, {0, 110});
  UiBuild::Picture(logoBox, "menu_message_box.svg");
  UiBuild::Picture(l.Centred(logoBox.gameObject(), "Logo", {480, 270}, {0, -6}), "velmora_logo.svg")
      .SetPreserveAspect(true);
  l.Label(l.Centred(panel, "Made By Text", {1060, 150}, {0, -100}),
          "Kick Arena is made by Velmora Games.\nThank you for playing!", 44, kInk, true);

  // 100 / 128 of the art gives 337.5 x 100. Three of these, 380 apart, reach 548.75 to each side
  // and fit the card's half width of 600; full-size pills would overlap.
  const Vector2 button = kButtonSize * (100.0f / kButtonSize.y);
  l.MenuButton(panel, "Velmora Games Button", {0.5f, 0}, button, {-380, 100}, "MORE GAMES", kGreenButton,
               [credits] { credits->VelmoraGames(); });
  l.MenuButton(panel, "Facebook Button", {0.5f, 0}, button, {0, 100}, "FACEBOOK", kBlueButton,
               [credits] { credits->VelmoraGamesFacebook(); });
  l.MenuButton(panel, "Back Button", {0.5f, 0}, button, {380, 100}, "BACK", kGreyButton,
               [] { OnUI(&UIController::UIHide); });
  root.SetActive(true);
  return screen;
}

// ---- Dialogs -----------------------------------------------------------------------------------

namespace {

constexpr Vector2 kDialogSize{1000, 600};

/// The dialog card with its title and its message, written in a dark well so the coloured words
/// stand out.
GameObject& DialogCard(const Layout& l, GameObject& content, const char* art, Text*& title, Text*& message) {
  // `title` and `message` are references to the screen's own fields, so Card and the line for the
  // message fill those in directly. Both texts start empty.
  GameObject& panel = l.Card(content, art, kDialogSize, "", &title).gameObject();
  RectTransform& well = l.Centred(panel, "Message Box", {880, 240}, {0, 10});
  UiBuild::Picture(well, "menu_message_box.svg");
  message = &l.Label(l.Stretch(well.gameObject(), "Content", {36, 20}, {36, 20}), "", 46, kWhite, true);
  // Messages vary in length; wrapping keeps a long one within the well's width.
  message->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
  return panel;
}

// About 361 x 107. With its middle 95 above the card's bottom edge a button reaches up to 148.5,
// clear of the message box, which starts at 300 + 10 - 120 = 190.
const Vector2 kDialogButton = kButtonSize * (107.0f / kButtonSize.y);

}  // namespace

UIConfirm& MenuScreenPrefabs::BuildConfirmDialog(GameObject& canvas, const MenuSettings& settings) {
  const Layout l(canvas, settings);
  auto [root, animator, screen, content] = l.Screen<UIConfirm>(canvas, "UI Confirm");
  UIConfirm* confirm = &screen;
  GameObject& panel = DialogCard(l, content, "menu_card_confirm.svg", screen._titleText, screen._contentText);
  // Only YES reaches the confirm screen, so whatever is being confirmed has to be carried out from
  // its Yes().
  l.MenuButton(panel, "Yes Button", {0.5f, 0}, kDialogButton, {-210, 95}, "YES", kGreenButton,
               [confirm] { confirm->Yes(); });
  // Declining only closes the dialog.
  l.MenuButton(panel, "No Button", {0.5f, 0}, kDialogButton, {210, 95}, "NO", kGreyButton,
               [] { OnUI(&UIController::UIHide); });
  root.SetActive(true);
  return screen;
}

UIInfo& MenuScreenPrefabs::BuildInfoDialog(GameObject& canvas, const MenuSettings& settings) {
  const Layout l(canvas, settings);
  auto [root, animator, screen, content] = l.Screen<UIInfo>(canvas, "UI Info");
  GameObject& panel = DialogCard(l, content, "menu_card_info.svg", screen._titleText, screen._contentText);
  // The screen keeps this button as well as its texts; the press itself only hides the dialog.
  screen._okButton = &l.MenuButton(panel, "OK Button", {0.5f, 0}, kDialogButton, {0, 95}, "OK", kBlueButton,
                                   [] { OnUI(&UIController::UIHide); });
  root.SetActive(true);
  return screen;
}

UIRateGame& MenuScreenPrefabs::BuildRateGameDialog(GameObject& canvas, const MenuSettings& settings) {
  const Layout l(canvas, settings);
  auto [root, animator, screen, content] = l.Screen<UIRateGame>(canvas, "UI Rate Game");
  screen._feedbackEmail = settings.feedbackEmail;
  UIRateGame* rate = &screen;

  // Panel and not Card, because this prompt has its own title and flat buttons and needs no header
  // band.
  GameObject& card = l.Panel(content, "menu_card_rate.svg", {1000, 760}).gameObject();
  GameObject& android = l.Stretch(card, "Android").gameObject();
  // Everything below hangs from this one object, so the whole look can be switched on or off
  // through it.
  screen._androidGameObject = &android;

  // The game's icon replaces this one on creation when the game has one.
  Image& icon = UiBuild::Picture(l.Centred(android, "Icon", {160, 160}, {0, 255}), "ball_default.svg");
  icon.SetPreserveAspect(true);
  screen._androidIconImage = &icon;
  screen._androidTitleText = &l.Label(l.Centred(android, "Title", {920, 90}, {0, 125}), "", 60, kCardText, true);
  l.Label(l.Centred(android, "Hint", {920, 60}, {0, 55}), "Tap or slide across the stars to rate.", 40,
          kCardHint);

  // The slider spans the five stars, so a press on a star's centre chooses that star.
  RectTransform& stars = l.Centred(android, "Star Slider", {750, 140}, {0, -75});
  // The invisible fill makes the entire strip take presses, including the gaps between the stars.
  UiBuild::Fill(stars, kClear, /*raycast=*/true);
  auto& slider = stars.gameObject().AddComponent<Slider>();
  slider.SetTransition(Selectable::Transition::None);
  RectTransform& fillArea = l.Stretch(stars.gameObject(), "Fill Area");
  // This fill has no picture and the slider gets no handle: the stars alone show the value.
  RectTransform& fill = l.Stretch(fillArea.gameObject(), "Fill");
  slider.SetFillRect(&fill);
  // The addresses of the screen's fields, from left to right, so the loop below can fill them by
  // index.
  Image** starImages[] = {&screen._androidFirstStarImage, &screen._androidSecondStarImage, &screen._androidThirdStarImage,
                          &screen._androidFourthStarImage, &screen._androidFifthStarImage};
  for (int i = 0; i < 5; ++i) {
    // Five steps of 150 make up the slider's 750, so each star stands in the middle of its own
    // fifth: the first at -300, a tenth of the way along, the third at 0, the last at 300.
    RectTransform& star = l.Centred(stars.gameObject(), "Star " + std::to_string(i + 1), {124, 124},
                                    {(static_cast<float>(i) - 2.0f) * 150.0f, 0});
    *starImages[i] = &UiBuild::Picture(star, "menu_star.svg", UIRateGame::kUnlitColor);
    (*starImages[i])->SetPreserveAspect(true);
  }
  screen._androidStarSlider = &slider;

  l.CardButton(android, "Not Now Button", {-210, -270}, "NOT NOW", kCardHint, [rate] { rate->No(); });
  // Starts in the unlit colour, like the stars. The extra text button is requested here, and not
  // for NOT NOW, because the screen recolours this caption.
  screen._androidSubmitButton = &l.CardButton(android, "Submit Button", {210, -270}, "SUBMIT", UIRateGame::kUnlitColor,
                                              [rate] { rate->Yes(); }, &screen._androidSubmitButtonTextButton);
  root.SetActive(true);
  return screen;
}

}  // namespace ka
