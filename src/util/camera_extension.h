// CameraExtension: world points of the corners and edge midpoints of a camera's view, at the
// depth of its near clipping plane; and the main camera, cached as a weak handle.
#pragma once
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"

namespace ka {

class CameraExtension {
 public:
  /// The scene's main camera, taken on first use and kept. The handle reads empty once that camera
  /// is gone; the next call then takes the main camera of the day (a freshly built game).
  static Weak<Camera> Main();

  static Vector3 ViewportTopLeftToWorldPoint(const Camera& camera) { return At(camera, 0.0f, 1.0f); }
  static Vector3 ViewportTopRightToWorldPoint(const Camera& camera) { return At(camera, 1.0f, 1.0f); }
  static Vector3 ViewportBottomRightToWorldPoint(const Camera& camera) { return At(camera, 1.0f, 0.0f); }
  static Vector3 ViewportBottomLeftToWorldPoint(const Camera& camera) { return At(camera, 0.0f, 0.0f); }
  static Vector3 ViewportMiddleTopToWorldPoint(const Camera& camera) { return At(camera, 0.5f, 1.0f); }
  static Vector3 ViewportMiddleRightToWorldPoint(const Camera& camera) { return At(camera, 1.0f, 0.5f); }
  static Vector3 ViewportMiddleBottomToWorldPoint(const Camera& camera) { return At(camera, 0.5f, 0.0f); }
  static Vector3 ViewportMiddleLeftToWorldPoint(const Camera& camera) { return At(camera, 0.0f, 0.5f); }

 private:
  static Vector3 At(const Camera& camera, float x, float y) {
    return camera.ViewportToWorldPoint({x, y, camera.nearClipPlane()});
  }
};

}  // namespace ka
