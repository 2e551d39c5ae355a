// CrossPromotionGameData, CrossPromotionData: the list of the maker's other games as the ad
// service sends it, and the parser that turns its JSON body into a record.
//
//   {"CrossPromotionGameDataList": [{"Pid": 11, "ImageURL": "...", "RedirectURL": "..."}, ...]}
//
// The body comes from the network, so Parse trusts nothing: text that is not JSON, a member of
// the wrong type, or a list longer than kMaxGames is refused as a whole (nullopt and the reason).
// Missing members keep their defaults.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

/// One promotable game.
struct CrossPromotionGameData {
  /// The game's id at the ad service.
  int Pid = 0;
  /// Its icon, a PNG picture.
  std::string ImageURL;
  /// Its store page.
  std::string RedirectURL;

  bool operator==(const CrossPromotionGameData&) const = default;
};

/// The answer of the cross-promotion request.
struct CrossPromotionData {
  /// The maker has a handful of games; a longer list is not one we asked for.
  static constexpr std::size_t kMaxGames = 256;

  std::vector<CrossPromotionGameData> CrossPromotionGameDataList;

  /// The record in `text`, or nullopt with the reason in `error` (when given).
  static std::optional<CrossPromotionData> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace ka
