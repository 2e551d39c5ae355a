// MenuSettings: the editor values of the menus and dialogs, read from assets/data/menus.json and
// handed to the screens as they are built.
#pragma once
#include <string>

#include "platform/math/color.h"
#include "ui/ui_options.h"

namespace ka {

class ContentFile;

struct MenuSettings {
  // Main menu.
  bool missionEnabled = true;
  // Options.
  UIOptions::UIOptionsType optionsType = UIOptions::UIOptionsType::Default;
  // Credits: the maker's pages.
  std::string velmoraGamesAndroidURL;
  std::string velmoraGamesIOSURL;
  std::string velmoraGamesFacebookURL;
  // Rating prompt.
  std::string feedbackEmail;
  // Press ripple.
  Color pressedColor = Color::white();
  float animationDuration = 0.5f;

  /// Reads menus.json; problems are reported through Content (file, key, reason).
  static MenuSettings Load(ContentFile& file);
};

}  // namespace ka
