#include "actors/camera_setup.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_scaler.h"

namespace ka {

CameraSetup::Fit CameraSetup::FitLane(const Settings& s, Vector2 screen, Rect safe, float uiScale, float dpScale) {
  const float laneWidth = 2.0f * s.laneHalfWidth;
  const float laneHeight = std::max(0.01f, s.laneTop - s.floorTop);
  const float shownWidth = laneWidth + 2.0f * s.wallThickness;
  const float top = safe.yMax() - s.hudHeight * uiScale;
  const Vector2 banner = s.banner * dpScale;
  const Vector2 joystick = s.joystickBlock * uiScale;
  const Vector2 wide = s.buttonsWide * uiScale;
  const Vector2 tall = s.buttonsTall * uiScale;
  // Beside the banner, each bottom corner has this much width.
  const float besideBanner = 0.5f * (safe.width - banner.x);

  struct Option {
    bool feasible;
    float bottom;      // the lowest the floor may stand
    float widthScale;  // the largest scale the width allows
    bool beside, stacked;
    float lift = 0.0f;  // the controls stand this high over the safe area's bottom
  };
  const float walls = safe.width / shownWidth;
  const float besideWidth = std::max(joystick.x, tall.x);
  const Option options[] = {
      // Under the floor, the buttons side by side, both blocks beside the banner.
      {std::max(joystick.x, wide.x) <= besideBanner, safe.y + std::max({banner.y, joystick.y, wide.y}), walls, false,
       false},
      // Under the floor, the buttons stacked.
      {besideWidth <= besideBanner, safe.y + std::max({banner.y, joystick.y, tall.y}), walls, false, true},
      // Beside the walls, the buttons stacked; the banner between them.
      {banner.x <= safe.width - 2.0f * besideWidth, safe.y + banner.y,
       std::min(walls, (safe.width - 2.0f * besideWidth) / laneWidth), true, true},
      // No room beside the banner (a narrow safe area): under the floor, over the banner.
      {true, safe.y + banner.y + std::max(joystick.y, wide.y), walls, false, false, banner.y},
  };
  const Option* best = nullptr;
  float k = 0.0f;
  for (const Option& o : options) {
    const float scale = std::min((top - o.bottom) / laneHeight, o.widthScale);
    if (o.feasible && scale > k) {
      k = scale;
      best = &o;
    }
  }
  Fit fit;
  float bottom = safe.y;
  if (best) {
    bottom = best->bottom;
    fit.controlsBeside = best->beside;
    fit.buttonsStacked = best->stacked;
    fit.controlsLift = best->lift;
  } else {
    // A window too small for the strips: the arena fills it and the strips go over it.
    k = std::min(screen.y / laneHeight, screen.x / shownWidth);
    fit.controlsBeside = fit.buttonsStacked = true;
  }
  // Spare height goes half under the floor, half over the ceiling.
  const float spare = std::max(0.0f, top - bottom - k * laneHeight);
  const float floor = bottom + 0.5f * spare;
  const float middle = safe.center().x;
  fit.pixelsPerUnit = k;
  fit.uiScale = uiScale;
  fit.lane = {middle - 0.5f * k * laneWidth, floor, k * laneWidth, k * laneHeight};
  fit.orthographicSize = 0.5f * screen.y / k;
  fit.cameraPosition = {(0.5f * screen.x - middle) / k, s.floorTop + (0.5f * screen.y - floor) / k};
  return fit;
}

void CameraSetup::Awake() {
  _mainCamera = Camera::main().get();
  FitToScreen();
}

void CameraSetup::Update() {
  // A resized window or another safe area: fit again.
  if (_fittedScreen != Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) ||
      _fittedSafeArea != Screen::safeArea())
    FitToScreen();
}

void CameraSetup::FitToScreen() {
  const int width = Screen::width();
  const int height = Screen::height();
  _fittedScreen = {static_cast<float>(width), static_cast<float>(height)};
  _fittedSafeArea = Screen::safeArea();
  // A minimised window reports no height; a ratio from it would be infinite or NaN.
  if (width <= 1 || height <= 1) {
    Log::Warning("ACTORS: [CameraSetup] a screen of " + std::to_string(width) + "x" + std::to_string(height) +
                 " has no aspect ratio; the camera stays as it is");
    return;
  }
  _currentLandscapeRatio = _fittedScreen.x / _fittedScreen.y;
  _fit = FitFor(width, height, _fittedSafeArea);
  _currentCameraSize = _fit.orthographicSize;
  if (_mainCamera) Apply(_fit, *_mainCamera);
  if (_onFit) _onFit(_fit);
}

void CameraSetup::Apply(const Fit& fit, Camera& camera) {
  camera.SetOrthographicSize(fit.orthographicSize);
  Transform& t = camera.gameObject().transform();
  t.SetPosition({fit.cameraPosition.x, fit.cameraPosition.y, t.position().z});
}

CameraSetup::Fit CameraSetup::FitFor(int width, int height, Rect safeArea) const {
  const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
  const float uiScale = _uiScaler ? _uiScaler->ScaleFactorFor(screen) : 1.0f;
  return FitLane(_settings, screen, safeArea, uiScale, Screen::DpScaleFor(width, height));
}

}  // namespace ka
