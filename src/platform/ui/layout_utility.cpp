#include "platform/ui/layout_utility.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_interfaces.h"
#include "platform/ui/rect_transform.h"

namespace ka {
namespace {

std::uint64_t g_passCounter = 0;
std::uint64_t g_currentPass = 0;

using ControllerPart = UIParts::Part<ILayoutController>;

// Layout controllers place rects, so only UI elements have any that do something.
void Walk(GameObject& go, int axis, std::vector<ControllerPart>& scratch) {
  if (!go.activeInHierarchy()) return;
  RectTransform* rt = go.transform().AsRectTransform();
  if (axis == 0 && rt) rt->EnsureSyncedWithParent();
  if (rt && !rt->parts().layoutControllers.empty()) {
    // A copy: a controller may add or remove components.
    const auto& controllers = rt->parts().layoutControllers;
    scratch.assign(controllers.begin(), controllers.end());
    for (const ControllerPart& lc : scratch)
      if (lc.component->enabled()) axis == 0 ? lc.part->SetLayoutHorizontal() : lc.part->SetLayoutVertical();
  }
  for (int i = 0; i < go.childCount(); ++i) Walk(go.GetChild(i), axis, scratch);
}

}  // namespace

std::uint64_t LayoutUtility::CurrentPass() { return g_currentPass; }

void LayoutUtility::InputChanged(const Component& owner) { Canvas::SetLayoutDirty(owner); }

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
  float min = -1.0f, preferred = -1.0f, flexible = -1.0f;
  for (const auto& e : rect.parts().layoutElements) {
    if (!e.component->enabled()) continue;
    const LayoutSizes s = e.part->GetLayoutSizes(axis);
    min = std::max(min, s.min);
    preferred = std::max(preferred, s.preferred);
    flexible = std::max(flexible, s.flexible);
  }
  LayoutSizes out{std::max(min, 0.0f), std::max(preferred, 0.0f), std::max(flexible, 0.0f)};
  out.preferred = std::max(out.preferred, out.min);
  return out;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  if (!rect.gameObject().activeInHierarchy()) return true;
  for (const auto& i : rect.parts().layoutIgnorers)
    if (i.component->enabled() && i.part->ignoreLayout()) return true;
  return false;
}

void LayoutUtility::RebuildLayout(GameObject& root) {
  // The walk runs every frame: its scratch list is kept, one per nesting level (a controller may
  // rebuild another layout while the outer walk is using its own list).
  static std::vector<std::unique_ptr<std::vector<ControllerPart>>> scratchByDepth;
  static std::size_t depth = 0;
  if (scratchByDepth.size() <= depth) scratchByDepth.push_back(std::make_unique<std::vector<ControllerPart>>());
  std::vector<ControllerPart>& scratch = *scratchByDepth[depth];
  ++depth;
  const std::uint64_t outer = g_currentPass;
  g_currentPass = ++g_passCounter;
  Walk(root, 0, scratch);
  g_currentPass = ++g_passCounter;  // heights may depend on the widths just set
  Walk(root, 1, scratch);
  g_currentPass = outer;
  --depth;
}

}  // namespace ka
