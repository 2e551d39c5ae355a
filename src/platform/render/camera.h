// Camera: an orthographic view of the world. Its size is half the view's height in world units; the
// view is centred on the camera's transform (so a tween that shakes the transform shakes the view)
// and fills the screen.
//
// Coordinates: viewport (0, 0) is the bottom-left and (1, 1) the top-right of the view; screen points
// are pixels from the bottom-left. A world point's z is the depth in front of the camera, which
// ViewportToWorldPoint and ScreenToWorldPoint add to the camera's own z.
#pragma once
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace ka {

class Camera : public Component {
 public:
  /// The scene's main camera: the first camera enabled that is still active. Reads empty once it is
  /// gone, so a cached handle never dangles.
  static Weak<Camera> main();

  float orthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  float nearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
  float farClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float distance) { _farClipPlane = distance; }
  Color backgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  /// Width over height of the view.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  /// The view's rectangle in screen pixels.
  Rect pixelRect() const;
  /// Screen pixels per world unit (and its inverse, the world size of one pixel).
  float PixelsPerUnit() const;
  float UnitsPerPixel() const;

  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "Camera"; }

 private:
  float _orthographicSize = 5.0f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
  Color _backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};
};

}  // namespace ka
