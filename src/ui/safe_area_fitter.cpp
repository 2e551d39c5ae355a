#include "ui/safe_area_fitter.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void SafeAreaFitter::Fit() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const Rect area = Screen::safeArea();
  if (!rect || scale <= 0.0f || (area == _fittedArea && scale == _fittedScale)) return;
  _fittedArea = area;
  _fittedScale = scale;
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin(Vector2{area.xMin(), area.yMin()} / scale);
  rect->SetOffsetMax(Vector2{area.xMax() - width, area.yMax() - height} / scale);
}

}  // namespace ka
