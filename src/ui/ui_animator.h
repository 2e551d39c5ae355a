// UIAnimator: moves a screen's content (its root object's first child) on and off the display and
// takes and releases the shared background. A screen is off-screen when its content lies 1000
// units out or has scale 0 — never because an object is switched off, so hidden screens keep
// running their per-frame checks. Every animation is a real-time tween, so screens animate while
// the game is paused. A show or a hide (animated or at once) first stops the one still running, so
// a screen closed within a frame of opening does not pop back when the show ends.
#pragma once
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace ka {

class Button;
class RectTransform;

class UIAnimator : public Component {
 public:
  enum class DisplayAnimationType {
    TopToCenter, RightToCenter, BottomToCenter, LeftToCenter, ScaleSmallToNormalAtCenter, ScaleBigToNormalAtCenter,
  };
  enum class HideAnimationType {
    CenterToTop, CenterToRight, CenterToBottom, CenterToLeft, ScaleNormalToSmallAtCenter, ScaleNormalToBigAtCenter,
  };

  // ---- Settings --------------------------------------------------------------------------------
  DisplayAnimationType DisplayAnimation() const { return _displayAnimation; }
  void SetDisplayAnimation(DisplayAnimationType type) { _displayAnimation = type; }
  HideAnimationType HideAnimation() const { return _hideAnimation; }
  void SetHideAnimation(HideAnimationType type) { _hideAnimation = type; }
  Ease DisplayEase() const { return _displayEase; }
  void SetDisplayEase(Ease ease) { _displayEase = ease; }
  Ease HideEase() const { return _hideEase; }
  void SetHideEase(Ease ease) { _hideEase = ease; }
  float DisplayDuration() const { return _displayDuration; }
  void SetDisplayDuration(float seconds) { _displayDuration = seconds; }
  float HideDuration() const { return _hideDuration; }
  void SetHideDuration(float seconds) { _hideDuration = seconds; }

  /// The content moved by the animations.
  RectTransform* UIRectTransform() const { return _uiRectTransform; }

  void Awake() override;

  void DisplayAnimation();
  void HideAnimation();
  void DisplayBackgroundAnimation();
  void HideBackgroundAnimation();
  /// Content in place at once.
  void DisplayUI();
  /// Content off-screen at once.
  void HideUI();
  void DisplayUIAndHideOthers();

  const char* TypeName() const override { return "UIAnimator"; }

  static constexpr float kOffScreen = 1000.0f;

 private:
  RectTransform* FirstChildRect() const;
  void MoveTo(Vector3 position, float duration, Ease ease, float delay = 0.0f);
  void ScaleTo(Vector3 scale, float duration, Ease ease, float delay = 0.0f);
  void Keep(Tween tween);
  /// A show or hide stops the one still running, so the last one asked for is where it ends.
  void StopRunningTweens();

  DisplayAnimationType _displayAnimation = DisplayAnimationType::ScaleSmallToNormalAtCenter;
  HideAnimationType _hideAnimation = HideAnimationType::ScaleNormalToSmallAtCenter;
  RectTransform* _backgroundRectTransform = nullptr;
  RectTransform* _uiRectTransform = nullptr;
  Button* _backgroundButton = nullptr;
  Ease _displayEase = Ease::OutBack;
  Ease _hideEase = Ease::OutBack;
  float _displayDuration = 0.14f;
  float _hideDuration = 0.09f;
  Tween _runningTweens[2];  // a hide that grows away is two tweens
};

}  // namespace ka
