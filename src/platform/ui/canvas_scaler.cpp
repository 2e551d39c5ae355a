/*
 * Turns the scaler's settings and the current screen size into one factor and pushes it, with the
 * reference pixels per unit, to a root screen-space canvas on the same object; disabling puts the
 * canvas's factor back to 1.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace ka {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
  if (!(_referenceResolution.x > 0.0f) || !(_referenceResolution.y > 0.0f) || !(screen.x > 0.0f) ||
      !(screen.y > 0.0f))
    return 1.0f;
  const float rx = screen.x / _referenceResolution.x;
  const float ry = screen.y / _referenceResolution.y;
  switch (_screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rx, ry);
    case ScreenMatchMode::Shrink: return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending logarithms makes opposite ratios cancel: with rx 2, ry 0.5 and a match of 0.5,
      // the logs 1 and -1 average to 0 and the factor is 1, where a plain average would give 1.25.
      const float blend = Mathf::Lerp(std::log2(rx), std::log2(ry), _matchWidthOrHeight);
      return std::exp2(blend);
    }
  }
}

void CanvasScaler::Handle() {
  if (_handling || !gameObject().activeInHierarchy() || !enabled()) return;
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas() || !canvas->isScreenSpace()) return;
  _handling = true;  // the canvas calls back into Handle when it resizes
  canvas->SetReferencePixelsPerUnit(_referencePixelsPerUnit);
  canvas->SetScaleFactor(ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}));
  _handling = false;
}

void CanvasScaler::OnDisable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

}  // namespace ka
