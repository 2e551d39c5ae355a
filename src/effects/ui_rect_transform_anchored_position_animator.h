// UIRectTransformAnchoredPositionAnimator: walks a UI element along its waypoints' anchored
// positions, in order, each after its own delay and with its own ease; a waypoint may change a
// picture when its delay has passed. A cycle is the whole walk.
#pragma once
#include <vector>

#include "effects/component_animator.h"
#include "effects/ui_rect_transform_anchored_position_animator_data.h"

namespace ka {

class UIRectTransformAnchoredPositionAnimator : public ComponentAnimator {
 public:
  RectTransform* _rectTransform = nullptr;  // own element, on creation
  /// At least one.
  std::vector<UIRectTransformAnchoredPositionAnimatorData> _uiRectTransformAnchoredPositionAnimatorDataArray;

  /// Sets the image's picture and colour (a waypoint's picture change).
  void AnimationOnComplete(Image* image, Sprite* sprite, Color color);

  /// The length of the whole walk: every delay and every duration.
  float CycleWait() const override;
  const char* TypeName() const override { return "UIRectTransformAnchoredPositionAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
  bool HasStartDelay() const override { return false; }

 private:
  Tween MoveTo(const UIRectTransformAnchoredPositionAnimatorData& waypoint, float duration) const;
};

}  // namespace ka
