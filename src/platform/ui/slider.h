// Slider: a value between minValue and maxValue set by pressing or dragging along its rect.
//
// The fill rect's anchors span the value along the direction (or, when the fill holds a Filled
// Image, its fill amount does), and the handle's anchors stand at it. Pressing the handle grabs it
// where it was pressed; pressing elsewhere jumps the value there. Drags follow at once, without
// the drag threshold.
#pragma once
#include "platform/math/vector2.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace ka {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* fillRect() const { return _fillRect; }
  void SetFillRect(RectTransform* rect) { _fillRect = rect; UpdateVisuals(); }
  RectTransform* handleRect() const { return _handleRect; }
  void SetHandleRect(RectTransform* rect) { _handleRect = rect; UpdateVisuals(); }
  Direction direction() const { return _direction; }
  void SetDirection(Direction direction) { _direction = direction; UpdateVisuals(); }
  float minValue() const { return _minValue; }
  void SetMinValue(float v);
  float maxValue() const { return _maxValue; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);

  float value() const { return _value; }
  /// Clamps (and rounds, with whole numbers); raises onValueChanged when the value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  UIEvent<float>& onValueChanged() { return _onValueChanged; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void Awake() override { UpdateVisuals(); }
  const char* TypeName() const override { return "Slider"; }

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  RectTransform* ClickRect() const;
  int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

  RectTransform* _fillRect = nullptr;
  RectTransform* _handleRect = nullptr;
  Direction _direction = Direction::LeftToRight;
  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
  Vector2 _offset{};
  UIEvent<float> _onValueChanged;
};

}  // namespace ka
