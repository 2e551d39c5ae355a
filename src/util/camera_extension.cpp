// CameraExtension: the cached main camera.
#include "util/camera_extension.h"

namespace ka {

Weak<Camera> CameraExtension::Main() {
  static Weak<Camera> cached;
  if (!cached) cached = Camera::main();
  return cached;
}

}  // namespace ka
