// The layout interfaces: what layout groups and size fitters ask of the elements they place
// (ILayoutElement), what they are themselves (ILayoutController), and how an element opts out.
//
// Axis 0 is horizontal, 1 vertical. A size of -1 means "no opinion": the element does not set it.
#pragma once
#include "platform/ui/layout_utility.h"

namespace ka {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float GetMinSize(int /*axis*/) const { return -1.0f; }
  virtual float GetPreferredSize(int /*axis*/) const { return -1.0f; }
  virtual float GetFlexibleSize(int /*axis*/) const { return -1.0f; }
  /// All three at once (an element that works them out together overrides this).
  virtual LayoutSizes GetLayoutSizes(int axis) const { return {GetMinSize(axis), GetPreferredSize(axis), GetFlexibleSize(axis)}; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  /// Sets sizes and positions along one axis; horizontal runs for the whole tree first.
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  /// Controllers of their own size (fitters) run before those of their children (groups).
  virtual bool ControlsSelf() const { return false; }
};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace ka
