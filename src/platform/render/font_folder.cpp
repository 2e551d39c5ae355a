#include "platform/render/font_folder.h"

#include <cstdlib>

#ifndef KA_FONT_DIR
#define KA_FONT_DIR "assets/fonts"
#endif

namespace ka {

std::string FontFolder() {
  if (const char* env = std::getenv("KA_FONT_DIR"); env && *env) return env;
  return KA_FONT_DIR;
}

}  // namespace ka
