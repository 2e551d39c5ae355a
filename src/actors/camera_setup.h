// CameraSetup: fits the main camera to the arena once, on creation, by choosing one of three camera
// sizes from the screen's aspect ratio (width / height). A ratio above every band keeps the stored
// size, which the data sets to the widest band's, so a very wide window still sees the whole arena.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class Camera;

class CameraSetup : public Component {
 public:
  struct Settings {
    float minLandscapeRatio = 0.0f;
    float midLandscapeRatio = 0.0f;
    float maxLandscapeRatio = 0.0f;
    float minLandscapeCameraSize = 0.0f;
    float midLandscapeCameraSize = 0.0f;
    float maxLandscapeCameraSize = 0.0f;
    float currentCameraSize = 0.0f;
  };
  void ApplySettings(const Settings& settings);

  void Awake() override;
  /// The camera size Awake chooses for a screen of `width` x `height` pixels (0: it keeps its own).
  float SizeFor(int width, int height) const;

  float CurrentLandscapeRatio() const { return _currentLandscapeRatio; }
  float CurrentCameraSize() const { return _currentCameraSize; }

  const char* TypeName() const override { return "CameraSetup"; }

 private:
  float _minLandscapeRatio = 0.0f;
  float _midLandscapeRatio = 0.0f;
  float _maxLandscapeRatio = 0.0f;
  float _minLandscapeCameraSize = 0.0f;
  float _midLandscapeCameraSize = 0.0f;
  float _maxLandscapeCameraSize = 0.0f;
  float _currentLandscapeRatio = 0.0f;
  float _currentCameraSize = 0.0f;
  Camera* _mainCamera = nullptr;
};

}  // namespace ka
