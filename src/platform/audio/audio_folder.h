// Where the game's sound files are: the folder the sound synthesiser writes at build time.
#pragma once
#include <string>

namespace ka {

/// The folder of the built sounds ("<build>/assets/audio"); the KA_AUDIO_DIR environment variable
/// overrides it (a packaged build ships the files elsewhere).
std::string AudioFolder();

}  // namespace ka
