// Screen: the drawn-into size, set by the backend.
#include "platform/render/screen.h"

#include <algorithm>

namespace ka {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = 0.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::SetSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { g_dpi = dpi > 0.0f ? dpi : 0.0f; }

}  // namespace ka
