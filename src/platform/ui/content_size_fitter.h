// ContentSizeFitter: sizes its own rect to what its layout elements need (a text's preferred
// size, a layout group's total), per axis.
#pragma once
#include "platform/scene/component.h"
#include "platform/ui/layout_interfaces.h"

namespace ka {

class ContentSizeFitter : public Component, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return _horizontalFit; }
  void SetHorizontalFit(FitMode mode) { LayoutUtility::SetInput(*this, _horizontalFit, mode); }
  FitMode verticalFit() const { return _verticalFit; }
  void SetVerticalFit(FitMode mode) { LayoutUtility::SetInput(*this, _verticalFit, mode); }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool ControlsSelf() const override { return true; }
  const char* TypeName() const override { return "ContentSizeFitter"; }

 private:
  void Fit(int axis);

  FitMode _horizontalFit = FitMode::Unconstrained;
  FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace ka
