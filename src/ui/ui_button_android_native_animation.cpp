/*
 * Plays a circle that grows and fades from the point where a button is pressed. Awake finds the
 * parts, Start hides the circle by scaling it to zero, and each accepted press restarts two tweens
 * of equal length, one for scale and one for alpha. Both tweens are kept as members so that the
 * next press can stop them.
 */
#include "ui/ui_button_android_native_animation.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIButtonAndroidNativeAnimation::Awake() {
  _circleRectTransform = _circleImage ? _circleImage->rectTransform() : nullptr;
  _button = GetComponent<Button>();
}

void UIButtonAndroidNativeAnimation::Start() {
  if (_circleRectTransform) {
    _circleRectTransform->SetAnchoredPosition({0, 0});
    _circleRectTransform->SetLocalScale(Vector3::zero());
  }
  if (_circleImage) _circleImage->SetColor(_pressedColor);
}

void UIButtonAndroidNativeAnimation::OnPointerDown(PointerEventData& eventData) {
  if (!_button || !_button->IsInteractable() || !_circleRectTransform || !_circleImage) return;
  auto* buttonRect = dynamic_cast<RectTransform*>(&transform());
  Vector2 local;
  if (!buttonRect || !buttonRect->ScreenPointToLocalPointInRectangle(eventData.position, local)) return;

  // A new press takes the ripple over from the last one.
  _scaleTween.Kill();
  // Both old tweens must stop before the circle is reset, or they would go on writing scale and
  // alpha against the new ones.
  _fadeTween.Kill();
  RectTransform* circle = _circleRectTransform;
  circle->SetLocalPosition({local.x, local.y, circle->localPosition().z});
  circle->SetLocalScale(Vector3::zero());
  Color color = _circleImage->color();
  // The last ripple faded alpha to 0, so it goes back to 1 here; red, green and blue stay as they
  // are.
  color.a = 1.0f;
  _circleImage->SetColor(color);

  // Weak references let the tweens outlive the circle and its image without touching destroyed
  // objects.
  Weak<RectTransform> rect(circle);
  Weak<Image> image(_circleImage);
  _scaleTween = Tween::To([rect] { return rect ? rect->localScale() : Vector3{}; },
                          [rect](Vector3 s) { if (rect) rect->SetLocalScale(s); }, Vector3::one(), _animationDuration)
                    .SetUpdate(true)
                    .SetTarget(circle);
  _scaleTween.Play();
  _fadeTween = Tween::ToAlpha([image] { return image ? image->color() : Color{}; },
                              [image](Color c) { if (image) image->SetColor(c); }, 0.0f, _animationDuration)
                   .SetUpdate(true)
                   .SetTarget(_circleImage);
  _fadeTween.Play();
}

}  // namespace ka
