// MenuTexts: the pieces the dialog texts are made of — the game's warning, currency and reward
// colours as rich-text tags, and the currency word.
#pragma once
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace ka {

class MenuTexts {
 public:
  /// GameController's colours (white without a game controller).
  static Color WarningColor();
  static Color CurrencyColor();
  static Color RewardColor();
  /// "<#RRGGBBAA>"; close it with "</color>".
  static std::string Open(Color color);
  static constexpr std::string_view kClose = "</color>";
  /// The currency's name in lower case ("coin"); the texts add the plural "s".
  static std::string CurrencyWord();
};

}  // namespace ka
