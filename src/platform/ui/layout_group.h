// HorizontalOrVerticalLayoutGroup: places the active children of its object in a row or a column.
//
// Along the layout axis children follow each other from the padding's start, `spacing` apart;
// across it each child sits within the padding by `childAlignment`. With `childControlWidth` /
// `childControlHeight` the group sets the children's sizes from what they report (minimum,
// preferred, flexible; `childForceExpand…` makes every child at least flexible 1, sharing out
// space left over); without it the children keep their own size. Spare room along the axis, when
// no child is flexible, is shared out by the alignment.
//
// The group owns its children's layout: it sets their anchors, positions and (when it controls
// them) sizes in every UI pass. It also reports the total size it needs, so a ContentSizeFitter
// can size the object to its content.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/layout_interfaces.h"
#include "platform/ui/text_anchor.h"

namespace ka {

class RectTransform;

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding() const { return _padding; }
  void SetPadding(RectOffset padding) { LayoutUtility::SetInput(*this, _padding, padding); }
  float spacing() const { return _spacing; }
  void SetSpacing(float spacing) { LayoutUtility::SetInput(*this, _spacing, spacing); }
  TextAnchor childAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment) { LayoutUtility::SetInput(*this, _childAlignment, alignment); }
  bool childControlWidth() const { return _childControlWidth; }
  void SetChildControlWidth(bool v) { LayoutUtility::SetInput(*this, _childControlWidth, v); }
  bool childControlHeight() const { return _childControlHeight; }
  void SetChildControlHeight(bool v) { LayoutUtility::SetInput(*this, _childControlHeight, v); }
  bool childForceExpandWidth() const { return _childForceExpandWidth; }
  void SetChildForceExpandWidth(bool v) { LayoutUtility::SetInput(*this, _childForceExpandWidth, v); }
  bool childForceExpandHeight() const { return _childForceExpandHeight; }
  void SetChildForceExpandHeight(bool v) { LayoutUtility::SetInput(*this, _childForceExpandHeight, v); }

  float GetMinSize(int axis) const override { return CalcAlongAxis(axis).min; }
  float GetPreferredSize(int axis) const override { return CalcAlongAxis(axis).preferred; }
  float GetFlexibleSize(int axis) const override { return CalcAlongAxis(axis).flexible; }
  LayoutSizes GetLayoutSizes(int axis) const override { return CalcAlongAxis(axis); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _isVertical(vertical) {}

 private:
  // What one axis of a layout pass found: the children in order, their sizes, the totals.
  struct AxisCache {
    std::uint64_t pass = 0;
    std::vector<RectTransform*> children;
    std::vector<LayoutSizes> sizes;
    LayoutSizes totals;
  };
  const AxisCache& Measure(int axis) const;
  LayoutSizes CalcAlongAxis(int axis) const { return Measure(axis).totals; }
  void SetChildrenAlongAxis(int axis);
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;

  mutable AxisCache _axis[2];

  RectOffset _padding{};
  float _spacing = 0.0f;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  bool _childControlWidth = true;
  bool _childControlHeight = true;
  bool _childForceExpandWidth = true;
  bool _childForceExpandHeight = true;
  bool _isVertical;
};

}  // namespace ka
