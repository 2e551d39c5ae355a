/*
 * Moves the scroll content sideways in steps of one view width. Buttons and finished drags both
 * end in SetPage, which clamps the page, slides the content there and refreshes the buttons; Start
 * places the first page without a slide. Awake has to come first, since it finds the scroll view
 * that the other methods read.
 */
#include "ui/shop_page_scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace ka {

void ShopPageScroll::Awake() {
  _scrollRect = GetComponent<ScrollRect>();
  if (_previousButton) _previousButton->onClick().AddListener([this] { PreviousPage(); });
  if (_nextButton) _nextButton->onClick().AddListener([this] { NextPage(); });
}

void ShopPageScroll::Start() { SetPageNoAnimation(_currentPage); }

int ShopPageScroll::PageCount() const {
  RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  if (!content) return 0;
  int n = 0;
  for (int i = 0; i < content->gameObject().childCount(); ++i) n += content->gameObject().GetChild(i).activeSelf() ? 1 : 0;
  return n;
}

float ShopPageScroll::PageWidth() const {
  const RectTransform* view = _scrollRect ? (_scrollRect->viewport() ? _scrollRect->viewport()
                                                                      : dynamic_cast<RectTransform*>(&transform()))
                                          : nullptr;
  return view ? view->rect().width : 0.0f;
}

// Later pages lie to the right, so the content moves left: page 2 of an 800-wide view sits at
// -1600.
float ShopPageScroll::PagePosition(int page) const { return -PageWidth() * static_cast<float>(page); }

void ShopPageScroll::Place(float x) {
  RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  if (!content) return;
  content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void ShopPageScroll::SetPageNoAnimation(int page) {
  _pageTween.Kill();
  if (_scrollRect) {
    LayoutUtility::RebuildLayout(_scrollRect->gameObject());  // pages as wide as the view first
    _scrollRect->StopMovement();
  }
  // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
  // allow; max holds it at 0.
  _currentPage = std::clamp(page, 0, std::max(PageCount() - 1, 0));
  Place(PagePosition(_currentPage));
  ButtonPageCheck();
}

void ShopPageScroll::SetPage(int page) {
  RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  if (!content) return;
  _currentPage = std::clamp(page, 0, std::max(PageCount() - 1, 0));
  _scrollRect->StopMovement();
  _pageTween.Kill();
  const Vector2 target{PagePosition(_currentPage), content->anchoredPosition().y};
  _pageTween = Tween::To([content] { return content->anchoredPosition(); },
                         [content](Vector2 p) { content->SetAnchoredPosition(p); }, target, _pageDuration)
                   .SetEase(Ease::OutCubic)
                   .SetUpdate(true)
                   .SetTarget(content)
                   .Play();
  ButtonPageCheck();
}

// Reads the page count afresh but does not watch it: after showing or hiding pages, call it again.
// With no pages both buttons are off.
void ShopPageScroll::ButtonPageCheck() {
  const int count = PageCount();
  if (_previousButton) _previousButton->SetInteractable(_currentPage > 0);
  if (_nextButton) _nextButton->SetInteractable(_currentPage < count - 1);
}

void ShopPageScroll::OnBeginDrag(PointerEventData&) {
  // A slide still running would pull the content away from the finger.
  _pageTween.Kill();
  RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  _dragStartX = content ? content->anchoredPosition().x : 0.0f;
}

void ShopPageScroll::OnEndDrag(PointerEventData&) {
  RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  const float width = PageWidth();
  if (!content || width <= 0.0f) return;
  const float x = content->anchoredPosition().x;
  int page = static_cast<int>(std::lround(-x / width));
  const float dragged = (x - _dragStartX) / width;  // negative: towards later pages
  // A flick counts only if rounding stayed on the old page. With an 800-wide view on page 1 (x =
  // -800), a release at -950 rounds to 1, but -150 / 800 = -0.19 passes 0.15, so it turns to 2. A
  // release at -1300 already rounds to 2 and gets no extra step. SetPage clamps a step past either
  // end.
  if (page == _currentPage && std::fabs(dragged) >= _flickThreshold) page += dragged < 0.0f ? 1 : -1;
  SetPage(page);
}

}  // namespace ka
