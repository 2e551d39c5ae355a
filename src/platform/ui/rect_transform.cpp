/*
 * Works out a rect from anchors, pivot and sizeDelta, and keeps the Transform's local position
 * equal to the anchor reference point plus the anchored position. This runs both ways: Sync pushes
 * the anchored position into the local position, and Changed turns a move made from outside back
 * into an anchored position. Rects are computed on demand and cached against one global generation
 * counter, so the counter must be bumped before anything reads a rect whose inputs changed.
 * RectChanged then carries the new rect down to the children. Re-parenting is noticed by comparing
 * the parent with _syncedParent.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_interfaces.h"
#include "platform/ui/rect_mask_2d.h"

namespace ka {
namespace {
// Starts at 1 so that caches, whose generation starts at 0, count as stale on their first read.
std::uint64_t g_layoutGeneration = 1;
}  // namespace

std::uint64_t RectTransform::layoutGeneration() { return g_layoutGeneration; }
void RectTransform::TouchLayout() { ++g_layoutGeneration; }

void RectTransform::LayoutChanged() {
  TouchLayout();
  Canvas::SetLayoutDirty(gameObject());
}

// ---- Anchors, pivot, position, size ------------------------------------------------------------

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  EnsureSynced();
  if (anchorMin == _anchorMin && anchorMax == _anchorMax) return;
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  // The generation has to move before RectChanged: the children place themselves from this rect
  // and would otherwise get the cached old one.
  LayoutChanged();
  Sync();
  RectChanged();
}

void RectTransform::SetPivot(Vector2 pivot) {
  EnsureSynced();
  if (pivot == _pivot) return;
  // The rect is stored relative to the pivot, so a new pivot changes its origin though not its
  // size, and the children have to follow.
  _pivot = pivot;
  LayoutChanged();
  Sync();
  RectChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  EnsureSynced();
  if (position == _anchoredPosition) return;
  _anchoredPosition = position;
  // No LayoutChanged here: a rect is relative to its own pivot, so moving it leaves every cached
  // rect valid.
  Sync();
}

Vector3 RectTransform::anchoredPosition3D() const {
  return {_anchoredPosition.x, _anchoredPosition.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
  _anchoredPosition = {position.x, position.y};
  // Passes the depth along, because Sync otherwise keeps the current local z.
  Sync(&position.z);
}

void RectTransform::SetSizeDelta(Vector2 size) {
  EnsureSynced();
  if (size == _sizeDelta) return;
  _sizeDelta = size;
  LayoutChanged();
  // No Sync is needed: the local position is that of the pivot, which does not depend on the size.
  // Only the children move.
  RectChanged();
}

Vector2 RectTransform::offsetMin() const {
  // With position 10, size 100 and pivot 0.5 the lower offset is -40 and the upper one 60.
  return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 d = offset - offsetMin();
  LayoutChanged();
  _sizeDelta -= d;
  // Shifts the pivot by its share of the change so that the opposite corner stays put. From
  // position 10, size 100, pivot 0.5, moving the lower offset from -40 to -60 gives size 120 and
  // position 0, and the upper offset is still 60.
  _anchoredPosition += Vector2::Scale(d, Vector2::one() - _pivot);
  Sync();
  RectChanged();
}

Vector2 RectTransform::offsetMax() const {
  return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 d = offset - offsetMax();
  LayoutChanged();
  _sizeDelta += d;
  _anchoredPosition += Vector2::Scale(d, _pivot);
  Sync();
  RectChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Vector2 parentSize = ParentSize();
  Vector2 s = _sizeDelta;
  // The part of the size that the anchors already supply. For anchors 0 and 1 in a parent 400
  // wide, a wanted width of 300 becomes a sizeDelta of -100.
  const float span = i == 0 ? (_anchorMax.x - _anchorMin.x) * parentSize.x : (_anchorMax.y - _anchorMin.y) * parentSize.y;
  (i == 0 ? s.x : s.y) = size - span;
  SetSizeDelta(s);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool end = edge == Edge::Right || edge == Edge::Top;
  const float anchor = end ? 1.0f : 0.0f;
  Vector2 aMin = _anchorMin, aMax = _anchorMax, s = _sizeDelta, p = _anchoredPosition;
  if (horizontal) {
    // Both anchors collapse onto the edge, so sizeDelta on this axis is the full size. The other
    // axis is left as it was.
    aMin.x = aMax.x = anchor;
    s.x = size;
    // Puts the pivot where the near side ends up `inset` inside the edge. From the right with
    // inset 10, size 100 and pivot 0.5 it is -60, so the right side lies at -10.
    p.x = end ? -inset - size * (1.0f - _pivot.x) : inset + size * _pivot.x;
  } else {
    aMin.y = aMax.y = anchor;
    s.y = size;
    p.y = end ? -inset - size * (1.0f - _pivot.y) : inset + size * _pivot.y;
  }
  // Compared before the fields are overwritten. A pure move does not bump the generation, so a
  // layout group that puts children back at the same size keeps rect caches valid.
  if (aMin != _anchorMin || aMax != _anchorMax || s != _sizeDelta) LayoutChanged();
  _anchorMin = aMin;
  _anchorMax = aMax;
  const bool resized = s != _sizeDelta;
  _sizeDelta = s;
  _anchoredPosition = p;
  Sync();
  if (resized) RectChanged();
}

// ---- Geometry ------------------------------------------------------------------------------------

RectTransform* RectTransform::parentRectTransform() const {
  const GameObject* p = gameObject().parent();
  if (!p) return nullptr;
  Transform* t = &p->transform();
  // The cast is repeated only when the parent's transform is not the one last seen; a parent that
  // is no RectTransform is remembered as nullptr.
  if (_parentSeen.get() != t) {
    _parentSeen = t;
    _parentRect = dynamic_cast<RectTransform*>(t);
  }
  return _parentRect;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRectTransform();
  // Without a parent rect the size is zero, so the anchors add nothing and sizeDelta is the whole
  // size.
  return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
  const Transform* p = parent();
  if (_rectGeneration == g_layoutGeneration && _rectParent == p) return _rectCache;
  if (p != _syncedParent) const_cast<RectTransform*>(this)->Sync();  // re-parented: size anew
  _rectCache = ComputeRect();
  // Read after ComputeRect, because working out the parent's rect can sync a re-parented ancestor
  // and bump the counter.
  _rectGeneration = g_layoutGeneration;
  _rectParent = p;
  return _rectCache;
}

Rect RectTransform::ComputeRect() const {
  const Vector2 parentSize = ParentSize();
  const Vector2 size{(_anchorMax.x - _anchorMin.x) * parentSize.x + _sizeDelta.x,
                     (_anchorMax.y - _anchorMin.y) * parentSize.y + _sizeDelta.y};
  // The pivot is the origin: a width of 300 with pivot 0.5 gives x = -150.
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRectTransform();
  if (!p) return {};
  const Rect pr = p->rect();
  const Vector2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                  _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  // Starting from the parent rect's corner accounts for the parent's own pivot. With anchors 0.2
  // and 0.8, pivot 0.25 and a parent rect from -200 with width 400, the fraction is 0.35 and the
  // point is -60.
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
          Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Synced first, since TransformPoint goes through the local positions of the whole chain.
  const_cast<RectTransform*>(this)->EnsureSynced();
  std::array<Vector3, 4> c = GetLocalCorners();
  for (Vector3& v : c) v = TransformPoint(v);
  return c;
}

Rect RectTransform::WorldBounds() const {
  const auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Every corner is looked at, because under rotation any of them can be the outermost.
  for (const Vector3& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::rootCanvas() const {
  const std::uint64_t components = Transform::componentsGeneration();
  // Two counters are compared, since the answer can change through a re-parent or through a canvas
  // being added or removed. A result of nullptr is cached as well.
  if (_canvasGeneration != g_layoutGeneration || _canvasComponents != components) {
    _rootCanvas = Canvas::RootCanvasOf(gameObject());
    _canvasGeneration = g_layoutGeneration;
    _canvasComponents = components;
  }
  return _rootCanvas;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(Vector2 screenPoint, Vector2& localPoint) const {
  const_cast<RectTransform*>(this)->EnsureSynced();
  const Canvas* canvas = rootCanvas();
  if (!canvas) return false;
  const Vector3 s = lossyScale();
  // A zero scale has no inverse, so no local point could be worked out.
  if (s.x == 0.0f || s.y == 0.0f) return false;
  Vector3 world;
  if (!canvas->ScreenToWorld(screenPoint, world)) return false;
  const Vector3 local = InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  // The local point is read only after the conversion succeeded.
  return ScreenPointToLocalPointInRectangle(screenPoint, local) && rect().Contains(local);
}

// ---- Keeping the local position in line ---------------------------------------------------------

void RectTransform::EnsureSynced() {
  // Parents first: the world position reads the whole chain.
  if (RectTransform* p = parentRectTransform()) p->EnsureSynced();
  if (parent() != _syncedParent) Sync();
}

void RectTransform::Sync(const float* depth) {
  if (parent() != _syncedParent) LayoutChanged();  // a new parent: every rect below may differ
  // Recorded before the write below, so that a rect() call made meanwhile does not start another
  // Sync.
  _syncedParent = parent();
  const Vector3 lp = localPosition();
  const Vector2 ref = AnchorReference();
  const Vector3 want{ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, depth ? *depth : lp.z};
  _lastLocal = want;
  // Skipping an equal write avoids a Changed call, which could mark the canvas dirty for nothing.
  if (want == lp) return;
  // Tells Changed that this move comes from the anchored position, so it does not derive that
  // position back from it.
  _writing = true;
  SetLocalPosition(want);
  _writing = false;
}

void RectTransform::Changed() {
  Transform::Changed();
  // Moving, turning or scaling an element is no layout input, but a layout group puts its
  // children back where it wants them.
  if (const RectTransform* p = parentRectTransform(); p && !p->parts().layoutControllers.empty())
    Canvas::SetLayoutDirty(gameObject());
  if (_writing) return;
  const Vector3 lp = localPosition();
  // Only x and y count: turning, scaling or a change of depth leaves the anchored position alone.
  if (lp.x != _lastLocal.x || lp.y != _lastLocal.y) {
    // Moved through the Transform (a tween, SetPivot, a re-parent that kept the world position).
    if (parent() != _syncedParent) LayoutChanged();
    _syncedParent = parent();
    const Vector2 ref = AnchorReference();
    // The reverse of Sync: with the reference at 200, a tween to 230 makes the anchored position
    // 30.
    _anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    _lastLocal = lp;
  } else if (parent() != _syncedParent) {
    // The parent changed but the local position did not, so the anchored position is kept and the
    // local one is recomputed under the new parent.
    Sync();
  }
  _lastLocal.z = lp.z;
}

void RectTransform::RectChanged() {
  GameObject& go = gameObject();
  for (int i = 0; i < go.childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(&go.GetChild(i).transform());
    if (!child) continue;
    child->Sync();
    // Children with equal anchors keep their size, so what is below them stays put and the descent
    // ends there. A child stretched on either axis has a new rect to pass on.
    if (child->_anchorMin != child->_anchorMax) child->RectChanged();
  }
}

}  // namespace ka

namespace ka {

// ---- The object's UI parts ------------------------------------------------------------------------

void RectTransform::ComponentsChanged() {
  // Only marks the lists; parts() searches again on the next read, so several component changes in
  // a row cost one search.
  _partsStale = true;
  Transform::ComponentsChanged();
}

// The local position is not touched here; a new parent's rect is taken up by a later Sync.
void RectTransform::HierarchyChanged() { Canvas::SetLayoutDirty(gameObject()); }

void RectTransform::FindParts() const {
  // Cleared rather than replaced, so the lists keep their storage.
  UIParts& p = _parts;
  p.canvas = nullptr;
  p.mask = nullptr;
  p.graphics.clear();
  p.layoutElements.clear();
  p.layoutControllers.clear();
  p.layoutIgnorers.clear();
  for (const auto& owned : gameObject().components()) {
    Component* c = owned.get();
    if (auto* g = dynamic_cast<Graphic*>(c)) p.graphics.push_back(g);
    // The first canvas and the first mask win, while the lists below take every match. Disabled
    // components are included, so users of the lists check enabled() themselves.
    if (!p.canvas) p.canvas = dynamic_cast<Canvas*>(c);
    if (!p.mask) p.mask = dynamic_cast<RectMask2D*>(c);
    // One component can enter several lists: a layout group is both an element and a controller.
    if (auto* le = dynamic_cast<ILayoutElement*>(c)) p.layoutElements.push_back({le, c});
    if (auto* lc = dynamic_cast<ILayoutController*>(c)) p.layoutControllers.push_back({lc, c});
    if (auto* li = dynamic_cast<ILayoutIgnorer*>(c)) p.layoutIgnorers.push_back({li, c});
  }
  // Fitters go first so that a group on the same object places its children in the size already
  // fitted. The stable form keeps component order within both halves.
  std::stable_partition(p.layoutControllers.begin(), p.layoutControllers.end(),
                        [](const UIParts::Part<ILayoutController>& lc) { return lc.part->ControlsSelf(); });
  _partsStale = false;
}

}  // namespace ka
