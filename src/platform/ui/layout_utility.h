// LayoutUtility: the minimum, preferred and flexible size of a UI element as its layout elements
// (texts, images, layout groups, LayoutElement) report them, and the layout pass over a tree.
#pragma once
#include <cstdint>
#include <utility>

namespace ka {

class Component;
class GameObject;
class RectTransform;

struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

class LayoutUtility {
 public:
  /// The largest of each size the enabled layout elements of the object report (0 where none
  /// does); the preferred size is never below the minimum.
  static LayoutSizes GetSizes(const RectTransform& rect, int axis);
  static float GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
  static float GetPreferredSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
  static float GetFlexibleSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }
  /// Whether a layout group should leave the object alone (inactive, or ignoring layout).
  static bool IgnoresLayout(const RectTransform& rect);

  /// Runs every layout controller under `root`: horizontally over the whole tree, then vertically;
  /// parents before children, and on one object the size fitters before the groups.
  static void RebuildLayout(GameObject& root);

  /// While a rebuild runs, each axis's sizes are worked out once per group; outside one, 0.
  static std::uint64_t CurrentPass();

  /// Sets a setting of `owner` that layouts (or pointer hits) read; a change marks its canvas for
  /// the next UI pass.
  template <class T, class V> static void SetInput(const Component& owner, T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    InputChanged(owner);
  }
  static void InputChanged(const Component& owner);
};

}  // namespace ka
