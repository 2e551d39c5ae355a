/*
 * Moves a scroll view's content so that it comes to rest on whole pages. SetPagePositions() lays
 * the pages out and stores, for each, the content position that shows it. Page buttons and
 * finished drags end in LerpToPage(), which picks a target from that list, and Update() then moves
 * the content there over several frames. The list must therefore be built before a page can be
 * chosen, and rebuilt when pages are added.
 */
#include "ui/ui_scroll_rect_snap_scroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio_controller.h"
#include "debug/debug_log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace ka {

void UIScrollRectSnapScroll::Awake() {
  _scrollRect = GetComponent<ScrollRect>();
  // Null if the object has no RectTransform; SetPagePositions() then leaves the page list empty
  // and page calls have no effect on the content.
  _scrollRectRectTransform = dynamic_cast<RectTransform*>(&transform());
  if (!_scrollRect) {
    Debug::LogError("UI: [UIScrollRectSnapScroll] no ScrollRect on its object", &gameObject());
    return;
  }
  _containerRectTransform = _scrollRect->content();
  if (!_containerRectTransform) Debug::LogError("UI: [UIScrollRectSnapScroll] the ScrollRect has no content", &gameObject());
  _pageCount = _containerRectTransform ? _containerRectTransform->gameObject().childCount() : 0;

  if (_scrollRect->horizontal() != _scrollRect->vertical()) {
    _horizontal = _scrollRect->horizontal();
  } else {
    Debug::Log("Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal.");
    _horizontal = true;
  }

  _lerp = false;
  // The order matters: LerpToPage() ignores the call while the position list is empty, and
  // ButtonPageCheck() reads the current page that LerpToPage() sets.
  SetPagePositions();
  LerpToPage(_startPage);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::Update() {
  if (!_lerp || !_containerRectTransform) return;
  float dt = Time::DeltaTime();
  if (_snapWhilePaused && Time::TimeScale() == 0.0f) dt = Time::UnscaledDeltaTime();
  // Each frame covers a share of the distance still left, so the movement slows towards the end.
  // With a rate of 25 and a frame of 0.02 seconds the share is 0.5. The cap at 1 keeps a long
  // frame from overshooting the target.
  const float t = std::min(_decelerationRate * dt, 1.0f);
  const Vector2 position = Vector2::Lerp(_containerRectTransform->anchoredPosition(), _lerpTo, t);
  _containerRectTransform->SetAnchoredPosition(position);
  // The limit is a squared distance, so 0.25 means closer than half a unit. Easing alone would
  // only creep towards the target; the last bit is a jump that ends the movement.
  if ((position - _lerpTo).sqrMagnitude() < 0.25f) {
    _containerRectTransform->SetAnchoredPosition(_lerpTo);
    _lerp = false;
    StopScrollVelocity();
  }
}

// ---- Layout ------------------------------------------------------------------------------------

void UIScrollRectSnapScroll::SetPagePositions() {
  _pagePositionList.clear();
  if (!_containerRectTransform || !_scrollRectRectTransform) return;
  GameObject& container = _containerRectTransform->gameObject();
  _pageCount = container.childCount();  // pages may have been added since creation (the shop's)
  const Rect view = _scrollRectRectTransform->rect();
  // Whole units throughout, so pages land on exact pixels.
  const int w = static_cast<int>(_horizontal ? view.width : view.height);
  const int n = _pageCount;
  // A drag as long as a whole page or longer is not a swipe; OnEndDrag() snaps it to the nearest
  // page.
  _fastSwipeThresholdMaxLimit = w;
  // This leaves the content between pages: in a row of three pages of 100 it stands at 150, while
  // page 0 rests at 100. A page call has to follow, as in Awake().
  if (_horizontal) {
    _containerRectTransform->SetSizeDelta({static_cast<float>(n * w), 0.0f});
    _containerRectTransform->SetAnchoredPosition({static_cast<float>((n * w) / 2), 0.0f});
  } else {
    _containerRectTransform->SetSizeDelta({0.0f, static_cast<float>(n * w)});
    _containerRectTransform->SetAnchoredPosition({0.0f, static_cast<float>((n * w) / 2)});
  }
  // Pages are placed around the content's centre. Three pages of 100 in a row sit at x = -100, 0
  // and 100, and the stored content positions are the negatives, 100, 0 and -100, since the
  // content moves against the page it shows. In a column the signs are reversed, so page 0 has the
  // highest y.
  for (int i = 0; i < n; ++i) {
    const Vector2 at = _horizontal ? Vector2{static_cast<float>(w / 2 - (n * w) / 2 + i * w), 0.0f}
                                   : Vector2{0.0f, static_cast<float>((n * w) / 2 - w / 2 - i * w)};
    if (auto* page = dynamic_cast<RectTransform*>(&container.GetChild(i).transform())) page->SetAnchoredPosition(at);
    _pagePositionList.push_back(-at);
  }
}

// ---- Pages -------------------------------------------------------------------------------------

int UIScrollRectSnapScroll::ClampPage(int index) const { return std::clamp(index, 0, std::max(0, _pageCount - 1)); }

// Listeners hear only of real changes, and the value is stored first, so a listener that asks
// CurrentPage() gets the new page.
void UIScrollRectSnapScroll::SetCurrentPage(int index) {
  if (index == _currentPage) return;
  _currentPage = index;
  _onPageChanged.Invoke(index);
}

void UIScrollRectSnapScroll::LerpToPage(int index) {
  // With an empty list the upper bound below would be -1, under the lower bound 0, which
  // std::clamp does not allow.
  if (_pagePositionList.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(_pagePositionList.size()) - 1);
  _lerpTo = _pagePositionList[static_cast<std::size_t>(index)];
  _lerp = true;
  // The page counts as current when the movement starts, not when it ends, so a second press of
  // the next button on the way goes one page further.
  SetCurrentPage(index);
}

// With positions 100, 0 and -100 and the content at 40, the squared distances are 3600, 1600 and
// 19600, so page 1 wins.
int UIScrollRectSnapScroll::GetNearestPage() const {
  if (_pagePositionList.empty() || !_containerRectTransform) return _currentPage;
  const Vector2 at = _containerRectTransform->anchoredPosition();
  int nearest = 0;
  float best = (_pagePositionList[0] - at).sqrMagnitude();
  for (std::size_t i = 1; i < _pagePositionList.size(); ++i) {
    const float d = (_pagePositionList[i] - at).sqrMagnitude();
    if (d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// Also called for a swipe, which therefore clicks like the button. On the last page LerpToPage()
// clamps the index, so the content springs back to that page.
void UIScrollRectSnapScroll::NextPage() {
  PlayButtonClick();
  LerpToPage(_currentPage + 1);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::PreviousPage() {
  PlayButtonClick();
  LerpToPage(_currentPage - 1);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPage(int index) {
  PlayButtonClick();
  LerpToPage(index);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPageNoAnimation(int index) {
  PlayButtonClick();
  if (_pagePositionList.empty() || !_containerRectTransform) return;
  if (index != ClampPage(index)) Debug::LogWarning("UI: [UIScrollRectSnapScroll] no page " + std::to_string(index) + ", showing the nearest end");
  // The second bound ties the index to the list that is read next, as the page count is kept
  // separately.
  index = std::min(ClampPage(index), static_cast<int>(_pagePositionList.size()) - 1);
  _containerRectTransform->SetAnchoredPosition(_pagePositionList[static_cast<std::size_t>(index)]);
  // Both the snap and the scroll view's own momentum have to end here, or they would carry the
  // content off the page just set.
  _lerp = false;
  StopScrollVelocity();
  SetCurrentPage(index);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::FirstPageNoAnimation() {
  SetPageNoAnimation(0);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::LastPageNoAnimation() {
  SetPageNoAnimation(_pageCount - 1);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::ButtonPageCheck() {
  // Both buttons are needed: with one missing, the other is not updated either.
  if (!_previousPageButton || !_nextPageButton) return;
  const bool first = _currentPage == 0;
  _previousPageButton->SetInteractable(!first);
  FadeChild(_previousPageButtonChildImage, _previousPageButtonChildText, first ? _childFadeAmount : 1.0f);
  const bool last = _pageCount == _currentPage + 1;
  _nextPageButton->SetInteractable(!last);
  FadeChild(_nextPageButtonChildImage, _nextPageButtonChildText, last ? _childFadeAmount : 1.0f);
}

void UIScrollRectSnapScroll::FadeChild(Image* image, Text* text, float alpha) const {
  Graphic* child = nullptr;
  if (_childType == ChildType::Image) child = image;
  else child = text;
  if (!child) return;
  // Zero length in real time: done inside Play, paused or not.
  Tween::ToAlpha([child] { return child->color(); }, [child](Color c) { child->SetColor(c); }, alpha, 0.0f)
      .SetUpdate(true)
      .SetTarget(&child->gameObject())
      .Play();
}

void UIScrollRectSnapScroll::StopScrollVelocity() {
  if (_scrollRect) _scrollRect->StopMovement();
}

void UIScrollRectSnapScroll::PlayButtonClick() const {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

// ---- Dragging ----------------------------------------------------------------------------------

void UIScrollRectSnapScroll::OnBeginDrag(PointerEventData&) {
  // Stays false until the first OnDrag(), which notes where and when the drag began.
  _dragging = false;
  _lerp = false;  // the finger has the content now
}

void UIScrollRectSnapScroll::OnDrag(PointerEventData&) {
  if (_dragging || !_containerRectTransform) return;
  _dragging = true;
  // Real time, so the swipe test also works while the game time stands still.
  _timeStamp = Time::RealtimeSinceStartup();
  _startPosition = _containerRectTransform->anchoredPosition();
}

void UIScrollRectSnapScroll::OnEndDrag(PointerEventData&) {
  if (!_containerRectTransform) return;
  const Vector2 at = _containerRectTransform->anchoredPosition();
  // Positive means towards the next page on both axes: in a row the content moves left, in a
  // column it moves up. From x = 100 to 60 gives 40.
  const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
  const float distance = std::fabs(d);
  const bool quick = Time::RealtimeSinceStartup() - _timeStamp < static_cast<double>(_fastSwipeThresholdTime);
  // All limits are exclusive. With the default settings and pages of 100, a drag of 40 that takes
  // less than 20 seconds turns a page, while one of 3 or of 100 does not.
  if (_dragging && quick && distance > static_cast<float>(_fastSwipeThresholdDistance) &&
      distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    if (d > 0.0f) NextPage();
    else PreviousPage();
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

}  // namespace ka
