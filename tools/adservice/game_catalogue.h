// GameCatalogue: the maker's games as the ad service knows them (games.json): name, art, banner
// colour, and per platform the game's id at the service and its store link.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ka::adservice {

struct StoreEntry {
  int pid = 0;
  std::string url;
};

struct CatalogueGame {
  std::string name;
  std::string art;    // base name of art/<art>.svg, also the picture names
  std::string color;  // "#RRGGBB", the banner's background
  StoreEntry android;
  StoreEntry ios;
};

class GameCatalogue {
 public:
  enum class Platform { Android, IOS };

  /// Reads the catalogue from JSON text; nullopt with the reason in `error` when it is not one.
  static std::optional<GameCatalogue> Parse(std::string_view json, std::string& error);

  const std::vector<CatalogueGame>& games() const { return _games; }
  /// The platform whose ids hold `pid`: iOS when an iOS id matches, else Android.
  Platform PlatformOf(int pid) const;
  static const StoreEntry& Entry(const CatalogueGame& game, Platform platform) {
    return platform == Platform::IOS ? game.ios : game.android;
  }
  /// The first game of `pid`'s platform that is not `pid` itself (the one its banner shows).
  const CatalogueGame* BannerGameFor(int pid) const;

 private:
  std::vector<CatalogueGame> _games;
};

}  // namespace ka::adservice
