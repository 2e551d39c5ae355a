#include "platform/audio/audio_folder.h"

#include <cstdlib>

#ifndef KA_AUDIO_DIR
#define KA_AUDIO_DIR "assets/audio"
#endif

namespace ka {

std::string AudioFolder() {
  if (const char* env = std::getenv("KA_AUDIO_DIR"); env && *env) return env;
  return KA_AUDIO_DIR;
}

}  // namespace ka
