/*
 * Asks Assets::Folder for the fonts' folder, passing a default fixed at compile time.
 */
#include "platform/render/font_folder.h"

#include "platform/io/assets.h"

#ifndef KA_FONT_DIR
#define KA_FONT_DIR "assets/fonts"
#endif

namespace ka {

std::string FontFolder() { return Assets::Folder("KA_FONT_DIR", KA_FONT_DIR); }

}  // namespace ka
