// AdSize: a banner's size in density-independent pixels (160 per inch).
#pragma once

namespace ka {

struct AdSize {
  int width = 0;
  int height = 0;

  /// The standard banner, 320 x 50.
  static constexpr AdSize Banner() { return {320, 50}; }
  constexpr bool operator==(const AdSize&) const = default;
};

}  // namespace ka
