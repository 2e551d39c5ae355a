/*
 * Slides a screen's first child between its place at 0 and a point 1000 units out, or scales it,
 * either by tween or at once. Awake looks up the content and the shared background. A show or hide
 * stops what is running, then starts tweens through MoveTo and ScaleTo, and Keep records them so
 * that the next call can stop them. The background is a single object, so showing it also moves it
 * under the screen that asks.
 */
#include "ui/ui_animator.h"

#include "debug/debug_log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_controller.h"

namespace ka {

// The UIController has to exist by now, because the background is looked up only here. Without it
// an error is logged and the background calls return early, while the content still animates.
void UIAnimator::Awake() {
  if (UIController* controller = UIController::Instance) {
    _backgroundRectTransform = controller->UIBackgroundRectTransform();
    if (GameObject* bg = controller->UIBackgroundGO()) _backgroundButton = bg->GetComponent<Button>();
  } else {
    Debug::LogError("UI: [UIAnimator] created before the UIController");
  }
  _uiRectTransform = FirstChildRect();
}

// Null when there is no child or its transform is not a RectTransform; MoveTo and ScaleTo then do
// nothing.
RectTransform* UIAnimator::FirstChildRect() const {
  if (gameObject().childCount() == 0) return nullptr;
  return dynamic_cast<RectTransform*>(&gameObject().GetChild(0).transform());
}

void UIAnimator::MoveTo(Vector3 position, float duration, Ease ease, float delay) {
  RectTransform* rt = _uiRectTransform;
  if (!rt) return;
  // The tween's callbacks hold a weak reference, so content destroyed halfway through is skipped
  // rather than reached through a dangling pointer.
  Weak<RectTransform> target(rt);
  Keep(Tween::To([target] { return target ? target->anchoredPosition3D() : Vector3{}; },
                 [target](Vector3 p) { if (target) target->SetAnchoredPosition3D(p); }, position, duration)
           .SetEase(ease)
           .SetDelay(delay)
           .SetUpdate(true)
           .SetTarget(rt)
           .Play());
}

void UIAnimator::ScaleTo(Vector3 scale, float duration, Ease ease, float delay) {
  RectTransform* rt = _uiRectTransform;
  if (!rt) return;
  Weak<RectTransform> target(rt);
  Keep(Tween::To([target] { return target ? target->localScale() : Vector3{}; },
                 [target](Vector3 s) { if (target) target->SetLocalScale(s); }, scale, duration)
           .SetEase(ease)
           .SetDelay(delay)
           .SetUpdate(true)
           .SetTarget(rt)
           .Play());
}

// Takes the first slot whose tween is no longer active. Two are enough because each show or hide
// empties both first and starts at most two; a third would play without being recorded.
void UIAnimator::Keep(Tween tween) {
  for (Tween& slot : _runningTweens) {
    if (slot.IsActive()) continue;
    slot = tween;
    return;
  }
}

void UIAnimator::StopRunningTweens() {
  for (Tween& tween : _runningTweens) {
    tween.Kill();
    tween = Tween();
  }
}

void UIAnimator::DisplayAnimation() {
  StopRunningTweens();
  RectTransform* rt = _uiRectTransform;
  if (!rt) return;
  // A scaling hide leaves the content at scale 0 and the sliding shows never set scale, so without
  // this reset it would slide in invisible.
  rt->SetLocalScale(Vector3::one());
  const float d = _displayDuration;
  const Ease e = _displayEase;
  switch (_displayAnimation) {
    case DisplayAnimationType::TopToCenter:
      rt->SetAnchoredPosition3D({0, kOffScreen, 0});
      MoveTo({0, 0, 0}, d, e);
      break;
    case DisplayAnimationType::RightToCenter:
      rt->SetAnchoredPosition3D({kOffScreen, 0, 0});
      MoveTo({0, 0, 0}, d, e);
      break;
    case DisplayAnimationType::BottomToCenter:
      rt->SetAnchoredPosition3D({0, -kOffScreen, 0});
      MoveTo({0, 0, 0}, d, e);
      break;
    case DisplayAnimationType::LeftToCenter:
      rt->SetAnchoredPosition3D({-kOffScreen, 0, 0});
      MoveTo({0, 0, 0}, d, e);
      break;
    case DisplayAnimationType::ScaleSmallToNormalAtCenter:
      rt->SetAnchoredPosition3D({0, 0, 0});
      rt->SetLocalScale({0, 0, 0});
      ScaleTo({1, 1, 1}, d, e);
      break;
    case DisplayAnimationType::ScaleBigToNormalAtCenter:
      rt->SetAnchoredPosition3D({0, 0, 0});
      rt->SetLocalScale({2, 2, 1});
      ScaleTo({1, 1, 1}, d, e);
      break;
  }
}

void UIAnimator::HideAnimation() {
  StopRunningTweens();
  const float d = _hideDuration;
  const Ease e = _hideEase;
  switch (_hideAnimation) {
    case HideAnimationType::CenterToTop: MoveTo({0, kOffScreen, 0}, d, e); break;
    case HideAnimationType::CenterToRight: MoveTo({kOffScreen, 0, 0}, d, e); break;
    case HideAnimationType::CenterToBottom: MoveTo({0, -kOffScreen, 0}, d, e); break;
    case HideAnimationType::CenterToLeft: MoveTo({-kOffScreen, 0, 0}, d, e); break;
    case HideAnimationType::ScaleNormalToSmallAtCenter: ScaleTo({0, 0, 0}, d, e); break;
    case HideAnimationType::ScaleNormalToBigAtCenter:
      ScaleTo({2, 2, 1}, d, e);
      // The delay is the growth's own duration: at the default 0.09 s the content grows to 2 over
      // 0.09 s, then a tween of zero length drops it to 0.
      ScaleTo({0, 0, 0}, 0.0f, e, d);  // then gone at once
      break;
  }
}

void UIAnimator::DisplayBackgroundAnimation() {
  if (!_backgroundRectTransform) return;
  GameObject& bg = _backgroundRectTransform->gameObject();
  bg.SetParent(&gameObject(), true);
  bg.SetAsFirstSibling();
  if (_backgroundButton) _backgroundButton->SetInteractable(true);
  _backgroundRectTransform->SetAnchoredPosition({0, 0});
}

void UIAnimator::HideBackgroundAnimation() {
  if (!_backgroundRectTransform) return;
  // Only the button and the position change; the background stays under this screen until another
  // one shows it.
  if (_backgroundButton) _backgroundButton->SetInteractable(false);
  _backgroundRectTransform->SetAnchoredPosition({0, -kOffScreen});
}

void UIAnimator::DisplayUI() {
  StopRunningTweens();
  _uiRectTransform = FirstChildRect();
  if (_uiRectTransform) _uiRectTransform->SetAnchoredPosition3D({0, 0, 0});
}

void UIAnimator::HideUI() {
  StopRunningTweens();
  _uiRectTransform = FirstChildRect();
  if (_uiRectTransform) _uiRectTransform->SetAnchoredPosition({0, -kOffScreen});
}

void UIAnimator::DisplayUIAndHideOthers() {
  // The order matters: should HideAllUI move this screen out as well, DisplayUI still brings it
  // back.
  if (auto* controller = GetComponentInParent<UIController>()) controller->HideAllUI();
  DisplayUI();
}

}  // namespace ka
