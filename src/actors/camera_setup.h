// CameraSetup: fits the main camera to the arena so that nothing the round draws over the world
// covers the play. The play lane (wall to wall, floor to the highest band enemies fly in) gets the
// largest scale at which it stays clear of the HUD's strip under the top of the safe area, the
// banner's strip above its bottom, and the on-screen controls in its two bottom corners. The
// controls sit either below the floor beside the banner (tall screens) or beside the walls (wide
// ones), whichever leaves the arena bigger. It fits again whenever the screen or its safe area
// changes.
#pragma once
#include <functional>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class Camera;
class CanvasScaler;

class CameraSetup : public Component {
 public:
  struct Settings {
    // The play lane, in world units.
    float laneHalfWidth = 8.0f;  // from the middle to a wall's inner face
    float floorTop = -4.0f;
    float laneTop = 4.0f;        // at least the highest enemy's top
    float wallThickness = 0.5f;  // the walls are shown beside the lane where the screen allows
    // Kept clear of the lane, in the UI canvas's units: the HUD's strip under the top edge, the
    // joystick's block in the bottom-left corner, and the buttons' in the bottom-right, either
    // side by side (wide) or one over the other (tall).
    float hudHeight = 0.0f;
    Vector2 joystickBlock;
    Vector2 buttonsWide;
    Vector2 buttonsTall;
    // The banner in density-independent pixels, kept clear at the bottom middle.
    Vector2 banner;
  };
  void ApplySettings(const Settings& settings) { _settings = settings; }
  const Settings& settings() const { return _settings; }

  /// Where the lane goes on a screen, in screen pixels (origin bottom-left).
  struct Fit {
    float pixelsPerUnit = 0.0f;
    Vector2 cameraPosition;
    float orthographicSize = 0.0f;
    Rect lane;                   // the play lane on screen
    bool controlsBeside = false;  // the controls stand beside the walls rather than below the floor
    bool buttonsStacked = false;  // the jump and kick buttons stand one over the other
    float controlsLift = 0.0f;    // pixels the controls stand over the safe area's bottom (over the banner)
    float uiScale = 1.0f;         // pixels per UI canvas unit the fit was made for
  };
  /// The fit for a `screen` of pixels with its `safeArea`, the UI scaled by `uiScale` (pixels per
  /// canvas unit) and `dpScale` pixels per density-independent pixel.
  static Fit FitLane(const Settings& settings, Vector2 screen, Rect safeArea, float uiScale, float dpScale);

  /// The UI canvas whose units the HUD and control sizes are in (none: one pixel each).
  void SetUiScaler(const CanvasScaler* scaler) { _uiScaler = scaler; }
  /// Called after every fit, so the controls can take the arrangement it chose.
  void SetOnFit(std::function<void(const Fit&)> onFit) { _onFit = std::move(onFit); }

  void Awake() override;
  void Update() override;
  /// The fit FitToScreen makes for a screen of `width` x `height` pixels with its `safeArea`, without
  /// applying it (the game scene's load draws its world through it before the camera wakes).
  Fit FitFor(int width, int height, Rect safeArea) const;
  /// Puts `camera` where `fit` says: its size, and its x and y (its depth stays).
  static void Apply(const Fit& fit, Camera& camera);

  const Fit& CurrentFit() const { return _fit; }
  float CurrentLandscapeRatio() const { return _currentLandscapeRatio; }
  float CurrentCameraSize() const { return _currentCameraSize; }

  const char* TypeName() const override { return "CameraSetup"; }

 private:
  void FitToScreen();

  Settings _settings;
  const CanvasScaler* _uiScaler = nullptr;
  std::function<void(const Fit&)> _onFit;
  Fit _fit;
  float _currentLandscapeRatio = 0.0f;
  float _currentCameraSize = 0.0f;
  Vector2 _fittedScreen;
  Rect _fittedSafeArea;
  Camera* _mainCamera = nullptr;
};

}  // namespace ka
