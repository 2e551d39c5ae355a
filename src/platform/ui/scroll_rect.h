// ScrollRect: a view onto a larger content rect that the pointer drags.
//
// The content (a child of the viewport, usually) moves by its anchored position, on the axes that
// are switched on. Elastic movement lets it be pulled past its bounds with growing resistance and
// springs it back (over `elasticity` seconds); Clamped keeps it inside; Unrestricted lets it go.
// With inertia a released drag coasts on, slowing by `decelerationRate` per second. All of this
// runs in real time (the unscaled delta), so scroll views work while the game is paused.
//
// Drag events arrive here through the EventSystem and reach every other component on the same
// object that implements the drag interfaces (a page-snapping component listens so).
#pragma once
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/ui_event.h"

namespace ka {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return _content; }
  void SetContent(RectTransform* content) { _content = content; }
  /// The visible area (the own rect when not set).
  RectTransform* viewport() const { return _viewport; }
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  bool horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  MovementType movementType() const { return _movementType; }
  void SetMovementType(MovementType type) { _movementType = type; }
  float elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds; }
  bool inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  float decelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float rate) { _decelerationRate = rate; }
  float scrollSensitivity() const { return _scrollSensitivity; }
  void SetScrollSensitivity(float s) { _scrollSensitivity = s; }

  /// Content speed in UI units per second.
  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 velocity) { _velocity = velocity; }
  /// (0, 0) shows the content's bottom-left end, (1, 1) its top-right.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  /// Stops any coasting now.
  void StopMovement() { _velocity = {}; }
  bool dragging() const { return _dragging; }
  UIEvent<Vector2>& onValueChanged() { return _onValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData, float scrollDeltaY) override;

  void LateUpdate() override;
  void OnDisable() override;
  const char* TypeName() const override { return "ScrollRect"; }

 private:
  RectTransform* ViewRect() const;
  void UpdateBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  void UpdatePrevData();

  RectTransform* _content = nullptr;
  RectTransform* _viewport = nullptr;
  bool _horizontal = true;
  bool _vertical = true;
  MovementType _movementType = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  float _scrollSensitivity = 1.0f;

  Vector2 _velocity{};
  bool _dragging = false;
  bool _scrolling = false;
  Vector2 _pointerStartLocalCursor{};
  Vector2 _contentStartPosition{};
  mutable Rect _viewBounds{};
  mutable Rect _contentBounds{};
  Rect _prevViewBounds{};
  Rect _prevContentBounds{};
  Vector2 _prevPosition{};
  UIEvent<Vector2> _onValueChanged;
};

}  // namespace ka
