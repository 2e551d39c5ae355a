/*
 * Keeps the enabled canvases in one list and, for the roots among them, fits screen-space
 * rectangles to the screen, rebuilds dirty layout, draws the object trees and finds the graphics
 * under a point. Changes that affect layout mark the root canvas, and ForceUpdateCanvases later
 * spends that mark, after every root has been sized. Drawing and raycasting walk the trees in the
 * same order, so the last hit found is the frontmost. The list, the change counter and the static
 * scratch vectors are shared without locks, so calls belong on one thread.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace ka {
namespace {

// Enabled canvases, in the order they were enabled (ties of sorting order draw in this order).
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Goes up on enabling, disabling, a new sorting order and each layout mark that finds a root, even
// one already dirty; comparing two readings tells whether any of these happened.
std::uint64_t g_changes = 0;

// The canvas on an object: a UI element keeps it among its parts; other objects are looked at.
Canvas* CanvasOn(const GameObject& go) {
  if (RectTransform* rt = go.transform().AsRectTransform()) return rt->parts().canvas;
  return go.GetComponent<Canvas>();
}

// Does nothing when the canvas is absent, so the destructor can call it after OnDisable already
// has.
void Unregister(Canvas* c) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), c), r.end());
}

bool ZeroScale(const Transform& t) {
  const Vector3 s = t.localScale();
  return s.x == 0.0f || s.y == 0.0f;
}

// A mask's clip rectangle on the screen.
Rect ScreenClip(const Canvas& canvas, const RectTransform& rt) {
  // The result is the upright box around the four corners: a mask turned to (0,10), (10,0),
  // (20,10), (10,20) clips to position (0,0), size (20,20), which is larger than the mask itself.
  const auto c = rt.GetWorldCorners();
  Vector2 lo = canvas.WorldToScreen(c[0]), hi = lo;
  for (const Vector3& w : c) {
    const Vector2 p = canvas.WorldToScreen(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi - lo};
}

bool ActiveMask(const UIParts& parts) { return parts.mask && parts.mask->enabled(); }

void DrawTree(const Canvas& canvas, const GameObject& go, Renderer& renderer) {
  if (!go.activeInHierarchy() || ZeroScale(go.transform())) return;
  RectTransform* rt = go.transform().AsRectTransform();
  // Comes before the corners are read for the clip; the walk goes from parent to child, so parents
  // inside the tree have had their turn already.
  if (rt) rt->EnsureSyncedWithParent();
  const bool clip = rt && ActiveMask(rt->parts());
  // Pushed before the object's own graphics, so a mask clips those as well as its children.
  if (clip) renderer.PushClipRect(ScreenClip(canvas, *rt));
  if (rt)
    for (Graphic* g : rt->parts().graphics)
      if (g->enabled()) g->Draw(renderer, canvas);
  // Children draw over their parent and later siblings over earlier ones. A nested canvas is
  // walked like any other object, with the root canvas's mapping.
  for (int i = 0; i < go.childCount(); ++i) DrawTree(canvas, go.GetChild(i), renderer);
  if (clip) renderer.PopClipRect();
}

void RaycastTree(const Canvas& canvas, const GameObject& go, Vector2 point, std::vector<Rect>& clips,
                 std::vector<RaycastResult>& hits, int& depth) {
  if (!go.activeInHierarchy() || ZeroScale(go.transform())) return;
  RectTransform* rt = go.transform().AsRectTransform();
  if (rt) rt->EnsureSyncedWithParent();
  const bool clip = rt && ActiveMask(rt->parts());
  if (clip) clips.push_back(ScreenClip(canvas, *rt));
  // With no masks above, the list is empty and all_of yields true, so an unmasked point counts as
  // inside.
  const bool inside = std::all_of(clips.begin(), clips.end(), [point](const Rect& r) { return r.Contains(point); });
  if (inside && rt) {
    for (Graphic* g : rt->parts().graphics) {
      // An object is reported at most once, by its first graphic that accepts the point; depth
      // therefore counts objects hit, not graphics.
      if (g->enabled() && g->raycastTarget() && g->Raycast(point)) {
        hits.push_back({const_cast<GameObject*>(&go), point, depth++});
        break;
      }
    }
  }
  // Children outside a mask cannot be hit, but children may reach beyond an unmasked parent.
  if (inside || !clip)
    for (int i = 0; i < go.childCount(); ++i) RaycastTree(canvas, go.GetChild(i), point, clips, hits, depth);
  // Every path after the push must reach this pop, or siblings would be tested against a mask that
  // isn't theirs.
  if (clip) clips.pop_back();
}

}  // namespace

Canvas::~Canvas() { Unregister(this); }

void Canvas::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
  _layoutDirty = true;
  ++g_changes;
  UpdateRootRect();
}

void Canvas::OnDisable() {
  Unregister(this);
  ++g_changes;
}

void Canvas::SetRenderMode(RenderMode mode) {
  _renderMode = mode;
  SetLayoutDirty(gameObject());
  UpdateRootRect();
}

void Canvas::SetSortingOrder(int order) {
  if (order == _sortingOrder) return;
  _sortingOrder = order;
  ++g_changes;  // draw and hit order
}

void Canvas::SetReferencePixelsPerUnit(float ppu) {
  if (ppu == _referencePixelsPerUnit) return;
  _referencePixelsPerUnit = ppu;
  SetLayoutDirty(gameObject());  // images' native sizes
}

void Canvas::SetWorldCamera(Camera* camera) { _worldCamera = camera; }

void Canvas::SetScaleFactor(float factor) {
  // Written as a negated test so that NaN falls back to 1 along with zero and negatives;
  // UpdateRootRect divides by this value.
  if (!(factor > 0.0f)) factor = 1.0f;
  if (factor == _scaleFactor) return;
  _scaleFactor = factor;
  SetLayoutDirty(gameObject());  // texts measure at the pixel scale
  UpdateRootRect();
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (CanvasOn(*g)) return false;
  return true;
}

RectTransform* Canvas::rectTransform() const { return transform().AsRectTransform(); }

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  // Doesn't stop at the first canvas: the outermost one wins, and the object itself counts.
  for (const GameObject* g = &object; g; g = g->parent())
    if (Canvas* c = CanvasOn(*g)) found = c;
  return found;
}

// ---- Mapping --------------------------------------------------------------------------------------

Camera* Canvas::RenderCamera() const {
  if (Camera* c = _worldCamera.get()) return c;
  return Camera::main().get();
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  if (isScreenSpace()) return {world.x, world.y};
  const Camera* cam = RenderCamera();
  // Without a camera the world position passes through unchanged, whereas ScreenToWorld reports
  // failure and leaves its output alone.
  if (!cam) return {world.x, world.y};
  const Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool Canvas::ScreenToWorld(Vector2 screen, Vector3& world) const {
  if (isScreenSpace()) {
    world = {screen.x, screen.y, 0.0f};
    return true;
  }
  const Camera* cam = RenderCamera();
  if (!cam) return false;
  const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  // The depth comes from the canvas's own position, so the point lands at the canvas's z whatever
  // the camera returns.
  world = {w.x, w.y, transform().position().z};
  return true;
}

float Canvas::PixelsPerWorldUnit() const {
  if (isScreenSpace()) return 1.0f;
  const Camera* cam = RenderCamera();
  return cam ? cam->PixelsPerUnit() : 1.0f;
}

// ---- The UI pass ----------------------------------------------------------------------------------

void Canvas::UpdateRootRect() {
  if (!isScreenSpace() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Runs before the scale factor is read below, so a factor set by the scaler takes effect in this
  // same call.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float s = _scaleFactor;
  rt->SetPivot({0.5f, 0.5f});
  // Size and scale cancel out: on a 1920x1080 screen with factor 2 the rectangle is 960x540 units
  // at scale 2, covering 1920x1080 pixels, and one world unit stays one pixel.
  rt->SetSizeDelta({w / s, h / s});
  const Transform* parent = rt->parent();
  const Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
  auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
  // Cancels the parent's scale: factor 2 under a parent scaled 0.5 needs a local scale of 4. A
  // parent axis of zero can't be cancelled, so the factor is used as it is.
  const Vector3 want{div(s, ps.x), div(s, ps.y), div(s, ps.z)};
  if (rt->localScale() != want) rt->SetLocalScale(want);
  const Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
  if (rt->position() != centre) rt->SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() {
  // Runs every frame: the list is kept, so the UI pass allocates nothing once it has grown.
  static std::vector<Canvas*> canvases;
  // Texts measure with the current renderer's fonts: another renderer lays every canvas out anew.
  static const Renderer* measuredWith = nullptr;
  const bool remeasure = Renderer::Current() != measuredWith;
  measuredWith = Renderer::Current();
  CollectRootCanvases(canvases);
  // A separate loop, because sizing can change a scale factor and mark a root dirty; the next loop
  // then rebuilds it in this same pass.
  for (Canvas* c : canvases) c->UpdateRootRect();
  for (Canvas* c : canvases) {
    if (!c->_layoutDirty && !remeasure) continue;
    c->_layoutDirty = false;  // what the layout changes marks it again
    LayoutUtility::RebuildLayout(c->gameObject());
  }
}

void Canvas::SetLayoutDirty(const GameObject& element) {
  Canvas* root = RootCanvasOf(element);
  if (!root) return;
  // The mark goes on the root because ForceUpdateCanvases looks at roots only and rebuilds from
  // there down.
  root->_layoutDirty = true;
  ++g_changes;
}

void Canvas::SetLayoutDirty(const Component& changed) {
  if (changed.attached()) SetLayoutDirty(changed.gameObject());
}

std::uint64_t Canvas::changeCount() { return g_changes; }

void Canvas::CollectRootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // World-space canvases first, then by sorting order; equal ones keep their order. An insertion
  // sort: a handful of canvases, and unlike std::stable_sort it needs no buffer.
  auto before = [](const Canvas* a, const Canvas* b) {
    // Render mode outranks sorting order: a world-space canvas of order 5 still comes before a
    // screen-space one of order 0.
    if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
    return a->_sortingOrder < b->_sortingOrder;
  };
  // Swaps only on a strict "before", which keeps ties stable: orders A2, B0, C2, D1 become B0, D1,
  // A2, C2.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  CollectRootCanvases(out);
  return out;
}

void Canvas::DrawScreenSpace(Renderer& renderer) {
  ForceUpdateCanvases();
  DrawCanvases(renderer, false);
}

void Canvas::DrawCanvases(Renderer& renderer, bool worldSpace) {
  // Refilled by each call, so nothing drawn from the loop below may call DrawCanvases again.
  static std::vector<Canvas*> canvases;
  CollectRootCanvases(canvases);
  // Differing flags mean a match: worldSpace false picks the screen-space canvases, true the
  // others. Layout isn't updated here; DrawScreenSpace does that first.
  for (const Canvas* c : canvases)
    if (c->isScreenSpace() != worldSpace) c->Draw(renderer);
}

void Canvas::Draw(Renderer& renderer) const { DrawTree(*this, gameObject(), renderer); }

void Canvas::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits, int& depth) const {
  static std::vector<Rect> clips;  // kept between casts; RaycastTree leaves it as it found it
  clips.clear();
  RaycastTree(*this, gameObject(), screenPoint, clips, hits, depth);
}

void Canvas::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits) {
  static std::vector<Canvas*> canvases;
  CollectRootCanvases(canvases);
  hits.clear();
  int depth = 0;
  for (const Canvas* c : canvases) c->Raycast(screenPoint, hits, depth);
  // Puts the frontmost hit first. Depths keep their back-to-front numbering, so three hits come
  // out as 2, 1, 0.
  std::reverse(hits.begin(), hits.end());
}

std::vector<RaycastResult> Canvas::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPoint, hits);
  return hits;
}

}  // namespace ka
