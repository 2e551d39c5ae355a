// LayoutElement: sizes set by hand for the layout group that places this object, overriding what
// its other layout elements report when larger; or `ignoreLayout` to keep out of the group.
#pragma once
#include "platform/scene/component.h"
#include "platform/ui/layout_interfaces.h"

namespace ka {

// Holds the sizes as plain values, one pair for each of minimum, preferred and flexible, and
// answers layout queries from them by axis. Each setter hands its field to LayoutUtility::SetInput
// instead of assigning it, and a new setter should do the same, or the change would bypass that
// shared path.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore) { LayoutUtility::SetInput(*this, _ignoreLayout, ignore); }
  float minWidth() const { return _minWidth; }
  void SetMinWidth(float v) { LayoutUtility::SetInput(*this, _minWidth, v); }
  float minHeight() const { return _minHeight; }
  void SetMinHeight(float v) { LayoutUtility::SetInput(*this, _minHeight, v); }
  float preferredWidth() const { return _preferredWidth; }
  void SetPreferredWidth(float v) { LayoutUtility::SetInput(*this, _preferredWidth, v); }
  float preferredHeight() const { return _preferredHeight; }
  void SetPreferredHeight(float v) { LayoutUtility::SetInput(*this, _preferredHeight, v); }
  float flexibleWidth() const { return _flexibleWidth; }
  void SetFlexibleWidth(float v) { LayoutUtility::SetInput(*this, _flexibleWidth, v); }
  float flexibleHeight() const { return _flexibleHeight; }
  void SetFlexibleHeight(float v) { LayoutUtility::SetInput(*this, _flexibleHeight, v); }

  // Axis 0 is the width; any other value gives the height, here and in the two getters below.
  float GetMinSize(int axis) const override { return axis == 0 ? _minWidth : _minHeight; }
  float GetPreferredSize(int axis) const override { return axis == 0 ? _preferredWidth : _preferredHeight; }
  float GetFlexibleSize(int axis) const override { return axis == 0 ? _flexibleWidth : _flexibleHeight; }

  const char* TypeName() const override { return "LayoutElement"; }

 private:
  // Until told otherwise, the object takes part in its group.
  bool _ignoreLayout = false;
  // The sizes start at -1, which marks them as not set: it is below zero, so it loses to any real
  // size where the larger one wins. Zero is therefore a size in its own right, and setting -1
  // again returns a field to its initial state.
  float _minWidth = -1.0f;
  float _minHeight = -1.0f;
  float _preferredWidth = -1.0f;
  float _preferredHeight = -1.0f;
  float _flexibleWidth = -1.0f;
  float _flexibleHeight = -1.0f;
};

}  // namespace ka
