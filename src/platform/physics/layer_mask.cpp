/*
 * Keeps one process-wide table of layer names and translates between names, indices and bit masks.
 * Lookups scan the table, so a mask built earlier keeps its bits when a layer is renamed later.
 */
#include "platform/physics/layer_mask.h"

#include <array>
#include <string>

#include "platform/log/log.h"

namespace ka {
namespace {

// Built on first use, so it is ready even for callers running during static initialization.
std::array<std::string, LayerMask::kMaxLayers>& Names() {
  static std::array<std::string, LayerMask::kMaxLayers> names = [] {
    std::array<std::string, LayerMask::kMaxLayers> n{};
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings; without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kMaxLayers) return none;
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::MaskOf(const std::string_view* names, std::size_t count) {
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int layer = NameToLayer(names[i]);
    if (layer < 0) {
      Log::Warning("PHYSICS: [" + std::string(names[i]) + "] LayerMask.GetMask: no layer of this name");
      continue;
    }
    // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing. The shift is unsigned so
    // that layer 31 is valid too.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kMaxLayers) return;
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace ka
