// AdService: the answers of the reference ad service, apart from the HTTP server that carries
// them (so they can be tested and fuzzed alone).
//
//   /ad?d=<data object>&p=u&size=320x50&type=0
//       d is the URL-escaped Base64 of the Rijndael-256 CBC cipher text of "pid|product|ip|model|id";
//       200 with a banner page (a picture and a link) when it decrypts to five '|'-separated
//       fields, 400 otherwise.
//   /crosspromotion?pid=N
//       200 with {"CrossPromotionGameDataList": [{"Pid", "ImageURL", "RedirectURL"}, ...]}: every
//       game of N's platform, the asking game included, and one game listed twice, as the live
//       service answers. 400 without a whole-number pid.
//   /icons/<art>.png, /banners/<art>.png
//       the pictures baked from our SVG art at start-up; 404 for any other name.
//
// Handle is const and keeps no state, so the server's threads may call it at once.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_catalogue.h"

namespace ka::adservice {

struct Request {
  std::string path;
  std::multimap<std::string, std::string> params;  // decoded query parameters
  std::string host;                                // the Host header, "" when absent
};

struct Response {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
};

class AdService {
 public:
  struct Config {
    std::vector<std::uint8_t> key;  // 32 bytes
    std::vector<std::uint8_t> iv;   // 32 bytes
    GameCatalogue catalogue;
    std::map<std::string, std::string> pictures;  // path ("/icons/x.png") -> PNG bytes
    std::string host = "127.0.0.1";               // for links when the Host header is unusable
  };

  /// Longest data object accepted (a real one is about 200 characters).
  static constexpr std::size_t kMaxDataObject = 4096;

  explicit AdService(Config config) : _config(std::move(config)) {}

  Response Handle(const Request& request) const;

  /// Decrypts a data object as it arrives in "d"; the five fields, or empty when it is not one.
  std::vector<std::string> DecryptDataObject(const std::string& d) const;

  static std::string IconPath(const CatalogueGame& game) { return "/icons/" + game.art + ".png"; }
  static std::string BannerPath(const CatalogueGame& game) { return "/banners/" + game.art + ".png"; }
  /// Escapes text for an HTML attribute or element.
  static std::string HtmlEscape(const std::string& text);

 private:
  Response HandleAd(const Request& request) const;
  Response HandleCrossPromotion(const Request& request) const;
  Response HandlePicture(const Request& request) const;
  std::string BaseUrl(const Request& request) const;

  Config _config;
};

}  // namespace ka::adservice
