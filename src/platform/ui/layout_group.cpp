/*
 * Lays out a row or column one axis at a time. Measure gathers the children that take part, their
 * sizes and the totals; the size getters hand the totals to whoever asks, and SetChildrenAlongAxis
 * places the children from the same measurement. That measurement is shared through a per-axis
 * cache tied to the layout pass number, so within a pass a group is measured once per axis,
 * whether its parent or its own placing asks first.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace ka {
namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
  const bool expand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
  LayoutSizes s;
  if (!control) {
    // A child whose size is not controlled reports its sizeDelta as both minimum and preferred, so
    // squeezing the group never shrinks its cell.
    s.min = Along(child.sizeDelta(), axis);
    s.preferred = s.min;
    s.flexible = 0.0f;
  } else {
    s = LayoutUtility::GetSizes(child, axis);
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

const HorizontalOrVerticalLayoutGroup::AxisCache& HorizontalOrVerticalLayoutGroup::Measure(int axis) const {
  AxisCache& c = _axis[axis];
  const std::uint64_t pass = LayoutUtility::CurrentPass();
  // Pass 0 means no rebuild is running. Nothing then tells a stale measurement from a fresh one,
  // so it is redone on every call.
  if (pass != 0 && c.pass == pass) return c;
  c.pass = pass;
  c.children.clear();
  c.sizes.clear();
  const GameObject& go = gameObject();
  for (int i = 0; i < go.childCount(); ++i) {
    RectTransform* rt = go.GetChild(i).transform().AsRectTransform();
    if (rt && !LayoutUtility::IgnoresLayout(*rt)) {
      c.children.push_back(rt);
      c.sizes.push_back(ChildSizes(*rt, axis));
    }
  }
  const float padding = axis == 0 ? _padding.horizontal() : _padding.vertical();
  // True when the axis runs across the layout direction: the width of a column or the height of a
  // row.
  const bool alongOtherAxis = _isVertical ^ (axis == 1);
  LayoutSizes t{padding, padding, 0.0f};
  for (const LayoutSizes& s : c.sizes) {
    if (alongOtherAxis) {
      t.min = std::max(s.min + padding, t.min);
      t.preferred = std::max(s.preferred + padding, t.preferred);
      t.flexible = std::max(s.flexible, t.flexible);
    } else {
      // Spacing is added after every child, which is one too many; the last is taken off below.
      // With padding 10, spacing 5 and two children of minimum 20: 10 + 25 + 25 - 5 = 55.
      t.min += s.min + _spacing;
      t.preferred += s.preferred + _spacing;
      t.flexible += s.flexible;
    }
  }
  if (!alongOtherAxis && !c.sizes.empty()) {
    t.min -= _spacing;
    t.preferred -= _spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  c.totals = t;
  return c;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const auto* rt = dynamic_cast<const RectTransform*>(&transform());
  const float available = rt ? Along(rt->rect().size(), axis) : 0.0f;
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
  // Negative when the content is larger than the group; with a non-zero alignment the start then
  // moves before the padding. With 200 available, 120 required and alignment 0.5, the start is the
  // leading padding plus 40.
  const float surplus = available - required;
  const float alignment = axis == 0 ? HorizontalAlignment(_childAlignment) : VerticalAlignmentFromTop(_childAlignment);
  return (axis == 0 ? _padding.left : _padding.top) + surplus * alignment;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const auto* self = dynamic_cast<const RectTransform*>(&transform());
  if (!self) return;
  const float size = Along(self->rect().size(), axis);
  const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
  const bool alongOtherAxis = _isVertical ^ (axis == 1);
  const RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
  const float alignment = axis == 0 ? HorizontalAlignment(_childAlignment) : VerticalAlignmentFromTop(_childAlignment);
  // Placing the children asks nothing of this group, so the measurement stays as it is.
  const AxisCache& measured = Measure(axis);

  auto place = [&](RectTransform& child, float pos, float cellSize) {
    if (control) {
      child.SetInsetAndSizeFromParentEdge(edge, pos, cellSize);
    } else {
      // The child keeps its size and is aligned within its cell: a child of 60 in a cell of 100 at
      // alignment 0.5 starts 20 further in.
      const float own = Along(child.sizeDelta(), axis);
      child.SetInsetAndSizeFromParentEdge(edge, pos + (cellSize - own) * alignment, own);
    }
  };

  if (alongOtherAxis) {
    const float inner = size - (axis == 0 ? _padding.horizontal() : _padding.vertical());
    for (std::size_t i = 0; i < measured.children.size(); ++i) {
      const LayoutSizes& s = measured.sizes[i];
      // Across the layout a child fills the inner size only if it is flexible; otherwise it stops
      // at its preferred size. With inner 180, minimum 50 and preferred 120 it gets 120, or 180
      // when flexible.
      const float required = Mathf::Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
      place(*measured.children[i], StartOffset(axis, required), required);
    }
    return;
  }

  const LayoutSizes& totals = measured.totals;
  float pos = axis == 0 ? _padding.left : _padding.top;
  float flexibleMultiplier = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0.0f) {
    // With no flexible child the whole block is shifted by the alignment. StartOffset adds the
    // padding itself, so it is taken out of the total first.
    if (totals.flexible == 0.0f)
      pos = StartOffset(axis, totals.preferred - (axis == 0 ? _padding.horizontal() : _padding.vertical()));
    else
      flexibleMultiplier = surplus / totals.flexible;
  }
  float minMaxLerp = 0.0f;
  // Equal totals would divide by zero. Between them all children grow by the same fraction: size
  // 150 with totals 100 and 200 gives 0.5, halfway from minimum to preferred. Below the minimum
  // total the children stay at their minimum and overflow.
  if (totals.min != totals.preferred) minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
  for (std::size_t i = 0; i < measured.children.size(); ++i) {
    const LayoutSizes& s = measured.sizes[i];
    const float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
    place(*measured.children[i], pos, childSize);
    pos += childSize + _spacing;
  }
}

}  // namespace ka
