// RectTransform: the Transform of UI objects — a rectangle laid out in its parent's rectangle.
//
//   anchors      anchorMin / anchorMax, normalised within the parent's rect ((0, 0) bottom-left);
//                equal anchors pin a point, different ones stretch the rect with the parent.
//   pivot        the point (normalised within the own rect) that position, scale and rotation use.
//   position     anchoredPosition: the pivot relative to the anchor reference point (the anchors,
//                interpolated by the pivot); anchoredPosition3D adds the depth (the local z).
//   size         sizeDelta: the size beyond the anchors' span (the whole size for equal anchors).
//
// Scale and rotation come from Transform. In a screen-space canvas, world positions are screen
// pixels (origin bottom-left, y up).
//
// The anchored position is what the rect keeps: when the parent's rect changes, the local position
// follows. Setting the local or world position (tweens, SetPivot, re-parenting that keeps the world
// position) updates the anchored position to match. An object re-parented with its local values
// kept keeps its anchored position and picks up the new parent's rect at the next read of its
// corners or the next UI pass.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/transform.h"

namespace ka {

class Canvas;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class RectMask2D;

/// What the UI passes need of a UI element's object — its graphics, canvas, mask and layout
/// parts — found again only when the object's component list changes.
struct UIParts {
  template <class T> struct Part {
    T* part;
    Component* component;  // the same component, for its enabled flag
  };
  Canvas* canvas = nullptr;
  RectMask2D* mask = nullptr;
  std::vector<Graphic*> graphics;
  std::vector<Part<ILayoutElement>> layoutElements;
  std::vector<Part<ILayoutController>> layoutControllers;  // size fitters first
  std::vector<Part<ILayoutIgnorer>> layoutIgnorers;        // components that may ask to be left out
};

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  /// Sets both anchors (one layout change instead of two).
  void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
  Vector2 pivot() const { return _pivot; }
  /// Moves the pivot and keeps the anchored position, so the rect itself shifts (see
  /// RectTransformExtension::SetPivot for a pivot change that keeps the rect in place).
  void SetPivot(Vector2 pivot);
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 position);
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 size);
  /// Lower-left corner relative to the lower-left anchor, and upper-right to the upper-right.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 offset);

  /// The rect in local space: (0, 0) is the pivot.
  Rect rect() const;
  /// Corners in local space, in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// Corners in world space (screen pixels in a screen-space canvas), same order.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// The axis-aligned bounds of the world corners.
  Rect WorldBounds() const;

  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one edge of the parent and places the rect `inset` from it with `size` (layout
  /// groups place their children this way).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// The parent's RectTransform, or nullptr for a root of the UI.
  RectTransform* parentRectTransform() const;

  /// The point of this rect's plane under a screen point, in local space; false when the rect
  /// has no canvas or is scaled to nothing.
  bool ScreenPointToLocalPointInRectangle(Vector2 screenPoint, Vector2& localPoint) const;
  /// Whether the screen point lies on the rect (edges included).
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  /// Brings the local position in line with the anchored position and the parent's rect now
  /// (after a re-parent that kept the local values), parents first.
  void EnsureSynced();
  /// The same for this element alone, when its parents are known to be in line (walks from the
  /// root down).
  void EnsureSyncedWithParent() {
    if (parent() != _syncedParent) Sync();
  }

  /// The outermost canvas above (or on) this element, or nullptr.
  Canvas* rootCanvas() const;

  /// This element's UI parts (the components of its object that the UI passes use).
  const UIParts& parts() const {
    if (_partsStale) FindParts();
    return _parts;
  }
  RectTransform* AsRectTransform() override { return this; }

  /// Bumped whenever any rect's size or anchoring may have changed; rect caches compare it.
  static std::uint64_t layoutGeneration();

  const char* TypeName() const override { return "RectTransform"; }

 protected:
  void Changed() override;
  void ComponentsChanged() override;
  void HierarchyChanged() override;

 private:
  void FindParts() const;
  /// The rect's size or anchoring may have changed: rect caches and its canvas's layout are stale.
  void LayoutChanged();
  Vector2 ParentSize() const;
  Rect ComputeRect() const;
  static void TouchLayout();
  /// The anchor reference point in the parent's local space.
  Vector2 AnchorReference() const;
  void Sync(const float* depth = nullptr);
  /// Our rect changed: children follow.
  void RectChanged();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{};
  Vector2 _sizeDelta{100.0f, 100.0f};
  Vector3 _lastLocal{};                // the local position we last wrote or read
  const Transform* _syncedParent = nullptr;
  // The parent's RectTransform as last looked up (the parent's transform never changes kind).
  mutable Weak<Transform> _parentSeen;
  mutable RectTransform* _parentRect = nullptr;
  // rect() as last worked out, valid for one layout generation and parent.
  mutable Rect _rectCache{};
  mutable std::uint64_t _rectGeneration = 0;
  mutable const Transform* _rectParent = nullptr;
  mutable UIParts _parts;
  mutable bool _partsStale = true;
  mutable Canvas* _rootCanvas = nullptr;
  mutable std::uint64_t _canvasGeneration = 0;
  mutable std::uint64_t _canvasComponents = 0;
  bool _writing = false;
};

}  // namespace ka
