// Gradient: a colour by position in [0, 1], from colour keys (blended linearly between keys) and
// alpha keys (likewise). Outside the first and last key the end key's value holds.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/math/color.h"

namespace ka {

struct Gradient {
  struct ColorKey {
    Color color;
    float time = 0.0f;  // 0..1
  };
  struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
  };

  /// Sorted by time. No colour keys reads white; no alpha keys reads opaque.
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;

  Color Evaluate(float time) const {
    Color c = Color::white();
    if (!colorKeys.empty()) c = Blend<ColorKey, Color>(colorKeys, time, [](const ColorKey& k) { return k.color; });
    float a = 1.0f;
    if (!alphaKeys.empty()) {
      a = Blend<AlphaKey, float>(alphaKeys, time, [](const AlphaKey& k) { return k.alpha; });
    } else if (!colorKeys.empty()) {
      a = c.a;
    }
    c.a = a;
    return c;
  }

 private:
  static Color Mix(Color x, Color y, float t) { return Color::LerpUnclamped(x, y, t); }
  static float Mix(float x, float y, float t) { return x + (y - x) * t; }

  template <class Key, class V, class Get>
  static V Blend(const std::vector<Key>& keys, float time, Get get) {
    if (!(time > keys.front().time)) return get(keys.front());  // NaN reads the first key
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (time <= keys[i].time) {
        const float span = keys[i].time - keys[i - 1].time;
        const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
        return Mix(get(keys[i - 1]), get(keys[i]), std::clamp(t, 0.0f, 1.0f));
      }
    }
    return get(keys.back());
  }
};

}  // namespace ka
