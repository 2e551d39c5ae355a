// RectTransformExtension: anchor presets for UI elements, and a pivot change that leaves the
// element where it is on screen.
#pragma once
#include "platform/math/vector2.h"

namespace ka {

class RectTransform;

class RectTransformExtension {
 public:
  /// Moves the pivot and shifts the local position by the same amount, so the element stays put
  /// (its size delta, scale and world rotation decide the shift).
  static void SetPivot(RectTransform& rectTransform, Vector2 pivot);

  // Each preset sets the minimum and maximum anchors and nothing else.
  static void SetTopLeftAnchor(RectTransform& rectTransform);
  static void SetTopCenterAnchor(RectTransform& rectTransform);
  static void SetTopRightAnchor(RectTransform& rectTransform);
  static void SetTopStretchAnchor(RectTransform& rectTransform);
  static void SetMiddleLeftAnchor(RectTransform& rectTransform);
  static void SetMiddleCenterAnchor(RectTransform& rectTransform);
  static void SetMiddleRightAnchor(RectTransform& rectTransform);
  static void SetMiddleStretchAnchor(RectTransform& rectTransform);
  static void SetBottomLeftAnchor(RectTransform& rectTransform);
  static void SetBottomCenterAnchor(RectTransform& rectTransform);
  static void SetBottomRightAnchor(RectTransform& rectTransform);
  static void SetBottomStretchAnchor(RectTransform& rectTransform);
  static void SetStretchLeftAnchor(RectTransform& rectTransform);
  static void SetStretchCenterAnchor(RectTransform& rectTransform);
  static void SetStretchRightAnchor(RectTransform& rectTransform);
  static void SetStretchStretchAnchor(RectTransform& rectTransform);
};

}  // namespace ka
