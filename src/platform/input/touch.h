// Touch: one finger on the screen as a frame sees it.
#pragma once
#include "platform/math/vector2.h"

namespace ka {

struct Touch {
  enum class TouchPhase {
    Began,       // the finger went down in this frame
    Moved,       // it moved in this frame
    Stationary,  // it is down and did not move in this frame
    Ended,       // it was lifted in this frame (last frame it is reported)
    Canceled,    // the system took it away (focus lost, app paused)
  };

  /// Small id, stable while the finger is down; the lowest free one is given to a new finger.
  int fingerId = -1;
  /// Screen pixels, origin at the bottom-left corner, y up.
  Vector2 position;
  /// Movement since the last frame, in screen pixels.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace ka
