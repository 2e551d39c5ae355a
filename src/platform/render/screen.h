// Screen: the size of what we draw into and its density. The backend sets it when it opens and
// whenever the window changes; logic-only tests set it themselves.
#pragma once
#include "platform/math/rect.h"

namespace ka {

/// How far a phone's cut-outs and rounded corners reach in from each edge, in pixels.
struct SafeAreaInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class Screen {
 public:
  static int width();
  static int height();
  /// Dots per inch of the display; 0 when the machine does not say.
  static float dpi();

  /// Pixels per density-independent pixel for a screen of `width` x `height`: its short side is
  /// 360 of them, as on a phone held either way (never below 0.5).
  static float DpScaleFor(int width, int height);

  /// The part of the screen clear of cut-outs, in pixels (origin bottom-left). It follows the size:
  /// the insets stay, and shrink only as far as a small window needs.
  static Rect safeArea();
  static SafeAreaInsets safeAreaInsets();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeAreaInsets(SafeAreaInsets insets);

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
};

}  // namespace ka
