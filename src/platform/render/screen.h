// Screen: the size of what we draw into and its density. The backend sets it when it opens and
// whenever the window changes; logic-only tests set it themselves.
#pragma once

namespace ka {

class Screen {
 public:
  static int width();
  static int height();
  /// Dots per inch of the display; 0 when the machine does not say.
  static float dpi();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
};

}  // namespace ka
