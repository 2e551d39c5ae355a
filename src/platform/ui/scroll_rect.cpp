/*
 * Moves a content rect behind a view in answer to drags, wheel steps and passing time.
 * UpdateBounds measures both rects in the view's local space, CalculateOffset tells how far a
 * planned move would leave a gap at an edge, and SetContentAnchoredPosition carries the move out.
 * The handlers place the content directly; LateUpdate then springs it back, lets it coast or
 * samples the drag speed. Last, it compares bounds and position with the snapshot from
 * UpdatePrevData and raises the change event if they differ.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace ka {
namespace {

// Axis 0 is x and any other value is y, which lets the code below treat both axes in one loop.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The critically damped spring the elastic bounce uses.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps the division below defined when the elasticity is set to zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float originalTo = target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True once the step has reached or passed the target. The output is then held there and the
  // velocity becomes 0 / deltaTime, so deltaTime must not be zero; LateUpdate sees to that.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

// Shortens a pull past the edge so that it nears viewSize but does not reach it. Pulling 100 units
// in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (_viewport) return _viewport;
  // Null when the own transform is not a RectTransform, so callers check the result.
  return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::UpdateBounds() const {
  const RectTransform* view = ViewRect();
  if (!view) return;
  _viewBounds = view->rect();
  if (!_content) {
    _contentBounds = {};
    return;
  }
  // The corners go through world space into the view's space, so scale and rotation between the
  // two rects are covered by the enclosing box.
  const auto corners = _content->GetWorldCorners();
  Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
  for (const Vector3& c : corners) {
    const Vector3 p = view->InverseTransformPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
  const Vector2 pivot = _content->pivot();
  // Content smaller than the view is treated as filling it, grown away from its pivot. In a view
  // of 0 to 100, content at 60 to 100 with pivot.y 1 has its centre moved from 80 to 50 and so
  // counts as 0 to 100; it rests at the top without any offset.
  const Vector2 excess = _viewBounds.size() - size;
  if (excess.x > 0.0f) { centre.x -= excess.x * (pivot.x - 0.5f); size.x = _viewBounds.width; }
  if (excess.y > 0.0f) { centre.y -= excess.y * (pivot.y - 0.5f); size.y = _viewBounds.height; }
  _contentBounds = {centre - size * 0.5f, size};
}

// Returns the correction that closes the gap left after moving by `delta`, or zero if there is
// none. With the view at 0 to 100 and content at -50 to 150, a delta of 70 puts the content at 20
// to 220, and the offset is -20. The small tolerances keep rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (_movementType == MovementType::Unrestricted) return offset;
  Vector2 min = _contentBounds.min(), max = _contentBounds.max();
  if (_horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    const float maxOffset = _viewBounds.xMax() - max.x;
    const float minOffset = _viewBounds.xMin() - min.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (_vertical) {
    min.y += delta.y;
    max.y += delta.y;
    const float maxOffset = _viewBounds.yMax() - max.y;
    const float minOffset = _viewBounds.yMin() - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!_content) return;
  const Vector2 now = _content->anchoredPosition();
  // An axis that is switched off keeps its present position, whatever the caller worked out for
  // it.
  if (!_horizontal) position.x = now.x;
  if (!_vertical) position.y = now.y;
  if (position != now) {
    _content->SetAnchoredPosition(position);
    // Measured again at once, because CalculateOffset takes its delta from the bounds of the
    // current position.
    UpdateBounds();
  }
}

// ---- Dragging -------------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Clears the speed without starting a drag, so coasting content can be stopped by itself.
  _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !_content) return;
  UpdateBounds();
  _pointerStartLocalCursor = {};
  if (const RectTransform* view = ViewRect()) view->ScreenPointToLocalPointInRectangle(eventData.position, _pointerStartLocalCursor);
  // OnDrag works from this pair of start points instead of adding up steps, so the resistance
  // applied for one event does not build up in the next.
  _contentStartPosition = _content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !_content) return;
  const RectTransform* view = ViewRect();
  Vector2 local;
  if (!view || !view->ScreenPointToLocalPointInRectangle(eventData.position, local)) return;
  UpdateBounds();
  Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
  const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
  // This puts overpulled content exactly at the edge; the elastic part below then lets it out
  // again by the shortened distance. A pull of 100 in a view of 200 ends about 43 past the edge.
  position += offset;
  if (_movementType == MovementType::Elastic) {
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // The velocity is left alone, since LateUpdate coasts on it once the drag is over.
  _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData&, float scrollDeltaY) {
  if (!isActiveAndEnabled() || !_content) return;
  UpdateBounds();
  Vector2 delta{0.0f, -scrollDeltaY};
  // A view that scrolls sideways only takes the wheel on its x axis.
  if (_horizontal && !_vertical) delta = {scrollDeltaY, 0.0f};
  Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
  // Elastic content may overshoot here and is brought back by LateUpdate.
  if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
  _scrolling = true;
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  // A drag flag left standing would hold off the spring and the coasting after the control is
  // enabled again.
  _dragging = false;
  _scrolling = false;
  _velocity = {};
}

// ---- Coasting and springing back ----------------------------------------------------------------

void ScrollRect::LateUpdate() {
  if (!_content) return;
  UpdateBounds();
  const float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // The spring and the speed sample both divide by dt, so a frame without elapsed time skips them.
  if (dt > 0.0f) {
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
      Vector2 position = _content->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (_movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
          float speed = At(_velocity, axis);
          // A wheel step in this frame makes the spring three times slower, so it does not fight
          // the scrolling as hard.
          const float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
          At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smoothTime, dt);
          if (std::fabs(speed) < 1.0f) speed = 0.0f;
          At(_velocity, axis) = speed;
        } else if (_inertia) {
          // The power makes the slowdown independent of frame rate: at a rate of 0.135, a speed of
          // 1000 is 135 after one second, however many frames that took.
          At(_velocity, axis) *= std::pow(_decelerationRate, dt);
          // Below one unit per second counts as standing still; otherwise the speed would fade for
          // a long time without reaching zero.
          if (std::fabs(At(_velocity, axis)) < 1.0f) At(_velocity, axis) = 0.0f;
          At(position, axis) += At(_velocity, axis) * dt;
        } else {
          At(_velocity, axis) = 0.0f;
        }
      }
      if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia) {
      const Vector2 fresh = (_content->anchoredPosition() - _prevPosition) / dt;
      // Blends toward the latest speed, a fifth of the way at dt 0.02, so one jerky frame counts
      // for little and holding still before release lets the speed die down.
      _velocity = Vector2::Lerp(_velocity, fresh, dt * 10.0f);
    }
  }
  // Cleared after the spring has read it, so a wheel step counts for a single update.
  _scrolling = false;
  if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds || _content->anchoredPosition() != _prevPosition) {
    _onValueChanged.Invoke(normalizedPosition());
    // Taken after the listeners have run, so a position they set through this class is already in
    // the snapshot. They may also have cleared the content, which UpdatePrevData allows for.
    UpdatePrevData();
  }
}

void ScrollRect::UpdatePrevData() {
  _prevPosition = _content ? _content->anchoredPosition() : Vector2{};
  _prevViewBounds = _viewBounds;
  _prevContentBounds = _contentBounds;
}

// ---- Normalised position --------------------------------------------------------------------------

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  // Nothing is hidden here, so the answer is one of the two ends and the division below cannot be
  // by zero.
  if (_contentBounds.width <= _viewBounds.width || Mathf::Approximately(_contentBounds.width, _viewBounds.width))
    return _viewBounds.xMin() > _contentBounds.xMin() ? 1.0f : 0.0f;
  // With the view at 0 to 100 and content at -50 to 150, this is 50 / 100 = 0.5.
  return (_viewBounds.xMin() - _contentBounds.xMin()) / (_contentBounds.width - _viewBounds.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  if (_contentBounds.height <= _viewBounds.height || Mathf::Approximately(_contentBounds.height, _viewBounds.height))
    return _viewBounds.yMin() > _contentBounds.yMin() ? 1.0f : 0.0f;
  return (_viewBounds.yMin() - _contentBounds.yMin()) / (_contentBounds.height - _viewBounds.height);
}

Vector2 ScrollRect::normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!_content) return;
  UpdateBounds();
  const float hidden = At(_contentBounds.size(), axis) - At(_viewBounds.size(), axis);
  const float contentMin = At(_viewBounds.min(), axis) - value * hidden;
  // Move the content so its lower bound lands there, through its anchored position.
  const float shift = contentMin - At(_contentBounds.min(), axis);
  Vector2 p = _content->anchoredPosition();
  if (std::fabs(shift) > 0.01f) {
    At(p, axis) += shift;
    _content->SetAnchoredPosition(p);
    // Otherwise leftover speed would carry the content away from the position just set.
    At(_velocity, axis) = 0.0f;
    UpdateBounds();
  }
}

}  // namespace ka
