/*
 * Lays the waypoints end to end in one sequence: a wait, an optional picture change, then a move
 * or an equally long wait. CycleWait sums the same list, so a timing change in BuildCycle must be
 * repeated there. Capture has to find the element first; without it neither builder appends
 * anything.
 */
#include "effects/ui_rect_transform_anchored_position_animator.h"

#include "effects/animator_targets.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIRectTransformAnchoredPositionAnimator::Capture() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  if (_uiRectTransformAnchoredPositionAnimatorDataArray.empty())
    Log::Error("EFFECTS: [" + gameObject().name() + "] its UIRectTransformAnchoredPositionAnimator has no waypoints");
}

// Runs from the callback BuildCycle places between a waypoint's delay and its move. A null image
// is skipped, while the sprite is passed on unchecked.
void UIRectTransformAnchoredPositionAnimator::AnimationOnComplete(Image* image, Sprite* sprite, Color color) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetColor(color);
}

float UIRectTransformAnchoredPositionAnimator::CycleWait() const {
  float total = 0.0f;
  for (const auto& w : _uiRectTransformAnchoredPositionAnimatorDataArray) total += w.DelayUntilStart + w.Duration;
  return total;
}

// Reads `waypoint.Position` without a check, so callers test it first. The goal is fixed at this
// call, while the getter and setter work on the live element through a raw pointer that must stay
// valid as long as the tween runs.
Tween UIRectTransformAnchoredPositionAnimator::MoveTo(const UIRectTransformAnchoredPositionAnimatorData& waypoint,
                                                      float duration) const {
  RectTransform* r = _rectTransform;
  return Tween::To([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
                   waypoint.Position->anchoredPosition(), duration)
      .SetTarget(r)
      .SetEase(waypoint.EaseType);
}

void UIRectTransformAnchoredPositionAnimator::BuildCycle(Sequence& sequence) {
  if (!_rectTransform) return;
  for (const auto& w : _uiRectTransformAnchoredPositionAnimatorDataArray) {
    sequence.AppendInterval(w.DelayUntilStart);
    if (w.ChangeImageOnStart) {
      // The callback fires after this loop has ended, so it takes copies instead of the reference
      // `w`, which would dangle if the vector were changed meanwhile.
      Image* image = w.Image;
      Sprite* sprite = w.SpriteOnStart;
      const Color color = w.ColorOnStart;
      sequence.AppendCallback([this, image, sprite, color] { AnimationOnComplete(image, sprite, color); });
    }
    if (w.Position) sequence.Append(MoveTo(w, w.Duration));
    else sequence.AppendInterval(w.Duration);  // a waypoint with no element keeps its time
  }
}

void UIRectTransformAnchoredPositionAnimator::BuildRestore(Sequence& sequence) {
  if (!_rectTransform || _uiRectTransformAnchoredPositionAnimatorDataArray.empty()) return;
  const auto& first = _uiRectTransformAnchoredPositionAnimatorDataArray.front();
  // A zero duration makes this a jump to the first waypoint; the element's position before the
  // walk is not stored.
  if (first.Position) sequence.Append(MoveTo(first, 0.0f));
}

}  // namespace ka
