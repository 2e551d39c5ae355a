// Touch points: the event system's own ray cast decides what a finger would hit.
#include "app/touch_points.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace ka {

bool IsInside(const GameObject* inner, const GameObject* outer) {
  for (const GameObject* g = inner; g; g = g->parent())
    if (g == outer) return true;
  return false;
}

bool OnScreen(Vector2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::width()) &&
         p.y < static_cast<float>(Screen::height());
}

std::optional<Rect> ScreenRectOf(const RectTransform& rt) {
  const Canvas* canvas = Canvas::RootCanvasOf(rt.gameObject());
  if (!canvas) return std::nullopt;
  const Rect world = rt.WorldBounds();
  if (canvas->isScreenSpace()) return world;
  const float z = rt.position().z;
  const Vector2 a = canvas->WorldToScreen({world.xMin(), world.yMin(), z});
  const Vector2 b = canvas->WorldToScreen({world.xMax(), world.yMax(), z});
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

std::optional<Vector2> TapPointOf(const GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  Canvas::ForceUpdateCanvases();  // where it is now, not where the last drawn frame had it
  Vector2 point;
  if (auto* rt = dynamic_cast<RectTransform*>(&object.transform())) {
    const std::optional<Rect> rect = ScreenRectOf(*rt);
    if (!rect) return std::nullopt;
    point = rect->center();
  } else {
    Camera* camera = Camera::main().get();
    if (!camera) return std::nullopt;
    const Vector3 s = camera->WorldToScreenPoint(object.transform().position());
    point = {s.x, s.y};
  }
  if (!OnScreen(point)) return std::nullopt;
  // A finger lands on whatever is drawn on top: this object, something in it, or what it sits in.
  if (const GameObject* top = EventSystem::RaycastTop(point); top && !IsInside(top, &object) && !IsInside(&object, top))
    return std::nullopt;
  return point;
}

void InjectTap(Vector2 screenPoint) {
  int finger = 0;
  while (Input::FingerIdInUse(finger)) ++finger;
  // Down and up before the same poll: this frame sees the press, the next the release.
  Input::InjectTouchBegin(finger, screenPoint);
  Input::InjectTouchEnd(finger, screenPoint);
}

}  // namespace ka
