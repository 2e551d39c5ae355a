#include "ui/safe_area_fitter.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void SafeAreaFitter::Fit() {
  RectTransform* rect = transform().AsRectTransform();
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  const Rect area = Screen::safeArea();
  // The frame's usual case: nothing it fits to has changed since the last fit.
  if (_fittedScale > 0.0f && canvas == _fittedCanvas && Vector2{width, height} == _fittedScreen && area == _fittedArea)
    return;
  // The factor the canvas's scaler gives this screen: the canvas itself takes it only in the UI
  // pass, after this frame's updates.
  const CanvasScaler* scaler = canvas ? canvas->gameObject().GetComponent<CanvasScaler>() : nullptr;
  const float scale = scaler ? scaler->ScaleFactorFor({width, height}) : canvas ? canvas->scaleFactor() : 1.0f;
  if (!rect || scale <= 0.0f) return;
  _fittedCanvas = canvas;
  _fittedScreen = {width, height};
  if (area == _fittedArea && scale == _fittedScale) return;
  _fittedArea = area;
  _fittedScale = scale;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin(Vector2{area.xMin(), area.yMin()} / scale);
  rect->SetOffsetMax(Vector2{area.xMax() - width, area.yMax() - height} / scale);
}

}  // namespace ka
