// DebugObject: builds the debug object the way the editor would place it — "Debug" with the
// controller, the log file, the on-screen log, the frame-rate block and the exception router,
// over its own canvas ("Debug Canvas", drawn above every other canvas) and the overlay root.
#pragma once
#include "debug/debug_controller.h"
#include "platform/math/vector2.h"

namespace ka {

class GameObject;
class Scene;

class DebugObject {
 public:
  struct Settings {
    bool displayBackgrounds = true;
    float backgroundAlpha = 0.35f;
    DebugController::AnchorType fpsAnchor = DebugController::AnchorType::TopLeft;
    DebugController::AnchorType screenAnchor = DebugController::AnchorType::BottomLeft;
    /// Every device switch of the frame-rate block (OS, CPU, GPU, RAM, screen, model).
    bool deviceFacts = true;
    /// The overlay is designed at this size and scaled with the screen (its texts are a few
    /// units tall).
    Vector2 referenceResolution{427.0f, 240.0f};
    int sortingOrder = 1000;
  };

  /// Builds the object as a root of `scene`. Its components wake in the order above (the
  /// controller first) once the object is active in an activated scene.
  static GameObject& Build(Scene& scene, const Settings& settings);
  static GameObject& Build(Scene& scene) { return Build(scene, Settings{}); }
};

}  // namespace ka
