/*
 * Builds the whole "how to play" screen in code: a shade, a panel with the title, a masked scroll
 * view holding three illustrated pages, arrow buttons, a row of indicators and the play button.
 * Small helpers place pictures and labels and attach looping animators, and the page functions
 * combine them. The builder then wires the buttons to the screen, hands it the containers and
 * looks it works on, and activates the root last. Only one indicator is made here; the screen
 * copies it for the further pages when it sets itself up.
 */
#include "ui/ui_tutorial_page_prefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "effects/component_animator.h"
#include "effects/ui_image_sprite_animator.h"
#include "effects/ui_rect_transform_anchored_position_animator.h"
#include "effects/ui_rect_transform_punch_scale_animator.h"
#include "effects/ui_rect_transform_rotation_animator.h"
#include "effects/ui_rect_transform_scale_animator.h"
#include "effects/ui_text_alpha_animator.h"
#include "platform/render/sprite.h"
#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/ui_animator.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_scroll_rect_snap_scroll.h"
#include "ui/ui_tutorial.h"

namespace ka {
namespace {

constexpr Color kInk{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 1.0f};
// The same colour as kInk, but at 0.94 opacity, so the game stays faintly visible behind the
// shade.
constexpr Color kPanel{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 0.94f};
constexpr Color kGold{1.0f, 0xd1 / 255.0f, 0x66 / 255.0f, 1.0f};
constexpr Color kGreen{0x06 / 255.0f, 0xd6 / 255.0f, 0xa0 / 255.0f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};

// Laid out for a 1080-unit-tall canvas; the panel is scaled as a whole to the canvas it is in.
constexpr UiBuild kit;

/// The game waits behind this screen (time scale 0), so every page animation runs in real time.
template <class T> T& Animate(RectTransform& r, float duration, float rest) {
  // Adds the animator with the settings shared by the page animations; the caller then sets what
  // is particular to its kind through the returned reference. `rest` is the pause before the next
  // run, and the start delay is 0.2 s throughout.
  T& animator = r.gameObject().AddComponent<T>();
  animator._animateOnPause = true;
  animator._duration = duration;
  animator._nextAnimationDelay = rest;
  animator._startDelay = 0.2f;
  return animator;
}

/// Walks `r` through `points` (anchored positions in the same parent) and back to its start.
void Walk(RectTransform& r, const std::vector<Vector2>& points, float legSeconds) {
  // Targets are given as transforms, so each point becomes a 1 by 1 child of the same parent,
  // placed by the same Centred call as the items. The knob on page 1 starts at x -380 and goes to
  // -450, -310 and back to -380: three legs of 0.45 s. `r` needs a parent, which is dereferenced
  // unchecked.
  auto& walker = Animate<UIRectTransformAnchoredPositionAnimator>(r, legSeconds, 0.4f);
  GameObject& parent = *r.gameObject().parent();
  int n = 0;
  for (Vector2 p : points) {
    UIRectTransformAnchoredPositionAnimatorData leg;
    leg.Position = &kit.Centred(parent, r.gameObject().name() + " Waypoint " + std::to_string(++n), {1, 1}, p);
    leg.Duration = legSeconds;
    leg.EaseType = Ease::InOutSine;
    walker._uiRectTransformAnchoredPositionAnimatorDataArray.push_back(leg);
  }
  UIRectTransformAnchoredPositionAnimatorData home;
  // Home is taken from where `r` stands now, so the item has to be in its final place before Walk
  // is called.
  home.Position = &kit.Centred(parent, r.gameObject().name() + " Home", {1, 1}, r.anchoredPosition());
  home.Duration = legSeconds;
  home.EaseType = Ease::InOutSine;
  walker._uiRectTransformAnchoredPositionAnimatorDataArray.push_back(home);
}

// The default of 1.12 suits larger pictures; the tap rings pass 1.25 and the ball's aura 1.2 for a
// stronger beat.
void Pulse(RectTransform& r, float scale = 1.12f) {
  Animate<UIRectTransformScaleAnimator>(r, 0.35f, 0.3f)._animationScale = {scale, scale};
}

void Punch(RectTransform& r) { Animate<UIRectTransformPunchScaleAnimator>(r, 0.5f, 0.6f)._animationPunchScale = {0.2f, 0.2f, 0.2f}; }

/// The page's headline and its explanation under the picture, with room for two lines below the
/// items' labels.
void Caption(GameObject& page, const std::string& headline, const std::string& line) {
  // The headline hangs 10 units below the top edge and the explanation stands 10 above the bottom
  // edge, so both keep to the edges if the page height changes.
  kit.Label(kit.Child(page, "Headline", {0.5f, 1}, {1200, 90}, {0, -10}), headline, 64, kGold, true);
  kit.Label(kit.Child(page, "Explanation", {0.5f, 0}, {1200, 100}, {0, 10}), line, 40, kWhite);
}

/// One pictured item with its short label below.
RectTransform& Item(GameObject& page, const std::string& name, const char* art, Vector2 size, Vector2 at) {
  // The size is a box to fit into: with the aspect preserved, a picture of another shape is not
  // stretched to fill it.
  RectTransform& r = kit.Centred(page, name, size, at);
  UiBuild::Picture(r, art).SetPreserveAspect(true);
  return r;
}

// The text also goes into the object's name, which keeps the tags of a page apart in the scene
// tree.
void Tag(GameObject& page, const std::string& text, Vector2 at) {
  kit.Label(kit.Centred(page, "Tag " + text, {380, 50}, at), text, 36, kGreen, true);
}

// Pages share one size, that of the scroll view's window, so a page fills the view.
RectTransform& NewPage(GameObject& pages, const std::string& name) {
  return kit.Centred(pages, name, {UITutorialPagePrefabs::kPageWidth, UITutorialPagePrefabs::kPageHeight});
}

// Page 1: the joystick steers, the jump button jumps.
void SteerAndJumpPage(GameObject& pages) {
  GameObject& page = NewPage(pages, "Tutorial Page Steer And Jump").gameObject();
  Caption(page, "MOVE AND JUMP", "Slide the joystick to run. Tap the jump button to jump.");

  Item(page, "Joystick Base", "joystick_base.svg", {260, 260}, {-380, 0});
  RectTransform& knob = Item(page, "Joystick Knob", "joystick_knob.svg", {120, 120}, {-380, 0});
  // The knob moves 70 to either side of the base's centre. With its half width of 60 it reaches
  // 130, exactly the half width of the 260 base, so a larger swing would leave the base.
  Walk(knob, {{-450, 0}, {-310, 0}}, 0.45f);
  Tag(page, "STEER", {-380, -160});

  RectTransform& runner = Item(page, "Player Running", "player_run_0.svg", {170, 170}, {0, -20});
  auto& legs = Animate<UIImageSpriteAnimator>(runner, 0.15f, 0.15f);
  // The second picture of the run; the item itself was made with the first, and the animator works
  // with the two.
  legs._animationSprite = Sprite::Load("player_run_2.svg");
  RectTransform& arrow = Item(page, "Run Arrow", "tutorial/motion_arrow.svg", {200, 60}, {0, 100});
  Pulse(arrow);

  RectTransform& jump = Item(page, "Jump Button", "button_jump.svg", {200, 200}, {380, 0});
  Punch(jump);
  // The ring sits 20 right of and 20 below the button's centre, like a fingertip resting on it.
  Pulse(Item(page, "Jump Tap", "tutorial/tap_ring.svg", {120, 120}, {400, -20}), 1.25f);
  Tag(page, "JUMP", {380, -160});
}

// Page 2: the kick button kicks; a kicked ball is charged.
void KickAndChargePage(GameObject& pages) {
  GameObject& page = NewPage(pages, "Tutorial Page Kick And Charge").gameObject();
  Caption(page, "KICK THE BALL", "Tap kick near the ball. A kicked ball glows: it is charged!");

  RectTransform& kick = Item(page, "Kick Button", "button_kick.svg", {200, 200}, {-420, 0});
  Punch(kick);
  Pulse(Item(page, "Kick Tap", "tutorial/tap_ring.svg", {120, 120}, {-400, -20}), 1.25f);
  Tag(page, "KICK", {-420, -160});

  RectTransform& kicker = Item(page, "Player Kicking", "player_kick_0.svg", {180, 180}, {-80, -20});
  auto& swing = Animate<UIImageSpriteAnimator>(kicker, 0.25f, 0.5f);
  swing._animationSprite = Sprite::Load("player_kick_1.svg");

  // Aura and ball share the centre {260, 40}; the 190 aura leaves a 40-unit rim around the 110
  // ball. Move them together.
  RectTransform& aura = Item(page, "Ball Aura", "ball_aura.svg", {190, 190}, {260, 40});
  Pulse(aura, 1.2f);
  RectTransform& ball = Item(page, "Charged Ball", "ball_default.svg", {110, 110}, {260, 40});
  Animate<UIRectTransformRotationAnimator>(ball, 0.5f, 0.0f)._animationRotation = {0, 0, -120};
  Item(page, "Kick Arrow", "tutorial/motion_arrow.svg", {150, 45}, {90, 20});
  Tag(page, "CHARGED", {260, -160});
}

// Page 3: a charged ball hits enemies; stars it touches are coins.
void HitAndCollectPage(GameObject& pages) {
  GameObject& page = NewPage(pages, "Tutorial Page Hit And Collect").gameObject();
  Caption(page, "HIT ENEMIES, GET STARS", "A charged ball knocks out enemies. Catch their stars for coins.");

  RectTransform& ball = Item(page, "Hitting Ball", "ball_default.svg", {100, 100}, {-470, 40});
  // The ball goes from x -470 to -300. With a half width of 50 its right edge reaches -250, past
  // the left edge of the enemy's box at -275, so the two visibly meet.
  Walk(ball, {{-300, 40}}, 0.5f);
  RectTransform& enemy = Item(page, "Enemy", "bouncer_moving_0.svg", {170, 170}, {-190, 30});
  auto& knocked = Animate<UIImageSpriteAnimator>(enemy, 0.5f, 0.4f);
  // The ball's leg and this animator's duration are both 0.5 s; they are separate animators, so a
  // change of timing has to be made in both places.
  knocked._animationSprite = Sprite::Load("bouncer_dead.svg");
  Tag(page, "HIT", {-300, -160});

  RectTransform& star = Item(page, "Star", "star.svg", {130, 130}, {180, 50});
  Animate<UIRectTransformRotationAnimator>(star, 0.6f, 0.2f)._animationRotation = {0, 0, 25};
  Pulse(star);
  Item(page, "Star Arrow", "tutorial/motion_arrow.svg", {130, 40}, {320, 50});
  RectTransform& coin = Item(page, "Coin", "hud_coin.svg", {110, 110}, {460, 50});
  Punch(coin);
  kit.Label(kit.Centred(page, "Coin Plus", {140, 60}, {460, 140}), "+1", 44, kGold, true);
  Tag(page, "COLLECT", {320, -160});
}

// Returns the button and hands its arrow picture back through `child`, because the snap scroll
// needs both. The pressable area is the 120 by 160 faint fill, larger than the 90-unit arrow
// inside it.
Button& ArrowButton(GameObject& parent, const std::string& name, Vector2 anchor, float x, const char* art, Image*& child) {
  RectTransform& r = kit.Child(parent, name, anchor, {120, 160}, {x, 20}, UiBuild::kMiddle);
  UiBuild::Fill(r, {1, 1, 1, 0.08f}, /*raycast=*/true);
  child = &UiBuild::Picture(kit.Centred(r.gameObject(), "Arrow", {90, 90}), art);
  child->SetPreserveAspect(true);
  return r.gameObject().AddComponent<Button>();
}

// Builds the look of an unselected dot's shape only; colour and scale come later from the screen's
// two looks.
void BuildIndicator(GameObject& root) {
  RectTransform& r = UiBuild::RectOf(root);
  r.SetSizeDelta({34, 34});
  UiBuild::Picture(r, "menu_circle.svg").SetPreserveAspect(true);
}

}  // namespace

void UITutorialPagePrefabs::RegisterPrefabs() {
  // The check lets this be called again, as BuildTutorialScreen does on its own account, without
  // registering the name twice.
  if (!Prefabs::Has(kTutorialPageIndex)) Prefabs::Register(kTutorialPageIndex, BuildIndicator, UiBuild::PrefabRoot);
}

UITutorial& UITutorialPagePrefabs::BuildTutorialScreen(GameObject& screensRoot) {
  RegisterPrefabs();
  auto [root, animator, tutorial, content] = kit.Screen<UITutorial>(screensRoot, "UI Tutorial");
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::ScaleSmallToNormalAtCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::ScaleNormalToSmallAtCenter);
  // The shade covers the whole screen at every shape; the panel over it only lays the pages out
  // (and takes the presses on them).
  UiBuild::Fill(kit.Stretch(content, "Shade"), kPanel);
  RectTransform& panelRect = kit.Centred(content, "Panel", {1640, 940});
  UiBuild::Fill(panelRect, Color::clear(), /*raycast=*/true);
  GameObject& panel = panelRect.gameObject();
  // Laid out for a 1080-unit-tall canvas; scaled as a whole to the canvas it is in.
  if (auto* scaler = screensRoot.GetComponentInParent<CanvasScaler>()) {
    // A reference height of 1080 gives k = 1, and 720 gives about 0.667, which shrinks the
    // 940-unit panel to about 627. Without a scaler above the root the panel keeps its scale. Only
    // the panel is scaled; the shade stretches by itself.
    const float k = scaler->referenceResolution().y / 1080.0f;
    panel.transform().SetLocalScale({k, k, 1.0f});
  }
  kit.Label(kit.Child(panel, "Title", {0.5f, 1}, {1000, 80}, {0, -16}), "HOW TO PLAY", 52, kWhite, true);

  // The pages: a horizontal snap scroll over one page's width.
  RectTransform& view = kit.Centred(panel, "Tutorial Page Scroll View", {kPageWidth, kPageHeight}, {0, 30});
  UiBuild::Fill(view, {1, 1, 1, 0.04f}, /*raycast=*/true);  // takes the drags
  view.gameObject().AddComponent<RectMask2D>();
  RectTransform& pages = kit.Centred(view.gameObject(), "Tutorial Page Container", {0, 0});
  // The order of these three calls is the page order, since the screen reads the container's
  // children in turn. A further page needs just its own call here; indicators and the last-page
  // test follow the child count.
  SteerAndJumpPage(pages.gameObject());
  KickAndChargePage(pages.gameObject());
  HitAndCollectPage(pages.gameObject());
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&pages);
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  // Without inertia the content does not glide on after a drag, which would work against the snap
  // to a page.
  scroll.SetInertia(false);
  // The snap scroll keeps the content on a page; the view must not pull it back by the bounds.
  scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
  auto& snap = view.gameObject().AddComponent<UIScrollRectSnapScroll>();

  Image* previousArrow = nullptr;
  Image* nextArrow = nullptr;
  Button& previous = ArrowButton(panel, "Previous Tutorial Page Button", {0, 0.5f}, 90, "tutorial/arrow_left.svg", previousArrow);
  Button& next = ArrowButton(panel, "Next Tutorial Page Button", {1, 0.5f}, -90, "tutorial/arrow_right.svg", nextArrow);
  // The listeners capture the screen's address, so it must outlive the buttons; both are built
  // under the same screen.
  UITutorial* screen = &tutorial;
  previous.onClick().AddListener([screen] { screen->PreviousTutorialPage(); });
  next.onClick().AddListener([screen] { screen->NextTutorialPage(); });
  // The snap scroll gets the same buttons whose clicks go to the screen, and their arrow images,
  // which ArrowButton has filled in by now.
  snap._previousPageButton = &previous;
  snap._nextPageButton = &next;
  snap._childType = UIScrollRectSnapScroll::ChildType::Image;
  snap._previousPageButtonChildImage = previousArrow;
  snap._nextPageButtonChildImage = nextArrow;

  // Indicators: the template is the first child, the screen adds one per further page.
  RectTransform& dots =
      kit.Child(panel, "Tutorial Page Index Container", {0.5f, 0}, {400, 50}, {0, 110}, UiBuild::kMiddle);
  auto& row = dots.gameObject().AddComponent<HorizontalLayoutGroup>();
  row.SetSpacing(26);
  row.SetChildAlignment(TextAnchor::MiddleCenter);
  // The layout only positions the dots and leaves their size alone. Three dots of 34 with two gaps
  // of 26 take 154 of the 400 units, centred.
  row.SetChildControlWidth(false);
  row.SetChildControlHeight(false);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  // This has to be the container's first child, because the screen takes child 0 as the template
  // for the others.
  if (GameObject* first = Prefabs::Instantiate(kTutorialPageIndex, &dots.gameObject()))
    first->SetName("Tutorial Page Selected (1)");

  // Play: closes the screen through the back action, which hides it with its background.
  RectTransform& play = kit.Child(panel, "Play Game Button", {1, 0}, {360, 120}, {-60, 50});
  UiBuild::Picture(play, "ui/button_green.svg", kWhite, /*raycast=*/true);
  kit.Label(kit.Stretch(play.gameObject(), "Caption"), "PLAY", 56, kInk, true);
  // The listener captures nothing and looks the controller up at the time of the press, so it does
  // nothing when there is none.
  play.gameObject().AddComponent<Button>().onClick().AddListener([] {
    if (UIController::Instance) UIController::Instance->UIHide();
  });

  tutorial._tutorialPageContainer = &pages;
  tutorial._tutorialPageIndexContainer = &dots;
  tutorial._previousTutorialPageButtonGameObject = &previous.gameObject();
  tutorial._nextTutorialPageButtonGameObject = &next.gameObject();
  tutorial._playGameButtonGameObject = &play.gameObject();
  tutorial._tutorialPageIndexData = {Sprite::Load("menu_circle.svg"), {1, 1, 1, 0.45f}, {1, 1}};
  // The selected dot is gold and 1.35 times as large: 34 becomes about 46, which still fits the
  // 50-unit row.
  tutorial._selectedTutorialPageIndexData = {Sprite::Load("menu_circle.svg"), kGold, {1.35f, 1.35f}};

  // Comes after the containers, buttons and looks are set, so whatever runs on activation finds
  // them in place.
  root.SetActive(true);
  return tutorial;
}

}  // namespace ka
