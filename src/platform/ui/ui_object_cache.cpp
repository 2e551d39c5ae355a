/*
 * Remembers which components of a game object matter to the UI, so that repeated look-ups avoid
 * the dynamic casts. Of finds or makes the object's entry, compares it with the current component
 * list and rebuilds it on a mismatch. A sweep every 8192 look-ups takes out the entries of
 * destroyed objects and keeps some of their map nodes for new ones. All of it works on one static
 * cache without a lock.
 */
#include "platform/ui/ui_object_cache.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_interfaces.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace ka {
namespace {

struct Entry {
  Weak<GameObject> object;
  std::vector<const Component*> components;  // the list the info was built from
  UIObjectInfo info;
};

using Entries = std::unordered_map<const GameObject*, Entry>;

struct Cache {
  Entries entries;
  std::vector<Entries::node_type> spare;  // entries of destroyed objects, kept for new ones
  std::size_t lookups = 0;
  // Goes up on every rebuild and on Clear, so an unchanged value means no info was rebuilt in
  // between.
  std::uint64_t generation = 1;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

constexpr std::size_t kSpareEntries = 256;

bool Matches(const Entry& e, const GameObject& go) {
  if (e.object.get() != &go) return false;  // destroyed, and the address used again
  const auto& comps = go.components();
  if (comps.size() != e.components.size()) return false;
  // Order counts too: the same components in another order cause a rebuild.
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() != e.components[i]) return false;
  return true;
}

void Build(Entry& e, const GameObject& go) {
  e.object = const_cast<GameObject*>(&go);
  e.components.clear();
  // Cleared rather than replaced, so the lists keep their storage.
  UIObjectInfo& info = e.info;
  info.rect = nullptr;
  info.canvas = nullptr;
  info.mask = nullptr;
  info.graphics.clear();
  info.layoutElements.clear();
  info.layoutControllers.clear();
  info.layoutIgnorers.clear();
  info.rect = dynamic_cast<RectTransform*>(&go.transform());
  for (const auto& owned : go.components()) {
    Component* c = owned.get();
    e.components.push_back(c);
    if (auto* g = dynamic_cast<Graphic*>(c)) info.graphics.push_back(g);
    // The first canvas and the first mask win, while the lists below take every match.
    if (!info.canvas) info.canvas = dynamic_cast<Canvas*>(c);
    if (!info.mask) info.mask = dynamic_cast<RectMask2D*>(c);
    if (auto* le = dynamic_cast<ILayoutElement*>(c)) info.layoutElements.push_back({le, c});
    if (auto* lc = dynamic_cast<ILayoutController*>(c)) info.layoutControllers.push_back({lc, c});
    if (auto* li = dynamic_cast<ILayoutIgnorer*>(c)) info.layoutIgnorers.push_back({li, c});
  }
  // Controllers that control their own object come first, otherwise in component order: A, B, C
  // with only B doing so becomes B, A, C.
  std::stable_partition(info.layoutControllers.begin(), info.layoutControllers.end(),
                        [](const UIObjectInfo::Part<ILayoutController>& lc) { return lc.part->ControlsSelf(); });
}

void Sweep(Cache& cache) {
  for (auto it = cache.entries.begin(); it != cache.entries.end();) {
    if (it->second.object) {
      ++it;
      continue;
    }
    // Taken beforehand, because extracting or erasing the node invalidates `it`.
    const auto next = std::next(it);
    if (cache.spare.size() < kSpareEntries) cache.spare.push_back(cache.entries.extract(it));
    else cache.entries.erase(it);
    it = next;
  }
}

/// The entry of `object`, made from a spare one when there is one.
Entry& EntryOf(Cache& cache, const GameObject& object) {
  const auto it = cache.entries.find(&object);
  if (it != cache.entries.end()) return it->second;
  if (cache.spare.empty()) return cache.entries[&object];
  Entries::node_type node = std::move(cache.spare.back());
  cache.spare.pop_back();
  // A key can be changed only while its node is outside the map.
  node.key() = &object;  // its object is gone, so the look-up builds it anew
  return cache.entries.insert(std::move(node)).position->second;
}

}  // namespace

const UIObjectInfo& UIObjectCache::Of(const GameObject& object) {
  Cache& cache = TheCache();
  // Sweeping comes before the entry is fetched, so it cannot disturb the reference used below.
  if (++cache.lookups % 8192 == 0) Sweep(cache);
  Entry& e = EntryOf(cache, object);
  if (!Matches(e, object)) {
    Build(e, object);
    ++cache.generation;
  }
  return e.info;
}

void UIObjectCache::Clear() {
  TheCache().entries.clear();
  TheCache().spare.clear();
  ++TheCache().generation;
}

std::uint64_t UIObjectCache::generation() { return TheCache().generation; }

std::size_t UIObjectCache::size() { return TheCache().entries.size(); }

}  // namespace ka
