/*
 * Supplies the menus' text colours and currency word. The GameController is asked at every call,
 * so nothing is cached; without one the colours are white and the word is empty.
 */
#include "ui/menu_texts.h"

#include <cctype>

#include "core/game_controller.h"
#include "util/color_extension.h"

namespace ka {

Color MenuTexts::WarningColor() {
  return GameController::Instance ? GameController::Instance->WarningColor() : Color::white();
}

Color MenuTexts::CurrencyColor() {
  return GameController::Instance ? GameController::Instance->CurrencyColor() : Color::white();
}

Color MenuTexts::RewardColor() {
  return GameController::Instance ? GameController::Instance->RewardColor() : Color::white();
}

std::string MenuTexts::Open(Color color) { return ColorExtension::ColorTag(color); }

// Lower-cases a copy for use inside a sentence, so "Gold" gives "gold" and the controller's name
// stays as it is.
std::string MenuTexts::CurrencyWord() {
  std::string word = GameController::Instance ? GameController::Instance->CurrencyName() : std::string();
  // ASCII only, so the bytes of any other UTF-8 letter pass through whole.
  for (char& c : word)
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace ka
