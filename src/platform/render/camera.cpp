// Camera: orthographic conversions between viewport, screen and world.
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace ka {

namespace {
// Enabled cameras in the order they were enabled; the first still alive is the main one. Weak
// handles, so a camera torn down without its hooks (a scene dropped wholesale) is simply skipped.
std::vector<Weak<Camera>>& Enabled() {
  static std::vector<Weak<Camera>> cameras;
  return cameras;
}
void Forget(const Camera* camera) {
  // Expired handles go out in the same pass, so cameras that vanished without their hooks do not
  // pile up in the list.
  std::erase_if(Enabled(), [&](const Weak<Camera>& w) { return !w || w.get() == camera; });
}
}  // namespace

Weak<Camera> Camera::main() {
  for (const auto& w : Enabled())
    if (w) return w;
  return {};
}

void Camera::OnEnable() {
  // Removing first keeps one entry per camera and sends a re-enabled one to the back: with A and B
  // listed, enabling A again gives B, A, and B becomes the main camera.
  Forget(this);
  Enabled().emplace_back(this);
}
void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// The casts come before the division; in integers 1280 / 720 would be 1 instead of about 1.78.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
Rect Camera::pixelRect() const {
  return {0.0f, 0.0f, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}
float Camera::PixelsPerUnit() const {
  // The view is twice the size tall, so size 5 on 720 pixels gives 72 pixels per unit. A size of
  // zero or less gives 0 instead of a division by zero.
  return _orthographicSize > 0.0f ? static_cast<float>(pixelHeight()) / (2.0f * _orthographicSize) : 0.0f;
}
float Camera::UnitsPerPixel() const { return 2.0f * _orthographicSize / static_cast<float>(pixelHeight()); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Vector3 c = transform().position();
  const float halfH = _orthographicSize, halfW = _orthographicSize * aspect();
  // Viewport 0.5 is the camera's own position. At size 5 on 1280x720, halfW is about 8.89, so (1,
  // 1) lands 8.89 units right of the camera and 5 above it.
  return {c.x + (v.x - 0.5f) * 2.0f * halfW, c.y + (v.y - 0.5f) * 2.0f * halfH, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  const Vector3 c = transform().position();
  const float halfH = _orthographicSize, halfW = _orthographicSize * aspect();
  // A view of no height has nothing to divide by, so every point maps to its centre and keeps its
  // depth.
  if (halfH == 0.0f) return {0.5f, 0.5f, w.z - c.z};
  return {0.5f + (w.x - c.x) / (2.0f * halfW), 0.5f + (w.y - c.y) / (2.0f * halfH), w.z - c.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace ka
