// Where the game's font files are: the folder the build copies them into.
#pragma once
#include <string>

namespace ka {

/// The folder of the shipped fonts ("<build>/assets/fonts"); the KA_FONT_DIR environment variable
/// overrides it (a packaged build ships the files elsewhere).
std::string FontFolder();

}  // namespace ka
