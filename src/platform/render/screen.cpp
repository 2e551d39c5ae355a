// Screen: the drawn-into size, set by the backend.
#include "platform/render/screen.h"

#include <algorithm>

namespace ka {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = 0.0f;
SafeAreaInsets g_insets;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::SetSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}
float Screen::DpScaleFor(int width, int height) {
  return std::max(0.5f, static_cast<float>(std::min(width, height)) / 360.0f);
}

SafeAreaInsets Screen::safeAreaInsets() { return g_insets; }
void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
  const auto clean = [](int v) { return std::max(0, v); };
  g_insets = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

Rect Screen::safeArea() {
  // Insets wider than the window leave at least a pixel, so nothing divides by an empty area.
  const int left = std::min(g_insets.left, g_width - 1);
  const int right = std::min(g_insets.right, g_width - 1 - left);
  const int bottom = std::min(g_insets.bottom, g_height - 1);
  const int top = std::min(g_insets.top, g_height - 1 - bottom);
  return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(g_width - left - right),
          static_cast<float>(g_height - bottom - top)};
}

void Screen::SetDpi(float dpi) { g_dpi = dpi > 0.0f ? dpi : 0.0f; }

}  // namespace ka
