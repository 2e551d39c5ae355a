/*
 * Changes the pivot or the anchors of a RectTransform passed in by reference and keeps no state of
 * its own. The pivot change works out a compensating offset from the current geometry before
 * writing anything. The sixteen presets each hand a fixed pair of corners to one shared helper.
 */
#include "util/rect_transform_extension.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace ka {

void RectTransformExtension::SetPivot(RectTransform& rectTransform, Vector2 pivot) {
  // Old pivot minus new, read before the pivot is overwritten below.
  const Vector2 d = rectTransform.pivot() - pivot;
  const Vector2 size = rectTransform.sizeDelta();
  const Vector3 scale = rectTransform.localScale();
  // Turns the pivot fraction into parent units: moving from (0.5, 0.5) to (0, 0) at size 100 by 40
  // and scale 1 gives (50, 20).
  const Vector2 o{d.x * size.x * scale.x, d.y * size.y * scale.y};
  // std::cos and std::sin take radians, so the degrees are converted first.
  const float theta = rectTransform.eulerAngles().z * (3.1415927f / 180.0f);
  const float c = std::cos(theta), s = std::sin(theta);
  // Standard 2D rotation; at 90 degrees (50, 20) becomes (-20, 50).
  const Vector3 turned{o.x * c - o.y * s, o.x * s + o.y * c, 0.0f};
  rectTransform.SetPivot(pivot);
  // Without rotation, the example moves the position by (-50, -20).
  rectTransform.SetLocalPosition(rectTransform.localPosition() - turned);
}

namespace {
// Anchors are parent fractions: x runs left to right, y bottom to top.
void Anchors(RectTransform& rt, Vector2 min, Vector2 max) { rt.SetAnchors(min, max); }
}  // namespace

// Equal corners pin the element to one point.
void RectTransformExtension::SetTopLeftAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 1.0f}, {0.0f, 1.0f}); }
void RectTransformExtension::SetTopCenterAnchor(RectTransform& rt) { Anchors(rt, {0.5f, 1.0f}, {0.5f, 1.0f}); }
void RectTransformExtension::SetTopRightAnchor(RectTransform& rt) { Anchors(rt, {1.0f, 1.0f}, {1.0f, 1.0f}); }
// Corners that differ in x span the parent's width.
void RectTransformExtension::SetTopStretchAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 1.0f}, {1.0f, 1.0f}); }
void RectTransformExtension::SetMiddleLeftAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 0.5f}, {0.0f, 0.5f}); }
void RectTransformExtension::SetMiddleCenterAnchor(RectTransform& rt) { Anchors(rt, {0.5f, 0.5f}, {0.5f, 0.5f}); }
void RectTransformExtension::SetMiddleRightAnchor(RectTransform& rt) { Anchors(rt, {1.0f, 0.5f}, {1.0f, 0.5f}); }
void RectTransformExtension::SetMiddleStretchAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 0.5f}, {1.0f, 0.5f}); }
void RectTransformExtension::SetBottomLeftAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 0.0f}, {0.0f, 0.0f}); }
void RectTransformExtension::SetBottomCenterAnchor(RectTransform& rt) { Anchors(rt, {0.5f, 0.0f}, {0.5f, 0.0f}); }
void RectTransformExtension::SetBottomRightAnchor(RectTransform& rt) { Anchors(rt, {1.0f, 0.0f}, {1.0f, 0.0f}); }
void RectTransformExtension::SetBottomStretchAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 0.0f}, {1.0f, 0.0f}); }
// Corners that differ in y span its height.
void RectTransformExtension::SetStretchLeftAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 0.0f}, {0.0f, 1.0f}); }
void RectTransformExtension::SetStretchCenterAnchor(RectTransform& rt) { Anchors(rt, {0.5f, 0.0f}, {0.5f, 1.0f}); }
void RectTransformExtension::SetStretchRightAnchor(RectTransform& rt) { Anchors(rt, {1.0f, 0.0f}, {1.0f, 1.0f}); }
// Differs on both axes, covering the whole parent.
void RectTransformExtension::SetStretchStretchAnchor(RectTransform& rt) { Anchors(rt, {0.0f, 0.0f}, {1.0f, 1.0f}); }

}  // namespace ka
