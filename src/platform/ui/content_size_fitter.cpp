/*
 * Resizes the object's own rect along one axis to the minimum or preferred size that LayoutUtility
 * reports; an unconstrained axis, or an object without a RectTransform, is left as it is.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void ContentSizeFitter::Fit(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
  if (mode == FitMode::Unconstrained) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                              : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace ka
