// UIScrollRectSnapScroll: turns a ScrollRect into a row (or column) of whole pages. It sits on the
// scroll view's object: the pages are the children of the scroll view's content, each as wide (or
// tall) as the view. A drag lets the content follow the finger; when it ends, a short, quick drag
// turns one page, anything else snaps to the nearest page. The optional previous / next buttons
// turn one page and are greyed out at the ends. The snap movement runs in game time.
#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/ui_event.h"

namespace ka {

class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;

class UIScrollRectSnapScroll : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class ChildType { Image, Text };

  // ---- Settings ------------------------------------------------------------------------------
  /// Page snapped to on creation.
  int _startPage = 0;
  /// A drag shorter than this (real seconds) may count as a swipe.
  float _fastSwipeThresholdTime = 20.0f;
  /// Minimum drag distance of a swipe, in UI units.
  int _fastSwipeThresholdDistance = 3;
  /// Speed factor of the snap movement.
  float _decelerationRate = 25.0f;
  Button* _previousPageButton = nullptr;
  Button* _nextPageButton = nullptr;
  /// Which child of the page buttons fades when the button cannot be pressed.
  ChildType _childType = ChildType::Image;
  Image* _previousPageButtonChildImage = nullptr;
  Image* _nextPageButtonChildImage = nullptr;
  Text* _previousPageButtonChildText = nullptr;
  Text* _nextPageButtonChildText = nullptr;
  /// Opacity of a disabled page button's child.
  float _childFadeAmount = 0.6f;
  /// A screen that stops the game time (the tutorial) still wants its pages to settle: while the
  /// time scale is 0 the snap then moves by the unscaled delta.
  bool _snapWhilePaused = false;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Takes the scroll view and its content, lays the pages out and snaps to `_startPage`.
  void Awake() override;
  /// Runs the snap movement.
  void Update() override;

  // ---- Pages ---------------------------------------------------------------------------------
  /// Snaps to `index` (clamped), then checks the buttons.
  void SetPage(int index);
  /// Shows `index` (clamped to the pages) at once.
  void SetPageNoAnimation(int index);
  void NextPage();
  void PreviousPage();
  void FirstPageNoAnimation();
  void LastPageNoAnimation();
  bool OnFirstPage() const { return _currentPage == 0; }
  bool OnLastPage() const { return _pageCount == _currentPage + 1; }
  /// Sizes the content for the pages, places each page and notes where the content shows it.
  void SetPagePositions();
  /// Starts the snap movement to `index` (clamped to the pages).
  void LerpToPage(int index);
  /// The page whose position is nearest the content's (the lower one on a tie).
  int GetNearestPage() const;
  /// The page buttons are pressable only where there is a page to go to.
  void ButtonPageCheck();

  int CurrentPage() const { return _currentPage; }
  /// Raised with the new page whenever the current page changes (a drag, a button, a jump).
  UIEvent<int>& OnPageChanged() { return _onPageChanged; }

  // ---- State, as the view shows it -----------------------------------------------------------
  int PageCount() const { return _pageCount; }
  bool Horizontal() const { return _horizontal; }
  bool Lerp() const { return _lerp; }
  Vector2 LerpTo() const { return _lerpTo; }
  const std::vector<Vector2>& PagePositionList() const { return _pagePositionList; }
  int FastSwipeThresholdMaxLimit() const { return _fastSwipeThresholdMaxLimit; }
  RectTransform* ContainerRectTransform() const { return _containerRectTransform; }

  // ---- Drag events of the scroll view --------------------------------------------------------
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  const char* TypeName() const override { return "UIScrollRectSnapScroll"; }

 private:
  void SetCurrentPage(int index);
  int ClampPage(int index) const;
  void StopScrollVelocity();
  void PlayButtonClick() const;
  /// Fades a page button's child (image or text, by `_childType`) to `alpha` at once.
  void FadeChild(Image* image, Text* text, float alpha) const;

  int _fastSwipeThresholdMaxLimit = 0;
  ScrollRect* _scrollRect = nullptr;
  RectTransform* _scrollRectRectTransform = nullptr;
  RectTransform* _containerRectTransform = nullptr;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  Vector2 _lerpTo{};
  std::vector<Vector2> _pagePositionList;
  bool _dragging = false;
  double _timeStamp = 0.0;
  Vector2 _startPosition{};
  UIEvent<int> _onPageChanged;
};

}  // namespace ka
