// LayerMask: the named layers objects sit on, and masks of them (bit n = layer n).
// The names come from the physics settings (assets/data/physics.json).
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ka {

class LayerMask {
 public:
  static constexpr int kMaxLayers = 32;

  constexpr LayerMask() = default;
  constexpr LayerMask(int value) : _value(value) {}  // NOLINT: a mask is an int, as in the game's code
  constexpr int value() const { return _value; }
  constexpr operator int() const { return _value; }  // NOLINT

  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer; empty for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer);
  /// The mask of the named layers. An unknown name adds nothing and is logged.
  template <class... Names> static int GetMask(const Names&... names) {
    const std::array<std::string_view, sizeof...(Names)> list{std::string_view(names)...};
    return MaskOf(list.data(), list.size());
  }

  /// Names layer `layer` (the settings loader; tests).
  static void SetLayerName(int layer, std::string name);

 private:
  static int MaskOf(const std::string_view* names, std::size_t count);
  int _value = 0;
};

}  // namespace ka
