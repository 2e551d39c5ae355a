/*
 * Keeps a web view's frame, address and visibility, and works out where and how opaque it is at
 * the moment of asking. Show and Hide store a start time and duration; visibleAmount derives
 * progress from the real-time clock, and drawnFrame and drawnAlpha build on it, so no per-frame
 * update is needed. Subclasses act through OnLoad, OnShow and OnHide.
 */
#include "platform/sdk/web_view.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void WebView::SetReferenceRectTransform(RectTransform* element) {
  _reference = [weak = Weak<RectTransform>(element)]() -> Rect {
    const RectTransform* rt = weak.get();
    if (!rt) return Rect{};
    const auto corners = rt->GetWorldCorners();
    // The smallest and largest corner coordinates give an upright box around the element even when
    // it is rotated.
    Vector2 lo{corners[0].x, corners[0].y}, hi = lo;
    for (const Vector3& c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect{lo, hi - lo};
  };
}

void WebView::SetFrame(Rect screenRect) {
  // frame() prefers the reference, so a fixed frame would have no effect while one is set.
  _reference = nullptr;
  _frame = screenRect;
}

void WebView::Load(std::string url) {
  // Stored before OnLoad, which may fail at once and log url().
  _url = std::move(url);
  OnLoad(_url);
}

bool WebView::Show(bool fade, TransitionEdge edge, float duration) {
  if (_shown) return false;
  _shown = true;
  BeginTransition(fade, edge, duration);
  OnShow();
  return true;
}

bool WebView::Hide(bool fade, TransitionEdge edge, float duration) {
  if (!_shown) return false;
  _shown = false;
  BeginTransition(fade, edge, duration);
  OnHide();
  return true;
}

void WebView::BeginTransition(bool fade, TransitionEdge edge, float duration) {
  _fade = fade;
  _edge = edge;
  // Without a fade or a slide there is nothing to animate: the change is at once.
  _duration = (fade || edge != TransitionEdge::None) ? std::max(0.0f, duration) : 0.0f;
  _transitionStart = Time::RealtimeSinceStartup();
}

float WebView::visibleAmount() const {
  float t = 1.0f;
  if (_duration > 0.0f) {
    t = std::clamp(static_cast<float>((Time::RealtimeSinceStartup() - _transitionStart) / _duration), 0.0f, 1.0f);
  }
  // A hide runs the same clock backwards: 0.1 s into a 0.4 s hide, t is 0.25 and the result 0.75.
  return _shown ? t : 1.0f - t;
}

Rect WebView::drawnFrame() const {
  Rect r = frame();
  // The share of its own size the frame is moved by: at 0.75 visible, a 50 high view sliding at
  // the bottom sits 12.5 lower.
  const float away = 1.0f - visibleAmount();
  switch (_edge) {
    case TransitionEdge::None: break;
    case TransitionEdge::Top: r.y += r.height * away; break;
    case TransitionEdge::Bottom: r.y -= r.height * away; break;
    case TransitionEdge::Left: r.x -= r.width * away; break;
    case TransitionEdge::Right: r.x += r.width * away; break;
  }
  return r;
}

// Without a fade the view stays opaque while it slides and drops to 0 once it is fully out.
float WebView::drawnAlpha() const { return _fade ? visibleAmount() : (visibleAmount() > 0.0f ? 1.0f : 0.0f); }

}  // namespace ka
