// ArtBaker: the service's PNG pictures, made from our SVG art when it starts: a 128x128 icon per
// game and a 320x50 banner (the game's colour, its icon, its name and a play button).
#pragma once
#include <map>
#include <optional>
#include <string>

#include "game_catalogue.h"

namespace ka::adservice {

class ArtBaker {
 public:
  static constexpr int kIconSize = 128;
  static constexpr int kBannerWidth = 320;
  static constexpr int kBannerHeight = 50;

  /// Bakes every game's icon and banner from `artDir`/<art>.svg; the map is keyed by the
  /// pictures' paths. Nullopt with the reason when a picture cannot be made. `fontPath` names the
  /// banner's font; without one (or if it fails to open) banners carry no text.
  static std::optional<std::map<std::string, std::string>> Bake(const GameCatalogue& catalogue,
                                                               const std::string& artDir,
                                                               const std::string& fontPath,
                                                               std::string& error);
};

}  // namespace ka::adservice
