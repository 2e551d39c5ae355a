// UIButtonAndroidNativeAnimation: the press ripple on a button. A pointer going down on a pressable
// button puts the ripple circle under the finger, then grows it to full size while it fades out.
// Its tweens run in real time, so the ripple also plays on the pause screens.
#pragma once
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_interfaces.h"

namespace ka {

class Button;
class Image;
class RectTransform;

class UIButtonAndroidNativeAnimation : public Component, public IPointerDownHandler {
 public:
  // ---- Settings (scene builder) --------------------------------------------------------------
  Color _pressedColor = Color::white();
  /// The ripple circle inside the button.
  Image* _circleImage = nullptr;
  float _animationDuration = 0.5f;

  /// The circle's layout element and the button on this object.
  void Awake() override;
  /// The circle waits at the centre, scaled to nothing, in the pressed colour.
  void Start() override;
  void OnPointerDown(PointerEventData& eventData) override;

  RectTransform* CircleRectTransform() const { return _circleRectTransform; }

  const char* TypeName() const override { return "UIButtonAndroidNativeAnimation"; }

 private:
  RectTransform* _circleRectTransform = nullptr;
  Button* _button = nullptr;
  Tween _scaleTween;
  Tween _fadeTween;
};

}  // namespace ka
