// ShopPageScroll: the shop's list shown one page at a time. It sits on the list's ScrollRect: the
// pages are the content's active children, each as wide as the view; a drag that ends snaps to the
// nearest page (or the next one, for a flick), and the previous / next buttons turn one page. The
// page buttons are only pressable where there is a page to go to. Moves run in real time.
#pragma once
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_interfaces.h"

namespace ka {

class Button;
class RectTransform;
class ScrollRect;

class ShopPageScroll : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  Button* _previousButton = nullptr;
  Button* _nextButton = nullptr;
  float _pageDuration = 0.25f;
  /// A drag this far (in view widths) turns the page even if it ends nearer the old one.
  float _flickThreshold = 0.15f;

  /// Finds the scroll view and wires the page buttons.
  void Awake() override;
  /// Lays the pages out and shows the current one.
  void Start() override;

  int CurrentPage() const { return _currentPage; }
  int PageCount() const;

  /// Turns to `page` (clamped) with a short slide.
  void SetPage(int page);
  /// Shows `page` (clamped) at once.
  void SetPageNoAnimation(int page);
  void NextPage() { SetPage(_currentPage + 1); }
  void PreviousPage() { SetPage(_currentPage - 1); }
  /// The page buttons are pressable only where there is a page to go to.
  void ButtonPageCheck();

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  const char* TypeName() const override { return "ShopPageScroll"; }

 private:
  float PageWidth() const;
  /// Where the content sits when `page` shows.
  float PagePosition(int page) const;
  void Place(float x);

  ScrollRect* _scrollRect = nullptr;
  int _currentPage = 0;
  float _dragStartX = 0.0f;
  Tween _pageTween;
};

}  // namespace ka
