#include "actors/camera_setup.h"

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace ka {

void CameraSetup::ApplySettings(const Settings& s) {
  _minLandscapeRatio = s.minLandscapeRatio;
  _midLandscapeRatio = s.midLandscapeRatio;
  _maxLandscapeRatio = s.maxLandscapeRatio;
  _minLandscapeCameraSize = s.minLandscapeCameraSize;
  _midLandscapeCameraSize = s.midLandscapeCameraSize;
  _maxLandscapeCameraSize = s.maxLandscapeCameraSize;
  _currentCameraSize = s.currentCameraSize;
}

void CameraSetup::Awake() {
  _mainCamera = Camera::main().get();
  const int width = Screen::width();
  const int height = Screen::height();
  // A minimised window reports no height; a ratio from it would be infinite or NaN.
  if (width <= 0 || height <= 0) {
    Log::Warning("ACTORS: [CameraSetup] a screen of " + std::to_string(width) + "x" + std::to_string(height) +
                 " has no aspect ratio; the camera size stays as it is");
    return;
  }
  _currentLandscapeRatio = static_cast<float>(width) / static_cast<float>(height);
  _currentCameraSize = SizeFor(width, height);
  if (_mainCamera && _currentCameraSize > 0.0f) _mainCamera->SetOrthographicSize(_currentCameraSize);
}

float CameraSetup::SizeFor(int width, int height) const {
  if (width <= 0 || height <= 0) return 0.0f;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  if (ratio <= _minLandscapeRatio) return _minLandscapeCameraSize;
  if (ratio <= _midLandscapeRatio) return _midLandscapeCameraSize;
  if (ratio <= _maxLandscapeRatio) return _maxLandscapeCameraSize;
  // Wider than every band: the stored size stands.
  return _currentCameraSize;
}

}  // namespace ka
