/*
 * Holds one shared set of links, built on first use.
 */
#include "ui/round_screen_links.h"

namespace ka {

RoundScreenLinks& RoundScreenLinks::Shared() {
  static RoundScreenLinks links;
  return links;
}

}  // namespace ka
