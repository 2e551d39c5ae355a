// PointerEventData: one pointer (a finger or the mouse) as the EventSystem tracks it, handed to
// every pointer and drag handler.
#pragma once
#include "platform/math/vector2.h"
#include "platform/scene/object.h"

namespace ka {

class GameObject;

struct RaycastResult {
  Weak<GameObject> gameObject;  // the raycast target hit (empty: nothing)
  Vector2 screenPosition{};
  int depth = 0;                // draw position among the hits; higher is drawn later
};

class PointerEventData {
 public:
  enum class InputButton { Left, Right, Middle };

  /// Finger id for touches, -1 for the mouse's left button.
  int pointerId = 0;
  InputButton button = InputButton::Left;
  /// Screen pixels, origin bottom-left.
  Vector2 position{};
  /// Movement since the last frame.
  Vector2 delta{};
  /// Where the pointer went down.
  Vector2 pressPosition{};
  RaycastResult pointerCurrentRaycast{};
  RaycastResult pointerPressRaycast{};

  /// The object under the pointer that received the enter event.
  Weak<GameObject> pointerEnter;
  /// The object that received the pointer-down (or will receive the click).
  Weak<GameObject> pointerPress;
  /// The raycast target the press landed on, handler or not.
  Weak<GameObject> rawPointerPress;
  /// The object that receives the drag events.
  Weak<GameObject> pointerDrag;

  bool eligibleForClick = false;
  bool dragging = false;
  /// A handler may turn this off in its initialize-potential-drag (sliders drag at once).
  bool useDragThreshold = true;
  int clickCount = 0;
  /// Set by a handler that took the event (informational; every handler still gets it).
  bool used = false;
  void Use() { used = true; }
};

}  // namespace ka
