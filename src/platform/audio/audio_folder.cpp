/*
 * Resolves the sound folder through Assets, with a path fixed at compile time as default.
 */
#include "platform/audio/audio_folder.h"

#include "platform/io/assets.h"

#ifndef KA_AUDIO_DIR
#define KA_AUDIO_DIR "assets/audio"
#endif

namespace ka {

std::string AudioFolder() { return Assets::Folder("KA_AUDIO_DIR", KA_AUDIO_DIR); }

}  // namespace ka
