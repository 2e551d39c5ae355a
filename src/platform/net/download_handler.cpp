/*
 * Tells whether a body begins with the eight-byte PNG signature; shorter bodies do not.
 */
#include "platform/net/download_handler.h"

namespace ka {

bool DownloadHandler::isPng() const {
  static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  return std::string_view{_body}.substr(0, kSignature.size()) == kSignature;
}

}  // namespace ka
