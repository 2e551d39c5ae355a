/*
 * Drives a paged screen: decides whether to open it, pauses the game while it is up, and keeps
 * page index, indicator looks, page animations and play button in step. Setup has to run before a
 * page is shown, because it fills the page and indicator lists that the rest works on. Buttons,
 * keys and drags meet in one routine: a button sets the index and moves the snap scroll, while a
 * drag arrives through the scroll's page-changed event. Where a snap scroll exists its page
 * counts; otherwise the index and page count kept here stand in.
 */
#include "ui/ui_tutorial.h"

#include <algorithm>
#include <string>

#include "core/game_controller.h"
#include "effects/ui_image_color_animator.h"
#include "effects/ui_image_sprite_animator.h"
#include "effects/ui_rect_transform_anchored_position_animator.h"
#include "effects/ui_rect_transform_double_scale_animator.h"
#include "effects/ui_rect_transform_punch_scale_animator.h"
#include "effects/ui_rect_transform_rotation_animator.h"
#include "effects/ui_rect_transform_scale_animator.h"
#include "effects/ui_rect_transform_size_delta_animator.h"
#include "effects/ui_text_alpha_animator.h"
#include "effects/ui_text_color_animator.h"
#include "platform/input/input.h"
#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progress/save_game_controller.h"
#include "services/analytics_controller.h"
#include "ui/ui_scroll_rect_snap_scroll.h"

namespace ka {
namespace {

// The component animators a page may hold, in the order they are started and stopped.
template <class... Kinds> struct AnimatorKinds {
  // The fold over the comma operator runs the kinds from left to right, so the order of the type
  // list is the order of the calls. A new animator kind takes part once it is added to
  // PageAnimators.
  static void Apply(const GameObject& page, void (ComponentAnimator::*op)()) {
    (ApplyTo<Kinds>(page, op), ...);
  }
  // The operation is a pointer to a ComponentAnimator member, so a Kind has to derive from that
  // class for the call to compile.
  template <class Kind> static void ApplyTo(const GameObject& page, void (ComponentAnimator::*op)()) {
    for (Kind* animator : page.GetComponentsInChildren<Kind>()) (animator->*op)();
  }
};
using PageAnimators =
    AnimatorKinds<UIImageColorAnimator, UIImageSpriteAnimator, UIRectTransformAnchoredPositionAnimator,
                  UIRectTransformDoubleScaleAnimator, UIRectTransformPunchScaleAnimator, UIRectTransformRotationAnimator,
                  UIRectTransformScaleAnimator, UIRectTransformSizeDeltaAnimator, UITextAlphaAnimator,
                  UITextColorAnimator>;

/// A copy of the indicator template: built by its prefab when it has one, else a plain image
/// with the template's rect and picture.
GameObject* CopyIndicator(GameObject& indicatorTemplate, GameObject& container) {
  // The result can be null here, which is why the caller checks it before naming the copy.
  if (!indicatorTemplate.prefabName().empty()) return Instantiate(indicatorTemplate, &container);
  GameObject& copy = container.CreateChildAs<RectTransform>(indicatorTemplate.name());
  auto* from = dynamic_cast<RectTransform*>(&indicatorTemplate.transform());
  auto* to = dynamic_cast<RectTransform*>(&copy.transform());
  // Either cast gives null when the transform is not a RectTransform; the copy then keeps the rect
  // it was created with.
  if (from && to) {
    to->SetAnchors(from->anchorMin(), from->anchorMax());
    to->SetPivot(from->pivot());
    to->SetSizeDelta(from->sizeDelta());
    to->SetAnchoredPosition(from->anchoredPosition());
  }
  if (const Image* image = indicatorTemplate.GetComponent<Image>()) {
    Image& made = copy.AddComponent<Image>();
    made.SetSprite(image->sprite());
    made.SetColor(image->color());
    made.SetRaycastTarget(image->raycastTarget());
    made.SetPreserveAspect(image->preserveAspect());
  }
  return &copy;
}

void ApplyLook(Image& image, const TutorialPageIndexData& look) {
  image.SetSprite(look.Sprite);
  image.SetColor(look.Color);
  image.transform().SetLocalScale({look.Scale.x, look.Scale.y, 0.0f});
}

}  // namespace

void UITutorial::Awake() {
  UIScreen::Awake();
  _tutorialPageUIScrollRectSnapScroll = GetComponentInChildren<UIScrollRectSnapScroll>(true);
  if (_tutorialPageUIScrollRectSnapScroll) {
    // The game is paused behind this screen; dragged pages must still settle.
    _tutorialPageUIScrollRectSnapScroll->_snapWhilePaused = true;
    // The listener holds a bare `this`, so the screen has to live as long as the scroll can raise
    // the event.
    _tutorialPageUIScrollRectSnapScroll->OnPageChanged().AddListener([this](int page) { FollowSnapScroll(page); });
  }
  SetupTutorial();
}

void UITutorial::Start() {
  if (_tutorialPageContainer) _tutorialPageContainer->SetSizeDelta({0.0f, 0.0f});
}

void UITutorial::Update() {
  // Keys count only while the tutorial is the active screen, so arrows and Enter pressed elsewhere
  // do not turn its pages.
  if (!UIController::Instance || UIController::Instance->ActiveUI() != UIController::UIType::Tutorial) return;
  // Through the buttons, so a key does what a tap does and no more (none past the ends).
  auto press = [](GameObject* button) {
    // A missing, inactive or button-less object gives null, and the key press then does nothing.
    Button* b = button && button->activeInHierarchy() ? button->GetComponent<Button>() : nullptr;
    if (b) b->Press();
  };
  using KeyCode = Input::KeyCode;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) press(_previousTutorialPageButtonGameObject);
  else if (Input::GetKeyDown(KeyCode::RightArrow)) press(_nextTutorialPageButtonGameObject);
  else if (Input::GetKeyDown(KeyCode::Return)) {
    // The play button is active just on the last page, so its state tells whether Enter plays or
    // turns the page.
    const bool last = _playGameButtonGameObject && _playGameButtonGameObject->activeInHierarchy();
    press(last ? _playGameButtonGameObject : _nextTutorialPageButtonGameObject);
  }
}

// Rebuilds the lists from the scene: the container's children become the pages in child order,
// then the indicators are brought up to the page count. It ends with page 0 selected and the
// animations stopped; starting them is left to ShowPage.
void UITutorial::SetupTutorial() {
  _tutorialPageList.clear();
  if (_tutorialPageContainer) {
    GameObject& container = _tutorialPageContainer->gameObject();
    for (int i = 0; i < container.childCount(); ++i) _tutorialPageList.push_back(&container.GetChild(i));
  }

  // With one page or none there is nothing to turn, so the indicators and both arrow buttons are
  // switched off together.
  const bool severalPages = _tutorialPageList.size() > 1;
  if (_tutorialPageIndexContainer) _tutorialPageIndexContainer->gameObject().SetActive(severalPages);
  if (_previousTutorialPageButtonGameObject) _previousTutorialPageButtonGameObject->SetActive(severalPages);
  if (_nextTutorialPageButtonGameObject) _nextTutorialPageButtonGameObject->SetActive(severalPages);

  _currentTutorialPageIndex = 0;
  _maxTutorialPages = static_cast<int>(_tutorialPageList.size());

  _tutorialPageIndexArray.clear();
  if (_tutorialPageIndexContainer) {
    GameObject& container = _tutorialPageIndexContainer->gameObject();
    if (container.childCount() > 0) {
      GameObject& indicatorTemplate = container.GetChild(0);
      // The template already stands for page 1, so copying starts at 2. With three pages k takes 2
      // and 3, which makes two copies and three indicators in all.
      for (int k = 2; k <= _maxTutorialPages; ++k) {
        GameObject* copy = CopyIndicator(indicatorTemplate, container);
        if (!copy) break;
        copy->SetName("Tutorial Page Selected (" + std::to_string(k) + ")");
        copy->SetAsLastSibling();
      }
    }
    // Gathered after the copying so that the new indicators are included; position in this array
    // is taken as the page number.
    _tutorialPageIndexArray = container.GetComponentsInChildren<Image>(true);
  }
  ApplyIndicatorLooks();
  StopAllTutorialPageAnimations();
}

// Resets the whole row to the plain look first and then marks the current one, so the previous
// selection needs no remembering. The range check covers an empty row or fewer indicators than
// pages.
void UITutorial::ApplyIndicatorLooks() {
  for (Image* image : _tutorialPageIndexArray) ApplyLook(*image, _tutorialPageIndexData);
  if (_currentTutorialPageIndex >= 0 && _currentTutorialPageIndex < static_cast<int>(_tutorialPageIndexArray.size()))
    ApplyLook(*_tutorialPageIndexArray[static_cast<std::size_t>(_currentTutorialPageIndex)], _selectedTutorialPageIndexData);
}

// ---- Showing the screen ----------------------------------------------------------------------

void UITutorial::DisplayTutorial() {
  const SaveGameData* record = SaveGameController::Record();
  // Without a save record the option counts as on.
  const bool optionOn = !record || record->TutorialEnabled;
  if (!_tutorialEnabled || !optionOn) return;
  const int rounds = GameController::Instance ? GameController::Instance->GamePlayCounter() : 0;
  // For FirstLaunch a round counter of 0 or 1 is due and 2 is not. A missing GameController counts
  // as 0, so the tutorial is due then too.
  const bool due = _displayType == DisplayType::Always || (_displayType == DisplayType::FirstLaunch && rounds <= 1);
  if (due && UIController::Instance) UIController::Instance->DisplayUITutorial();
}

void UITutorial::AfterDisplay() {
  if (GameController::Instance) GameController::Instance->PauseGame();
  FirstTutorialPage();
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UITutorial");
}

void UITutorial::AfterHide() {
  if (GameController::Instance) GameController::Instance->ResumeGame();
  StopAllTutorialPageAnimations();
  FirstTutorialPage();  // back on page 1 for the next time
}

// ---- Pages -----------------------------------------------------------------------------------

void UITutorial::FirstTutorialPage() {
  _currentTutorialPageIndex = 0;
  if (UIScrollRectSnapScroll* snap = _tutorialPageUIScrollRectSnapScroll) {
    snap->SetPageNoAnimation(0);
    snap->ButtonPageCheck();
  }
  ShowPage(0);
}

// Starts from the scroll's page rather than the stored index when there is a scroll. On page 0 of
// 3, the index becomes 1, the scroll moves to 1, and ShowPage(1) does the rest.
void UITutorial::NextTutorialPage() {
  UIScrollRectSnapScroll* snap = _tutorialPageUIScrollRectSnapScroll;
  const int from = snap ? snap->CurrentPage() : _currentTutorialPageIndex;
  const int pages = snap ? snap->PageCount() : _maxTutorialPages;
  if (from + 1 >= pages) return;  // already on the last page
  // Stored before the scroll moves: if the move raises the page-changed event, FollowSnapScroll
  // finds the index already equal and returns, so the page is not shown twice.
  _currentTutorialPageIndex = from + 1;
  if (snap) snap->SetPageNoAnimation(from + 1);
  // The page is read back from the scroll, so the index ends on the page the scroll really holds.
  ShowPage(snap ? snap->CurrentPage() : from + 1);
}

void UITutorial::PreviousTutorialPage() {
  UIScrollRectSnapScroll* snap = _tutorialPageUIScrollRectSnapScroll;
  const int from = snap ? snap->CurrentPage() : _currentTutorialPageIndex;
  // Stepping back needs no page count, since the lower bound is 0 with or without a scroll.
  if (from <= 0) return;  // already on the first page
  _currentTutorialPageIndex = from - 1;
  if (snap) snap->SetPageNoAnimation(from - 1);
  ShowPage(snap ? snap->CurrentPage() : from - 1);
}

void UITutorial::FollowSnapScroll(int page) {
  if (page == _currentTutorialPageIndex) return;  // our own page change, already in hand
  ShowPage(page);
}

// The order matters: the indicator looks and the animation start both read the index, so it is set
// first. Stopping all pages before starting one keeps the page just left from animating on.
void UITutorial::ShowPage(int page) {
  _currentTutorialPageIndex = page;
  ApplyIndicatorLooks();
  StopAllTutorialPageAnimations();
  StartAnimationsCurrentTutorialPage();
  CheckTutorialPage();
}

// With three pages, page 2 gives 3 <= 3 and shows the button, while page 1 gives 3 <= 2 and hides
// it. The index is consulted only when there is no scroll.
void UITutorial::CheckTutorialPage() {
  if (!_playGameButtonGameObject) return;
  bool last = false;
  if (const UIScrollRectSnapScroll* snap = _tutorialPageUIScrollRectSnapScroll)
    last = snap->PageCount() <= snap->CurrentPage() + 1;  // no pages at all: the way out stays open
  else
    last = _currentTutorialPageIndex + 1 >= _maxTutorialPages;
  _playGameButtonGameObject->SetActive(last);
}

void UITutorial::StartAnimationsCurrentTutorialPage() {
  // Guards the list access; with no pages at all, index 0 already fails the check.
  if (_currentTutorialPageIndex < 0 || _currentTutorialPageIndex >= static_cast<int>(_tutorialPageList.size())) return;
  PageAnimators::Apply(*_tutorialPageList[static_cast<std::size_t>(_currentTutorialPageIndex)],
                       &ComponentAnimator::StartAnimation);
}

void UITutorial::StopAllTutorialPageAnimations() {
  for (const GameObject* page : _tutorialPageList) PageAnimators::Apply(*page, &ComponentAnimator::StopAnimation);
}

}  // namespace ka
