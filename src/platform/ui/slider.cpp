/*
 * Keeps a value within a range and turns pointer positions into values and values into anchors. A
 * press or drag goes through UpdateDrag, which finds the pointer's fraction along the track and
 * hands it to SetNormalizedValue. Set is where a value is clamped, stored, drawn and then
 * announced.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace ka {

// Set returns early if the value still fits, yet its place on the track has changed: 5 in a range
// of 0 to 10 sits at 0.5, and with a maximum of 20 at 0.25. Hence the separate UpdateVisuals.
void Slider::SetMinValue(float v) {
  _minValue = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // Taking the lower and higher limit here allows a minimum above the maximum.
  v = Mathf::Clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  if (_wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  const float clamped = Clamp(v);
  // An unchanged value raises no event, so a listener that sets the same value again does not
  // start a loop.
  if (clamped == _value) return;
  _value = clamped;
  UpdateVisuals();
  if (notify) _onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by.
  if (Mathf::Approximately(_minValue, _maxValue)) return 0.0f;
  return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(_minValue, _maxValue, v)); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (_fillRect) {
    Image* image = _fillRect->gameObject().GetComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else {
      // The cross axis keeps its full 0 to 1 span. At 0.3 the fill runs from 0 to 0.3, or from 0.7
      // to 1 when reversed.
      Vector2 aMin{0.0f, 0.0f}, aMax{1.0f, 1.0f};
      if (reversed()) (a == 0 ? aMin.x : aMin.y) = 1.0f - n;
      else (a == 0 ? aMax.x : aMax.y) = n;
      _fillRect->SetAnchors(aMin, aMax);
    }
  }
  if (_handleRect) {
    Vector2 aMin{0.0f, 0.0f}, aMax{1.0f, 1.0f};
    // Both anchors meet at this one point along the axis, so the value moves the handle without
    // stretching it.
    const float at = reversed() ? 1.0f - n : n;
    (a == 0 ? aMin.x : aMin.y) = at;
    (a == 0 ? aMax.x : aMax.y) = at;
    _handleRect->SetAnchors(aMin, aMax);
  }
}

RectTransform* Slider::ClickRect() const {
  // Anchors are fractions of the parent, so the pointer has to be measured in that same rect.
  if (_handleRect) return _handleRect->parentRectTransform();
  if (_fillRect) return _fillRect->parentRectTransform();
  return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* clickRect = ClickRect();
  if (!clickRect) return;
  const Rect r = clickRect->rect();
  const float size = axis() == 0 ? r.width : r.height;
  if (size <= 0.0f) return;
  Vector2 local;
  if (!clickRect->ScreenPointToLocalPointInRectangle(eventData.position, local)) return;
  local -= r.position();
  // On a track of 200, a pointer 150 along it with a grab offset of 10 gives 140 / 200 = 0.7, or
  // 0.3 when reversed.
  const float along = (axis() == 0 ? local.x - _offset.x : local.y - _offset.y) / size;
  const float v = Mathf::Clamp01(along);
  SetNormalizedValue(reversed() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  _offset = {};
  if (_handleRect && _handleRect->ContainsScreenPoint(eventData.position)) {
    Vector2 local;
    // Remembers where the handle was gripped, so it does not jump under the pointer when the drag
    // begins. A press elsewhere moves the value straight away.
    if (_handleRect->ScreenPointToLocalPointInRectangle(eventData.position, local)) _offset = local;
  } else {
    UpdateDrag(eventData);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(eventData);
}

// A slider should follow the first small movement, so it opts out of the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace ka
