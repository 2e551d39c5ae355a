#include "ui/safe_area_fitter.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void SafeAreaFitter::Fit() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // The factor the canvas's scaler gives this screen: the canvas itself takes it only in the UI
  // pass, after this frame's updates.
  const CanvasScaler* scaler = canvas ? canvas->gameObject().GetComponent<CanvasScaler>() : nullptr;
  const float scale = scaler ? scaler->ScaleFactorFor({width, height}) : canvas ? canvas->scaleFactor() : 1.0f;
  const Rect area = Screen::safeArea();
  if (!rect || scale <= 0.0f || (area == _fittedArea && scale == _fittedScale)) return;
  _fittedArea = area;
  _fittedScale = scale;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin(Vector2{area.xMin(), area.yMin()} / scale);
  rect->SetOffsetMax(Vector2{area.xMax() - width, area.yMax() - height} / scale);
}

}  // namespace ka
